// The press-to-drag bookkeeping of the macro event list.
#include "skin/macro_row_drag.h"

#include <cstdlib>

void CMacroRowDrag::Press(int row, plat::Point at) {
    // Reset first clears the dragging and edit-on-release flags of any earlier press. The slot
    // starts at the row itself, which Moves treats as staying in place.
    Reset();
    m_row = row;
    m_slot = row;
    m_origin = at;
    m_pointer = at;
}

bool CMacroRowDrag::Follow(plat::Point at, plat::Size box) {
    if (!Armed())
        return false;
    m_pointer = at;
    // Once a drag has started, only the pointer is updated, so Follow answers true just on the
    // move that started the drag.
    if (m_dragging)
        return false;
    // The limit is half the box on each axis. With an 8×8 box, moving 5 px in x starts a drag and
    // moving 4 px does not.
    m_dragging = std::abs(at.x - m_origin.x) > box.cx / 2 || std::abs(at.y - m_origin.y) > box.cy / 2;
    return m_dragging;
}
