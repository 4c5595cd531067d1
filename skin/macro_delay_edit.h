// The text a delay shows while its duration is edited in place, and the duration the typed
// text gives back. Only digits are typed, at most seven of them; a zero or empty entry
// keeps the delay it had, so a slip of the keyboard never makes a delay vanish.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

inline constexpr int kDelayEditDigits = 7;

// Whole milliseconds, "250" for a quarter of a second.
std::u16string DelayEditText(int32_t milliseconds);
int32_t DelayAfterEdit(std::u16string_view typed, int32_t previous);
