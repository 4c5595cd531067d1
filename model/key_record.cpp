// Turning key messages and raw reports into key records.
#include "model/key_record.h"

#include "platform/os/key_name_text.h"
#include "platform/os/keyboard_layout.h"
#include "platform/os/virtual_keys.h"

#include <algorithm>

namespace {

// These are bits of the key message's lParam: 24 marks an extended key, 29 is the context bit (Alt
// held), and 30 is set when the key was already down. The scan code sits in bits 16 to 23.
constexpr uint64_t kExtendedBit = 1ull << 24;
constexpr uint64_t kContextBit = 1ull << 29;
constexpr uint64_t kPreviousStateBit = 1ull << 30;

// Shift carries no extended bit, so left and right Shift are told apart only by scan code.
constexpr uint16_t kLeftShiftScanCode = 0x2A;
constexpr uint16_t kRightShiftScanCode = 0x36;

// Generic Ctrl and Alt become their sided keys by the extended bit. Extended Enter becomes
// VK_SEPARATOR. Shift with any other scan code stays VK_SHIFT.
uint16_t SidedVirtualKey(uint16_t vk, uint16_t scanCode, bool extended) {
    switch (vk) {
    case plat::VK_CONTROL:
        return extended ? plat::VK_RCONTROL : plat::VK_LCONTROL;
    case plat::VK_MENU:
        return extended ? plat::VK_RMENU : plat::VK_LMENU;
    case plat::VK_SHIFT:
        if (scanCode == kLeftShiftScanCode) {
            return plat::VK_LSHIFT;
        }
        return scanCode == kRightShiftScanCode ? plat::VK_RSHIFT : vk;
    case plat::VK_RETURN:
        return extended ? plat::VK_SEPARATOR : vk;
    default:
        return vk;
    }
}

// The modifiers the current layout needs to type the key's character.
uint8_t TypingModifiers(uint16_t vk) {
    // The current layout gives the key's character, then the keystroke that types it. With no such
    // keystroke, no modifiers are added.
    auto layout = plat::CurrentKeyboardLayout();
    auto stroke = layout->KeyStrokeFor(layout->CharacterOfVirtualKey(vk));
    if (!stroke) {
        return 0;
    }
    return (stroke->shift ? kKeyFlagShift : 0) | (stroke->ctrl ? kKeyFlagCtrl : 0) |
           (stroke->alt ? kKeyFlagAlt : 0);
}

// Keys a focused field keeps to itself so that they neither move the focus nor edit text.
bool SwallowedOnKeyDown(uint16_t vk) {
    constexpr uint16_t kKeys[] = {plat::VK_BACK,  plat::VK_TAB,     plat::VK_PAUSE, plat::VK_CAPITAL,
                                  plat::VK_SPACE, plat::VK_HOME,    plat::VK_LEFT,  plat::VK_UP,
                                  plat::VK_RIGHT, plat::VK_DOWN,    plat::VK_LWIN,  plat::VK_RWIN,
                                  plat::VK_APPS,  plat::VK_NUMLOCK, plat::VK_SCROLL};
    return std::find(std::begin(kKeys), std::end(kKeys), vk) != std::end(kKeys);
}

} // namespace

std::u16string KeyDisplayName(uint16_t scanCode, uint16_t virtualKey, bool extended) {
    // NumLock and ABNT_C2 are always named as extended keys. Names longer than kMaxKeyNameLength
    // are cut to that length.
    bool askExtended = extended || virtualKey == plat::VK_NUMLOCK || virtualKey == plat::VK_ABNT_C2;
    std::u16string name = plat::KeyNameText(scanCode, askExtended);
    if (name.size() > plat::kMaxKeyNameLength) {
        name.resize(plat::kMaxKeyNameLength);
    }
    return name;
}

KeyMessageResult KeyRecordFromKeyMessage(uint32_t message, uint64_t wParam, uint64_t lParam) {
    KeyMessageResult result;
    const bool down = message == plat::WM_KEYDOWN || message == plat::WM_SYSKEYDOWN;
    const bool up = message == plat::WM_KEYUP || message == plat::WM_SYSKEYUP;
    if (!down && !up) {
        return result;
    }
    // An auto-repeated key down returns with recorded left false.
    if (down && (lParam & kPreviousStateBit)) {
        return result; // auto-repeat
    }
    const bool extended = (lParam & kExtendedBit) != 0;
    KeyRecord& key = result.key;
    key.scanCode = static_cast<uint16_t>((lParam >> 16) & 0xFF);
    key.virtualKey = SidedVirtualKey(static_cast<uint16_t>(wParam), key.scanCode, extended);
    key.state = down ? kKeyStatePress : kKeyStateRelease;
    // The flags combine the extended bit, Alt from the context bit, and the modifiers the layout
    // needs for the key's character.
    key.flags = (extended ? kKeyFlagExtended : 0) | ((lParam & kContextBit) ? kKeyFlagAlt : 0);
    key.flags |= TypingModifiers(key.virtualKey);
    key.name = KeyDisplayName(key.scanCode, key.virtualKey, extended);
    result.recorded = true;
    // Only WM_KEYDOWN can swallow; WM_SYSKEYDOWN and key-ups never do.
    result.swallow = message == plat::WM_KEYDOWN && SwallowedOnKeyDown(key.virtualKey);
    return result;
}

// lastVirtualKey must persist between calls. A report without a virtual key reuses the last one
// seen, so a break that reports VK_NONE gets the key of its make.
RawKeyResult KeyRecordFromRawReport(const RawKeyReport& report, uint16_t& lastVirtualKey) {
    RawKeyResult result;
    const bool extended = (report.flags & kRawKeyE0) != 0;
    if (report.virtualKey != plat::VK_NONE) {
        lastVirtualKey = report.virtualKey;
    }
    KeyRecord& key = result.key;
    key.scanCode = report.makeCode;
    key.virtualKey = lastVirtualKey;
    key.state = (report.flags & kRawKeyBreak) ? kKeyStateRelease : kKeyStatePress;
    key.flags = extended ? kKeyFlagExtended : 0;
    key.name = KeyDisplayName(key.scanCode, key.virtualKey, extended);
    // The record is always filled. It is only marked invalid for a zero make code, an E1-prefixed
    // report, or an E0 report with no virtual key.
    result.valid = report.makeCode != 0 && (report.flags & kRawKeyE1) == 0 &&
                   !(extended && report.virtualKey == plat::VK_NONE);
    return result;
}
