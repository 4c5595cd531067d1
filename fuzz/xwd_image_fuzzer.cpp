// Any bytes read as a window dump give no picture, or one of a size within bounds whose
// pixels are all opaque.
#include "tools/xwd_png/xwd_image.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const auto picture = xwd::Decode({data, size});
    if (!picture) {
        return 0;
    }
    if (picture->Width() < 1 || picture->Height() < 1 || picture->Width() > xwd::kMaxSide ||
        picture->Height() > xwd::kMaxSide) {
        std::abort();
    }
    for (int y = 0; y < picture->Height(); ++y) {
        for (int x = 0; x < picture->Width(); ++x) {
            if ((picture->PixelAt(x, y) >> 24) != 0xFF) {
                std::abort();
            }
        }
    }
    return 0;
}
