// The base of the on-screen displays: a borderless, click-through, topmost window that never
// takes the focus, whose pure-green background is keyed out. A show request only posts; the
// window shows itself when it handles the post and hides two seconds after the last one.
// Subclasses draw their content over the background and forget it when the window hides.
#pragma once

#include "platform/gfx/color.h"
#include "platform/gfx/painter.h"
#include "platform/window/wnd.h"

#include <cstdint>
#include <functional>
#include <string_view>

class COsdWindow : public plat::CWnd {
public:
    static constexpr plat::UINT WM_OSD_SHOW = plat::WM_USER + 12;
    static constexpr plat::UINT_PTR kHideTimer = 101;
    static constexpr plat::UINT kHideDelayMs = 2000;
    // The background, and the colour key that makes it transparent.
    static constexpr plat::COLORREF kKeyColor = plat::RGB(0, 255, 0);

    // Registers the class of the displays' windows; harmless when it exists.
    static void RegisterOsdClass(std::u16string_view className);

    // Where the window stands on a monitor of the given bounds.
    using Placement = std::function<plat::Rect(const plat::Rect& monitor)>;

    // A hidden window placed on `monitor`; `opacity` of 255 leaves the window opaque but for
    // the key. Each time it shows, it moves first if the screen has changed size since.
    bool CreateOsd(std::u16string_view className, const plat::Rect& monitor, Placement placement,
                   std::uint8_t opacity);
    // Asks the window, through its queue, to show itself with what it holds now.
    void RequestShow();

    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) final;

protected:
    virtual void PaintContent(plat::Painter& painter) = 0;
    // The window hides: what it showed is dropped.
    virtual void ClearContent() = 0;

private:
    using Handler = plat::LRESULT (COsdWindow::*)(plat::WPARAM);
    struct Route {
        plat::UINT message;
        Handler handler;
    };
    static const Route kRoutes[];

    plat::LRESULT OnShow(plat::WPARAM);
    void FollowScreen();
    plat::LRESULT OnTimer(plat::WPARAM id);
    plat::LRESULT OnPaint(plat::WPARAM);
    plat::LRESULT OnMouseActivate(plat::WPARAM) { return plat::MA_NOACTIVATE; }

    Placement m_placement;
    plat::Rect m_monitor;
};
