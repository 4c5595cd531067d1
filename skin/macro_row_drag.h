// CMacroRowDrag: one press of the left button on a row of the macro event list, followed
// until the button comes up: whether the pointer has travelled far enough to be a drag,
// and between which rows the dragged row would land (its slot: the row it would go above,
// or the row count to go below the last).
#pragma once

#include "platform/gfx/rect.h"

class CMacroRowDrag {
public:
    // A press on `row` at `at` (client coordinates).
    void Press(int row, plat::Point at);
    // Released without a drag, the press edits the row (a second click on a focused delay).
    void EditOnRelease() { m_editOnRelease = true; }
    // Follows the pointer; answers true when this move turned the press into a drag. The
    // drag starts once the pointer leaves a box of `box` centred on the press.
    bool Follow(plat::Point at, plat::Size box);
    void SetSlot(int slot) { m_slot = slot; }
    void Reset() { *this = {}; }

    bool Armed() const { return m_row >= 0; }
    bool Dragging() const { return m_dragging; }
    bool EditsOnRelease() const { return Armed() && !m_dragging && m_editOnRelease; }
    int Row() const { return m_row; }
    int Slot() const { return m_slot; }
    plat::Point Pointer() const { return m_pointer; }
    // Dropping on either side of the row itself leaves it where it is.
    bool Moves() const { return m_dragging && m_slot != m_row && m_slot != m_row + 1; }

private:
    int m_row{-1};
    int m_slot{-1};
    plat::Point m_origin{};
    plat::Point m_pointer{};
    bool m_dragging{false};
    bool m_editOnRelease{false};
};
