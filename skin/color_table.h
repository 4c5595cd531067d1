// The named colours skin files use. A name resolves without regard to case to a COLORREF
// (0x00BBGGRR); anything else, a number included, means "no colour".
#pragma once

#include "platform/gfx/color.h"

#include <string_view>

namespace skin {

constexpr plat::COLORREF kNoColor = 0xFFFFFFFF;

plat::COLORREF ColorFromName(std::u16string_view name);
// The name of a colour value, or an empty view.
std::u16string_view ColorName(plat::COLORREF color);
int ColorCount();

} // namespace skin
