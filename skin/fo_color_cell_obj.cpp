// Drawing one palette cell.
#include "skin/fo_color_cell_obj.h"

#include "platform/gfx/painter.h"

void CFOColorCellObj::Draw(plat::Painter& painter, Look look, const PaletteLook& colors) const {
    if (m_rect.IsEmpty())
        return;
    // The whole rectangle is first cleared to the palette background, which shows as the gap
    // around the frame.
    painter.FillRect(m_rect, kPaletteBackground);
    if (look == Look::Selected) {
        painter.FrameRect(m_rect, colors.selectedFrame, 2);
        // The colour is inset by 3 inside the 2-pixel frame, which leaves one line of background
        // around it.
        painter.FillRect(m_rect.Inflate(-3, -3), m_color);
        return;
    }
    const plat::Rect frame = m_rect.Inflate(-1, -1);
    painter.FrameRect(frame, look == Look::Hovered ? colors.hoverFrame : colors.cellFrame, 1);
    painter.FillRect(frame.Inflate(-1, -1), m_color);
}
