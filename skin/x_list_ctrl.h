// CXListCtrl: the skinned report list (type 18). Columns are addressed by their column
// number from the skin's list-column names and rows by an identifier the page gives them.
// The list draws every cell itself (text, check box, combo, progress), keeps its own
// skinned header and scroll bar beside it, edits and chooses in place, reports what the
// user did to its owner, and can show a list panel as its context menu.
#pragma once

#include "platform/gfx/bitmap.h"
#include "platform/window/list_ctrl.h"
#include "skin/item_window.h"
#include "skin/list_column_names.h"
#include "skin/list_messages.h"
#include "skin/v_scroll_bar.h"
#include "skin/x_combo_list.h"
#include "skin/x_header_ctrl.h"
#include "skin/x_list_edit.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct ItemDef;
class CItemBuildContext;
class CListPanelItem;

struct XListColumn {
    int number{-1};
    int type{skin::LCTYPE_STATIC};
    int width{0};
    bool exclusive{false}; // the boxes of this column act as radio buttons
    std::u16string title;
    std::shared_ptr<const plat::Bitmap> unchecked, checked, mask;
};

struct XListCell {
    static constexpr plat::COLORREF kUnset = 0xFFFFFFFF;
    plat::COLORREF text{kUnset}, back{kUnset}, selectedText{kUnset}, selectedBack{kUnset};
    bool bold{false};
    bool combo{false};
    bool comboOpen{false};
    int check{-1}; // -1: no box
    bool progress{false};
    int percent{0};
    std::u16string progressFormat{u"%d%%"};
    bool showProgressText{false};
};

class CXListCtrl : public CItemWindow<plat::CListCtrl> {
public:
    struct Colors {
        plat::COLORREF text{0};
        plat::COLORREF back{0};
        plat::COLORREF selectedText{0xFFFFFF};
        plat::COLORREF selectedBack{0xFFFFFF};
        plat::COLORREF border{0};
    };

    // Timers of the combo cells.
    static constexpr plat::UINT_PTR kComboOpenTimer = 1;  // opens the choices, or drops the mark
    static constexpr plat::UINT_PTR kComboCloseTimer = 2; // closes without a choice
    static constexpr plat::UINT_PTR kComboTakeTimer = 3;  // takes the choice and closes
    static constexpr plat::UINT_PTR kComboPeekTimer = 4;  // takes the choice, stays open
    static constexpr plat::UINT kComboOpenMs = 100;
    static constexpr plat::UINT kComboTakeMs = 50;
    static constexpr int kCheckHitWidth = 12;
    static constexpr int kTextIndent = 8;
    static constexpr int kComboButtonWidth = 14;
    static constexpr int kHeaderHeight = 20;

    CXListCtrl(Colors colors, int borderWidth);
    ~CXListCtrl() override;

    // `rect` holds the header, the rows and the scroll bar.
    bool CreateList(const plat::Rect& rect, plat::CWnd* parent, plat::CWnd* owner, CXHeaderCtrl::Look header,
                    std::optional<VScrollLook> scroll);

    // Columns: inserted in display order.
    bool InsertColumn(const XListColumn& column);
    const XListColumn* Column(int number) const;
    int PositionOf(int number) const;
    void SetComboStrings(int column, std::vector<std::u16string> strings);

    // Rows.
    int InsertRow(int rowId);
    bool DeleteRow(int rowId);
    void DeleteAllRows();
    int RowCount() const { return GetItemCount(); }
    int FindRow(int rowId) const;
    int SelectedRowId() const;
    bool SelectRow(int rowId);

    // Cells.
    bool SetCellText(int rowId, int column, std::u16string_view text);
    std::u16string GetCellText(int rowId, int column) const;
    bool SetCellCheck(int rowId, int column, int state);
    int GetCellCheck(int rowId, int column) const;
    bool SetCellColors(int rowId, int column, plat::COLORREF text, plat::COLORREF back,
                       plat::COLORREF selectedText, plat::COLORREF selectedBack);
    bool SetCellBold(int rowId, int column, bool bold);
    bool SetCellCombo(int rowId, int column, bool combo);
    bool SetCellProgress(int rowId, int column, int percent, bool showText,
                         std::u16string_view format = u"%d%%");
    const XListCell* Cell(int rowId, int column) const;
    bool HeaderChecked(int column) const;

    // In-place editing and choosing.
    bool EditCell(int rowId, int column);
    void EndEditing();
    CXListEdit* Editor() const { return m_editor.get(); }
    CXComboList* ChoiceList() const { return m_choices.get(); }
    void SetContextMenu(CListPanelItem* menu) { m_menu = menu; }

    CXHeaderCtrl* SkinHeader() const { return m_header.get(); }
    CVScrollBar* ScrollBar() const { return m_scrollBar.get(); }
    const Colors& GetColors() const { return m_colors; }

    static std::unique_ptr<CGUIItem> Create(const ItemDef& def, CItemBuildContext& context);

protected:
    plat::LRESULT SendNotify(plat::NMHDR& header) override;
    std::optional<plat::LRESULT> OnMessage(plat::UINT message, plat::WPARAM wParam,
                                           plat::LPARAM lParam) override;

private:
    struct Target {
        int rowId{-1};
        int column{-1};
    };

    XListCell* MutableCell(int rowId, int column);
    plat::CWnd* Owner() const;
    plat::LRESULT Tell(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) const;
    bool CellRect(int rowId, int column, plat::Rect* rect) const;
    void RedrawCell(int rowId, int column);
    void UpdateHeaderCheck(int column);
    int RowIdAt(int row) const;

    // Drawing.
    plat::LRESULT OnCustomDraw(plat::NMLVCUSTOMDRAW& draw);
    void DrawCell(plat::Painter& painter, int row, int position, const plat::Rect& full, bool selected);
    void DrawProgress(plat::Painter& painter, const plat::Rect& r, const XListCell& cell, plat::COLORREF bar,
                      plat::COLORREF back);

    // Pointer.
    void OnClick(const plat::NMITEMACTIVATE& hit);
    void OnDoubleClick(const plat::NMITEMACTIVATE& hit);
    void OnRightClick(const plat::NMITEMACTIVATE& hit);
    void ClickCheckBox(int rowId, int column);
    void AssignApplication(int rowId, int column);
    void UnassignApplication(int rowId);

    // Combo cells.
    void OpenChoices();
    void CloseChoices();
    void TakeChoice(bool close);

    std::optional<plat::LRESULT> OnWheel(plat::WPARAM, plat::LPARAM);
    std::optional<plat::LRESULT> OnTimer(plat::WPARAM, plat::LPARAM);
    // The header and the scroll bar stand beside the rows: they show and hide with them.
    std::optional<plat::LRESULT> OnShowWindow(plat::WPARAM show, plat::LPARAM);
    std::optional<plat::LRESULT> OnCtlColorEdit(plat::WPARAM, plat::LPARAM);
    std::optional<plat::LRESULT> OnComboMessage(plat::UINT message);
    std::optional<plat::LRESULT> OnEditDone(plat::WPARAM, plat::LPARAM);
    std::optional<plat::LRESULT> OnLButtonDown(plat::WPARAM, plat::LPARAM);
    std::shared_ptr<const plat::Font> BoldFont();

    Colors m_colors;
    int m_borderWidth;
    plat::CWnd* m_owner{nullptr};
    std::vector<XListColumn> m_columns; // in display order
    std::map<int, std::vector<std::u16string>> m_comboStrings;
    std::map<int, std::map<int, XListCell>> m_cells; // by row identifier, then column
    std::unique_ptr<CXHeaderCtrl> m_header;
    std::unique_ptr<CVScrollBar> m_scrollBar;
    std::unique_ptr<CXListEdit> m_editor;
    std::unique_ptr<CXComboList> m_choices;
    Target m_editing;
    Target m_comboCell;
    CListPanelItem* m_menu{nullptr};
    int m_selectedBeforeClick{-1};
    std::shared_ptr<const plat::Font> m_boldFont;
};
