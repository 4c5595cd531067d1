// CFOPopupColorPaletteWnd: the palette as the colour button opens it, a pop-up right under
// the button that stays on the screen's work area and ends without a choice as soon as it
// loses the activation (a click anywhere else).
#pragma once

#include "skin/fo_drop_color_palette_wnd.h"

class CFOPopupColorPaletteWnd : public CFODropColorPaletteWnd {
public:
    using CFODropColorPaletteWnd::CFODropColorPaletteWnd;

    // Opens under `button`, telling `notify`, with the cell of `current` selected.
    bool Open(plat::CWnd& button, plat::CWnd* notify, plat::COLORREF current, plat::Size size = kDefaultSize);

    // Where a palette of `size` goes for a button at `button` (screen): under it, left edges
    // aligned; above it when it would reach the work area's bottom; aligned with the
    // button's right edge when it would reach the work area's right edge.
    static plat::Rect Placement(const plat::Rect& button, plat::Size size, const plat::Rect& workArea);

protected:
    std::optional<plat::LRESULT> OnMessage(plat::UINT message, plat::WPARAM wParam,
                                           plat::LPARAM lParam) override;
};
