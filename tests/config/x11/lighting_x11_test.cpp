// The lighting page in the real program on Xvfb: its tab shows the radio pairs and the
// colour box, a click on the box opens the colour palette under it with the cells drawn in
// their colours, and a click on a cell closes it, shows that colour in the box and enables Apply. The
// open palette is kept as a screenshot to look at.
#include "config_x11_fixture.h"

namespace plat::testing {
namespace {

// Where the page skin puts things, in the main window's coordinates.
constexpr Point kLightingTab{744, 90};
constexpr Rect kColourBox{224, 312, 424, 340};
// The palette opens under the box, left edges aligned: 200 x 150, a 4-pixel margin, 8 x 6
// cells over the "$Custom" strip. Row 3, column 5 is pure green, which the emulated mouse's
// wheel is not.
constexpr Point kGreenCell{kColourBox.left + 4 + 4 * 24 + 12, kColourBox.bottom + 4 + 2 * 118 / 6 + 9};
constexpr COLORREF kGreen = 0x00FF00;
// The face of Apply, dim while nothing is to be written.
constexpr Point kApplyFace{740, 605};
// Inside the box's swatch.
constexpr Point kSwatch{(kColourBox.left + kColourBox.right) / 2 - 8,
                        (kColourBox.top + kColourBox.bottom) / 2};

using ConfigLightingX11Test = ConfigX11Test;

TEST_F(ConfigLightingX11Test, TheColourBoxOpensThePaletteAndShowsTheColourPickedFromIt) {
    StartConfigurator();
    Rect window;
    ASSERT_NO_FATAL_FAILURE(WaitForMainWindow(window));
    const auto pixel = [&](Point at) { return WindowPixel(window, at); };
    // The read has finished once the progress popup is gone.
    std::this_thread::sleep_for(1s);
    ASSERT_TRUE(ClickAt(window, kLightingTab));
    std::this_thread::sleep_for(300ms);
    const COLORREF closedLook = pixel(kGreenCell);
    const COLORREF applyBefore = pixel(kApplyFace);

    ASSERT_TRUE(ClickAt(window, {kColourBox.left + 40, kColourBox.top + 14}));
    EXPECT_TRUE(WaitUntil([&] { return pixel(kGreenCell) == kGreen; }, 3s))
        << "no green cell where the palette opens; found " << std::hex << pixel(kGreenCell) << " (page "
        << closedLook << ")";
    KeepScreenshot(window, "config-lighting-palette");

    ASSERT_TRUE(ClickAt(window, kGreenCell));
    EXPECT_TRUE(WaitUntil([&] { return pixel(kGreenCell) == closedLook; }, 3s)) << "the palette stayed open";
    EXPECT_TRUE(WaitUntil([&] { return pixel(kSwatch) == kGreen; }, 3s))
        << "the box shows " << std::hex << pixel(kSwatch);
    EXPECT_TRUE(WaitUntil([&] { return pixel(kApplyFace) != applyBefore; }, 3s)) << "Apply stayed disabled";
    KeepScreenshot(window, "config-lighting-picked");
}

} // namespace
} // namespace plat::testing
