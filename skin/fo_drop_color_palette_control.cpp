// The palette's cells, selection and drawing.
#include "skin/fo_drop_color_palette_control.h"

#include "platform/gfx/painter.h"
#include "skin/item_text.h"

#include <algorithm>

// Cell i takes kColors[i], so a cell index and a colour index are the same number; SelectColor
// relies on that.
CFODropColorPaletteControl::CFODropColorPaletteControl(PaletteLook look) : m_look(std::move(look)) {
    for (int i = 0; i < kCells; ++i)
        m_cells[i] = CFOColorCellObj(kColors[i], {});
}

void CFODropColorPaletteControl::Layout(const plat::Rect& client) {
    m_client = client;
    // With a client of 0,0,200,150, the area is 4,4,196,146, the button 4,121,196,146 and the
    // cells 4,4,196,122. The button's top row therefore lies on the cells' last pixel row.
    const plat::Rect area = client.Inflate(-kMargin, -kMargin);
    m_custom = {area.left, area.bottom - kCustomHeight, area.right, area.bottom};
    const plat::Rect cells{area.left, area.top, area.right, area.bottom - kCellsAboveMargin};
    // Edges come from k rather than from adding up widths, so neighbours share an edge and the
    // rounding is spread: 118 pixels of height give row edges 4, 23, 43, 63, 82, 102, 122.
    const auto columnEdge = [&](int k) { return cells.left + k * cells.Width() / kColumns; };
    const auto rowEdge = [&](int k) { return cells.top + k * cells.Height() / kRows; };
    for (int i = 0; i < kCells; ++i) {
        const int row = i / kColumns;
        const int column = i % kColumns;
        m_cells[i].SetBounds({columnEdge(column), rowEdge(row), columnEdge(column + 1), rowEdge(row + 1)});
    }
}

const CFOColorCellObj* CFODropColorPaletteControl::Cell(int index) const {
    return index >= 0 && index < kCells ? &m_cells[index] : nullptr;
}

int CFODropColorPaletteControl::CellAt(plat::Point point) const {
    // The button lies over the cells' last pixel row: there it wins.
    if (OnCustomButton(point))
        return -1;
    // The first cell whose hit test holds wins; a point in the margin matches none and gives -1.
    const auto it = std::find_if(m_cells.begin(), m_cells.end(),
                                 [&](const CFOColorCellObj& cell) { return cell.HitTest(point); });
    return it == m_cells.end() ? -1 : static_cast<int>(it - m_cells.begin());
}

void CFODropColorPaletteControl::SelectColor(plat::COLORREF color) {
    // A colour outside the table leaves no cell selected.
    const auto it = std::find(kColors.begin(), kColors.end(), color);
    m_selected = it == kColors.end() ? -1 : static_cast<int>(it - kColors.begin());
}

bool CFODropColorPaletteControl::SelectCell(int index) {
    if (!Cell(index))
        return false;
    m_selected = index;
    return true;
}

std::optional<plat::COLORREF> CFODropColorPaletteControl::SelectedColor() const {
    // A selection of -1 fails the range check in Cell and gives no colour.
    if (const CFOColorCellObj* cell = Cell(m_selected))
        return cell->Color();
    return std::nullopt;
}

bool CFODropColorPaletteControl::MoveSelection(Move move) {
    // Any direction then selects cell 0, which always exists, so the call reports a change.
    if (m_selected < 0)
        return SelectCell(0);
    const int row = m_selected / kColumns;
    int next = m_selected;
    switch (move) {
    case Move::Left:
        // Clamped only at cell 0: from cell 8 it goes to 7, the end of the row above.
        next = std::max(0, m_selected - 1);
        break;
    case Move::Right:
        next = (m_selected + 1) % kCells;
        break;
    case Move::Up:
        // From the top row it jumps kRows - 1 rows down: cell 3 goes to 43, and 47 wraps to 0 on a
        // right move.
        next = row == 0 ? m_selected + (kRows - 1) * kColumns : m_selected - kColumns;
        break;
    case Move::Down:
        // From the bottom row back to the top: cell 45 goes to 5.
        next = row == kRows - 1 ? m_selected - (kRows - 1) * kColumns : m_selected + kColumns;
        break;
    }
    // Only a left move from cell 0 leaves the index unchanged.
    if (next == m_selected)
        return false;
    m_selected = next;
    return true;
}

bool CFODropColorPaletteControl::TrackPointer(plat::Point point) {
    const int cell = CellAt(point);
    const bool custom = OnCustomButton(point);
    // Over the button CellAt gives -1, so a hovered cell and a hovered button never hold together.
    const bool changed = cell != m_hovered || custom != m_customHovered;
    m_hovered = cell;
    m_customHovered = custom;
    return changed;
}

bool CFODropColorPaletteControl::TrackPointerLeft() {
    // True only when a cell or the button had been hovered.
    const bool changed = m_hovered >= 0 || m_customHovered;
    m_hovered = -1;
    m_customHovered = false;
    return changed;
}

void CFODropColorPaletteControl::Draw(plat::Painter& painter) const {
    painter.FillRect(m_client, kPaletteBackground);
    for (int i = 0; i < kCells; ++i)
        m_cells[i].Draw(
            painter, i == m_hovered ? CFOColorCellObj::Look::Hovered : CFOColorCellObj::Look::Plain, m_look);
    // Drawn a second time with the selected look, over the plain or hovered look the loop gave it.
    if (const CFOColorCellObj* selected = Cell(m_selected))
        selected->Draw(painter, CFOColorCellObj::Look::Selected, m_look);
    DrawCustomButton(painter);
}

void CFODropColorPaletteControl::DrawCustomButton(plat::Painter& painter) const {
    if (m_custom.IsEmpty())
        return;
    painter.FillRect(m_custom, m_customHovered ? m_look.buttonBackHover : m_look.buttonBack);
    painter.FrameRect(m_custom, m_look.buttonBorder, 1);
    painter.SetBkMode(plat::TRANSPARENT);
    painter.SetTextColor(skin::ShownColor(m_customHovered ? m_look.buttonTextHover : m_look.buttonText));
    // The look's font when it has one, else the platform's default GUI font.
    painter.SelectFont(m_look.font ? m_look.font : plat::Painter::DefaultGuiFont());
    plat::Rect text = m_custom;
    // One centred line, cut with an ellipsis when too wide, with '&' shown as itself rather than
    // as a mnemonic marker.
    painter.DrawText(skin::ItemText(kCustomKey, skin::Caps::Unchanged), text,
                     plat::DT_CENTER | plat::DT_SINGLELINE | plat::DT_VCENTER | plat::DT_END_ELLIPSIS |
                         plat::DT_NOPREFIX);
}
