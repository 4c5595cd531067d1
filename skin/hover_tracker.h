// CHoverTracker: whether the pointer is over an item, kept by holding the mouse capture
// while it is. Buttons, texts and bitmap windows share it; the item redraws on a change.
#pragma once

#include "platform/core/messages.h"

namespace plat {
class CWnd;
}

class CHoverTracker {
public:
    enum class Change { None, Entered, Left };

    // A mouse move at a client point with the mouse-message key flags.
    Change OnMouseMove(plat::CWnd& item, plat::WPARAM keys, plat::LPARAM point);
    // The capture or the focus was lost.
    Change Clear();
    bool IsHovered() const { return m_hovered; }

private:
    bool m_hovered{false};
};
