// Painting into small bitmaps and reading the pixels back: raster operations, the
// masked-button transfer sequence, colour keys, alpha, clipping and origins.
#include "platform/gfx/painter.h"
#include "platform/gfx/painter_state_guard.h"

#include <gtest/gtest.h>

namespace plat {
namespace {

// COLORREF values from RGB; PixelFromColor turns one into an opaque bitmap pixel.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

Bitmap Solid(int w, int h, COLORREF c) {
    return Bitmap(w, h, PixelFromColor(c));
}

TEST(PainterTest, RasterOperationsCombineBits) {
    struct Case {
        std::uint32_t rop;
        std::uint32_t expected;
    };
    // Both alpha bytes are FF, so every combination keeps FF and the expected values are plain bit
    // operations.
    const std::uint32_t dst = 0xFF0F0F0F;
    const std::uint32_t src = 0xFF3355FF;
    for (const Case c : {Case{SRCCOPY, src}, Case{SRCPAINT, dst | src}, Case{SRCAND, dst & src},
                         Case{SRCINVERT, dst ^ src}}) {
        Bitmap target(2, 2, dst);
        Painter p(target);
        EXPECT_TRUE(p.BitBlt(0, 0, 1, 1, Bitmap(1, 1, src), 0, 0, c.rop));
        EXPECT_EQ(target.PixelAt(0, 0), c.expected) << std::hex << c.rop;
        // A 1 × 1 blit must leave the neighbouring pixel untouched.
        EXPECT_EQ(target.PixelAt(1, 0), dst);
    }
    Bitmap target(1, 1, dst);
    Painter p(target);
    // An unsupported raster code returns false and changes nothing.
    EXPECT_FALSE(p.BitBlt(0, 0, 1, 1, Bitmap(1, 1, src), 0, 0, 0x00550009)); // not supported
    EXPECT_EQ(target.PixelAt(0, 0), dst);
}

TEST(PainterTest, MaskedTransferShowsImageWhereMaskIsBlack) {
    // XOR image, AND mask, XOR image: black mask shows the image, white keeps what was there.
    const Bitmap image = Solid(3, 1, kRed);
    Bitmap mask(3, 1);
    mask.SetPixelAt(0, 0, PixelFromColor(kBlack));
    mask.SetPixelAt(1, 0, PixelFromColor(kWhite));
    mask.SetPixelAt(2, 0, PixelFromColor(RGB(0x80, 0x80, 0x80)));
    Bitmap screen = Solid(3, 1, kBlue);
    Painter p(screen);
    p.BitBlt(0, 0, 3, 1, image, 0, 0, SRCINVERT);
    // dst ^ img, then & mask, then ^ img: where the mask is 0 the result is img, and where it is
    // all ones the result is dst.
    p.BitBlt(0, 0, 3, 1, mask, 0, 0, SRCAND);
    p.BitBlt(0, 0, 3, 1, image, 0, 0, SRCINVERT);
    EXPECT_EQ(screen.PixelAt(0, 0), PixelFromColor(kRed));
    EXPECT_EQ(screen.PixelAt(1, 0), PixelFromColor(kBlue));
    // Grey mixes bit by bit: red (0 ^ FF) & 80 ^ FF = 7F, blue (FF ^ 0) & 80 ^ 0 = 80.
    EXPECT_EQ(screen.ColorAt(2, 0), RGB(0x7F, 0, 0x80));
}

TEST(PainterTest, BlitReadsOnlyInsideTheSource) {
    Bitmap target = Solid(4, 4, kWhite);
    Painter p(target);
    // A source offset of (−1, −1) makes target (x, y) read source (x−1, y−1). Only target 1 and 2
    // find source pixels; the rest stay white.
    p.BitBlt(0, 0, 4, 4, Solid(2, 2, kRed), -1, -1, SRCCOPY);
    EXPECT_EQ(target.ColorAt(0, 0), kWhite);
    EXPECT_EQ(target.ColorAt(1, 1), kRed);
    EXPECT_EQ(target.ColorAt(2, 2), kRed);
    EXPECT_EQ(target.ColorAt(3, 3), kWhite);
    // Destinations past the target's edges are cut, not wrapped.
    p.BitBlt(3, -1, 4, 4, Solid(4, 4, kBlue), 0, 0, SRCCOPY);
    EXPECT_EQ(target.ColorAt(3, 0), kBlue);
    EXPECT_EQ(target.ColorAt(3, 2), kBlue);
    EXPECT_EQ(target.ColorAt(0, 3), kWhite);
}

TEST(PainterTest, BlitWithinOneBitmapHandlesOverlap) {
    Bitmap target(4, 1);
    for (int x = 0; x < 4; ++x)
        target.SetPixelAt(x, 0, 0xFF000000u + std::uint32_t(x));
    Painter p(target);
    // The overlapping copy to the right must act as if the source were read first. Otherwise value
    // 0 would smear along the whole row.
    p.BitBlt(1, 0, 3, 1, target, 0, 0, SRCCOPY);
    EXPECT_EQ(target.PixelAt(1, 0) & 0xFF, 0u);
    EXPECT_EQ(target.PixelAt(2, 0) & 0xFF, 1u);
    EXPECT_EQ(target.PixelAt(3, 0) & 0xFF, 2u);
    target.SetPixelAt(0, 0, 0xFF000009);
    // Target (1, 0) reads source (0, 0), which is 9; target (0, 0) would read x = −1 and keeps its
    // value.
    p.BitBlt(0, 0, 2, 1, target, -1, 0, SRCCOPY); // left of the bitmap there is nothing to read
    EXPECT_EQ(target.PixelAt(0, 0), 0xFF000009u);
    EXPECT_EQ(target.PixelAt(1, 0), 0xFF000009u);
}

TEST(PainterTest, TransparentBltSkipsTheKeyAndStretches) {
    Bitmap source = Solid(2, 1, RGB(255, 0, 255));
    source.SetPixelAt(1, 0, PixelFromColor(kRed));
    Bitmap target = Solid(4, 2, kWhite);
    Painter p(target);
    // 2 × 1 is stretched to 4 × 2, so each source pixel covers a 2 × 2 block. The magenta half is
    // skipped and the red half is drawn.
    EXPECT_TRUE(p.TransparentBlt({0, 0, 4, 2}, source, {0, 0, 2, 1}, RGB(255, 0, 255)));
    EXPECT_EQ(target.ColorAt(1, 1), kWhite);
    EXPECT_EQ(target.ColorAt(2, 0), kRed);
    EXPECT_EQ(target.ColorAt(3, 1), kRed);
}

TEST(PainterTest, AlphaBlendConstantAndPerPixel) {
    struct Case {
        std::uint32_t source;
        BlendFunction blend;
        COLORREF expected;
    };
    // Weights multiply per channel. Half red over blue is 255·128/255 = 128 red and 255·127/255 =
    // 127 blue. Alpha 128 with constant 128 gives about 64 of the source and 191 of the blue.
    const Case cases[] = {
        {0xFFFF0000, {128, false}, RGB(128, 0, 127)}, // half red over blue
        {0xFFFF0000, {0, false}, kBlue},              // nothing of the source
        {0x00FF0000, {255, true}, kBlue},             // transparent source pixel
        {0x80FF0000, {255, true}, RGB(128, 0, 127)},  // straight alpha one half
        {0x80FF0000, {128, true}, RGB(64, 0, 191)},   // both weights multiply
        {0xFFFF0000, {255, true}, kRed},
    };
    for (const Case& c : cases) {
        Bitmap target = Solid(1, 1, kBlue);
        Painter p(target);
        p.AlphaBlend({0, 0, 1, 1}, Bitmap(1, 1, c.source), {0, 0, 1, 1}, c.blend);
        EXPECT_EQ(target.ColorAt(0, 0), c.expected) << std::hex << c.source;
    }
}

TEST(PainterTest, ClipRegionLimitsEveryOperation) {
    Bitmap target = Solid(6, 6, kWhite);
    Painter p(target);
    // An L shape: the left two columns plus the bottom two rows.
    const Region ell = Region(Rect{0, 0, 2, 6}).Union(Region(Rect{0, 4, 6, 6}));
    p.SelectClipRgn(&ell);
    p.FillRect({0, 0, 6, 6}, kRed);
    p.BitBlt(0, 0, 6, 6, Solid(6, 6, kRed), 0, 0, SRCCOPY);
    p.SetPixel({3, 1}, kRed);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(target.ColorAt(x, y), ell.Contains({x, y}) ? kRed : kWhite) << x << "," << y;
    // Reading a pixel outside the clip gives CLR_INVALID rather than its colour.
    EXPECT_EQ(p.GetPixel({3, 1}), CLR_INVALID);
    // The clip box is the bounding rectangle of the L, here the whole bitmap.
    EXPECT_EQ(p.GetClipBox(), (Rect{0, 0, 6, 6}));
    p.IntersectClipRect({1, 1, 3, 5});
    EXPECT_EQ(p.GetClipBox(), (Rect{1, 1, 3, 5}));
    p.SelectClipRgn(nullptr);
    EXPECT_EQ(p.GetPixel({3, 1}), kWhite);
}

TEST(PainterTest, SaveAndRestoreBringBackClipAndColours) {
    Bitmap target = Solid(4, 4, kWhite);
    Painter p(target);
    // The returned index is later handed to RestoreDC. Restoring brings back the clip, the default
    // black text colour and the zero window origin.
    const int saved = p.SaveDC();
    p.IntersectClipRect({0, 0, 1, 1});
    p.SetTextColor(kRed);
    p.SetWindowOrg({2, 2});
    EXPECT_TRUE(p.RestoreDC(saved));
    EXPECT_EQ(p.GetTextColor(), kBlack);
    EXPECT_EQ(p.GetWindowOrg(), (Point{0, 0}));
    EXPECT_EQ(p.GetClipBox(), (Rect{0, 0, 4, 4}));
    // After the one save is restored the stack is empty, so restoring again fails.
    EXPECT_FALSE(p.RestoreDC(-1)); // nothing left to restore
}

TEST(PainterTest, StateGuardUndoesEveryChangeOfItsScope) {
    // The same drawing after a guarded scope and on a painter that never entered one.
    auto prepare = [](Painter& p) {
        // Viewport origin (1, 1) maps the logical clip {0, 0, 10, 6} to device columns 1 to 10.
        p.SetViewportOrg({1, 1});
        p.IntersectClipRect({0, 0, 10, 6});
        p.SetTextColor(kRed);
        p.SetBkColor(kBlue);
        p.SetBkMode(OPAQUE);
    };
    auto draw = [](Painter& p) {
        p.FillRect({-1, -1, 16, 3}, RGB(0, 128, 0));
        p.TextOut(0, 2, u"Wg");
    };
    Bitmap guarded = Solid(16, 12, kWhite);
    Painter p(guarded);
    prepare(p);
    {
        PainterStateGuard guard(p);
        p.SetViewportOrg({5, 4});
        p.SetWindowOrg({2, 2});
        p.SelectClipRgn(nullptr);
        p.SetTextColor(kBlack);
        p.SetBkColor(kWhite);
        p.SetBkMode(TRANSPARENT);
        p.SelectFont(Font::Create(LogFont{.height = -20, .faceName = u"Courier New"}));
        // The save left open inside the scope must be dropped by the guard; the last check below
        // proves it.
        p.SaveDC(); // left unrestored
        p.IntersectClipRect({0, 0, 1, 1});
    }
    draw(p);
    Bitmap plain = Solid(16, 12, kWhite);
    Painter reference(plain);
    prepare(reference);
    draw(reference);
    // Equal bitmaps mean the guard restored every setting, font and origins included. The fill at
    // logical y 1 covers device (5, 2), while device (12, 2) lies right of the clip.
    EXPECT_EQ(guarded, plain);
    EXPECT_EQ(guarded.ColorAt(5, 2), RGB(0, 128, 0)) << "inside the first clip";
    EXPECT_EQ(guarded.ColorAt(12, 2), kWhite) << "outside the first clip";
    EXPECT_FALSE(p.RestoreDC(-1)) << "the unrestored save went with the guard";
}

TEST(PainterTest, OriginsMapLogicalToDevicePixels) {
    // Buffered drawing: a memory bitmap for the area (10, 20)-(14, 23) of a window, its
    // window origin at that corner, drawn with the window's own coordinates.
    Bitmap window = Solid(20, 30, kWhite);
    const Rect area{10, 20, 14, 23};
    Bitmap buffer(area.Width(), area.Height());
    Painter memory(buffer);
    // The window origin maps logical (10, 20) to buffer (0, 0), so (11, 21) lands on buffer (1,
    // 1).
    memory.SetWindowOrg(area.TopLeft());
    memory.FillRect(area, kBlue);
    memory.SetPixel({11, 21}, kRed);
    EXPECT_EQ(buffer.ColorAt(1, 1), kRed);
    Painter screen(window);
    screen.BitBlt(area.left, area.top, area.Width(), area.Height(), buffer, 0, 0, SRCCOPY);
    EXPECT_EQ(window.ColorAt(11, 21), kRed);
    EXPECT_EQ(window.ColorAt(13, 22), kBlue);
    // Column 14 is outside the area because right edges are exclusive.
    EXPECT_EQ(window.ColorAt(14, 22), kWhite);
    // A child painted at (5, 6) of its top-level: the viewport origin moves it there.
    screen.SetViewportOrg({5, 6});
    screen.FillRect({0, 0, 1, 1}, kRed);
    EXPECT_EQ(window.ColorAt(5, 6), kRed);
    // The clip box is reported in logical units: the 20 × 30 device bounds shifted by −(5, 6).
    EXPECT_EQ(screen.GetClipBox(), (Rect{-5, -6, 15, 24}));
}

TEST(PainterTest, FramesAndLines) {
    Bitmap target = Solid(6, 6, kWhite);
    Painter p(target);
    // A width of 2 colours columns and rows 0–1 and 4–5, leaving the 2 × 2 centre white.
    p.FrameRect({0, 0, 6, 6}, kRed, 2);
    EXPECT_EQ(target.ColorAt(1, 1), kRed);
    EXPECT_EQ(target.ColorAt(2, 2), kWhite);
    EXPECT_EQ(target.ColorAt(4, 3), kRed);
    EXPECT_EQ(target.ColorAt(5, 5), kRed);

    struct Case {
        Point from;
        Point to;
    };
    // A reversed and a diagonal line check that the start is drawn, the end is not, and the
    // midpoint is.
    for (const Case c :
         {Case{{0, 2}, {4, 2}}, Case{{4, 2}, {0, 2}}, Case{{2, 0}, {2, 4}}, Case{{0, 0}, {4, 4}}}) {
        Bitmap canvas = Solid(6, 6, kWhite);
        Painter q(canvas);
        q.DrawLine(c.from, c.to, kBlue);
        EXPECT_EQ(canvas.ColorAt(c.from.x, c.from.y), kBlue);
        EXPECT_EQ(canvas.ColorAt(c.to.x, c.to.y), kWhite) << "the end point is not drawn";
        EXPECT_EQ(canvas.ColorAt((c.from.x + c.to.x) / 2, (c.from.y + c.to.y) / 2), kBlue);
    }
}

} // namespace
} // namespace plat
