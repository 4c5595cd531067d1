// How a key press or release becomes a keyboard message: which of WM_KEYDOWN, WM_KEYUP,
// WM_SYSKEYDOWN and WM_SYSKEYUP it is, and the bits its lParam carries (repeat count,
// scan code, extended bit, context code, previous state, transition state).
#pragma once

#include "platform/core/messages.h"
#include "platform/os/virtual_keys.h"

#include <cstdint>

namespace plat {

struct KeyStroke {
    std::uint16_t scanCode{0};
    bool extended{false};
    std::uint16_t virtualKey{0};
    bool up{false};
    bool wasDown{false}; // the key was already down: an automatic repeat, or any release
    bool altHeld{false}; // Alt is down after this stroke (so not on Alt's own release)
    bool ctrlHeld{false};
    std::uint16_t repeatCount{1};
};

// The system variants are used for keys typed with Alt (but not with Ctrl, as AltGr
// combinations are ordinary text), for Alt itself and for F10.
bool IsSystemKey(const KeyStroke& stroke);
UINT KeyMessageFor(const KeyStroke& stroke);
LPARAM KeyLParam(const KeyStroke& stroke);

} // namespace plat
