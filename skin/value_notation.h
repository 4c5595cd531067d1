// How skin files write values: integers, booleans, alignment and case words, rectangles.
// Every reader accepts any text: what it cannot read gives the notation's neutral value.
#pragma once

#include "platform/gfx/rect.h"

#include <optional>
#include <string>
#include <string_view>

namespace skin {

// Decimal with optional leading white space and sign; stops at the first non-digit; no
// digits gives 0. Values beyond the 32-bit range saturate.
int ParseInteger(std::u16string_view text);
// An integer where a negative value counts as 0.
int ParseNonNegative(std::u16string_view text);
// True when the first character is 1, t, T, y or Y; an absent attribute gives `whenAbsent`.
bool ParseBoolean(std::optional<std::u16string_view> text, bool whenAbsent);

enum class Justify { Left, Centre, Right };
enum class Caps { Unchanged, Upper, Lower };
enum class TipSide { Left = 0, Right = 1, Top = 2, Bottom = 3 };

Justify ParseJustify(std::u16string_view text); // "C..." centre, "R..." right, else left
Caps ParseCaps(std::u16string_view text);       // "U..." upper, "L..." lower, else unchanged
TipSide ParseTipSide(std::u16string_view text); // "R", "T", "B", else left

// A skin rectangle: "right" holds the width and "bottom" the height. Coordinates that
// would leave the 32-bit range saturate instead of wrapping.
plat::Rect RectFromSkin(int left, int top, int width, int height);

// The text without leading and trailing white space (space, tab, CR, LF, VT, FF).
std::u16string_view Trimmed(std::u16string_view text);

} // namespace skin
