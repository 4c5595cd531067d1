// Skinned column headers.
#include "skin/x_header_ctrl.h"

#include "platform/gfx/painter.h"
#include "platform/window/window_defs.h"
#include "skin/item_text.h"

bool CXHeaderCtrl::CreateHeader(const plat::Rect& rect, plat::CWnd* parent) {
    // A child window with control id 0 at the given rectangle.
    return Create(plat::WS_CHILD | plat::WS_VISIBLE, rect, parent, 0);
}

int CXHeaderCtrl::AddColumn(std::u16string_view title, int width) {
    plat::HeaderItem item;
    item.text = title;
    item.width = width;
    // Owner-drawn, so every column goes through DrawItem.
    item.format = plat::HDF_LEFT | plat::HDF_OWNERDRAW;
    // Appended after the last column; returns whatever position InsertItem gives the new item.
    return InsertItem(GetItemCount(), item);
}

void CXHeaderCtrl::SetCheckBox(int position, CheckBox box) {
    // Keyed by column position, not column number; a new box replaces any earlier one at that
    // position.
    m_boxes[position] = std::move(box);
    Invalidate(false);
}

void CXHeaderCtrl::SetTicked(int position, bool ticked) {
    const auto found = m_boxes.find(position);
    // No box at that position, or no change, leaves the header unpainted.
    if (found == m_boxes.end() || found->second.ticked == ticked)
        return;
    found->second.ticked = ticked;
    Invalidate(false);
}

bool CXHeaderCtrl::IsTicked(int position) const {
    const auto found = m_boxes.find(position);
    return found != m_boxes.end() && found->second.ticked;
}

void DrawCheckPicture(plat::Painter& painter, const plat::Rect& cell, const plat::Bitmap& picture,
                      const plat::Bitmap* mask) {
    // Centred with integer halves; a picture larger than the cell starts left of or above it.
    const int x = cell.left + (cell.Width() - picture.Width()) / 2;
    const int y = cell.top + (cell.Height() - picture.Height()) / 2;
    if (!mask) {
        painter.BitBlt(x, y, picture.Width(), picture.Height(), picture, 0, 0, plat::SRCCOPY);
        return;
    }
    // Pixel by pixel: a picture pixel shows only where the mask has a pixel and it is 0; parts
    // beyond the mask's size stay unpainted.
    for (int py = 0; py < picture.Height(); ++py)
        for (int px = 0; px < picture.Width(); ++px)
            if (px < mask->Width() && py < mask->Height() && mask->ColorAt(px, py) == 0)
                painter.SetPixel({x + px, y + py}, picture.ColorAt(px, py));
}

void CXHeaderCtrl::DrawItem(const plat::HeaderDrawItem& draw) {
    plat::Painter& painter = *draw.painter;
    const plat::Rect& r = draw.rect;
    // The picture is stretched over the whole item, whatever its own size.
    if (m_look.picture)
        painter.StretchBlt(r, *m_look.picture, {0, 0, m_look.picture->Width(), m_look.picture->Height()},
                           plat::SRCCOPY);
    else
        painter.FillRect(r, m_look.back);
    // The divider is a band of borderWidth pixels at the item's right edge, in the text colour.
    if (m_look.borderWidth > 0)
        painter.FillRect({r.right - m_look.borderWidth, r.top, r.right, r.bottom},
                         skin::ShownColor(m_look.text));
    // Check-box columns show only their picture and no title; an absent picture leaves just the
    // background.
    if (const auto box = m_boxes.find(draw.item); box != m_boxes.end()) {
        const auto& picture = box->second.ticked ? box->second.checked : box->second.unchecked;
        if (picture)
            DrawCheckPicture(painter, r, *picture, box->second.mask.get());
        return;
    }
    plat::HeaderItem item;
    GetItem(draw.item, &item);
    painter.SetBkMode(plat::TRANSPARENT);
    painter.SetTextColor(skin::ShownColor(m_look.text));
    painter.SelectFont(GetFontOrDefault());
    // The title is inset 8 pixels on the left and 4 on the right, and aligned by the item's
    // format.
    plat::Rect text{r.left + 8, r.top, r.right - 4, r.bottom};
    painter.DrawText(item.text, text,
                     plat::DT_SINGLELINE | plat::DT_VCENTER | plat::DT_END_ELLIPSIS | plat::DT_NOPREFIX |
                         plat::TextAlignmentOf(item.format));
}

plat::LRESULT CXHeaderCtrl::WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
    // No divider to drag and no resize cursor: the skin's widths stand.
    if (message == plat::WM_SETCURSOR)
        return plat::CWnd::WindowProc(message, wParam, lParam);
    // A press or double-click on a divider stops here, so the base header never starts a resize.
    if (message == plat::WM_LBUTTONDOWN || message == plat::WM_LBUTTONDBLCLK) {
        const plat::Point p{plat::GET_X_LPARAM(lParam), plat::GET_Y_LPARAM(lParam)};
        if (DividerHitTest(p) >= 0)
            return 0;
    }
    return plat::CHeaderCtrl::WindowProc(message, wParam, lParam);
}
