// CRawKeyboardRegistration: the program's one registration for raw keyboard input, shared
// by the single-key fields and macro recording. While one stands, a further window does
// not register again, and only the window that holds it can drop it: a field closing must
// not silence the one still capturing.
#pragma once

#include "platform/core/messages.h"

class CRawKeyboardRegistration {
public:
    // Keyboard reports go to `target` whichever window has the focus. False when a
    // registration already stands or the platform refused it.
    static bool Register(plat::HWND target);
    // Removes the registration when `target` holds it.
    static void Remove(plat::HWND target);
    static bool Stands();
    // The window reports go to, or null.
    static plat::HWND Target();
};
