// CMacroDisplayItem: the macro event list (type 10), one row per event of a macro. The
// editable list takes right-click menus (insert a delay, delete a row, edit a key or a
// delay), edits delays in place and records keystrokes and clicks from raw input whichever
// window has the focus; the read-only list plays a macro back on screen as a preview. The
// list keeps its own copy of the events; its parent copies them into the macro when the
// list reports a change (macro_display_messages.h). On the editable list a row dragged with
// the left button moves its event to where it is dropped.
//
// Skin element, inside a "MACRODISPLAYLIST":
//   <MACRODISPLAY name="MACRO_DISPLAY" readonly="0" bdrwidth="1" lmargin="0"
//                 fontid="FONT_ARIAL12" fontclr="WHITE" fontclrhi="BLACK"
//                 backclr="BLACK" backclrhi="WHITE" bdrclr="WHITE">
//     <RECT left="..." top="..." right="width" bottom="height"/>
//     <BMPINFO name="BMPINFO_MACRODISPLAY"><SBMN>panel.png</SBMN></BMPINFO>  (optional)
//     <VSCROLL ...>the scroll bar's pictures, as a LISTCTRL's</VSCROLL>        (optional)
//     <MDBMP_KEYDN>icon_macro_keydn.png</MDBMP_KEYDN>  (also MDBMP_KEYUP, MDBMP_CLK,
//                                       MDBMP_CLKH, MDBMP_MSE, MDBMP_MSEH)
//     <LISTCOLUMN name="LCITEM_MCREVENT_ICON" type="LCTYPE_ICON" width="28"/>
//     <LISTCOLUMN name="LCITEM_MCREVENT_DESCRIP" type="LCTYPE_STATIC" width="200"
//                 justify="left"/>
//   </MACRODISPLAY>
// The item is built only with at least one column, every column known and wider than 0.
#pragma once

#include "model/model_types.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/font.h"
#include "platform/window/image_list.h"
#include "platform/window/list_ctrl.h"
#include "skin/generic_panel.h"
#include "skin/item_window.h"
#include "skin/macro_display_messages.h"
#include "skin/macro_preview.h"
#include "skin/macro_recorder.h"
#include "skin/macro_row.h"
#include "skin/macro_row_drag.h"
#include "skin/v_scroll_bar.h"
#include "skin/x_list_edit.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct ItemDef;
class CItemBuildContext;
class CListPanelItem;
namespace plat {
class LegacyKeyHold;
}

enum class MacroListMode { Editable, ReadOnly };

struct MacroDisplayLook {
    // The defaults of an element that names no colours.
    static constexpr plat::COLORREF kWhite = 0xFFFFFF;
    static constexpr plat::COLORREF kBlack = 0x000000;

    plat::COLORREF text{kWhite};
    plat::COLORREF selectedText{kBlack};
    plat::COLORREF back{kBlack};
    plat::COLORREF selectedBack{kWhite};
    plat::COLORREF border{kWhite};
    int borderWidth{1};
    int leftMargin{0};
    std::shared_ptr<const plat::Bitmap> panel;
    std::array<std::shared_ptr<const plat::Bitmap>, 6> icons; // by MacroIcon
};

struct MacroDisplayColumn {
    int number{-1}; // LCITEM_MCREVENT_ICON or LCITEM_MCREVENT_DESCRIP
    int width{0};
    int format{0}; // LVCFMT_LEFT, _RIGHT or _CENTER
};

class CMacroDisplayItem : public CItemWindow<plat::CListCtrl> {
public:
    static constexpr plat::UINT_PTR kPreviewTimer = 32;
    // Scrolls a row per tick while a dragged row is held past the top or bottom edge.
    static constexpr plat::UINT_PTR kDragScrollTimer = 33;
    static constexpr plat::UINT kDragScrollMs = 60;
    static constexpr int kMinimumRowHeight = 18;
    static constexpr int kRowImageWidth = 28;

    // Shows the menu at the list's client point and answers the chosen entry, or -1. The
    // default runs the list panel's pop-up; tests answer without a modal loop.
    using MenuRunner = std::function<int(CListPanelItem& menu, CMacroDisplayItem& list, plat::Point client)>;

    CMacroDisplayItem(MacroDisplayLook look, MacroListMode mode);
    ~CMacroDisplayItem() override;

    // `rect` holds the panel; the list sits inside its border, beside the scroll bar.
    bool CreateDisplay(const plat::Rect& rect, plat::CWnd* parent, std::optional<VScrollLook> scroll);
    // At most one icon and one description column, each once.
    bool AddColumn(const MacroDisplayColumn& column);

    // ---- Operations of the macro page ----

    // Refused while recording. Replaces every row; true when the list then has rows.
    bool LoadEvents(const std::vector<MacroEvent>& events);
    void Clear();
    // Every event, those of keys without a name (which get no row) included.
    const std::vector<MacroEvent>& Events() const { return m_events; }
    // Refused on a read-only list and for a row outside the list.
    bool ReplaceEvent(int row, const MacroEvent& event);
    void SelectFirstRow();
    void SelectLastRow();
    void SetDefaultDelay(uint32_t milliseconds) { m_recorder.SetDefaultDelay(milliseconds); }
    uint32_t DefaultDelay() const { return m_recorder.DefaultDelay(); }
    // Right-click menus by the row's event type; null leaves that type without one.
    void SetContextMenus(CListPanelItem* key, CListPanelItem* delay, CListPanelItem* mouse);
    // Read-only list only.
    bool StartPreview(const std::vector<MacroEvent>& events);
    void StopPreview();
    bool IsPreviewing() const { return m_preview.Running(); }

    // ---- Recording ----

    // Refused (answers false) on a read-only list; otherwise flips recording and answers
    // the new state. Stopping closes every press still open with its release.
    bool ToggleRecording();
    bool IsRecording() const { return m_recording; }
    void SetIgnoreDelays(bool ignore) { m_recorder.SetIgnoreDelays(ignore); }
    void SetInsertDefaultDelay(bool insert) { m_recorder.SetInsertDefaultDelay(insert); }
    // The stop button: clicks are not recorded while it holds the mouse capture or while
    // the pointer is over it.
    void SetCaptureException(plat::HWND window) { m_captureException = window; }

    // ---- State ----

    bool IsReadOnly() const { return m_mode == MacroListMode::ReadOnly; }
    bool IsEditingDelay() const { return m_editor && !m_editor->Ended(); }
    bool IsDraggingRow() const { return m_drag.Dragging(); }
    int SelectedRow() const { return GetSelectedItem(); }
    // The event a row shows; -1 for a row outside the list.
    int EventIndexOfRow(int row) const;
    const MacroDisplayLook& Look() const { return m_look; }
    const std::vector<MacroDisplayColumn>& Columns() const { return m_columns; }
    CGenericPanel* Panel() const { return m_panel.get(); }
    CVScrollBar* ScrollBar() const { return m_scrollBar.get(); }
    CXListEdit* DelayEditor() const { return m_editor.get(); }
    void SetMenuRunner(MenuRunner runner) { m_menuRunner = std::move(runner); }
    // Recolours the panel's border and the scroll bar with it.
    void SetBorderColor(plat::COLORREF color);
    void Show(bool show) override;

    static std::unique_ptr<CGUIItem> Create(const ItemDef& def, CItemBuildContext& context);

    bool PreTranslateMessage(plat::MSG& msg) override;

protected:
    plat::LRESULT SendNotify(plat::NMHDR& header) override;
    std::optional<plat::LRESULT> OnMessage(plat::UINT message, plat::WPARAM wParam,
                                           plat::LPARAM lParam) override;

private:
    // Rows.
    void AddRow(const MacroEvent& event, std::optional<size_t> at);
    void DeleteRow(int row);
    void RebuildRowText(int row);
    void SelectRow(int row);
    void Tell(plat::UINT message) const;

    // Drawing.
    plat::LRESULT OnCustomDraw(plat::NMLVCUSTOMDRAW& draw);
    void DrawCell(plat::Painter& painter, int row, int position, plat::Rect cell, bool selected);
    std::shared_ptr<const plat::Font> TextFont();

    // Pointer and menus.
    void OnClick(const plat::NMITEMACTIVATE& hit);
    void OnRightClick(plat::Point client);
    void ActOnMenuEntry(std::u16string_view entry, int row);
    CListPanelItem* MenuFor(const MacroEvent& event) const;

    // Dragging a row to another place.
    bool CanDragRows() const;
    int SlotAt(plat::Point client) const;
    void FollowDrag(plat::Point client);
    void StepDragScroll();
    void EndDrag();
    bool MoveRow(int row, int slot);
    void DrawInsertionLine(plat::Painter& painter);

    // Delay editing.
    void BeginDelayEdit(int row);
    void EndDelayEdit();

    // Recording and preview.
    bool StartRecording();
    void StopRecording();
    // Lets go of raw input and of the keys held back, without touching the rows.
    void ReleaseInput();
    bool OnStopButton() const;
    void HandleReport(plat::WPARAM, plat::LPARAM handle);
    void Record(const MacroEvent& event);
    void StepPreview();

    std::optional<plat::LRESULT> OnInput(plat::WPARAM, plat::LPARAM);
    std::optional<plat::LRESULT> OnTimer(plat::WPARAM, plat::LPARAM);
    std::optional<plat::LRESULT> OnWheel(plat::WPARAM, plat::LPARAM);
    std::optional<plat::LRESULT> OnLButtonDown(plat::WPARAM, plat::LPARAM);
    std::optional<plat::LRESULT> OnLButtonUp(plat::WPARAM, plat::LPARAM);
    std::optional<plat::LRESULT> OnMouseMove(plat::WPARAM, plat::LPARAM);
    std::optional<plat::LRESULT> OnCaptureChanged(plat::WPARAM, plat::LPARAM);
    std::optional<plat::LRESULT> OnRButtonDown(plat::WPARAM, plat::LPARAM);
    std::optional<plat::LRESULT> OnCtlColorEdit(plat::WPARAM, plat::LPARAM);
    std::optional<plat::LRESULT> OnDestroy(plat::WPARAM, plat::LPARAM);

    MacroDisplayLook m_look;
    MacroListMode m_mode;
    std::vector<MacroDisplayColumn> m_columns;
    std::vector<MacroEvent> m_events;
    std::vector<int> m_rowEvents; // the event each row shows, ascending
    std::unique_ptr<CGenericPanel> m_panel;
    std::unique_ptr<CVScrollBar> m_scrollBar;
    plat::CImageList m_rowHeightImages;
    std::shared_ptr<const plat::Font> m_skinFont;
    std::shared_ptr<const plat::Font> m_boldFont;
    std::array<CListPanelItem*, 3> m_menus{}; // by MacroEventType
    MenuRunner m_menuRunner;
    std::unique_ptr<CXListEdit> m_editor;
    int m_editedRow{-1};
    int m_selectedBeforeClick{-1};
    CMacroRowDrag m_drag;
    bool m_dragScrolling{false};
    CMacroPreview m_preview;
    CMacroRecorder m_recorder;
    bool m_recording{false};
    plat::HWND m_captureException{nullptr};
    // When the report being handled was queued: delays are measured between the inputs,
    // not between the moments the list got round to them.
    std::optional<plat::DWORD> m_inputTime;
    bool m_keyboardRegistered{false};
    plat::HWND m_inputTarget{nullptr};
    std::unique_ptr<plat::LegacyKeyHold> m_keystrokeHold;
};
