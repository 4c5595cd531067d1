// Pictures in the X window dump format (XWD), as a private Xvfb keeps its screen in a file
// (-fbdir) and xwd writes a window: only the true-colour forms of 24 and 32 bits per pixel
// that those produce. The input is read strictly; a header that does not add up, or image
// data shorter than it claims, gives no picture.
#pragma once

#include "platform/gfx/bitmap.h"

#include <cstdint>
#include <optional>
#include <span>

namespace xwd {

// Pictures larger than this a side are refused rather than allocated.
constexpr int kMaxSide = 16384;

std::optional<plat::Bitmap> Decode(std::span<const std::uint8_t> bytes);

} // namespace xwd
