// Hover by capture: the item takes the capture when the pointer arrives and gives it up
// when the pointer is over some other window.
#include "skin/hover_tracker.h"

#include "platform/window/window_api.h"
#include "platform/window/wnd.h"

CHoverTracker::Change CHoverTracker::OnMouseMove(plat::CWnd& item, plat::WPARAM keys, plat::LPARAM point) {
    const bool leftHeld = (keys & plat::MK_LBUTTON) != 0;
    // A drag that started elsewhere does not light the item up.
    if (leftHeld && !m_hovered)
        return Change::None;
    if (plat::GetCapture() != item.GetSafeHwnd() && plat::GetActiveWindow() && item.GetParent()) {
        m_hovered = true;
        item.SetCapture();
        return Change::Entered;
    }
    const plat::Point screen =
        item.ClientToScreen(plat::Point{plat::GET_X_LPARAM(point), plat::GET_Y_LPARAM(point)});
    if (plat::WindowFromPoint(screen) == item.GetSafeHwnd())
        return Change::None;
    const bool wasHovered = m_hovered;
    m_hovered = false;
    if (!leftHeld && plat::GetCapture() == item.GetSafeHwnd())
        plat::ReleaseCapture();
    return wasHovered ? Change::Left : Change::None;
}

CHoverTracker::Change CHoverTracker::Clear() {
    if (!m_hovered)
        return Change::None;
    m_hovered = false;
    return Change::Left;
}
