// Placing the palette pop-up and closing it when it loses the activation.
#include "skin/fo_popup_color_palette_wnd.h"

#include "platform/backend/window_system.h"
#include "platform/window/window_defs.h"

bool CFOPopupColorPaletteWnd::Open(plat::CWnd& button, plat::CWnd* notify, plat::COLORREF current,
                                   plat::Size size) {
    // The palette goes into the work area the window system reports, owned by the button's
    // top-level window; the button's control identifier travels with a cancellation.
    const plat::Rect screen =
        Placement(button.GetWindowRect(), size, plat::CurrentWindowSystem().Screen().workArea);
    return CreatePalette(screen, button.GetTopLevelParent(), notify, current, button.GetDlgCtrlID());
}

plat::Rect CFOPopupColorPaletteWnd::Placement(const plat::Rect& button, plat::Size size,
                                              const plat::Rect& workArea) {
    // Take a button at 100,500,180,520, a size of 200x150 and a work-area bottom of 600. Below,
    // the palette would end at 670, so it moves above to 350..500. With a work-area right of 250,
    // its right of 300 moves its left to -20, keeping that top.
    plat::Rect placed = plat::Rect::FromSize(button.left, button.bottom, size.cx, size.cy);
    if (placed.bottom > workArea.bottom)
        placed = plat::Rect::FromSize(button.left, button.top - size.cy, size.cx, size.cy);
    if (placed.right > workArea.right)
        placed = plat::Rect::FromSize(button.right - size.cx, placed.top, size.cx, size.cy);
    return placed;
}

std::optional<plat::LRESULT> CFOPopupColorPaletteWnd::OnMessage(plat::UINT message, plat::WPARAM wParam,
                                                                plat::LPARAM) {
    // Deactivation of a visible palette cancels; Cancel says nothing if the palette has already
    // ended, and the message still goes on.
    if (message == plat::WM_ACTIVATE && plat::LOWORD(wParam) == plat::WA_INACTIVE && IsWindowVisible())
        Cancel();
    return std::nullopt;
}
