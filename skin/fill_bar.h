// CFillBar: the bar of a progress panel, filled from the left up to a width its panel sets.
#pragma once

#include "platform/gfx/color.h"
#include "platform/window/static_control.h"

class CFillBar : public plat::CStatic {
public:
    static constexpr plat::UINT kControlId = 0xFFFF;
    static constexpr plat::COLORREF kDefaultFill = 0x000000;
    static constexpr plat::COLORREF kDefaultBackground = 0xFFFFFF;

    bool CreateBar(const plat::Rect& rect, plat::CWnd* parent);
    void SetColors(plat::COLORREF fill, plat::COLORREF background);

    // The filled width for a percentage from 0 to 100; 100 fills the whole bar.
    int WidthFor(int percent) const;
    double PixelsPerPercent() const { return m_rect.Width() / 100.0; }
    void SetFilledWidth(int pixels);
    int FilledWidth() const { return m_filled; }

    void DrawItem(plat::DRAWITEMSTRUCT& item) override;

private:
    plat::COLORREF m_fill{kDefaultFill};
    plat::COLORREF m_background{kDefaultBackground};
    plat::Rect m_rect;
    int m_filled{0};
};
