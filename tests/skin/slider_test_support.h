// Helpers of the slider tests: solid thumb images, and a stand-in track window that records
// what its thumbs send and post to it and how often the pointer rested on or left them.
#pragma once

#include "skin/slider_base.h"
#include "skin/slider_messages.h"

#include "tests/platform/window/window_test_support.h"

#include <memory>

namespace slider_test {

using namespace window_test;

inline CSliderBase::Images SolidThumb(int width, int height, COLORREF normal, COLORREF over) {
    return {std::make_unique<Bitmap>(width, height, PixelFromColor(normal)),
            std::make_unique<Bitmap>(width, height, PixelFromColor(over))};
}

class RecordingTrack : public RecordingWnd, public ISliderTrack {
public:
    CWnd& TrackWindow() override { return *this; }
    void OnThumbHover(CSliderBase&) override { ++hovers; }
    void OnThumbLeave(CSliderBase&) override { ++leaves; }
    void EnsureValueTip() override { ++tipRequests; }

    // The slider notifications received, in order, and the log cleared.
    std::vector<Received> Notifications() { return Take(WM_SLIDER_COMMITTED, WM_THUMB_MOVED_Y); }

    int hovers{0};
    int leaves{0};
    int tipRequests{0};
};

} // namespace slider_test
