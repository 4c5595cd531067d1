// Plain bordered panels.
#include "skin/generic_panel.h"

#include "platform/gfx/painter.h"

bool CGenericPanel::CreatePanel(const plat::Rect& rect, plat::CWnd* parent, plat::UINT id) {
    return CreateEx(0, u"", u"", plat::WS_CHILD | plat::WS_VISIBLE, rect, parent, id);
}

void CGenericPanel::SetColors(plat::COLORREF back, plat::COLORREF border) {
    m_back = back;
    m_border = border;
    Redraw();
}

void CGenericPanel::SetBitmap(std::shared_ptr<const plat::Bitmap> bitmap) {
    m_bitmap = std::move(bitmap);
    Redraw();
}

void CGenericPanel::SetBorderWidth(int width) {
    m_borderWidth = width < 0 ? 0 : width;
    Redraw();
}

void CGenericPanel::OnPaint(plat::Painter& painter) {
    const plat::Rect client = GetClientRect();
    if (m_bitmap)
        painter.BitBlt(0, 0, m_bitmap->Width(), m_bitmap->Height(), *m_bitmap, 0, 0, plat::SRCCOPY);
    else
        painter.FillRect(client, m_back);
    if (m_borderWidth > 0)
        // A pen of width w on the path inset by half of it covers exactly the outer w pixels.
        painter.FrameRect(client, m_border, m_borderWidth);
}
