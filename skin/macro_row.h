// How one macro event looks as a row of the event list: its text and which of the six
// row icons it shows. Key rows are named by the keyboard layout, mouse rows and delays by
// the current language.
#pragma once

#include "model/model_types.h"

#include <array>
#include <string>
#include <string_view>

enum class MacroIcon : int { KeyDown, KeyUp, Clock, ClockSelected, Mouse, MouseSelected, None };

// The skin element of each icon, in MacroIcon order.
inline constexpr std::array<std::u16string_view, 6> kMacroIconTags{
    u"MDBMP_KEYDN", u"MDBMP_KEYUP", u"MDBMP_CLK", u"MDBMP_CLKH", u"MDBMP_MSE", u"MDBMP_MSEH"};

// Empty for a key without a name: such an event gets no row.
std::u16string MacroRowText(const MacroEvent& event);
MacroIcon MacroRowIcon(const MacroEvent& event, bool selected);
bool MacroEventHasRow(const MacroEvent& event);

// A key event's name from its packed key and state.
std::u16string MacroKeyName(const MacroEvent& event);
// The language key of a mouse event: the button's name key with "Down" or "Up".
std::u16string MacroMouseKey(const MacroEvent& event);
// "0.250 seconds" for 250 ms, in the current language.
std::u16string MacroDelayText(int32_t milliseconds);

inline bool MacroIsPress(const MacroEvent& event) {
    return (event.state & 0xFF) == kMacroStatePress;
}
