// The contact sheet's layout: equal cells in rows, renders framed in the border colour of
// the skins so that a black panel still shows where it ends.
#include "tools/skinview/contact_sheet.h"

#include "platform/gfx/font.h"
#include "platform/gfx/painter.h"
#include "platform/gfx/text_layout.h"
#include "skin/color_table.h"

#include <algorithm>

namespace {

// The skins' own colour names, so the sheet sits in the product's palette.
constexpr std::u16string_view kSheetColor = u"BLACK";
// Like kSheetColor, these are colour names resolved through the skins' colour table each time they
// are used.
constexpr std::u16string_view kFrameColor = u"DARKGREY";
constexpr std::u16string_view kCaptionColor = u"WHITE";
constexpr std::u16string_view kCaptionFace = u"Liberation Sans";
constexpr int kCaptionPixels = 15;

} // namespace

// Tiles keep the order in which they are added, and that is the order in which they fill the rows.
void CContactSheet::Add(std::u16string caption, plat::Bitmap render) {
    m_tiles.push_back({std::move(caption), std::move(render)});
}

// The cell fits the widest and the tallest render, which may come from different tiles, plus the
// gap and a caption band. With no tiles the cell is kGap by kCaptionHeight + kGap.
plat::Size CContactSheet::CellSize() const {
    plat::Size cell{0, 0};
    for (const Tile& tile : m_tiles) {
        cell.cx = std::max(cell.cx, tile.render.Width());
        cell.cy = std::max(cell.cy, tile.render.Height());
    }
    return {cell.cx + kGap, cell.cy + kCaptionHeight + kGap};
}

// Five tiles whose largest render is 200 by 100 give cells of 216 by 142, three columns and two
// rows, and a sheet of 664 by 300; the fifth tile sits at (232, 158).
plat::Bitmap CContactSheet::Compose() const {
    const plat::Size cell = CellSize();
    const int count = static_cast<int>(m_tiles.size());
    // Fewer tiles than kColumns make a narrower sheet, and an empty sheet still gets one blank
    // cell.
    const int columns = std::clamp(count, 1, kColumns);
    const int rows = std::max(1, (count + kColumns - 1) / kColumns);
    plat::Bitmap sheet(columns * cell.cx + kGap, rows * cell.cy + kGap,
                       plat::PixelFromColor(skin::ColorFromName(kSheetColor)));
    plat::Painter painter(sheet);
    // Captions are drawn with a transparent background so that the sheet colour shows behind them.
    painter.SetBkMode(plat::TRANSPARENT);
    painter.SetTextColor(skin::ColorFromName(kCaptionColor));
    painter.SelectFont(plat::Font::Create(plat::LogFont{
        .height = kCaptionPixels, .weight = plat::FW_BOLD, .faceName = std::u16string(kCaptionFace)}));
    for (int i = 0; i < count; ++i) {
        const Tile& tile = m_tiles[static_cast<size_t>(i)];
        const int x = kGap + (i % kColumns) * cell.cx;
        const int y = kGap + (i / kColumns) * cell.cy;
        const int width = tile.render.Width();
        const int height = tile.render.Height();
        // The frame lies one pixel outside the render, inside the gap, so it never covers any of
        // the render's pixels.
        painter.FrameRect({x - 1, y - 1, x + width + 1, y + height + 1}, skin::ColorFromName(kFrameColor));
        painter.BitBlt(x, y, width, height, tile.render, 0, 0, plat::SRCCOPY);
        // The caption starts 4 pixels below this tile's own render, not below the cell's tallest
        // render, and is as wide as the largest render. Longer captions are cut with an ellipsis.
        plat::Rect caption{x, y + height + 4, x + cell.cx - kGap, y + height + kCaptionHeight};
        painter.DrawText(tile.caption, caption, plat::DT_LEFT | plat::DT_SINGLELINE | plat::DT_END_ELLIPSIS);
    }
    return sheet;
}
