// CGifWriter: joins pictures of one size into an animated GIF89a, the form the animated
// button plays. All frames share one global palette: the pictures' own colours when they
// have at most 256, else an even colour cube and the most used colours of a 5-bit-per-channel
// histogram, each pixel then taking its nearest. Frames are stored whole (no transparency, no cropping),
// each with its own delay; the file plays once.
#pragma once

#include "platform/gfx/bitmap.h"

#include <cstdint>
#include <optional>
#include <vector>

class CGifWriter {
public:
    // GIF counts delays in hundredths of a second.
    static constexpr int kDelayUnitMs = 10;
    // A side a GIF can store.
    static constexpr int kMaxSide = 0xFFFF;

    struct Frame {
        plat::Bitmap picture;
        int delayMs{100};
    };

    // Empty when there are no frames, the frames differ in size or a side is out of range.
    static std::optional<std::vector<std::uint8_t>> Encode(const std::vector<Frame>& frames);
};
