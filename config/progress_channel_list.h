// What one progress popup watches: the channels it observes and, while it exists, its
// window. The popup's owner (main thread) and its panel (popup thread) share it; every
// access is made under CProgressMessenger::ChannelLock(), the lock of the channels
// themselves, so a report never walks an observer list while either side changes it.
#pragma once

#include "device/progress_messenger.h"

#include <algorithm>
#include <vector>

struct ProgressChannelList {
    std::vector<CProgressMessenger*> channels;
    plat::HWND window{nullptr};

    bool Contains(const CProgressMessenger* channel) const {
        return std::find(channels.begin(), channels.end(), channel) != channels.end();
    }
};
