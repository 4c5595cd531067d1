// CListPanelList: the owner-drawn list of a list panel's entries, inside its pop-up. The
// pointer highlights the entry under it (never a disabled one); a press starts a short
// timer during which the highlight stays put, and when it fires the highlighted entry is
// the choice. Rows keep their entry's position as item data, so sorting never changes
// which entry a choice names.
#pragma once

#include "platform/gfx/font.h"
#include "platform/window/list_ctrl.h"
#include "skin/item_window.h"
#include "skin/v_scroll_bar.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct ListPanelEntry {
    std::u16string text;
    std::u16string tooltip;
    bool disabled{false};
};

struct ListPanelLook {
    plat::COLORREF text{0}, textHover{0xFFFFFF}, textSelected{0xFFFFFF}, textDisabled{0};
    plat::COLORREF back{0}, backHover{0xFFFFFF}, backSelected{0xFFFFFF}, backDisabled{0};
    plat::COLORREF border{0};
    int borderWidth{0};
    int leftMargin{0};
    int rightMargin{0};
    std::shared_ptr<const plat::Font> font;
    std::optional<VScrollLook> scroll;
};

class CListPanelList : public CItemWindow<plat::CListCtrl> {
public:
    static constexpr plat::UINT_PTR kChooseTimer = 1;
    static constexpr plat::UINT kChooseMs = 250;

    using Chosen = std::function<void(int entry)>;

    CListPanelList(const ListPanelLook& look, Chosen chosen);

    // The entries stay the panel's and must outlive the list. `rect` holds the rows and, when the entries do
    // not fit, the scroll bar at its right.
    bool CreateList(const plat::Rect& rect, plat::CWnd* parent, const std::vector<ListPanelEntry>& entries,
                    bool sorted, std::u16string_view selectedText);
    // The entry under the highlight, or -1.
    int HotEntry() const;
    int EntryAtRow(int row) const;
    int RowOfEntry(int entry) const;
    CVScrollBar* ScrollBar() const { return m_scrollBar.get(); }

protected:
    plat::LRESULT SendNotify(plat::NMHDR& header) override;
    std::optional<plat::LRESULT> OnMessage(plat::UINT message, plat::WPARAM wParam,
                                           plat::LPARAM lParam) override;
    // What a press on an enabled entry does; the pop-up list waits for its timer.
    virtual void OnPress(int entry);
    void Choose(int entry) {
        if (m_chosen)
            m_chosen(entry);
    }
    bool IsEntry(int entry) const;
    bool IsEnabledEntry(int entry) const;

private:
    void SetHot(int row);
    void DrawRow(plat::Painter& painter, int row, const plat::Rect& rect);
    std::optional<plat::LRESULT> OnMouseMove(plat::WPARAM, plat::LPARAM);
    std::optional<plat::LRESULT> OnLButtonDown(plat::WPARAM, plat::LPARAM);
    std::optional<plat::LRESULT> OnTimer(plat::WPARAM, plat::LPARAM);
    std::optional<plat::LRESULT> OnIgnore(plat::WPARAM, plat::LPARAM) { return 0; }
    // The scroll bar stands beside the list, not inside it: it shows and hides with it.
    std::optional<plat::LRESULT> OnShowWindow(plat::WPARAM show, plat::LPARAM);

    ListPanelLook m_look;
    Chosen m_chosen;
    const std::vector<ListPanelEntry>* m_entries{nullptr}; // the panel's own: greying shows at once
    std::u16string m_selectedText;
    std::unique_ptr<CVScrollBar> m_scrollBar;
    int m_hotRow{-1};
    bool m_pressed{false};
};
