// Any bytes handed to the picture decoder, or to the animation decoder, either give pictures
// within the limits or nothing.
// The limits here are smaller than the programs' own: a picture that declares a huge canvas
// costs the whole canvas to decode, and what the decoder does with a big canvas is what it
// does with a small one, so the campaign spends its time on the decoding paths instead.
#include "platform/gfx/image_codec.h"

#include <cstdlib>
#include <span>

namespace {
constexpr plat::ImageLimits kLimits{4096, 512LL * 512};
constexpr int kMaxFrames = 64;

void CheckFrames(std::span<const std::uint8_t> bytes) {
    const auto frames = plat::DecodeGifFrames(bytes, kLimits, kMaxFrames);
    if (!frames)
        return;
    long long pixels = 0;
    for (const plat::GifFrame& frame : *frames) {
        if (frame.bitmap.IsEmpty() || frame.delayMs < 0)
            std::abort();
        pixels += (long long)frame.bitmap.Width() * frame.bitmap.Height();
    }
    if (frames->empty() || frames->size() > size_t(kMaxFrames) || pixels > kLimits.maxPixels)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const auto bitmap = plat::DecodeImage({data, size}, kLimits);
    if (bitmap) {
        if (bitmap->IsEmpty() || bitmap->Width() > kLimits.maxSide || bitmap->Height() > kLimits.maxSide ||
            (long long)bitmap->Width() * bitmap->Height() > kLimits.maxPixels)
            std::abort();
        volatile std::uint32_t sink = bitmap->PixelAt(bitmap->Width() - 1, bitmap->Height() - 1);
        (void)sink;
    }
    CheckFrames({data, size});
    return 0;
}
