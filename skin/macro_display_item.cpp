// The macro event list: rows, menus, in-place delay editing, drawing, preview and the
// raw-input side of recording.
#include "skin/macro_display_item.h"

#include "model/key_record.h"
#include "platform/core/clock.h"
#include "platform/core/handle_table.h"
#include "platform/core/registered_message.h"
#include "platform/gfx/painter.h"
#include "platform/gfx/painter_state_guard.h"
#include "platform/os/raw_input.h"
#include "platform/os/virtual_keys.h"
#include "platform/text/compare.h"
#include "platform/window/control_defs.h"
#include "platform/window/header_ctrl.h"
#include "platform/window/window_api.h"
#include "platform/window/window_defs.h"
#include "skin/gui_item_type.h"
#include "skin/item_text.h"
#include "skin/list_column_names.h"
#include "skin/list_panel_item.h"
#include "skin/macro_delay_edit.h"
#include "skin/raw_keyboard_registration.h"

#include <algorithm>
#include <cstdlib>

namespace {

using plat::COLORREF;
using plat::Rect;

// Menu entry texts that ActOnMenuEntry matches without regard to case; a chosen entry matching
// none of them does nothing.
constexpr std::u16string_view kInsertDelay = u"$InsertDelay";
constexpr std::u16string_view kDelete = u"$Delete";
constexpr std::u16string_view kEdit = u"$Edit";

// Registered on first use and kept in a function-local static. The delay editor's end callback
// posts it, and OnMessage destroys the finished field when it arrives.
plat::UINT DelayEditDoneMessage() {
    static const plat::UINT message = plat::RegisterWindowMessage(u"KavoxMacroDelayEditDone");
    return message;
}

// Used by OnMessage to find the key messages that the key-entry capture may swallow before the
// list control sees them.
bool IsKeyMessage(plat::UINT message) {
    return message == plat::WM_KEYDOWN || message == plat::WM_KEYUP || message == plat::WM_SYSKEYDOWN ||
           message == plat::WM_SYSKEYUP;
}

// With RIDEV_INPUTSINK the target gets mouse reports even when another window has the focus. A
// null target sends RIDEV_REMOVE with a null window, which ends the registration. The answer says
// whether the registration took.
bool SetMouseRegistration(plat::HWND target) {
    const plat::RAWINPUTDEVICE device{plat::kUsagePageGeneric, plat::kUsageMouse,
                                      target ? plat::RIDEV_INPUTSINK : plat::RIDEV_REMOVE, target};
    return plat::RegisterRawInputDevices(&device, 1, sizeof(device));
}

// The report WM_INPUT names: its size first, then its data.
std::optional<plat::RAWINPUT> ReadReport(plat::LPARAM handle) {
    const auto input = reinterpret_cast<plat::HRAWINPUT>(handle);
    const plat::UINT header = sizeof(plat::RAWINPUTHEADER);
    plat::UINT size = 0;
    // The first call passes no buffer and only asks for the size. A zero size, or one larger than
    // RAWINPUT, is refused before the second call writes into the local report.
    if (plat::GetRawInputData(input, plat::RID_INPUT, nullptr, &size, header) != 0 || size == 0 ||
        size > sizeof(plat::RAWINPUT))
        return std::nullopt;
    plat::RAWINPUT report;
    // Minus one, cast to UINT, is GetRawInputData's failure answer.
    if (plat::GetRawInputData(input, plat::RID_INPUT, &report, &size, header) == static_cast<plat::UINT>(-1))
        return std::nullopt;
    return report;
}

} // namespace

CMacroDisplayItem::CMacroDisplayItem(MacroDisplayLook look, MacroListMode mode)
    : m_look(std::move(look)), m_mode(mode) {
    // The default runner shows the menu pop-up at the click point with the list passed along, and
    // answers the chosen entry. SetMenuRunner replaces it.
    m_menuRunner = [](CListPanelItem& menu, CMacroDisplayItem& list, plat::Point client) {
        return menu.ShowPopup(0, &list, client.x, client.y);
    };
}

CMacroDisplayItem::~CMacroDisplayItem() {
    // Ends raw input registrations and lets go of held keys before the window goes.
    ReleaseInput();
    // Cleared before the editor is destroyed: whatever the field's end callback does then,
    // EventIndexOfRow(-1) answers -1 and no event is changed.
    m_editedRow = -1;
    m_editor.reset();
}

bool CMacroDisplayItem::CreateDisplay(const Rect& rect, plat::CWnd* parent,
                                      std::optional<VScrollLook> scroll) {
    // The panel takes the whole rect. The list sits inside its border, with the scroll bar on the
    // right. For example, rect 0,0,200,100 with border 1 and bar 12 gives inner 1,1,199,99, rows
    // 1,1,187,99 and bar 187..199.
    const int border = m_look.borderWidth;
    m_panel = std::make_unique<CGenericPanel>();
    if (!m_panel->CreatePanel(rect, parent))
        return false;
    m_panel->SetColors(m_look.back, m_look.border);
    m_panel->SetBorderWidth(border);
    if (m_look.panel)
        m_panel->SetBitmap(m_look.panel);
    const Rect inner{rect.left + border, rect.top + border, rect.right - border, rect.bottom - border};
    const int barWidth = scroll ? scroll->Width() : 0;
    // std::max stops the rows from getting a negative width when the bar is wider than the inner
    // area.
    const Rect rows{inner.left, inner.top, std::max(inner.left, inner.right - barWidth), inner.bottom};
    const plat::DWORD style =
        plat::WS_CHILD | plat::WS_VISIBLE | plat::LVS_REPORT | plat::LVS_SINGLESEL | plat::LVS_NOCOLUMNHEADER;
    // The list is created as a child of the same parent as the panel, beside it, and not inside
    // the panel window. On failure the panel that was already made is kept.
    if (!plat::CListCtrl::Create(style, rows, parent, 0))
        return false;
    SetExtendedStyle(plat::LVS_EX_FULLROWSELECT);
    m_backColor = m_look.back;
    // Only for the row height: the icons are drawn directly.
    m_rowHeightImages.Create(kRowImageWidth, kMinimumRowHeight);
    // The small image list only sets the row height, to at least kMinimumRowHeight pixels.
    SetImageList(&m_rowHeightImages, plat::LVSIL_SMALL);
    if (scroll) {
        // The scroll bar takes the list's back and border colours in place of its own.
        scroll->back = m_look.back;
        scroll->border = m_look.border;
        m_scrollBar = std::make_unique<CVScrollBar>(std::move(*scroll));
        m_scrollBar->CreateBar({rows.right, inner.top, inner.right, inner.bottom}, parent, *this);
    }
    return true;
}

bool CMacroDisplayItem::AddColumn(const MacroDisplayColumn& column) {
    // Only the icon and description columns are taken, each once, so there are at most two. A
    // column's position in m_columns is its list column index, which DrawCell and RebuildRowText
    // depend on.
    const bool known =
        column.number == skin::LCITEM_MCREVENT_ICON || column.number == skin::LCITEM_MCREVENT_DESCRIP;
    const bool taken =
        std::ranges::any_of(m_columns, [&](const auto& c) { return c.number == column.number; });
    if (!known || taken || m_columns.size() >= 2)
        return false;
    InsertColumn(static_cast<int>(m_columns.size()), u"", column.format, column.width);
    m_columns.push_back(column);
    return true;
}

// ---- Rows ----

int CMacroDisplayItem::EventIndexOfRow(int row) const {
    return row >= 0 && row < static_cast<int>(m_rowEvents.size()) ? m_rowEvents[row] : -1;
}

void CMacroDisplayItem::AddRow(const MacroEvent& event, std::optional<size_t> at) {
    // Without a position, or with one past the end, the event is appended. The shown rows' event
    // indices at or after the insertion point move up by one.
    const auto index = static_cast<int>(std::min(at.value_or(m_events.size()), m_events.size()));
    m_events.insert(m_events.begin() + index, event);
    for (int& shown : m_rowEvents)
        if (shown >= index)
            ++shown;
    // An event without a row is kept only in m_events, where it still counts in the indices of the
    // events after it.
    if (!MacroEventHasRow(event))
        return;
    m_recorder.NoteRow(event);
    // m_rowEvents stays ascending, so rows follow event order. For example, {0,2,3} with an event
    // inserted at 2 becomes {0,3,4}; lower_bound finds position 1, giving {0,2,3,4} and a new row
    // 1.
    const auto place = std::ranges::lower_bound(m_rowEvents, index);
    const auto row = static_cast<int>(place - m_rowEvents.begin());
    m_rowEvents.insert(place, index);
    InsertItem(row, u"");
    RebuildRowText(row);
    // Each added row is selected and scrolled into view.
    SelectRow(row);
}

void CMacroDisplayItem::RebuildRowText(int row) {
    // Only the description column gets text. The icon column stays empty and is drawn from the
    // event.
    const int index = EventIndexOfRow(row);
    if (index < 0)
        return;
    const std::u16string text = MacroRowText(m_events[index]);
    for (size_t position = 0; position < m_columns.size(); ++position)
        if (m_columns[position].number == skin::LCITEM_MCREVENT_DESCRIP)
            SetItemText(row, static_cast<int>(position), text);
    Invalidate(false);
}

void CMacroDisplayItem::DeleteRow(int row) {
    const int index = EventIndexOfRow(row);
    if (index < 0)
        return;
    // Removes the event and its row, then shifts the later indices down. For example, {0,2,3} with
    // row 1 deleted becomes {0,2}.
    m_events.erase(m_events.begin() + index);
    m_rowEvents.erase(m_rowEvents.begin() + row);
    for (int& shown : m_rowEvents)
        if (shown > index)
            --shown;
    DeleteItem(row);
    Invalidate(false);
}

void CMacroDisplayItem::SelectRow(int row) {
    // Every row number reaches SelectItem, but only a real row is scrolled into view.
    SelectItem(row);
    if (row >= 0)
        EnsureVisible(row, false);
}

void CMacroDisplayItem::Tell(plat::UINT message) const {
    // Sends synchronously with the item's Id in lParam, so the parent has acted before this
    // returns. Without a parent nothing is sent.
    if (plat::CWnd* parent = GetParent())
        parent->SendMessage(message, 0, static_cast<plat::LPARAM>(Id()));
}

bool CMacroDisplayItem::LoadEvents(const std::vector<MacroEvent>& events) {
    if (m_recording)
        return false;
    // Clear comes first, so every earlier row and event goes. Events without a row are loaded but
    // do not count toward the answer.
    Clear();
    for (const MacroEvent& event : events)
        AddRow(event, std::nullopt);
    Invalidate(false);
    return GetItemCount() > 0;
}

void CMacroDisplayItem::Clear() {
    // The rows a drag in progress points at are about to go.
    if (m_drag.Armed())
        EndDrag();
    m_editedRow = -1;
    if (m_editor)
        m_editor->DestroyWindow();
    m_editor.reset();
    DeleteAllItems();
    m_events.clear();
    m_rowEvents.clear();
    Invalidate(false);
}

bool CMacroDisplayItem::ReplaceEvent(int row, const MacroEvent& event) {
    // Deletes the row and inserts the new event at the same event index, so its place in the macro
    // is kept. If the new event has no row, the row disappears.
    const int index = EventIndexOfRow(row);
    if (IsReadOnly() || index < 0)
        return false;
    DeleteRow(row);
    AddRow(event, static_cast<size_t>(index));
    Tell(WM_MACRO_EVENTS_CHANGED);
    return true;
}

void CMacroDisplayItem::SelectFirstRow() {
    // Empty list: -1, so no row is selected.
    SelectRow(GetItemCount() > 0 ? 0 : -1);
}

void CMacroDisplayItem::SelectLastRow() {
    // With no rows this selects -1.
    SelectRow(GetItemCount() - 1);
}

void CMacroDisplayItem::SetContextMenus(CListPanelItem* key, CListPanelItem* delay, CListPanelItem* mouse) {
    // Indexed by event type; MenuFor checks the range before reading. The parameter order (key,
    // delay, mouse) differs from the index order.
    m_menus[MET_KEY] = key;
    m_menus[MET_MOUSE] = mouse;
    m_menus[MET_DELAY] = delay;
}

void CMacroDisplayItem::SetBorderColor(COLORREF color) {
    m_look.border = color;
    if (m_panel)
        m_panel->SetColors(m_look.back, color);
    if (m_scrollBar)
        m_scrollBar->SetBorderColor(color);
}

void CMacroDisplayItem::Show(bool show) {
    CGUIItem::Show(show);
    if (m_panel && m_panel->GetSafeHwnd())
        m_panel->ShowWindow(show ? plat::SW_SHOW : plat::SW_HIDE);
    if (m_scrollBar && m_scrollBar->GetSafeHwnd())
        m_scrollBar->ShowWindow(show && !m_recording ? plat::SW_SHOW : plat::SW_HIDE);
}

// ---- Drawing ----

std::shared_ptr<const plat::Font> CMacroDisplayItem::TextFont() {
    // Without a skin font, the window's font or a default is used.
    if (!m_skinFont)
        return GetFontOrDefault();
    return skin::BoldCut(m_skinFont, m_boldFont);
}

plat::LRESULT CMacroDisplayItem::OnCustomDraw(plat::NMLVCUSTOMDRAW& draw) {
    // The post-paint notification is asked for only while a row is being dragged, so the insertion
    // line is drawn over rows that are already painted.
    if (draw.dwDrawStage == plat::CDDS_PREPAINT) {
        if (m_scrollBar)
            m_scrollBar->Sync();
        return plat::CDRF_NOTIFYITEMDRAW | (m_drag.Dragging() ? plat::CDRF_NOTIFYPOSTPAINT : 0);
    }
    if (draw.dwDrawStage == plat::CDDS_POSTPAINT && draw.painter) {
        DrawInsertionLine(*draw.painter);
        return plat::CDRF_DODEFAULT;
    }
    if (draw.dwDrawStage == plat::CDDS_ITEMPREPAINT)
        return plat::CDRF_NOTIFYSUBITEMDRAW;
    // Every sub-item is drawn here and the default drawing is skipped.
    if (draw.dwDrawStage == (plat::CDDS_ITEMPREPAINT | plat::CDDS_SUBITEM) && draw.painter) {
        const int row = static_cast<int>(draw.dwItemSpec);
        DrawCell(*draw.painter, row, draw.iSubItem, draw.rc, GetSelectedItem() == row);
        return plat::CDRF_SKIPDEFAULT;
    }
    return plat::CDRF_DODEFAULT;
}

void CMacroDisplayItem::DrawCell(plat::Painter& painter, int row, int position, Rect cell, bool selected) {
    const int index = EventIndexOfRow(row);
    if (index < 0 || position < 0 || position >= static_cast<int>(m_columns.size()))
        return;
    const Rect client = GetClientRect();
    cell.left += m_look.leftMargin;
    // A cell reaching past the client area is pulled back inside the border on the right.
    if (cell.right > client.right)
        cell.right = client.right - m_look.borderWidth;
    painter.FillRect(cell, m_look.back);
    const MacroEvent& event = m_events[index];
    // Restores the clip and any font or colour set below when the function returns, early returns
    // included.
    plat::PainterStateGuard guard(painter);
    painter.IntersectClipRect(cell);
    // The icon column shows only the event's picture, at the cell's top-left; it has no text and
    // no selection bar.
    if (m_columns[position].number == skin::LCITEM_MCREVENT_ICON) {
        const MacroIcon icon = MacroRowIcon(event, selected);
        if (icon == MacroIcon::None)
            return;
        if (const auto& picture = m_look.icons[static_cast<size_t>(icon)])
            painter.BitBlt(cell.left, cell.top, picture->Width(), picture->Height(), *picture, 0, 0,
                           plat::SRCCOPY);
        return;
    }
    painter.FillRect(cell, selected ? m_look.selectedBack : m_look.back);
    // The text comes from the list item, which RebuildRowText or BeginDelayEdit set, so a delay
    // being edited shows its plain digits.
    const std::u16string text = GetItemText(row, position);
    if (text.empty())
        return;
    painter.SetBkMode(plat::TRANSPARENT);
    // Black is a real choice here: the selected row's default text on its white bar.
    painter.SetTextColor(selected ? m_look.selectedText : m_look.text);
    painter.SelectFont(TextFont());
    painter.DrawText(text, cell,
                     plat::DT_SINGLELINE | plat::DT_VCENTER | plat::DT_END_ELLIPSIS | plat::DT_NOPREFIX |
                         plat::TextAlignmentOf(m_columns[position].format));
}

// Two pixels in the selected-row colour on the border the dragged row would land on.
void CMacroDisplayItem::DrawInsertionLine(plat::Painter& painter) {
    const Rect area = RowArea();
    // For example, with area top 2, slot 5, top index 3 and row height 18, the boundary is 2 +
    // 2*18 = 38 and the line covers 37..39. The clamp keeps the line inside the area, even for a
    // slot past the last shown row.
    const int boundary = area.top + (m_drag.Slot() - GetTopIndex()) * GetRowHeight();
    const int top = std::clamp(boundary - 1, area.top, std::max(area.top, area.bottom - 2));
    painter.FillRect({area.left, top, area.right, std::min(area.bottom, top + 2)}, m_look.selectedBack);
}

// ---- Pointer, keys and menus ----

plat::LRESULT CMacroDisplayItem::SendNotify(plat::NMHDR& header) {
    switch (header.code) {
    case plat::NM_CUSTOMDRAW:
        // Answered here and not passed to the base class.
        return OnCustomDraw(reinterpret_cast<plat::NMLVCUSTOMDRAW&>(header));
    case plat::NM_CLICK:
        OnClick(reinterpret_cast<plat::NMITEMACTIVATE&>(header));
        break;
    case plat::NM_RCLICK:
        // Click and right-click are handled first, then still passed on to the base class.
        OnRightClick(reinterpret_cast<plat::NMITEMACTIVATE&>(header).ptAction);
        break;
    default:
        break;
    }
    return plat::CListCtrl::SendNotify(header);
}

void CMacroDisplayItem::OnClick(const plat::NMITEMACTIVATE& hit) {
    // m_selectedBeforeClick was taken at button-down. A first click only selects the delay; a
    // click on the delay that was already selected edits it.
    const int index = EventIndexOfRow(hit.iItem);
    // A second click on a delay edits it; keys and clicks are edited through the menu.
    if (index < 0 || hit.iItem != m_selectedBeforeClick || m_events[index].type != MET_DELAY)
        return;
    // The press may yet become a drag of the delay: it is a click only once released.
    if (m_drag.Armed() && m_drag.Row() == hit.iItem)
        m_drag.EditOnRelease();
    else
        BeginDelayEdit(hit.iItem);
}

CListPanelItem* CMacroDisplayItem::MenuFor(const MacroEvent& event) const {
    // Event types outside the menu array get no menu.
    return event.type >= 0 && event.type < static_cast<int>(m_menus.size()) ? m_menus[event.type] : nullptr;
}

void CMacroDisplayItem::OnRightClick(plat::Point client) {
    const int row = GetSelectedItem();
    const int index = EventIndexOfRow(row);
    // Acts only on the selected row, and only when the pointer is still over it.
    if (index < 0 || HitTest(client) != row)
        return;
    CListPanelItem* menu = MenuFor(m_events[index]);
    if (!menu || !m_menuRunner)
        return;
    // The handle is kept because the list window may be gone when the menu returns; nothing is
    // done then.
    const plat::HWND self = GetSafeHwnd();
    const int chosen = m_menuRunner(*menu, *this, client);
    if (chosen < 0 || !plat::IsWindow(self))
        return;
    ActOnMenuEntry(menu->EntryText(chosen), row);
}

void CMacroDisplayItem::ActOnMenuEntry(std::u16string_view entry, int row) {
    // The row is checked again, since it may have changed while the menu was shown.
    const int index = EventIndexOfRow(row);
    if (index < 0)
        return;
    if (plat::EqualsNoCase(entry, kInsertDelay)) {
        const auto duration = static_cast<int32_t>(DefaultDelay());
        // The new delay goes right after the clicked event and is selected.
        AddRow({MET_DELAY, duration, 0}, static_cast<size_t>(index) + 1);
        Tell(WM_MACRO_EVENTS_CHANGED);
    } else if (plat::EqualsNoCase(entry, kDelete)) {
        DeleteRow(row);
        // The same row number is selected, now showing the next event. For example, deleting row 4
        // of 5 leaves 4 rows, so -1 is selected.
        SelectRow(row < GetItemCount() ? row : -1);
        Tell(WM_MACRO_EVENTS_CHANGED);
    } else if (plat::EqualsNoCase(entry, kEdit)) {
        // A key is edited by the parent on WM_MACRO_EDIT_KEY, and a delay in place; a mouse event
        // does nothing.
        if (m_events[index].type == MET_KEY)
            Tell(WM_MACRO_EDIT_KEY);
        else if (m_events[index].type == MET_DELAY)
            BeginDelayEdit(row);
    }
}

std::optional<plat::LRESULT> CMacroDisplayItem::OnLButtonDown(plat::WPARAM, plat::LPARAM lParam) {
    // Answering 0 keeps the press from the list, so the selection does not change while the list
    // is read-only or recording.
    if (IsReadOnly() || m_recording)
        return 0;
    m_selectedBeforeClick = GetSelectedItem();
    const plat::Point at{plat::GET_X_LPARAM(lParam), plat::GET_Y_LPARAM(lParam)};
    const int row = HitTest(at);
    if (CanDragRows() && row >= 0) {
        // The capture keeps move and up messages coming when the pointer leaves the list. nullopt
        // lets the default press still select the row.
        m_drag.Press(row, at);
        SetCapture();
    }
    return std::nullopt;
}

std::optional<plat::LRESULT> CMacroDisplayItem::OnLButtonUp(plat::WPARAM, plat::LPARAM lParam) {
    if (!m_drag.Armed())
        return std::nullopt;
    // Everything is read before EndDrag resets the drag. The row is moved only when the pointer
    // left the drag box; otherwise a pending edit runs on release.
    FollowDrag({plat::GET_X_LPARAM(lParam), plat::GET_Y_LPARAM(lParam)});
    const int row = m_drag.Row();
    const int slot = m_drag.Slot();
    const bool moves = m_drag.Moves();
    const bool edits = m_drag.EditsOnRelease();
    EndDrag();
    if (moves)
        MoveRow(row, slot);
    else if (edits)
        BeginDelayEdit(row);
    return 0;
}

std::optional<plat::LRESULT> CMacroDisplayItem::OnMouseMove(plat::WPARAM wParam, plat::LPARAM lParam) {
    // Without an armed drag, moves and ups go to the default handling.
    if (!m_drag.Armed())
        return std::nullopt;
    // The button came up where the list did not hear it.
    if (!(wParam & plat::MK_LBUTTON))
        EndDrag();
    else
        FollowDrag({plat::GET_X_LPARAM(lParam), plat::GET_Y_LPARAM(lParam)});
    return std::nullopt;
}

std::optional<plat::LRESULT> CMacroDisplayItem::OnCaptureChanged(plat::WPARAM, plat::LPARAM) {
    // Another window took the pointer: the drag is dropped where it started.
    if (m_drag.Armed())
        EndDrag();
    return std::nullopt;
}

std::optional<plat::LRESULT> CMacroDisplayItem::OnRButtonDown(plat::WPARAM, plat::LPARAM) {
    // Swallowed when read-only, recording or editing a delay, so no right-click menu comes up
    // then.
    if (IsReadOnly() || m_recording || IsEditingDelay())
        return 0;
    return std::nullopt;
}

std::optional<plat::LRESULT> CMacroDisplayItem::OnWheel(plat::WPARAM wParam, plat::LPARAM) {
    // One line per whole notch. For example, +240 gives two lines up, -120 one line down, and a
    // step below 120 from a fine wheel gives no scroll. The answer is always 0, so the wheel never
    // reaches the default handling.
    const int notches = static_cast<std::int16_t>(plat::HIWORD(wParam)) / plat::WHEEL_DELTA;
    const plat::UINT request = notches > 0 ? plat::SB_LINEUP : plat::SB_LINEDOWN;
    for (int i = 0; i < std::abs(notches); ++i)
        SendMessage(plat::WM_VSCROLL, plat::MAKEWPARAM(static_cast<std::uint16_t>(request), 0), 0);
    return 0;
}

// ---- Dragging a row ----

bool CMacroDisplayItem::CanDragRows() const {
    // Rows can be dragged only on an editable list that is not recording, previewing or editing a
    // delay.
    return !IsReadOnly() && !m_recording && !IsPreviewing() && !IsEditingDelay();
}

// The row the dragged one would go above; the row count puts it below the last. The pointer
// beyond the shown rows points at the first or past the last fully shown row.
int CMacroDisplayItem::SlotAt(plat::Point client) const {
    const Rect area = RowArea();
    const int top = GetTopIndex();
    const int count = GetItemCount();
    const int lastShown = std::min(count, top + GetCountPerPage());
    if (client.y < area.top)
        return std::min(top, count);
    // For example, with area top 1, top index 10 and row height 18, y 40 gives 10 + 39/18 = 12.
    // With 12 rows, a pointer far below gives 12, past the last row.
    return std::clamp(top + (client.y - area.top) / GetRowHeight(), top, std::max(top, lastShown));
}

void CMacroDisplayItem::FollowDrag(plat::Point client) {
    const plat::Size box{plat::GetSystemMetrics(plat::SM_CXDRAG), plat::GetSystemMetrics(plat::SM_CYDRAG)};
    // Follow answers true when the pointer first leaves the system drag box. Before that nothing
    // is shown or scrolled.
    const bool started = m_drag.Follow(client, box);
    if (!m_drag.Dragging())
        return;
    const int slot = SlotAt(client);
    // Repaints only when the drag has just started or the slot has changed.
    if (started || slot != m_drag.Slot()) {
        m_drag.SetSlot(slot);
        Invalidate(false);
    }
    const Rect area = RowArea();
    const bool pastEdge = client.y < area.top || client.y >= area.bottom;
    // The timer is set or killed only when the pointer crosses the area edge, so moving while past
    // the edge does not restart it.
    if (pastEdge && !m_dragScrolling)
        SetTimer(kDragScrollTimer, kDragScrollMs);
    else if (!pastEdge && m_dragScrolling)
        KillTimer(kDragScrollTimer);
    m_dragScrolling = pastEdge;
}

void CMacroDisplayItem::StepDragScroll() {
    // The timer brings no position, so the drag's last pointer is used.
    const plat::Point pointer = m_drag.Pointer();
    const Rect area = RowArea();
    if (!m_drag.Dragging() || (pointer.y >= area.top && pointer.y < area.bottom)) {
        // Stops itself once the drag ends or the pointer comes back inside.
        KillTimer(kDragScrollTimer);
        m_dragScrolling = false;
        return;
    }
    const plat::UINT request = pointer.y < area.top ? plat::SB_LINEUP : plat::SB_LINEDOWN;
    SendMessage(plat::WM_VSCROLL, plat::MAKEWPARAM(static_cast<std::uint16_t>(request), 0), 0);
    // Scrolling changes the top index, so the slot under the same pointer is worked out again.
    m_drag.SetSlot(SlotAt(pointer));
    Invalidate(false);
}

// Cleared before the capture is let go: letting it go comes back as WM_CAPTURECHANGED.
void CMacroDisplayItem::EndDrag() {
    const bool shown = m_drag.Dragging();
    m_drag.Reset();
    if (m_dragScrolling)
        KillTimer(kDragScrollTimer);
    m_dragScrolling = false;
    if (GetSafeHwnd() && plat::GetCapture() == GetSafeHwnd())
        plat::ReleaseCapture();
    // Repaints only when a drag was shown, which wipes the insertion line.
    if (shown)
        Invalidate(false);
}

// The event goes just before the one the target row shows, so events without a row keep
// their place next to the rows around them.
bool CMacroDisplayItem::MoveRow(int row, int slot) {
    const int count = GetItemCount();
    const int from = EventIndexOfRow(row);
    // Slot row or row+1 is where the row already is, so nothing moves.
    if (from < 0 || slot < 0 || slot > count || slot == row || slot == row + 1)
        return false;
    // A slot at the row count means after the last row, and the event is appended.
    const int before = slot < count ? EventIndexOfRow(slot) : -1;
    const MacroEvent event = m_events[from];
    DeleteRow(row);
    std::optional<size_t> at;
    if (before >= 0)
        at = static_cast<size_t>(before > from ? before - 1 : before);
    AddRow(event, at); // selects the moved row and scrolls it into view
    Tell(WM_MACRO_EVENTS_CHANGED);
    return true;
}

// ---- Delay editing ----

void CMacroDisplayItem::BeginDelayEdit(int row) {
    const int index = EventIndexOfRow(row);
    const auto description = std::ranges::find_if(
        m_columns, [](const auto& c) { return c.number == skin::LCITEM_MCREVENT_DESCRIP; });
    // Only a delay row can be edited, and only in a list with a description column.
    if (index < 0 || m_events[index].type != MET_DELAY || description == m_columns.end())
        return;
    // An edit already open is committed before the new one starts.
    EndDelayEdit();
    const int position = static_cast<int>(description - m_columns.begin());
    Rect cell;
    if (!GetSubItemRect(row, position, plat::LVIR_BOUNDS, &cell))
        return;
    const std::u16string text = DelayEditText(m_events[index].value);
    // While the field is open, the cell shows plain milliseconds in place of the row text.
    SetItemText(row, position, text);
    m_editedRow = row;
    const CXListEdit::Colors colors{m_look.text, m_look.back, m_look.selectedText, m_look.selectedBack};
    m_editor =
        std::make_unique<CXListEdit>(colors, false, [this](CXListEdit::End end, const std::u16string& typed) {
            // std::exchange clears the row, so an end after the first one finds no row and changes
            // nothing.
            const int edited = std::exchange(m_editedRow, -1);
            const int at = EventIndexOfRow(edited);
            if (at >= 0 && m_events[at].type == MET_DELAY) {
                if (end == CXListEdit::End::Commit)
                    m_events[at].value = DelayAfterEdit(typed, m_events[at].value);
                RebuildRowText(edited);
                Tell(WM_MACRO_EVENTS_CHANGED);
            }
            // The field is still inside its own message: it goes once that has returned.
            PostMessage(DelayEditDoneMessage(), 0, 0);
        });
    m_editor->SetFont(GetFont(), false);
    if (!m_editor->CreateEditor(cell, this, text, plat::ES_NUMBER)) {
        // If the field cannot be made, the row gets its usual text back and no edit is left open.
        m_editedRow = -1;
        m_editor.reset();
        RebuildRowText(row);
        return;
    }
    // Matches the seven digits DelayAfterEdit accepts, so typed text within the limit is not
    // refused for its length.
    m_editor->SetLimitText(kDelayEditDigits);
}

void CMacroDisplayItem::EndDelayEdit() {
    if (!m_editor)
        return;
    // Taken out of m_editor first, so IsEditingDelay is false during Finish and the callback. The
    // posted done message later finds no ended field to destroy.
    std::unique_ptr<CXListEdit> editor = std::move(m_editor);
    if (!editor->Ended())
        editor->Finish(CXListEdit::End::Commit);
    editor->DestroyWindow();
}

std::optional<plat::LRESULT> CMacroDisplayItem::OnCtlColorEdit(plat::WPARAM wParam, plat::LPARAM) {
    if (!m_editor)
        return std::nullopt;
    // wParam carries the painter for the edit field. Without a field, the default colours apply.
    auto* painter = reinterpret_cast<plat::Painter*>(wParam);
    painter->SetTextColor(m_editor->GetColors().text);
    return plat::BrushResult(m_editor->GetColors().back);
}

// ---- Preview ----

bool CMacroDisplayItem::StartPreview(const std::vector<MacroEvent>& events) {
    // Only the read-only list previews.
    if (!IsReadOnly())
        return false;
    KillTimer(kPreviewTimer);
    // Any running timer is killed and rows cleared, then the first step is shown at once.
    Clear();
    m_preview.Start(events);
    StepPreview();
    return true;
}

void CMacroDisplayItem::StopPreview() {
    KillTimer(kPreviewTimer);
    m_preview.Stop();
    Clear();
}

void CMacroDisplayItem::StepPreview() {
    const CMacroPreview::Step step = m_preview.Next();
    for (const MacroEvent& event : step.shown)
        AddRow(event, std::nullopt);
    if (step.waitMs)
        SetTimer(kPreviewTimer, *step.waitMs);
    // A finished preview empties the list and tells the parent.
    if (step.finished) {
        KillTimer(kPreviewTimer);
        Clear();
        Tell(WM_MACRO_PREVIEW_FINISHED);
    }
}

// ---- Recording ----

bool CMacroDisplayItem::ToggleRecording() {
    if (IsReadOnly())
        return false;
    if (m_recording)
        StopRecording();
    else
        StartRecording();
    return m_recording;
}

bool CMacroDisplayItem::StartRecording() {
    // A delay edit is committed and any drag dropped before recording starts.
    EndDelayEdit();
    if (m_drag.Armed())
        EndDrag();
    m_recording = true;
    // The recorder starts from the events already in the list.
    m_recorder.Begin(m_events);
    m_inputTarget = GetSafeHwnd();
    m_keyboardRegistered = CRawKeyboardRegistration::Register(m_inputTarget);
    // The mouse registration's answer is not kept; ReleaseInput removes it either way.
    SetMouseRegistration(m_inputTarget);
    // Typing goes into the macro, not into the page's fields and buttons.
    if (m_keyboardRegistered)
        m_keystrokeHold = std::make_unique<plat::LegacyKeyHold>();
    if (m_scrollBar && m_scrollBar->GetSafeHwnd())
        m_scrollBar->ShowWindow(plat::SW_HIDE);
    return true;
}

void CMacroDisplayItem::ReleaseInput() {
    // Does nothing when not recording, so the destructor and OnDestroy can both call it.
    if (!m_recording)
        return;
    m_recording = false;
    if (m_keyboardRegistered)
        CRawKeyboardRegistration::Remove(m_inputTarget);
    m_keyboardRegistered = false;
    SetMouseRegistration(nullptr);
    m_inputTarget = nullptr;
    m_keystrokeHold.reset();
}

void CMacroDisplayItem::StopRecording() {
    ReleaseInput();
    // Every press still open gets its release appended as a row.
    for (const MacroEvent& release : m_recorder.CloseOpenPresses())
        AddRow(release, std::nullopt);
    // The scroll bar comes back only if the list is visible.
    if (m_scrollBar && m_scrollBar->GetSafeHwnd() && IsWindowVisible())
        m_scrollBar->ShowWindow(plat::SW_SHOW);
}

// Raw input may report a click on the stop button before the button has taken the mouse
// capture that would keep it out; the pointer over the shown button tells it as well.
bool CMacroDisplayItem::OnStopButton() const {
    // Without a stop button set, every click is recorded.
    if (!m_captureException)
        return false;
    if (plat::GetCapture() == m_captureException)
        return true;
    plat::Rect stop;
    plat::Point pointer;
    return plat::IsWindowVisible(m_captureException) && plat::GetWindowRect(m_captureException, &stop) &&
           plat::GetCursorPos(&pointer) && stop.Contains(pointer);
}

void CMacroDisplayItem::Record(const MacroEvent& event) {
    // Uses the time the report was queued when PreTranslateMessage saw it, and the current tick
    // count otherwise.
    const plat::DWORD now = m_inputTime.value_or(plat::GetTickCount());
    // The recorder may answer several events for one input, and each one is appended as a row.
    for (const MacroEvent& added : m_recorder.Recorded(event, !m_events.empty(), now))
        AddRow(added, std::nullopt);
}

bool CMacroDisplayItem::PreTranslateMessage(plat::MSG& msg) {
    // Only WM_INPUT for this window has its queue time saved, just before it is dispatched to
    // OnInput.
    if (msg.message == plat::WM_INPUT && msg.hwnd == GetSafeHwnd())
        m_inputTime = msg.time;
    return CItemWindow<plat::CListCtrl>::PreTranslateMessage(msg);
}

std::optional<plat::LRESULT> CMacroDisplayItem::OnInput(plat::WPARAM wParam, plat::LPARAM handle) {
    // Taken and cleared at once, so a time never carries over to a later report. When not
    // recording, the report is ignored.
    const std::optional<plat::DWORD> queued = std::exchange(m_inputTime, std::nullopt);
    if (IsReadOnly() || !m_recording)
        return 0;
    // Put back only while the report is handled, for Record to read.
    m_inputTime = queued;
    HandleReport(wParam, handle);
    m_inputTime.reset();
    return 0;
}

void CMacroDisplayItem::HandleReport(plat::WPARAM, plat::LPARAM handle) {
    const auto raw = ReadReport(handle);
    if (!raw)
        return;
    if (raw->header.dwType == plat::RIM_TYPEKEYBOARD) {
        const plat::RAWKEYBOARD& k = raw->data.keyboard;
        // The recorder may decline a key and answer nothing.
        if (const auto event = m_recorder.KeyEvent({k.MakeCode, k.Flags, k.VKey}))
            Record(*event);
    } else if (raw->header.dwType == plat::RIM_TYPEMOUSE) {
        // Only the button flags are passed, so pointer movement and position are not recorded.
        const auto event = CMacroRecorder::MouseEvent(raw->data.mouse.usButtonFlags);
        // A click on the stop button ends the recording; it is not part of it.
        if (event && !OnStopButton())
            Record(*event);
    }
}

// ---- Messages ----

std::optional<plat::LRESULT> CMacroDisplayItem::OnTimer(plat::WPARAM timer, plat::LPARAM) {
    // Other timers go to the default handling.
    if (timer == kDragScrollTimer) {
        StepDragScroll();
        return 0;
    }
    if (timer != kPreviewTimer)
        return std::nullopt;
    // Killed before stepping, so the preview timer fires once per wait.
    KillTimer(kPreviewTimer);
    StepPreview();
    return 0;
}

std::optional<plat::LRESULT> CMacroDisplayItem::OnDestroy(plat::WPARAM, plat::LPARAM) {
    // Reports must not go to a window that is gone, and keys must reach the others again.
    ReleaseInput();
    KillTimer(kPreviewTimer);
    KillTimer(kDragScrollTimer);
    // The drag is reset here without releasing the capture or repainting, since the window is
    // going.
    m_drag.Reset();
    m_dragScrolling = false;
    return std::nullopt;
}

std::optional<plat::LRESULT> CMacroDisplayItem::OnMessage(plat::UINT message, plat::WPARAM wParam,
                                                          plat::LPARAM lParam) {
    static constexpr MessageHandler<CMacroDisplayItem> handlers[] = {
        {plat::WM_INPUT, &CMacroDisplayItem::OnInput},
        {plat::WM_TIMER, &CMacroDisplayItem::OnTimer},
        {plat::WM_MOUSEWHEEL, &CMacroDisplayItem::OnWheel},
        {plat::WM_LBUTTONDOWN, &CMacroDisplayItem::OnLButtonDown},
        {plat::WM_LBUTTONDBLCLK, &CMacroDisplayItem::OnLButtonDown},
        {plat::WM_LBUTTONUP, &CMacroDisplayItem::OnLButtonUp},
        {plat::WM_MOUSEMOVE, &CMacroDisplayItem::OnMouseMove},
        {plat::WM_CAPTURECHANGED, &CMacroDisplayItem::OnCaptureChanged},
        {plat::WM_RBUTTONDOWN, &CMacroDisplayItem::OnRButtonDown},
        {plat::WM_CTLCOLOREDIT, &CMacroDisplayItem::OnCtlColorEdit},
        {plat::WM_DESTROY, &CMacroDisplayItem::OnDestroy},
    };
    if (message == DelayEditDoneMessage()) {
        // The field is destroyed only if it has ended. A newer field that replaced it has not
        // ended and is left open.
        if (m_editor && m_editor->Ended())
            EndDelayEdit();
        return 0;
    }
    // Escape drops the drag where it started and is not passed on.
    if (message == plat::WM_KEYDOWN && wParam == plat::VK_ESCAPE && m_drag.Armed()) {
        EndDrag();
        return 0;
    }
    // Keys the key-entry capture swallows (Space, the arrows, ...) do not move the list.
    if (IsKeyMessage(message) && !IsReadOnly() && !IsEditingDelay() &&
        KeyRecordFromKeyMessage(message, wParam, lParam).swallow)
        return 0;
    return DispatchFromTable<CMacroDisplayItem>(*this, handlers, message, wParam, lParam);
}
