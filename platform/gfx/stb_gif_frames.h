// The frames of an animated GIF from stb's decoder, composed by our own loop. The library's
// loop hands the decoder a "two frames back" picture that lies before its buffer, so a
// frame that restores the picture before the previous one read out of bounds.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace plat {

struct StbGifFrames {
    int width{0};
    int height{0};
    // RGBA, frame after frame.
    std::vector<std::uint8_t> pixels;
    std::vector<int> delays;
};

// False for a damaged file, or one with more than `maxFrames` frames or more than
// `maxTotalPixels` pixels in all its frames together.
bool LoadStbGifFrames(std::span<const std::uint8_t> bytes, int maxFrames, long long maxTotalPixels,
                      StbGifFrames& out);

} // namespace plat
