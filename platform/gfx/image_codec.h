// Reading pictures (BMP, PNG, GIF; of a GIF its first frame) into Bitmaps, and
// writing Bitmaps as PNG. Skin pictures come from disk and may be damaged or hostile:
// decoding checks sizes before it allocates and fails cleanly on any bytes.
#pragma once

#include "platform/gfx/bitmap.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace plat {

// Larger pictures are refused rather than decoded: no skin or screenshot comes near this.
constexpr int kMaxImageSide = 16384;
constexpr long long kMaxImagePixels = 16LL * 1024 * 1024;

struct ImageLimits {
    int maxSide{kMaxImageSide};
    long long maxPixels{kMaxImagePixels};
};

// Pictures beyond the limits are refused before anything is allocated for them.
std::optional<Bitmap> DecodeImage(std::span<const std::uint8_t> bytes, ImageLimits limits = {});
std::optional<Bitmap> LoadImageFile(const std::string& path);

// An animation holds every frame at once, so the limits cover all its frames together:
// each frame within the sides, the frames' pixels summed within maxPixels, and no more
// frames than this.
constexpr int kMaxGifFrames = 1024;

struct GifFrame {
    Bitmap bitmap;
    int delayMs{0}; // as stored in the file; 0 when it gives none
};

// Every frame of a GIF, each composed over the ones before it as a viewer shows it.
// Empty on damaged input, on a file that is not a GIF, or beyond the limits.
std::optional<std::vector<GifFrame>> DecodeGifFrames(std::span<const std::uint8_t> bytes,
                                                     ImageLimits limits = {}, int maxFrames = kMaxGifFrames);
std::optional<std::vector<GifFrame>> LoadGifFile(const std::string& path);

// Keeps the alpha channel; empty on failure.
std::vector<std::uint8_t> EncodePng(const Bitmap& bitmap);
bool SavePng(const Bitmap& bitmap, const std::string& path);

} // namespace plat
