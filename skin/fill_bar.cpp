// The progress panel's bar.
#include "skin/fill_bar.h"

#include "platform/gfx/painter.h"

#include <algorithm>

bool CFillBar::CreateBar(const plat::Rect& rect, plat::CWnd* parent) {
    m_rect = rect;
    return plat::CStatic::Create(u"", plat::WS_CHILD | plat::WS_VISIBLE | plat::SS_OWNERDRAW, rect, parent,
                                 kControlId);
}

void CFillBar::SetColors(plat::COLORREF fill, plat::COLORREF background) {
    m_fill = fill;
    m_background = background;
    Invalidate(false);
}

int CFillBar::WidthFor(int percent) const {
    // Whole pixels from the product, so a full bar is as wide as its rectangle whatever
    // that width is.
    return std::clamp(percent, 0, 100) * m_rect.Width() / 100;
}

void CFillBar::SetFilledWidth(int pixels) {
    m_filled = std::clamp(pixels, 0, m_rect.Width());
    Invalidate(false);
}

void CFillBar::DrawItem(plat::DRAWITEMSTRUCT& item) {
    plat::Painter& painter = *item.pDC;
    const plat::Rect client = GetClientRect();
    painter.FillRect(client, m_background);
    painter.FillRect({client.left, client.top, client.left + m_filled, client.bottom}, m_fill);
}
