// Buffered drawing.
#include "skin/mem_dc2.h"

// This delegates through the Resolved tag, so the rectangle is fixed before the Buffer base sizes
// the bitmap from it.
CMemDC2::CMemDC2(plat::Painter& target, std::optional<plat::Rect> rect)
    : CMemDC2(target, rect.value_or(target.GetClipBox()), Resolved{}) {}

CMemDC2::CMemDC2(plat::Painter& target, const plat::Rect& rect, Resolved)
    : Buffer(target.LogicalToDevice(rect)), Painter(buffer), m_target(target), m_rect(rect) {
    SetWindowOrg(rect.TopLeft());
    SetTextColor(target.GetTextColor());
    SetBkColor(target.GetBkColor());
    SetBkMode(target.GetBkMode());
    // The buffer is filled with the target's background, so parts that are never drawn copy back
    // as background.
    FillRect(rect, target.GetBkColor());
}

CMemDC2::~CMemDC2() {
    // The buffer is copied to the rectangle's top-left at the buffer's own size.
    m_target.BitBlt(m_rect.left, m_rect.top, buffer.Width(), buffer.Height(), buffer, 0, 0, plat::SRCCOPY);
}
