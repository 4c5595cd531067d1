// CListPanel: the pop-up that shows a list panel's entries while the user picks one. It is
// a skinless pop-up the size of the list, bordered in the panel's colours; it ends with the
// chosen entry, or with nothing when it loses activation or the user presses Escape.
#pragma once

#include "skin/generic_panel.h"
#include "skin/list_panel_list.h"
#include "skin/popup_box.h"

#include <memory>
#include <vector>

class CListPanel : public CPopupBox {
public:
    // `screen` is where the pop-up goes and how big it is.
    CListPanel(plat::UINT templateId, const plat::Rect& screen, plat::CWnd* anchor, const ListPanelLook& look,
               const std::vector<ListPanelEntry>& entries, bool sorted, std::u16string selectedText);

    // The chosen entry's position in the panel's entry list, or -1.
    int Choice() const { return m_choice; }
    CListPanelList* List() const { return m_list.get(); }

    bool OnInitDialog() override;
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

private:
    void Close(int choice);

    plat::Rect m_screen;
    ListPanelLook m_look;
    const std::vector<ListPanelEntry>& m_entries;
    bool m_sorted;
    std::u16string m_selectedText;
    std::unique_ptr<CGenericPanel> m_frame;
    std::unique_ptr<CListPanelList> m_list;
    int m_choice{-1};
    bool m_closing{false};
};
