// Delay text while editing.
#include "skin/macro_delay_edit.h"

#include <string>

// The digits are ASCII, so each byte widens to one UTF-16 unit: 250 becomes u"250".
std::u16string DelayEditText(int32_t milliseconds) {
    const std::string digits = std::to_string(milliseconds);
    return {digits.begin(), digits.end()};
}

// Keeps previous for empty, over-long, non-digit or zero input: "0120" gives 120, while "12a" and
// "0" keep previous. At most seven digits keeps the value below 10,000,000, so the running value *
// 10 never leaves int32_t.
int32_t DelayAfterEdit(std::u16string_view typed, int32_t previous) {
    if (typed.empty() || typed.size() > static_cast<size_t>(kDelayEditDigits))
        return previous;
    int32_t value = 0;
    for (char16_t c : typed) {
        if (c < u'0' || c > u'9')
            return previous;
        value = value * 10 + (c - u'0');
    }
    return value == 0 ? previous : value;
}
