// Row texts and icons of macro events.
#include "skin/macro_row.h"

#include "model/assignment_vocabulary.h"
#include "model/key_record.h"
#include "skin/language_state.h"

#include <cstdio>

std::u16string MacroKeyName(const MacroEvent& event) {
    // The packed value's low 16 bits are passed first and its high 16 bits second; the extended
    // flag comes from the state.
    const auto value = static_cast<uint32_t>(event.value);
    return KeyDisplayName(static_cast<uint16_t>(value & 0xFFFF), static_cast<uint16_t>(value >> 16),
                          (event.state & kMacroStateExtended) != 0);
}

std::u16string MacroMouseKey(const MacroEvent& event) {
    std::u16string key(MouseButtonDisplayKey(event.value));
    // "Down" or "Up" is appended to form a language key, which MacroRowText then translates.
    key += MacroIsPress(event) ? u"Down" : u"Up";
    return key;
}

std::u16string MacroDelayText(int32_t milliseconds) {
    char seconds[32];
    // The delay gets three decimals and a trailing space: 250 ms gives "0.250 ", followed by the
    // translated word.
    std::snprintf(seconds, sizeof seconds, "%.3f ", static_cast<double>(milliseconds) / 1000.0);
    // The formatted text is copied one char at a time into the UTF-16 string.
    std::u16string text(seconds, seconds + std::char_traits<char>::length(seconds));
    return text + TranslateText(u"$secondsdelay").text;
}

std::u16string MacroRowText(const MacroEvent& event) {
    switch (event.type) {
    case MET_KEY:
        return MacroKeyName(event);
    case MET_MOUSE:
        // Key names come straight from the keyboard layout; only mouse rows go through
        // translation.
        return TranslateText(MacroMouseKey(event)).text;
    case MET_DELAY:
        return MacroDelayText(event.value);
    default:
        return {};
    }
}

MacroIcon MacroRowIcon(const MacroEvent& event, bool selected) {
    switch (event.type) {
    case MET_KEY:
        // Key icons show press or release and ignore selection; mouse and clock icons follow
        // selection.
        return MacroIsPress(event) ? MacroIcon::KeyDown : MacroIcon::KeyUp;
    case MET_MOUSE:
        return selected ? MacroIcon::MouseSelected : MacroIcon::Mouse;
    case MET_DELAY:
        return selected ? MacroIcon::ClockSelected : MacroIcon::Clock;
    default:
        return MacroIcon::None;
    }
}

bool MacroEventHasRow(const MacroEvent& event) {
    // Non-key events always get a row; a key event gets one only when it has a name.
    return event.type != MET_KEY || !MacroKeyName(event).empty();
}
