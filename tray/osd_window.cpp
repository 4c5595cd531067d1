// The on-screen displays' shared window behaviour.
#include "tray/osd_window.h"

#include "platform/backend/window_system.h"
#include "platform/window/paint_dc.h"
#include "platform/window/window_class.h"

namespace {

// The window never takes activation, stays off the taskbar, lets mouse input pass through and
// stays above other windows. Layering makes the colour key and the alpha possible.
constexpr plat::DWORD kOsdExStyle = plat::WS_EX_NOACTIVATE | plat::WS_EX_LAYERED | plat::WS_EX_TOOLWINDOW |
                                    plat::WS_EX_TRANSPARENT | plat::WS_EX_TOPMOST;

} // namespace

void COsdWindow::RegisterOsdClass(std::u16string_view className) {
    plat::WNDCLASS windowClass;
    windowClass.style = plat::CS_HREDRAW | plat::CS_VREDRAW;
    windowClass.className = std::u16string(className);
    // The background is the key colour, so erased areas become see-through once the colour key is
    // set.
    windowClass.background = kKeyColor;
    windowClass.cursor = plat::CursorShape::Arrow;
    plat::RegisterClass(windowClass);
}

bool COsdWindow::CreateOsd(std::u16string_view className, const plat::Rect& monitor, Placement placement,
                           std::uint8_t opacity) {
    // The window is made with an empty rectangle; the placement sets the real position below.
    if (!CreateEx(kOsdExStyle, className, u"", plat::WS_POPUP, {}, nullptr)) {
        return false;
    }
    // Alpha is added only below full opacity. At 200 the key colour vanishes and the rest is
    // partly see-through.
    const plat::DWORD flags = plat::LWA_COLORKEY | (opacity < 255 ? plat::LWA_ALPHA : 0);
    SetLayeredWindowAttributes(kKeyColor, opacity, flags);
    // The placement is kept so FollowScreen can place the window again on a changed monitor.
    m_placement = std::move(placement);
    m_monitor = monitor;
    MoveWindow(m_placement(monitor), false);
    return true;
}

// A monitor plugged, unplugged or turned since the last show would leave the display off
// screen or in the middle of it.
void COsdWindow::FollowScreen() {
    const plat::Rect monitor = plat::CurrentWindowSystem().Screen().bounds;
    // An unchanged monitor, or one reporting a zero or negative size, leaves the window where it
    // is.
    if (monitor == m_monitor || monitor.Width() <= 0 || monitor.Height() <= 0) {
        return;
    }
    m_monitor = monitor;
    MoveWindow(m_placement(monitor), false);
}

void COsdWindow::RequestShow() {
    // Showing goes through the window's own queue, so the show and paint run on its thread after
    // the caller has set the content.
    PostMessage(WM_OSD_SHOW);
}

const COsdWindow::Route COsdWindow::kRoutes[] = {
    {WM_OSD_SHOW, &COsdWindow::OnShow},
    {plat::WM_TIMER, &COsdWindow::OnTimer},
    {plat::WM_PAINT, &COsdWindow::OnPaint},
    {plat::WM_MOUSEACTIVATE, &COsdWindow::OnMouseActivate},
};

plat::LRESULT COsdWindow::WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
    // The lookup is a linear scan over four entries. The handlers see only wParam, and any other
    // message goes to CWnd.
    for (const Route& route : kRoutes) {
        if (route.message == message) {
            return (this->*route.handler)(wParam);
        }
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

plat::LRESULT COsdWindow::OnShow(plat::WPARAM) {
    FollowScreen();
    ShowWindow(plat::SW_SHOWNOACTIVATE);
    Invalidate();
    // A request within the two seconds starts them again.
    SetTimer(kHideTimer, kHideDelayMs);
    return 0;
}

plat::LRESULT COsdWindow::OnTimer(plat::WPARAM id) {
    if (id != kHideTimer) {
        return 0;
    }
    // Clearing the content means a repaint while hidden draws nothing. Killing the timer makes
    // each show hide only once.
    ClearContent();
    Invalidate();
    ShowWindow(plat::SW_HIDE);
    KillTimer(kHideTimer);
    return 0;
}

plat::LRESULT COsdWindow::OnPaint(plat::WPARAM) {
    plat::CPaintDC dc(*this);
    // The whole client area is filled with the key colour first, so anything PaintContent leaves
    // unpainted is see-through. The transparent mode draws text without background boxes.
    dc->FillRect(GetClientRect(), kKeyColor);
    dc->SetBkMode(plat::TRANSPARENT);
    PaintContent(*dc);
    return 0;
}
