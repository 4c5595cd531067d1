// Buffered drawing: nothing reaches the target until the buffer goes, then the whole
// rectangle arrives at once, in the target's coordinates, over the target's background.
#include "skin/mem_dc2.h"

#include <gtest/gtest.h>

namespace {

using namespace plat;

constexpr COLORREF kGrey = RGB(80, 80, 80);
constexpr COLORREF kGreen = RGB(0, 200, 0);
constexpr COLORREF kPaper = RGB(250, 240, 230);

TEST(MemDc2, CopiesTheRectangleBackOnDestruction) {
    Bitmap target(60, 40, PixelFromColor(kGrey));
    Painter painter(target);
    painter.SetBkColor(kPaper);
    {
        CMemDC2 dc(painter, Rect{10, 10, 30, 20});
        dc.FillRect({12, 12, 14, 14}, kGreen);
        EXPECT_EQ(target.ColorAt(12, 12), kGrey);
    }
    EXPECT_EQ(target.ColorAt(12, 12), kGreen);
    EXPECT_EQ(target.ColorAt(13, 13), kGreen);
    EXPECT_EQ(target.ColorAt(20, 15), kPaper); // filled with the background colour
    EXPECT_EQ(target.ColorAt(9, 9), kGrey);    // outside the rectangle
    EXPECT_EQ(target.ColorAt(30, 20), kGrey);
}

TEST(MemDc2, WithoutRectangleUsesTheClipBox) {
    Bitmap target(60, 40, PixelFromColor(kGrey));
    Painter painter(target);
    painter.SetBkColor(kPaper);
    painter.SetWindowOrg({5, 5}); // logical (5, 5) is device (0, 0)
    painter.IntersectClipRect({10, 10, 20, 20});
    {
        CMemDC2 dc(painter);
        EXPECT_EQ(dc.DrawnRect(), (Rect{10, 10, 20, 20}));
        dc.FillRect({10, 10, 11, 11}, kGreen);
    }
    EXPECT_EQ(target.ColorAt(5, 5), kGreen);
    EXPECT_EQ(target.ColorAt(14, 14), kPaper);
    EXPECT_EQ(target.ColorAt(15, 15), kGrey);
}

} // namespace
