// The palette's inside without a window: where the 48 cells and the "$Custom" button lie in
// the 200 x 150 client area, which cell a colour selects, indexes that are no cell, and how
// the arrow keys walk the selection, wrapping at the edges.
#include "skin/fo_drop_color_palette_control.h"

#include <gtest/gtest.h>

namespace {

using plat::COLORREF;
using plat::Rect;
using Move = CFODropColorPaletteControl::Move;

CFODropColorPaletteControl Laid() {
    CFODropColorPaletteControl control;
    control.Layout({0, 0, 200, 150});
    return control;
}

TEST(PaletteControlTest, CellsLieRowByRowInTheAreaAboveTheButton) {
    struct Case {
        int index;
        COLORREF color;
        Rect bounds;
    };
    // Columns every 192 / 8 pixels from 4; rows at 4 + k * 118 / 6, truncated.
    const Case cases[] = {
        {0, 0xFFFFFF, {4, 4, 28, 23}},     {7, 0xFFC0FF, {172, 4, 196, 23}},
        {9, 0x8080FF, {28, 23, 52, 43}},   {23, 0xB469FF, {172, 43, 196, 63}},
        {26, 0x0080FF, {52, 63, 76, 82}},  {35, 0x008080, {76, 82, 100, 102}},
        {40, 0x000000, {4, 102, 28, 122}}, {47, 0x400040, {172, 102, 196, 122}},
    };
    const CFODropColorPaletteControl control = Laid();
    for (const Case& c : cases) {
        const CFOColorCellObj* cell = control.Cell(c.index);
        ASSERT_NE(cell, nullptr) << c.index;
        EXPECT_EQ(cell->Color(), c.color) << c.index;
        EXPECT_EQ(cell->Bounds(), c.bounds) << c.index;
        const plat::Point middle{(c.bounds.left + c.bounds.right) / 2, (c.bounds.top + c.bounds.bottom) / 2};
        EXPECT_EQ(control.CellAt(middle), c.index);
    }
    EXPECT_EQ(control.CustomButton(), (Rect{4, 121, 196, 146}));
    EXPECT_EQ(control.CellAt({10, 121}), -1) << "where button and last row meet, the button wins";
    EXPECT_TRUE(control.OnCustomButton({10, 121}));
    EXPECT_EQ(control.CellAt({2, 2}), -1) << "the margin is no cell";
}

TEST(PaletteControlTest, IndexesPastTheCellsAreRefused) {
    CFODropColorPaletteControl control = Laid();
    ASSERT_TRUE(control.SelectCell(5));
    for (const int index : {-1, 48, 1000}) {
        EXPECT_EQ(control.Cell(index), nullptr) << index;
        EXPECT_FALSE(control.SelectCell(index)) << index;
        EXPECT_EQ(control.Selected(), 5) << "a refused index changes nothing";
    }
}

TEST(PaletteControlTest, AColourSelectsItsCellOrNone) {
    CFODropColorPaletteControl control = Laid();
    control.SelectColor(0x00FF00);
    EXPECT_EQ(control.Selected(), 20);
    EXPECT_EQ(control.SelectedColor(), COLORREF{0x00FF00});
    control.SelectColor(0x123456);
    EXPECT_EQ(control.Selected(), -1) << "a colour of the user's own is no cell";
    EXPECT_FALSE(control.SelectedColor());
}

TEST(PaletteControlTest, ArrowKeysWalkTheSelection) {
    struct Case {
        int from;
        Move move;
        int to;
    };
    const Case cases[] = {
        {0, Move::Left, 0},   // stops at the first cell
        {8, Move::Left, 7},   // on to the end of the row above
        {13, Move::Left, 12}, //
        {7, Move::Right, 8},  // on to the start of the next row
        {47, Move::Right, 0}, // from the last cell to the first
        {3, Move::Up, 43},    // from the top row to the bottom row, same column
        {12, Move::Up, 4},    //
        {43, Move::Down, 3},  // from the bottom row to the top row
        {12, Move::Down, 20}, //
        {-1, Move::Up, 0},    // without a selection any arrow takes the first cell
        {-1, Move::Left, 0},  //
    };
    for (const Case& c : cases) {
        CFODropColorPaletteControl control = Laid();
        if (c.from >= 0) {
            ASSERT_TRUE(control.SelectCell(c.from));
        }
        const bool moved = control.MoveSelection(c.move);
        EXPECT_EQ(control.Selected(), c.to) << c.from << " moved " << static_cast<int>(c.move);
        EXPECT_EQ(moved, c.to != c.from) << c.from << " moved " << static_cast<int>(c.move);
    }
}

TEST(PaletteControlTest, PlacedAtAnyPointThePointerLightsOneCellOrTheButton) {
    CFODropColorPaletteControl control = Laid();
    EXPECT_TRUE(control.TrackPointer({30, 30}));
    EXPECT_EQ(control.Hovered(), 9);
    EXPECT_FALSE(control.TrackPointer({31, 31})) << "the same cell again changes nothing";
    EXPECT_TRUE(control.TrackPointer({100, 130}));
    EXPECT_EQ(control.Hovered(), -1);
    EXPECT_TRUE(control.CustomHovered());
    EXPECT_TRUE(control.TrackPointerLeft());
    EXPECT_FALSE(control.CustomHovered());
}

} // namespace
