// CFOColorCellObj: one colour cell of the colour palette, its colour and its place, drawn
// plain, under the pointer or as the selection. The colours of its frames come from the
// palette's look, which the colour button takes from its skin.
#pragma once

#include "platform/gfx/color.h"
#include "platform/gfx/font.h"
#include "platform/gfx/rect.h"

#include <memory>

namespace plat {
class Painter;
}

// What the palette draws with besides its cells' own colours.
struct PaletteLook {
    plat::COLORREF cellFrame{0};
    plat::COLORREF hoverFrame{0xFFFFFF};
    plat::COLORREF selectedFrame{0xFFFFFF};
    plat::COLORREF buttonText{0};
    plat::COLORREF buttonTextHover{0xFFFFFF};
    plat::COLORREF buttonBack{0};
    plat::COLORREF buttonBackHover{0xFFFFFF};
    plat::COLORREF buttonBorder{0};
    std::shared_ptr<const plat::Font> font; // null: the default GUI font
};

// The palette's background behind and between the cells.
inline constexpr plat::COLORREF kPaletteBackground = 0x000000;

class CFOColorCellObj {
public:
    enum class Look { Plain, Hovered, Selected };

    CFOColorCellObj() = default;
    CFOColorCellObj(plat::COLORREF color, const plat::Rect& rect) : m_color(color), m_rect(rect) {}

    plat::COLORREF Color() const { return m_color; }
    const plat::Rect& Bounds() const { return m_rect; }
    void SetBounds(const plat::Rect& rect) { m_rect = rect; }
    bool HitTest(plat::Point point) const { return m_rect.Contains(point); }

    // Plain: a gap of background, a thin frame, the colour. Hovered: the frame in the hover
    // colour. Selected: a thick frame over the gap, a line of background, the colour inside,
    // so that even a cell of the frame's own colour stands out.
    void Draw(plat::Painter& painter, Look look, const PaletteLook& colors) const;

private:
    plat::COLORREF m_color{0};
    plat::Rect m_rect;
};
