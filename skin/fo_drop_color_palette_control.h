// CFODropColorPaletteControl: the inside of the colour palette, apart from any window: the 48
// colour cells in 6 rows of 8, the "$Custom" button under them, the selected cell, the cell
// under the pointer, and how the arrow keys move the selection. The palette window feeds it
// points and keys and paints it.
#pragma once

#include "skin/fo_color_cell_obj.h"

#include <array>
#include <optional>
#include <string>

class CFODropColorPaletteControl {
public:
    static constexpr int kColumns = 8;
    static constexpr int kRows = 6;
    static constexpr int kCells = kColumns * kRows;
    static constexpr int kMargin = 4;
    static constexpr int kCustomHeight = 25;
    // The cells end this far above the margin; the button lies over the gap.
    static constexpr int kCellsAboveMargin = 24;
    // Row by row, 0x00BBGGRR.
    static constexpr std::array<plat::COLORREF, kCells> kColors{
        0xFFFFFF, 0xC0C0FF, 0xC0E0FF, 0xC0FFFF, 0xC0FFC0, 0xFFFFC0, 0xFFC0C0, 0xFFC0FF, //
        0xE0E0E0, 0x8080FF, 0x80E0FF, 0x80FFFF, 0x80FF80, 0xFFFF80, 0xFF8080, 0xFF80FF, //
        0xC0C0C0, 0x0000FF, 0x00C0FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xB469FF, //
        0x808080, 0x0000C0, 0x0080FF, 0x00C0C0, 0x00C000, 0xC0C000, 0xC00000, 0xC000C0, //
        0x404040, 0x000080, 0x004080, 0x008080, 0x008000, 0x808000, 0x800000, 0x800080, //
        0x000000, 0x000040, 0x404080, 0x004040, 0x004000, 0x404000, 0x400000, 0x400040,
    };
    static constexpr std::u16string_view kCustomKey = u"$Custom";

    enum class Move { Left, Right, Up, Down };

    explicit CFODropColorPaletteControl(PaletteLook look = {});

    // Places the cells and the button inside a client rectangle.
    void Layout(const plat::Rect& client);

    // Null for an index that is not a cell.
    const CFOColorCellObj* Cell(int index) const;
    // The cell under a point, or -1.
    int CellAt(plat::Point point) const;
    const plat::Rect& CustomButton() const { return m_custom; }
    bool OnCustomButton(plat::Point point) const { return m_custom.Contains(point); }

    // The selection: the first cell of the colour, or none when no cell has it.
    void SelectColor(plat::COLORREF color);
    // False for an index that is not a cell; nothing changes then.
    bool SelectCell(int index);
    int Selected() const { return m_selected; }
    std::optional<plat::COLORREF> SelectedColor() const;
    // Moves the selection one cell; false when it stays where it was. Left stops at the
    // first cell and otherwise runs on to the end of the row above; right runs on to the
    // next row and from the last cell to the first; up and down wrap within the column.
    // Without a selection, any arrow selects the first cell.
    bool MoveSelection(Move move);

    // The cell (or -1) and the button under the pointer; true when either changed.
    bool TrackPointer(plat::Point point);
    bool TrackPointerLeft();
    int Hovered() const { return m_hovered; }
    bool CustomHovered() const { return m_customHovered; }

    // Background, every cell, the selection once more on top, then the button.
    void Draw(plat::Painter& painter) const;

    const PaletteLook& Colors() const { return m_look; }

private:
    void DrawCustomButton(plat::Painter& painter) const;

    PaletteLook m_look;
    plat::Rect m_client;
    std::array<CFOColorCellObj, kCells> m_cells;
    plat::Rect m_custom;
    int m_selected{-1};
    int m_hovered{-1};
    bool m_customHovered{false};
};
