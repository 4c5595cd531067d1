// Keyboard message numbers and parameters.
#include "platform/window/key_message.h"

#include "platform/window/window_defs.h"

namespace plat {

bool IsSystemKey(const KeyStroke& stroke) {
    if (stroke.ctrlHeld)
        return false;
    return stroke.altHeld || stroke.virtualKey == VK_MENU || stroke.virtualKey == VK_F10;
}

UINT KeyMessageFor(const KeyStroke& stroke) {
    if (IsSystemKey(stroke))
        return stroke.up ? WM_SYSKEYUP : WM_SYSKEYDOWN;
    return stroke.up ? WM_KEYUP : WM_KEYDOWN;
}

LPARAM KeyLParam(const KeyStroke& stroke) {
    LPARAM l = stroke.repeatCount;
    // Only the low byte of the scan code is kept, in bits 16 to 23; whether the key is extended
    // travels in its own bit.
    l |= static_cast<LPARAM>(stroke.scanCode & 0xFF) << 16;
    if (stroke.extended)
        l |= KF_EXTENDED_BIT;
    // The Alt context bit is set only for system keys, so Ctrl+Alt strokes never carry it.
    if (IsSystemKey(stroke) && stroke.altHeld)
        l |= KF_ALTDOWN_BIT;
    // A release always reports the key as previously down, even if wasDown was left false.
    if (stroke.wasDown || stroke.up)
        l |= KF_REPEAT_BIT;
    if (stroke.up)
        l |= KF_UP_BIT;
    return l;
}

} // namespace plat
