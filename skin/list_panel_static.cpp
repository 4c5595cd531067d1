// Embedded list panels.
#include "skin/list_panel_static.h"

#include "platform/window/window_api.h"
#include "skin/list_messages.h"

// No choice callback is passed, so Choose does nothing here. Presses are reported through OnPress
// instead.
CListPanelStatic::CListPanelStatic(const ListPanelLook& look, int itemId)
    : CListPanelList(look, {}), m_itemId(itemId) {}

// Reports the entry to the parent at once, with no timer: the entry goes in wParam and the item
// identifier in lParam. Because the pressed flag is never set, the highlight keeps following the
// pointer.
void CListPanelStatic::OnPress(int entry) {
    if (plat::CWnd* parent = GetParent())
        parent->PostMessage(WM_LISTPANEL_CHOSEN, static_cast<plat::WPARAM>(entry), m_itemId);
}

std::optional<plat::LRESULT> CListPanelStatic::OnMessage(plat::UINT message, plat::WPARAM wParam,
                                                         plat::LPARAM lParam) {
    if (message == plat::WM_MOUSEMOVE) {
        const bool inside =
            GetClientRect().Contains({plat::GET_X_LPARAM(lParam), plat::GET_Y_LPARAM(lParam)});
        const bool holding = plat::GetCapture() == GetSafeHwnd();
        // Holding the capture while the pointer is inside lets the list see the move that leaves
        // it. The capture is released at that point.
        if (inside && !holding)
            SetCapture();
        else if (!inside && holding)
            plat::ReleaseCapture();
        // Moves outside are swallowed, so the highlight stays on the last row.
        if (!inside)
            return 0;
    }
    return CListPanelList::OnMessage(message, wParam, lParam);
}
