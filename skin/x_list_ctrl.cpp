// The skinned report list: columns and cells, cell drawing, clicks on check boxes and
// combo cells, in-place editing, the context menu and its two program entries, the wheel.
#include "skin/x_list_ctrl.h"

#include "platform/core/registered_message.h"
#include "platform/gfx/painter.h"
#include "platform/os/virtual_keys.h"
#include "platform/window/control_defs.h"
#include "platform/window/dialog_results.h"
#include "platform/window/file_dialog.h"
#include "platform/window/window_api.h"
#include "platform/window/window_defs.h"
#include "skin/color_table.h"
#include "skin/gui_item_type.h"
#include "skin/item_build_context.h"
#include "skin/item_def.h"
#include "skin/item_text.h"
#include "skin/language_state.h"
#include "skin/language_table.h"
#include "skin/list_panel_item.h"
#include "skin/value_notation.h"

#include <algorithm>
#include <cstdio>

namespace {

using plat::COLORREF;
using plat::Rect;

// Menu entry texts that the list handles itself instead of passing them to the owner.
constexpr std::u16string_view kAssignApplication = u"$AssignApplication";
constexpr std::u16string_view kUnassignApplication = u"$UnassignApplication";
// The file dialog's filter in its "description|pattern||" form: only program files show.
constexpr std::u16string_view kProgramFilter = u"*.exe|*.exe||";

// XListCell::kUnset in a cell's colour means the list's own colour applies.
COLORREF Pick(COLORREF cell, COLORREF list) {
    return cell == XListCell::kUnset ? list : cell;
}

// Moves every edge inwards by `by`; e.g. {0,0,20,10} by 2 gives {2,2,18,8}.
Rect Shrunk(const Rect& r, int by) {
    return {r.left + by, r.top + by, r.right - by, r.bottom - by};
}

// The progress text: the format's first %d takes the percent; "%%" is a percent sign.
std::u16string ProgressText(std::u16string_view format, int percent) {
    std::u16string out;
    bool used = false;
    for (size_t i = 0; i < format.size(); ++i) {
        // A lone % at the end of the format is copied as it stands.
        if (format[i] == u'%' && i + 1 < format.size()) {
            if (format[i + 1] == u'%') {
                out += u'%';
                ++i;
                continue;
            }
            // e.g. "%d%%" with 42 gives "42%"; a second %d is copied literally.
            if (format[i + 1] == u'd' && !used) {
                for (char c : std::to_string(percent))
                    out += static_cast<char16_t>(c);
                used = true;
                ++i;
                continue;
            }
        }
        out += format[i];
    }
    return out;
}

plat::UINT EditDoneMessage() {
    // Registered once, on the first call; the edit callback posts it and OnMessage looks for it.
    static const plat::UINT message = plat::RegisterWindowMessage(u"KavoxXListEditDone");
    return message;
}

} // namespace

const ComboListMessages& ComboListMessages::Get() {
    // Filled in the order of ComboListMessages' fields; CXComboList and the list both read them
    // through Get, so the pop-up's posts match what OnComboMessage compares with.
    static const ComboListMessages messages{
        plat::RegisterWindowMessage(u"WM_XCOMBOLIST_VK_RETURN"),
        plat::RegisterWindowMessage(u"WM_XCOMBOLIST_VK_ESCAPE"),
        plat::RegisterWindowMessage(u"WM_XCOMBOLIST_KEYDOWN"),
        plat::RegisterWindowMessage(u"WM_XCOMBOLIST_LBUTTONUP"),
    };
    return messages;
}

CXListCtrl::CXListCtrl(Colors colors, int borderWidth) : m_colors(colors), m_borderWidth(borderWidth) {}

// The pop-ups go first, while the list they point back to (the editor's callback captures this,
// the choices hold a reference to it) is still whole.
CXListCtrl::~CXListCtrl() {
    m_editor.reset();
    m_choices.reset();
}

bool CXListCtrl::CreateList(const Rect& rect, plat::CWnd* parent, plat::CWnd* owner,
                            CXHeaderCtrl::Look header, std::optional<VScrollLook> scroll) {
    m_owner = owner;
    // Header height follows the header picture, else kHeaderHeight; rows get the rest less the
    // bar's width: rect {0,0,200,300}, a 20-high picture and a 16-wide bar give rows
    // {0,20,184,300}, header {0,0,184,20} and bar {184,20,200,300}.
    const int headerHeight = header.picture ? header.picture->Height() : kHeaderHeight;
    const int barWidth = scroll ? scroll->Width() : 0;
    const Rect rows{rect.left, rect.top + headerHeight, rect.right - barWidth, rect.bottom};
    const plat::DWORD style =
        plat::WS_CHILD | plat::WS_VISIBLE | plat::LVS_REPORT | plat::LVS_SINGLESEL | plat::LVS_NOCOLUMNHEADER;
    if (!plat::CListCtrl::Create(style, rows, parent, 0))
        return false;
    SetExtendedStyle(plat::LVS_EX_FULLROWSELECT);
    m_backColor = m_colors.back;
    m_header = std::make_unique<CXHeaderCtrl>(std::move(header));
    // The header and the scroll bar are siblings of the list on the same parent, not its children.
    m_header->CreateHeader({rect.left, rect.top, rows.right, rows.top}, parent);
    if (scroll) {
        // The bar takes the list's background and border colours, whatever the skin's scroll look
        // held.
        scroll->back = m_colors.back;
        scroll->border = m_colors.border;
        m_scrollBar = std::make_unique<CVScrollBar>(std::move(*scroll));
        m_scrollBar->CreateBar({rows.right, rows.top, rect.right, rows.bottom}, parent, *this);
    }
    return true;
}

// ---- Columns and rows ----

bool CXListCtrl::InsertColumn(const XListColumn& column) {
    // A column's number is its identity from the skin and must be unique; its position is its
    // index in m_columns, the platform list and the header, and new columns always go at the end.
    if (column.number < 0 || PositionOf(column.number) >= 0)
        return false;
    const int position = static_cast<int>(m_columns.size());
    plat::CListCtrl::InsertColumn(position, column.title, plat::LVCFMT_LEFT, column.width);
    m_columns.push_back(column);
    if (m_header) {
        // Each new column copies the list's current font onto the header.
        m_header->SetFont(GetFont(), false);
        m_header->AddColumn(column.title, column.width);
        if (column.type == skin::LCTYPE_CHECKBOX)
            m_header->SetCheckBox(position, {column.unchecked, column.checked, column.mask, false});
    }
    // Rows that already exist get a cell for the new column, with a box for a check-box column and
    // the combo flag for a combo column.
    for (auto& [rowId, cells] : m_cells) {
        XListCell& cell = cells[column.number];
        cell.check = column.type == skin::LCTYPE_CHECKBOX ? 0 : -1;
        cell.combo = column.type == skin::LCTYPE_COMBO;
    }
    return true;
}

const XListColumn* CXListCtrl::Column(int number) const {
    const int position = PositionOf(number);
    return position >= 0 ? &m_columns[position] : nullptr;
}

// Linear search; -1 when no column has that number.
int CXListCtrl::PositionOf(int number) const {
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].number == number)
            return static_cast<int>(i);
    return -1;
}

void CXListCtrl::SetComboStrings(int column, std::vector<std::u16string> strings) {
    // Keyed by column number; the strings are copied into the pop-up each time it opens, so a
    // change shows at the next opening.
    m_comboStrings[column] = std::move(strings);
}

int CXListCtrl::InsertRow(int rowId) {
    // Row ids are unique; the id is kept as the item's data, which FindRow searches.
    if (FindRow(rowId) >= 0)
        return -1;
    const int row = InsertItem(GetItemCount(), u"");
    if (row < 0)
        return -1;
    SetItemData(row, rowId);
    std::map<int, XListCell>& cells = m_cells[rowId];
    for (const XListColumn& column : m_columns) {
        XListCell& cell = cells[column.number];
        cell.check = column.type == skin::LCTYPE_CHECKBOX ? 0 : -1;
        cell.combo = column.type == skin::LCTYPE_COMBO;
        // A new unticked box clears the column's header tick.
        if (cell.check >= 0)
            UpdateHeaderCheck(column.number);
    }
    return row;
}

bool CXListCtrl::DeleteRow(int rowId) {
    const int row = FindRow(rowId);
    if (row < 0)
        return false;
    // The editor and the choices are closed before the row goes, so neither is left on a row that
    // no longer exists.
    if (m_editing.rowId == rowId)
        EndEditing();
    if (m_comboCell.rowId == rowId)
        CloseChoices();
    DeleteItem(row);
    m_cells.erase(rowId);
    // With the row gone the header tick may change either way: removing the only unticked row
    // ticks it, removing the last row clears it.
    for (const XListColumn& column : m_columns)
        UpdateHeaderCheck(column.number);
    return true;
}

void CXListCtrl::DeleteAllRows() {
    EndEditing();
    CloseChoices();
    DeleteAllItems();
    m_cells.clear();
    // With no rows left, every check-box column's header tick clears.
    for (const XListColumn& column : m_columns)
        UpdateHeaderCheck(column.number);
}

int CXListCtrl::FindRow(int rowId) const {
    return FindItemData(rowId);
}

int CXListCtrl::RowIdAt(int row) const {
    // -1 for a row index outside the list, which callers treat as no row.
    return row >= 0 && row < GetItemCount() ? static_cast<int>(GetItemData(row)) : -1;
}

int CXListCtrl::SelectedRowId() const {
    return RowIdAt(GetSelectedItem());
}

bool CXListCtrl::SelectRow(int rowId) {
    const int row = FindRow(rowId);
    // Row id -1 is accepted and clears the selection; any other unknown id fails.
    if (row < 0 && rowId != -1)
        return false;
    SelectItem(row);
    if (row >= 0)
        EnsureVisible(row, false);
    return true;
}

// ---- Cells ----

XListCell* CXListCtrl::MutableCell(int rowId, int column) {
    // Only for an existing row and column; the cell is then made on demand with XListCell's
    // defaults, not the column type's.
    if (FindRow(rowId) < 0 || PositionOf(column) < 0)
        return nullptr;
    return &m_cells[rowId][column];
}

// Looks up without creating, so it works from const members and gives null for unknown cells.
const XListCell* CXListCtrl::Cell(int rowId, int column) const {
    const auto row = m_cells.find(rowId);
    if (row == m_cells.end())
        return nullptr;
    const auto cell = row->second.find(column);
    return cell == row->second.end() ? nullptr : &cell->second;
}

bool CXListCtrl::SetCellText(int rowId, int column, std::u16string_view text) {
    const int row = FindRow(rowId);
    const int position = PositionOf(column);
    if (row < 0 || position < 0)
        return false;
    SetItemText(row, position, text);
    RedrawCell(rowId, column);
    return true;
}

std::u16string CXListCtrl::GetCellText(int rowId, int column) const {
    const int row = FindRow(rowId);
    const int position = PositionOf(column);
    return row < 0 || position < 0 ? std::u16string() : GetItemText(row, position);
}

bool CXListCtrl::SetCellCheck(int rowId, int column, int state) {
    XListCell* cell = MutableCell(rowId, column);
    if (!cell)
        return false;
    // -1 hides the box, 0 is unticked and 1 ticked; e.g. 5 becomes 1.
    cell->check = std::clamp(state, -1, 1);
    RedrawCell(rowId, column);
    UpdateHeaderCheck(column);
    return true;
}

int CXListCtrl::GetCellCheck(int rowId, int column) const {
    const XListCell* cell = Cell(rowId, column);
    return cell ? cell->check : -1;
}

bool CXListCtrl::SetCellColors(int rowId, int column, COLORREF text, COLORREF back, COLORREF selectedText,
                               COLORREF selectedBack) {
    XListCell* cell = MutableCell(rowId, column);
    if (!cell)
        return false;
    cell->text = text;
    cell->back = back;
    cell->selectedText = selectedText;
    cell->selectedBack = selectedBack;
    RedrawCell(rowId, column);
    return true;
}

bool CXListCtrl::SetCellBold(int rowId, int column, bool bold) {
    XListCell* cell = MutableCell(rowId, column);
    if (!cell)
        return false;
    cell->bold = bold;
    RedrawCell(rowId, column);
    return true;
}

bool CXListCtrl::SetCellCombo(int rowId, int column, bool combo) {
    XListCell* cell = MutableCell(rowId, column);
    if (!cell)
        return false;
    cell->combo = combo;
    RedrawCell(rowId, column);
    return true;
}

bool CXListCtrl::SetCellProgress(int rowId, int column, int percent, bool showText,
                                 std::u16string_view format) {
    XListCell* cell = MutableCell(rowId, column);
    if (!cell)
        return false;
    cell->progress = true;
    // The percent is clamped to 0..100; an empty format becomes "%d%%", which shows e.g. "42%".
    cell->percent = std::clamp(percent, 0, 100);
    cell->showProgressText = showText;
    cell->progressFormat = format.empty() ? std::u16string(u"%d%%") : std::u16string(format);
    RedrawCell(rowId, column);
    return true;
}

bool CXListCtrl::HeaderChecked(int column) const {
    const int position = PositionOf(column);
    return m_header && position >= 0 && m_header->IsTicked(position);
}

void CXListCtrl::UpdateHeaderCheck(int column) {
    const int position = PositionOf(column);
    if (!m_header || position < 0 || m_columns[position].type != skin::LCTYPE_CHECKBOX)
        return;
    // An empty list never ticks the header; a single row that is unticked or has no box (check 0
    // or -1) unticks it.
    bool every = GetItemCount() > 0;
    for (int row = 0; row < GetItemCount() && every; ++row)
        every = GetCellCheck(RowIdAt(row), column) == 1;
    m_header->SetTicked(position, every);
}

bool CXListCtrl::CellRect(int rowId, int column, Rect* rect) const {
    const int row = FindRow(rowId);
    const int position = PositionOf(column);
    // LVIR_BOUNDS gives the whole cell in the list's client coordinates; false for an unknown row
    // or column or when the platform call fails.
    return row >= 0 && position >= 0 && GetSubItemRect(row, position, plat::LVIR_BOUNDS, rect);
}

void CXListCtrl::RedrawCell(int rowId, int column) {
    Rect r;
    if (CellRect(rowId, column, &r))
        InvalidateRect(&r, false);
}

plat::CWnd* CXListCtrl::Owner() const {
    // An owner given to CreateList takes precedence over the parent window.
    return m_owner ? m_owner : GetParent();
}

plat::LRESULT CXListCtrl::Tell(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) const {
    plat::CWnd* owner = Owner();
    // Sent, not posted, so records that callers pass by address stay alive on their stack until
    // the owner has returned. With no owner the result is 0.
    return owner ? owner->SendMessage(message, wParam, lParam) : 0;
}

// ---- Drawing ----

std::shared_ptr<const plat::Font> CXListCtrl::BoldFont() {
    return skin::BoldCut(GetFontOrDefault(), m_boldFont);
}

plat::LRESULT CXListCtrl::OnCustomDraw(plat::NMLVCUSTOMDRAW& draw) {
    if (draw.dwDrawStage == plat::CDDS_PREPAINT) {
        // Each repaint starts by calling Sync on the scroll bar, then asks for item notifications.
        if (m_scrollBar)
            m_scrollBar->Sync();
        return plat::CDRF_NOTIFYITEMDRAW;
    }
    if (draw.dwDrawStage == plat::CDDS_ITEMPREPAINT)
        return plat::CDRF_NOTIFYSUBITEMDRAW;
    // Each cell is drawn entirely here and the default drawing is skipped; a notice without a
    // painter falls back to the default.
    if (draw.dwDrawStage == (plat::CDDS_ITEMPREPAINT | plat::CDDS_SUBITEM) && draw.painter) {
        DrawCell(*draw.painter, static_cast<int>(draw.dwItemSpec), draw.iSubItem, draw.rc,
                 (draw.uItemState & plat::CDIS_SELECTED) != 0);
        return plat::CDRF_SKIPDEFAULT;
    }
    return plat::CDRF_DODEFAULT;
}

void CXListCtrl::DrawProgress(plat::Painter& painter, const Rect& r, const XListCell& cell, COLORREF bar,
                              COLORREF back) {
    painter.FrameRect(r, bar);
    const Rect inner = Shrunk(r, 1);
    painter.FillRect(inner, back);
    // The width is proportional to the percent, truncated: an inner width of 150 at 42% fills 63
    // pixels.
    const Rect filled{inner.left, inner.top, inner.left + inner.Width() * cell.percent / 100, inner.bottom};
    painter.FillRect(filled, bar);
    if (!cell.showProgressText)
        return;
    const std::u16string text = ProgressText(cell.progressFormat, cell.percent);
    const unsigned format = plat::DT_SINGLELINE | plat::DT_VCENTER | plat::DT_CENTER | plat::DT_NOPREFIX;
    // The text takes the colour the bar does not have beneath it.
    const Rect empty{filled.right, inner.top, inner.right, inner.bottom};
    // Two passes, each clipped to one part: over the empty part the text takes the bar colour,
    // over the filled part the background colour, so every letter contrasts with what is under it.
    // An empty part, as at 0% or 100%, is skipped.
    for (const auto& [clip, colour] : {std::pair{empty, bar}, std::pair{filled, back}}) {
        if (clip.IsEmpty())
            continue;
        // Saving and restoring the device context undoes each pass's clip and colour.
        const int saved = painter.SaveDC();
        painter.IntersectClipRect(clip);
        painter.SetTextColor(colour);
        Rect box = inner;
        painter.DrawText(text, box, format);
        painter.RestoreDC(saved);
    }
}

void CXListCtrl::DrawCell(plat::Painter& painter, int row, int position, const Rect& full, bool selected) {
    if (position < 0 || position >= static_cast<int>(m_columns.size()))
        return;
    const int rowId = RowIdAt(row);
    const XListColumn& column = m_columns[position];
    const XListCell* found = Cell(rowId, column.number);
    // A cell with no record is drawn with XListCell's defaults.
    const XListCell cell = found ? *found : XListCell{};
    const COLORREF text = skin::ShownColor(selected ? Pick(cell.selectedText, m_colors.selectedText)
                                                    : Pick(cell.text, m_colors.text));
    const COLORREF back =
        selected ? Pick(cell.selectedBack, m_colors.selectedBack) : Pick(cell.back, m_colors.back);
    // The whole cell is filled in the border colour first; the inset by m_borderWidth leaves that
    // colour as the cell's frame.
    painter.FillRect(full, m_colors.border);
    const Rect r = Shrunk(full, m_borderWidth);
    // Progress takes precedence over a check box and over text.
    if (cell.progress) {
        DrawProgress(painter, r, cell, text, back);
        return;
    }
    painter.FillRect(r, back);
    // A check-box cell shows only its picture, never its text.
    if (cell.check != -1) {
        const auto& picture = cell.check == 1 ? column.checked : column.unchecked;
        if (picture)
            DrawCheckPicture(painter, r, *picture, column.mask.get());
        return;
    }
    Rect textBox{r.left + kTextIndent, r.top, r.right, r.bottom};
    // The drop-down button shows only on the selected row, and it takes kComboButtonWidth off the
    // text's right side.
    if (cell.combo && selected) {
        const Rect button{r.right - kComboButtonWidth, r.top, r.right, r.bottom};
        textBox.right = button.left;
        // A small downward triangle: the drop-down part of the cell.
        const int cx = button.left + button.Width() / 2;
        const int cy = button.top + button.Height() / 2 - 2;
        // Four lines, each one pixel shorter at both ends and one pixel lower than the last, form
        // the triangle.
        for (int i = 0; i < 4; ++i)
            painter.DrawLine({cx - 3 + i, cy + i}, {cx + 4 - i, cy + i}, text);
    }
    painter.SetBkMode(plat::TRANSPARENT);
    painter.SetTextColor(text);
    painter.SelectFont(cell.bold ? BoldFont() : GetFontOrDefault());
    // The text is the platform list's own subitem text, aligned by the column's format.
    painter.DrawText(GetItemText(row, position), textBox,
                     plat::DT_SINGLELINE | plat::DT_VCENTER | plat::DT_END_ELLIPSIS | plat::DT_NOPREFIX |
                         plat::TextAlignmentOf(GetColumnFormat(position)));
}

// ---- Notifications of the platform list ----

plat::LRESULT CXListCtrl::SendNotify(plat::NMHDR& header) {
    switch (header.code) {
    case plat::NM_CUSTOMDRAW:
        // Custom draw is answered here; the other notices are acted on and then still passed to
        // the base list.
        return OnCustomDraw(reinterpret_cast<plat::NMLVCUSTOMDRAW&>(header));
    case plat::NM_CLICK:
        OnClick(reinterpret_cast<plat::NMITEMACTIVATE&>(header));
        break;
    case plat::NM_DBLCLK:
        OnDoubleClick(reinterpret_cast<plat::NMITEMACTIVATE&>(header));
        break;
    case plat::NM_RCLICK:
        OnRightClick(reinterpret_cast<plat::NMITEMACTIVATE&>(header));
        break;
    default:
        break;
    }
    return plat::CListCtrl::SendNotify(header);
}

void CXListCtrl::OnClick(const plat::NMITEMACTIVATE& hit) {
    // Clicks outside any row or column are ignored.
    if (hit.iItem < 0 || hit.iSubItem < 0 || hit.iSubItem >= static_cast<int>(m_columns.size()))
        return;
    // The notice's lParam carries the row's item data, which is its row id.
    const int rowId = static_cast<int>(hit.lParam);
    const XListColumn& column = m_columns[hit.iSubItem];
    const XListCell* cell = Cell(rowId, column.number);
    Rect r;
    CellRect(rowId, column.number, &r);
    // Recorded in OnLButtonDown before the press changed the selection, so a first click selects a
    // row and only a second click on the same row edits or picks a program.
    const bool wasSelected = m_selectedBeforeClick == rowId;
    if (cell && cell->check != -1) {
        const int centre = r.left + r.Width() / 2;
        // Only the kCheckHitWidth pixels around the cell's centre toggle the box.
        if (hit.ptAction.x >= centre - kCheckHitWidth / 2 && hit.ptAction.x < centre + kCheckHitWidth / 2)
            ClickCheckBox(rowId, column.number);
    } else if (cell && cell->combo && hit.ptAction.x >= r.right - m_borderWidth - kComboButtonWidth) {
        CloseChoices();
        m_comboCell = {rowId, column.number};
        m_cells[rowId][column.number].comboOpen = true;
        RedrawCell(rowId, column.number);
        SetTimer(kComboOpenTimer, kComboOpenMs);
    } else if (wasSelected && column.type == skin::LCTYPE_EDIT) {
        EditCell(rowId, column.number);
    } else if (wasSelected && column.type == skin::LCTYPE_FILEDIALOG) {
        AssignApplication(rowId, column.number);
    }
    // The owner hears of every click that gets this far, whatever it did to the cell.
    Tell(WM_LIST_ROWCLICKED, static_cast<plat::WPARAM>(rowId), reinterpret_cast<plat::LPARAM>(GetSafeHwnd()));
}

void CXListCtrl::ClickCheckBox(int rowId, int column) {
    const XListColumn* info = Column(column);
    const int current = GetCellCheck(rowId, column);
    // An exclusive column behaves like radio buttons: clicking the ticked box does nothing, and
    // ticking one box unticks all the others.
    if (info->exclusive) {
        if (current == 1)
            return;
        for (int row = 0; row < GetItemCount(); ++row)
            if (const int other = RowIdAt(row); other != rowId && GetCellCheck(other, column) == 1)
                SetCellCheck(other, column, 0);
    }
    // Non-exclusive boxes toggle: 0 becomes 1 and 1 becomes 0.
    const int state = info->exclusive ? 1 : 1 - current;
    SetCellCheck(rowId, column, state);
    // The record points at the local state; it stays valid because Tell sends synchronously.
    ListCheckRecord record{rowId, column, &state};
    Tell(WM_LIST_CHECKCHANGED, reinterpret_cast<plat::WPARAM>(GetSafeHwnd()),
         reinterpret_cast<plat::LPARAM>(&record));
    UpdateHeaderCheck(column);
}

void CXListCtrl::OnDoubleClick(const plat::NMITEMACTIVATE& hit) {
    if (hit.iItem < 0 || hit.iSubItem < 0 || hit.iSubItem >= static_cast<int>(m_columns.size()))
        return;
    // Double-clicks carry the row id and the column number, with no text.
    ListCellRecord record{static_cast<int>(hit.lParam), m_columns[hit.iSubItem].number, {}};
    Tell(WM_LIST_CELLDBLCLICKED, reinterpret_cast<plat::WPARAM>(GetSafeHwnd()),
         reinterpret_cast<plat::LPARAM>(&record));
}

void CXListCtrl::OnRightClick(const plat::NMITEMACTIVATE& hit) {
    // Only with a menu and only on a row.
    if (!m_menu || hit.iItem < 0)
        return;
    const int rowId = static_cast<int>(hit.lParam);
    // The row under the pointer is selected and the owner told before the menu shows.
    SelectRow(rowId);
    ListCellRecord opening{rowId, 0, {}};
    Tell(WM_LIST_MENUOPENING, reinterpret_cast<plat::WPARAM>(GetSafeHwnd()),
         reinterpret_cast<plat::LPARAM>(&opening));
    const int chosen = m_menu->ShowPopup(0, this, hit.ptAction.x, hit.ptAction.y);
    const std::u16string text = m_menu->EntryText(chosen);
    // Nothing more happens when no entry was chosen or when the list's window has gone while the
    // menu was up.
    if (chosen < 0 || !GetSafeHwnd())
        return;
    // The two program entries act on this list; every other entry goes to the owner with its text.
    if (text == kAssignApplication) {
        // Assign always targets the program column, whatever column was right-clicked.
        AssignApplication(rowId, skin::LCITEM_PROFILEEXE);
    } else if (text == kUnassignApplication) {
        UnassignApplication(rowId);
    } else {
        ListCellRecord record{rowId, 0, text};
        Tell(WM_LIST_MENUCHOSEN, reinterpret_cast<plat::WPARAM>(GetSafeHwnd()),
             reinterpret_cast<plat::LPARAM>(&record));
    }
}

void CXListCtrl::AssignApplication(int rowId, int column) {
    plat::CFileDialog dialog(true, {}, {}, plat::OFN_FILEMUSTEXIST | plat::OFN_HIDEREADONLY, kProgramFilter,
                             this);
    if (dialog.DoModal() != plat::IDOK)
        return;
    // The cell shows the file's name; the owner hears where it is.
    SetCellText(rowId, column, dialog.GetFileName());
    ListCellRecord record{rowId, column, dialog.GetPathName()};
    Tell(WM_LIST_CELLTEXT, reinterpret_cast<plat::WPARAM>(GetSafeHwnd()),
         reinterpret_cast<plat::LPARAM>(&record));
}

void CXListCtrl::UnassignApplication(int rowId) {
    SetCellText(rowId, skin::LCITEM_PROFILEEXE, u"");
    // The owner hears of the cleared program cell as an empty text.
    ListCellRecord text{rowId, skin::LCITEM_PROFILEEXE, {}};
    Tell(WM_LIST_CELLTEXT, reinterpret_cast<plat::WPARAM>(GetSafeHwnd()),
         reinterpret_cast<plat::LPARAM>(&text));
    // Without a program there is nothing to switch to automatically.
    if (!SetCellCheck(rowId, skin::LCITEM_AUTOSWITCH, 0))
        return;
    // Reached only when the auto-switch cell was cleared; the owner hears of it as it would of a
    // click.
    const int state = 0;
    ListCheckRecord check{rowId, skin::LCITEM_AUTOSWITCH, &state};
    Tell(WM_LIST_CHECKCHANGED, reinterpret_cast<plat::WPARAM>(GetSafeHwnd()),
         reinterpret_cast<plat::LPARAM>(&check));
}

// ---- In-place editing ----

bool CXListCtrl::EditCell(int rowId, int column) {
    // Any edit already open is committed and closed first.
    EndEditing();
    Rect r;
    if (!CellRect(rowId, column, &r))
        return false;
    const XListCell* cell = Cell(rowId, column);
    // The field takes the cell's colours where they are set, else the list's.
    const CXListEdit::Colors colors{
        skin::ShownColor(Pick(cell ? cell->text : XListCell::kUnset, m_colors.text)),
        Pick(cell ? cell->back : XListCell::kUnset, m_colors.back), skin::ShownColor(m_colors.selectedText),
        m_colors.selectedBack};
    // Set before the field exists, because the callback reads its target from m_editing.
    m_editing = {rowId, column};
    m_editor =
        std::make_unique<CXListEdit>(colors, true, [this](CXListEdit::End end, const std::u16string& text) {
            const Target target = m_editing;
            // Only a commit that changes the text and is stored reaches the owner; a cancel leaves
            // the cell as it was.
            if (end == CXListEdit::End::Commit && text != GetCellText(target.rowId, target.column) &&
                SetCellText(target.rowId, target.column, text)) {
                ListCellRecord record{target.rowId, target.column, text};
                Tell(WM_LIST_CELLTEXT, reinterpret_cast<plat::WPARAM>(GetSafeHwnd()),
                     reinterpret_cast<plat::LPARAM>(&record));
            }
            // The field is still inside its own message: it goes once that has returned.
            PostMessage(EditDoneMessage(), 0, 0);
        });
    m_editor->SetFont(GetFont(), false);
    // The field covers the cell inside its border and starts with the cell's text.
    if (!m_editor->CreateEditor(Shrunk(r, m_borderWidth), this, GetCellText(rowId, column))) {
        m_editor.reset();
        return false;
    }
    return true;
}

void CXListCtrl::EndEditing() {
    if (!m_editor)
        return;
    // Moved out first, so anything reached from Finish or DestroyWindow sees no editor; the field
    // is freed when this function returns.
    std::unique_ptr<CXListEdit> editor = std::move(m_editor);
    // An edit that has not yet ended is committed, so closing it by a click elsewhere or by
    // deleting rows keeps the typed text.
    if (!editor->Ended())
        editor->Finish(CXListEdit::End::Commit);
    editor->DestroyWindow();
    // m_editing is cleared last, after the commit has read it.
    m_editing = {};
}

std::optional<plat::LRESULT> CXListCtrl::OnEditDone(plat::WPARAM, plat::LPARAM) {
    // Only an editor that has ended is closed: a new field opened after the message was posted is
    // left alone.
    if (m_editor && m_editor->Ended())
        EndEditing();
    return 0;
}

// ---- Combo cells ----

void CXListCtrl::OpenChoices() {
    Rect r;
    if (!CellRect(m_comboCell.rowId, m_comboCell.column, &r))
        return;
    const auto strings = m_comboStrings.find(m_comboCell.column);
    // A column with no strings gives an empty pop-up, just its frame.
    m_choices = std::make_unique<CXComboList>(
        strings == m_comboStrings.end() ? std::vector<std::u16string>{} : strings->second,
        CXComboList::Colors{m_colors.text, m_colors.back, m_colors.selectedText, m_colors.selectedBack,
                            m_colors.border},
        *this);
    // Opened under the cell in screen coordinates, with the cell's text as the current choice; a
    // failed opening leaves no pop-up.
    if (!m_choices->Open(ClientToScreen(r), GetCellText(m_comboCell.rowId, m_comboCell.column),
                         GetRowHeight()))
        m_choices.reset();
}

void CXListCtrl::CloseChoices() {
    // The pending opening is cancelled along with any open pop-up.
    KillTimer(kComboOpenTimer);
    // The cell's comboOpen mark is cleared and the cell redrawn.
    if (XListCell* cell = MutableCell(m_comboCell.rowId, m_comboCell.column); cell && cell->comboOpen) {
        cell->comboOpen = false;
        RedrawCell(m_comboCell.rowId, m_comboCell.column);
    }
    if (m_choices) {
        std::unique_ptr<CXComboList> choices = std::move(m_choices);
        choices->DestroyWindow();
    }
    // With m_comboCell cleared, later timers and choices find no combo cell.
    m_comboCell = {};
}

void CXListCtrl::TakeChoice(bool close) {
    if (!m_choices)
        return;
    const std::u16string text = m_choices->CurrentText();
    const Target target = m_comboCell;
    // Nothing changes when no choice is current or the text is the same; close says whether the
    // pop-up goes afterwards.
    if (m_choices->Current() >= 0 && text != GetCellText(target.rowId, target.column)) {
        SetCellText(target.rowId, target.column, text);
        ListCellRecord record{target.rowId, target.column, text};
        Tell(WM_LIST_CELLTEXT, reinterpret_cast<plat::WPARAM>(GetSafeHwnd()),
             reinterpret_cast<plat::LPARAM>(&record));
    }
    if (close)
        CloseChoices();
}

std::optional<plat::LRESULT> CXListCtrl::OnComboMessage(plat::UINT message) {
    const ComboListMessages& messages = ComboListMessages::Get();
    // Return and a click take the choice and close after kComboTakeMs; an arrow key takes it after
    // the same delay but keeps the pop-up open. A message that is none of the four gives nullopt,
    // so normal dispatch goes on.
    if (message == messages.vkReturn || message == messages.lButtonUp)
        SetTimer(kComboTakeTimer, kComboTakeMs);
    else if (message == messages.keyDown)
        SetTimer(kComboPeekTimer, kComboTakeMs);
    else if (message == messages.vkEscape)
        CloseChoices();
    else
        return std::nullopt;
    return 0;
}

std::optional<plat::LRESULT> CXListCtrl::OnTimer(plat::WPARAM timer, plat::LPARAM) {
    switch (timer) {
    case kComboOpenTimer: {
        // Once a pop-up is open, a later firing of this timer does nothing.
        if (m_choices)
            return 0;
        Rect r;
        plat::Point pointer;
        plat::GetCursorPos(&pointer);
        KillTimer(kComboOpenTimer);
        // The pointer must still be over the combo cell when the timer fires; otherwise the
        // pending opening is dropped.
        if (CellRect(m_comboCell.rowId, m_comboCell.column, &r) && ClientToScreen(r).Contains(pointer))
            OpenChoices();
        else
            CloseChoices();
        return 0;
    }
    // Closes whatever combo state remains.
    case kComboCloseTimer:
        KillTimer(timer);
        CloseChoices();
        return 0;
    case kComboTakeTimer:
    case kComboPeekTimer:
        KillTimer(timer);
        // The take timer closes the pop-up afterwards; the peek timer keeps it open.
        TakeChoice(timer == kComboTakeTimer);
        return 0;
    default:
        return std::nullopt;
    }
}

// ---- Window messages ----

std::optional<plat::LRESULT> CXListCtrl::OnWheel(plat::WPARAM wParam, plat::LPARAM) {
    // The pop-up sits at fixed screen coordinates, so it is closed before the rows move.
    CloseChoices();
    // The signed high word of wParam counted in whole notches: +240 gives two lines up, -120 one
    // line down, and a delta under 120 scrolls nothing.
    const int notches = static_cast<std::int16_t>(plat::HIWORD(wParam)) / plat::WHEEL_DELTA;
    const plat::UINT request = notches > 0 ? plat::SB_LINEUP : plat::SB_LINEDOWN;
    for (int i = 0; i < std::abs(notches); ++i)
        SendMessage(plat::WM_VSCROLL, plat::MAKEWPARAM(static_cast<std::uint16_t>(request), 0), 0);
    return 0;
}

std::optional<plat::LRESULT> CXListCtrl::OnCtlColorEdit(plat::WPARAM wParam, plat::LPARAM) {
    // Only the in-place field is coloured here; other edit controls get default handling.
    if (!m_editor)
        return std::nullopt;
    // wParam carries the painter of the field being drawn; the result is a brush of the field's
    // background.
    auto* painter = reinterpret_cast<plat::Painter*>(wParam);
    painter->SetTextColor(m_editor->GetColors().text);
    return plat::BrushResult(m_editor->GetColors().back);
}

std::optional<plat::LRESULT> CXListCtrl::OnLButtonDown(plat::WPARAM, plat::LPARAM) {
    // Taken before the platform list handles the press and moves the selection, for OnClick's
    // second-click test.
    m_selectedBeforeClick = SelectedRowId();
    EndEditing();
    // nullopt lets the press go on to normal handling.
    return std::nullopt;
}

std::optional<plat::LRESULT> CXListCtrl::OnMessage(plat::UINT message, plat::WPARAM wParam,
                                                   plat::LPARAM lParam) {
    static constexpr MessageHandler<CXListCtrl> handlers[] = {
        {plat::WM_MOUSEWHEEL, &CXListCtrl::OnWheel},
        {plat::WM_TIMER, &CXListCtrl::OnTimer},
        {plat::WM_CTLCOLOREDIT, &CXListCtrl::OnCtlColorEdit},
        {plat::WM_LBUTTONDOWN, &CXListCtrl::OnLButtonDown},
        {plat::WM_SHOWWINDOW, &CXListCtrl::OnShowWindow},
    };
    // Checked before the combo messages, because it is also a registered message.
    if (message == EditDoneMessage())
        return OnEditDone(wParam, lParam);
    // Only registered messages can be the combo list's.
    if (message >= plat::WM_REGISTERED_FIRST)
        if (auto handled = OnComboMessage(message))
            return handled;
    return DispatchFromTable<CXListCtrl>(*this, handlers, message, wParam, lParam);
}

std::optional<plat::LRESULT> CXListCtrl::OnShowWindow(plat::WPARAM show, plat::LPARAM) {
    const int command = show ? plat::SW_SHOW : plat::SW_HIDE;
    // The header and the scroll bar are siblings on the parent, so they are shown and hidden
    // together with the list here.
    if (m_header && m_header->GetSafeHwnd())
        m_header->ShowWindow(command);
    if (m_scrollBar && m_scrollBar->GetSafeHwnd())
        m_scrollBar->ShowWindow(command);
    return std::nullopt;
}

// ---- Loading ----

namespace {

std::shared_ptr<const plat::Bitmap> ChildPicture(const SkinElement& element, std::u16string_view tag,
                                                 const CItemBuildContext& context) {
    const SkinElement* child = element.Child(tag);
    // The child's text, trimmed, names the picture; an absent child gives null.
    return child ? context.Picture(skin::Trimmed(child->text)) : nullptr;
}

CXHeaderCtrl::Look ReadHeader(const SkinElement* element, const CItemBuildContext& context) {
    CXHeaderCtrl::Look look;
    // Without a header element the look has zero colours, no picture and no divider.
    if (!element)
        return look;
    const auto color = [&](std::u16string_view attribute) {
        const auto name = element->Attr(attribute);
        // A missing colour attribute gives 0.
        return name ? skin::ColorFromName(*name) : plat::COLORREF{0};
    };
    look.back = color(u"backclr");
    look.text = color(u"fontclr");
    if (const SkinElement* bitmaps = element->Child(u"BMPINFO"))
        look.picture = ChildPicture(*bitmaps, u"SBMN", context);
    look.borderWidth = skin::ParseNonNegative(element->AttrOr(u"bdrwidth"));
    return look;
}

std::optional<XListColumn> ReadColumn(const SkinElement& element, const CItemBuildContext& context,
                                      const LanguageTable* language) {
    XListColumn column;
    column.number = skin::ListColumnFromName(element.AttrOr(u"name"));
    column.type = skin::ListColumnTypeFromName(element.AttrOr(u"type"));
    // Columns with an unknown name or type are skipped.
    if (column.number < 0 || column.type < 0)
        return std::nullopt;
    column.width = skin::ParseNonNegative(element.AttrOr(u"width"));
    // The current language's width for the column, when given, replaces the skin's.
    if (language)
        if (const auto width = language->ColumnWidth(column.number))
            column.width = skin::ParseNonNegative(*width);
    if (const auto key = element.Attr(u"textkey"))
        column.title = skin::ItemText(*key, skin::Caps::Unchanged);
    if (column.type == skin::LCTYPE_CHECKBOX) {
        column.exclusive = skin::ParseBoolean(element.Attr(u"exclusive"), false);
        // SBMN is the unticked picture, SBMD the ticked one and SBMM the mask.
        column.unchecked = ChildPicture(element, u"SBMN", context);
        column.checked = ChildPicture(element, u"SBMD", context);
        column.mask = ChildPicture(element, u"SBMM", context);
    }
    return column;
}

} // namespace

std::unique_ptr<CGUIItem> CXListCtrl::Create(const ItemDef& def, CItemBuildContext& context) {
    const SkinElement& element = *def.element;
    // Missing normal colours default to 0 and missing highlight colours to 0xFFFFFF.
    const Colors colors{def.colors.font.value_or(0), def.colors.back.value_or(0),
                        def.colors.fontHi.value_or(0xFFFFFF), def.colors.backHi.value_or(0xFFFFFF),
                        def.colors.border.value_or(0)};
    // No bdrwidth gives a border of 1; one that is present but unreadable gives 0.
    const int border = element.HasAttr(u"bdrwidth") ? skin::ParseNonNegative(element.AttrOr(u"bdrwidth")) : 1;
    auto list = std::make_unique<CXListCtrl>(colors, border);
    plat::CWnd* parent = context.ParentFor(def);
    if (!list->CreateList(def.rect, parent, context.Owner(), ReadHeader(element.Child(u"LISTHDR"), context),
                          VScrollLook::Read(element.Child(u"VSCROLL"), context)))
        return nullptr;
    // The font is set before the columns go in, so InsertColumn passes it on to the header.
    if (auto font = context.FontFor(def))
        list->SetFont(std::move(font), true);
    const std::shared_ptr<const LanguageTable> language = context.Languages().Current();
    // Columns go in in skin order; InsertColumn rejects a repeated column number.
    for (const SkinElement* child : element.ChildrenNamed(u"LISTCOLUMN"))
        if (const auto column = ReadColumn(*child, context, language.get()))
            list->InsertColumn(*column);
    if (def.tooltip)
        list->SetTooltip(*def.tooltip);
    // The item records its id, type, window and parent.
    list->SetItemBase(def.id, GUI_LISTCTRL, list->GetSafeHwnd(), parent);
    return list;
}
