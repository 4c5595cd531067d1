// The value notations of skin files.
#include "skin/value_notation.h"

#include <climits>
#include <cstdint>

namespace skin {
namespace {

// The same six characters Trimmed strips; any other Unicode space counts as text.
bool IsSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f';
}

// Clamps a 64-bit result to int; e.g. INT_MAX + 5 gives INT_MAX, and anything below INT_MIN gives
// INT_MIN.
int Saturated(std::int64_t value) {
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

// Gives u'\0' for empty text, which matches no case in the switch readers below, so empty text
// takes each reader's default.
char16_t FirstOf(std::u16string_view text) {
    return text.empty() ? u'\0' : text.front();
}

} // namespace

int ParseInteger(std::u16string_view text) {
    size_t i = 0;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Held in 64 bits so that multiplying the capped value by ten and adding a digit cannot
    // overflow before the cap below.
    std::int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        magnitude = magnitude * 10 + (text[i] - u'0');
        // Capped at INT_MAX + 1 so that "-2147483648" negates to exactly INT_MIN, while
        // "+2147483648" saturates to INT_MAX.
        if (magnitude > std::int64_t{INT_MAX} + 1)
            magnitude = std::int64_t{INT_MAX} + 1; // keeps saturating without overflow
    }
    return Saturated(negative ? -magnitude : magnitude);
}

int ParseNonNegative(std::u16string_view text) {
    const int value = ParseInteger(text);
    return value < 0 ? 0 : value;
}

// Text that is present but empty gives false, not whenAbsent. Only the first character counts:
// "yes" and "10" are true, "0" and "no" false.
bool ParseBoolean(std::optional<std::u16string_view> text, bool whenAbsent) {
    if (!text)
        return whenAbsent;
    switch (FirstOf(*text)) {
    case u'1':
    case u't':
    case u'T':
    case u'y':
    case u'Y':
        return true;
    default:
        return false;
    }
}

Justify ParseJustify(std::u16string_view text) {
    switch (FirstOf(text)) {
    case u'C':
        return Justify::Centre;
    case u'R':
        return Justify::Right;
    default:
        return Justify::Left;
    }
}

Caps ParseCaps(std::u16string_view text) {
    switch (FirstOf(text)) {
    case u'U':
        return Caps::Upper;
    case u'L':
        return Caps::Lower;
    default:
        return Caps::Unchanged;
    }
}

TipSide ParseTipSide(std::u16string_view text) {
    switch (FirstOf(text)) {
    case u'R':
        return TipSide::Right;
    case u'T':
        return TipSide::Top;
    case u'B':
        return TipSide::Bottom;
    default:
        return TipSide::Left;
    }
}

// e.g. left 10 and width 30 give right 40; a right edge past INT_MAX stays at INT_MAX instead of
// wrapping.
plat::Rect RectFromSkin(int left, int top, int width, int height) {
    return {left, top, Saturated(std::int64_t{left} + width), Saturated(std::int64_t{top} + height)};
}

// Works only on the view: the result points into the same characters as text.
std::u16string_view Trimmed(std::u16string_view text) {
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace skin
