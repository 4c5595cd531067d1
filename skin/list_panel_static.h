// CListPanelStatic: a list panel's entries shown for good inside a page rather than as a
// pop-up. A press on an enabled entry is the choice at once, posted to the parent with the
// panel's item identifier; the list holds the pointer while it is inside, so that it lets
// go of the highlight when the pointer leaves.
#pragma once

#include "skin/list_panel_list.h"

class CListPanelStatic : public CListPanelList {
public:
    CListPanelStatic(const ListPanelLook& look, int itemId);

protected:
    void OnPress(int entry) override;
    std::optional<plat::LRESULT> OnMessage(plat::UINT message, plat::WPARAM wParam,
                                           plat::LPARAM lParam) override;

private:
    int m_itemId;
};
