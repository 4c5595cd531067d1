// The on-screen displays on the headless screen: where they stand, how they are layered,
// how long they stay, and what they draw.
#include "tests/tray/tray_screen.h"
#include "tray/on_screen_displays.h"

#include <gtest/gtest.h>

namespace {

using plat::Point;
using plat::Rect;
using plat::RGB;

// The colour the headless desktop shows where no window covers it.
constexpr plat::COLORREF kDesktop = plat::ColorFromPixel(plat::HeadlessWindowSystem::kDesktopPixel);

class TrayOsdTest : public TrayScreenTest {
protected:
    // Each test gets new displays; Pump handles what their creation queued.
    void SetUp() override {
        displays = COnScreenDisplays::Create();
        ASSERT_TRUE(displays);
        Pump();
    }
    // The displays are destroyed, then Pump handles what their destruction queued.
    void TearDown() override {
        displays.reset();
        Pump();
    }

    const plat::HeadlessWindowSystem::WindowInfo* Info(const plat::CWnd& window) const {
        // The match is copied into a single static, so the returned pointer stays valid only until
        // the next call.
        static plat::HeadlessWindowSystem::WindowInfo found;
        for (const auto& info : m_screen->TopLevelWindows()) {
            if (info.window == window.GetNativeWindow()) {
                found = info;
                return &found;
            }
        }
        return nullptr;
    }
    // What the DPI display drew at a point of its own, before its opacity is applied.
    plat::COLORREF DpiColor(Point p) const {
        return plat::ColorFromPixel(
            m_screen->WindowPixels(*displays->Dpi().GetNativeWindow()).PixelAt(p.x, p.y));
    }

    std::unique_ptr<COnScreenDisplays> displays;
};

// Text is 20 points and meter text 10 points, scaled by dpi / 72 and cut, not rounded: at 96, 20 ×
// 1.33 = 26.67 gives 26. DpiHeight changes exactly as meterTextHeight does: 262, 265, 272 against
// 10, 13, 20.
TEST(TrayOsdMetricsTest, SizesFollowThePixelsPerPoint) {
    const struct {
        int dpi;
        int textHeight;
        int meterTextHeight;
        int dpiHeight;
    } cases[] = {
        {96, 26, 13, 265},  // 1.33 pixels per point: the parts are cut, not rounded
        {72, 20, 10, 262},  //
        {144, 40, 20, 272}, //
    };
    for (const auto& c : cases) {
        const OsdMetrics m = OsdMetrics::FromDpi(c.dpi);
        EXPECT_EQ(m.textHeight, c.textHeight) << c.dpi;
        EXPECT_EQ(m.meterTextHeight, c.meterTextHeight) << c.dpi;
        EXPECT_EQ(m.DpiHeight(), c.dpiHeight) << c.dpi;
    }
    // A monitor that does not start at the origin.
    const OsdMetrics m = OsdMetrics::FromDpi(96);
    // At 96 dpi the profile line runs from the monitor's left edge to 10 pixels short of its right
    // edge; it is 26 high and ends 50 above the bottom. The DPI display is 119 wide (1251 to 1370)
    // and ends 26 + 60 = 86 above the bottom.
    const Rect monitor{100, 50, 1380, 1074};
    EXPECT_EQ(m.ProfileRect(monitor), (Rect{100, 1074 - 76, 1370, 1074 - 50}));
    EXPECT_EQ(m.DpiRect(monitor), (Rect{1380 - 129, 1074 - 26 - 265 - 60, 1370, 1074 - 26 - 60}));
}

TEST_F(TrayOsdTest, BothStandOnThePrimaryMonitorHiddenTopmostAndClickThrough) {
    // At 96 pixels per inch the profile line is 26 pixels high and 76 above the bottom.
    EXPECT_EQ(displays->Profile().GetWindowRect(), (Rect{0, 1080 - 76, 1910, 1080 - 50}));
    EXPECT_EQ(displays->Dpi().GetWindowRect(), (Rect{1791, 1080 - 26 - 265 - 60, 1910, 1080 - 26 - 60}));
    const struct {
        plat::CWnd* window;
        const char16_t* className;
        std::uint8_t opacity;
    } cases[] = {
        {&displays->Profile(), CProfileOsd::kClassName, 255},
        {&displays->Dpi(), CDpiOsd::kClassName, CDpiOsd::kOpacity},
    };
    // Both windows start hidden with the no-activate, layered, tool-window, click-through and
    // topmost styles. The profile line is fully opaque, while the DPI display uses kOpacity.
    for (const auto& c : cases) {
        EXPECT_EQ(c.window->GetClassName(), c.className);
        EXPECT_FALSE(c.window->IsWindowVisible());
        const plat::DWORD ex = c.window->GetExStyle();
        for (plat::DWORD bit : {plat::WS_EX_NOACTIVATE, plat::WS_EX_LAYERED, plat::WS_EX_TOOLWINDOW,
                                plat::WS_EX_TRANSPARENT, plat::WS_EX_TOPMOST}) {
            EXPECT_TRUE(ex & bit) << "style bit " << bit;
        }
        const auto* info = Info(*c.window);
        ASSERT_NE(info, nullptr);
        EXPECT_TRUE(info->topmost);
        EXPECT_EQ(info->opacity, c.opacity);
    }
}

// ShowProfile only queues the request, so the window shows after Pump. It takes no activation, and
// WindowAt finds no window at a point inside it.
TEST_F(TrayOsdTest, AShowRequestOnlyPostsAndTheWindowNeitherActivatesNorTakesClicks) {
    displays->ShowProfile(u"Gaming");
    EXPECT_FALSE(displays->Profile().IsWindowVisible()) << "the window shows itself from its queue";
    Pump();
    EXPECT_TRUE(displays->Profile().IsWindowVisible());
    EXPECT_EQ(m_screen->ActiveWindow(), nullptr);
    const Rect r = displays->Profile().GetWindowRect();
    EXPECT_EQ(m_screen->WindowAt({r.right - 5, r.bottom - 5}), nullptr)
        << "a click passes to what lies below";
}

TEST_F(TrayOsdTest, AfterTheScreenChangesSizeTheNextShowStandsOnTheNewBottomRight) {
    // The next shows use the new 1080 × 1920 bounds: 1070 is 10 short of the right edge and 951 is
    // 1080 − 129. The old bounds are restored at the end.
    m_screen->SetScreenBounds({0, 0, 1080, 1920}); // the monitor turned upright
    displays->ShowProfile(u"Gaming");
    displays->ShowDpi({{5, u"800"}});
    Pump();
    EXPECT_EQ(displays->Profile().GetWindowRect(), (Rect{0, 1920 - 76, 1070, 1920 - 50}));
    EXPECT_EQ(displays->Dpi().GetWindowRect(), (Rect{951, 1920 - 26 - 265 - 60, 1070, 1920 - 26 - 60}));
    m_screen->SetScreenBounds({0, 0, 1920, 1080});
}

// The second request at 1000 ms restarts the two seconds. At 2500 ms it is 1500 ms old and still
// shown; at 3100 ms it is 2100 ms old, so the line is hidden and its text emptied.
TEST_F(TrayOsdTest, EachStaysUntilTwoSecondsAfterTheLastRequest) {
    displays->ShowProfile(u"First");
    Pump();
    Advance(1000);
    displays->ShowProfile(u"Second");
    Pump();
    Advance(1500); // 2.5 s after the first request
    EXPECT_TRUE(displays->Profile().IsWindowVisible());
    EXPECT_EQ(displays->Profile().Text(), u"Second");
    Advance(600);
    EXPECT_FALSE(displays->Profile().IsWindowVisible());
    EXPECT_EQ(displays->Profile().Text(), u"");

    // The DPI display is still up at 1999 ms and gone at exactly 2000 ms, back in Hidden mode.
    displays->ShowDpi({{5, u"1600"}});
    Pump();
    Advance(1999);
    EXPECT_TRUE(displays->Dpi().IsWindowVisible());
    Advance(1);
    EXPECT_FALSE(displays->Dpi().IsWindowVisible());
    EXPECT_EQ(displays->Dpi().GetMode(), CDpiOsd::Mode::Hidden);
}

TEST_F(TrayOsdTest, LevelsAndTextsAreCutToWhatAMeterHolds) {
    CDpiOsd& dpi = displays->Dpi();
    // A level above 20 is cut to 20 and the text to four characters; a negative level becomes 0.
    dpi.ShowOne({25, u"123456"});
    EXPECT_EQ(dpi.Right(), (DpiMeter{20, u"1234"}));
    dpi.ShowOne({-3, u""});
    EXPECT_EQ(dpi.Right(), (DpiMeter{0, u""}));
    // A refused ShowTwo leaves the single-meter mode in place.
    EXPECT_FALSE(dpi.ShowTwo({2, u"12345"}, {5, u"1600"})) << "an X text that does not fit is refused";
    EXPECT_EQ(dpi.GetMode(), CDpiOsd::Mode::OneMeter);
    // The profile text is cut to kMaxText characters.
    displays->Profile().Show(std::u16string(300, u'n'));
    EXPECT_EQ(displays->Profile().Text().size(), CProfileOsd::kMaxText);
}

TEST_F(TrayOsdTest, AMeterDrawsItsFrameBarsAndValue) {
    displays->ShowDpi({{25, u"9999"}}); // level 25 is drawn as 20 bars
    Pump();
    const int base = 6 + 240 + 13; // the lowest bar ends here
    const int x = 62 + 8;          // inside the right meter's bars, beside the value and the label
    // With base 259 the probes sit 12 pixels apart, at base − 12n − 5 for bar n counted from 0:
    // the twentieth bar is probed at 26, and the spot for a twenty-first, 14, stays background.
    // The right meter's frame spans x 62 to 118. Points x 30 and 59 show the key colour, so a
    // single meter leaves the left half empty.
    const struct {
        const char* what;
        Point at;
        plat::COLORREF color;
    } cases[] = {
        {"frame", {62, 100}, CDpiOsd::kMeterColor},
        {"frame inside edge", {118, 100}, CDpiOsd::kMeterColor},
        {"black inside the frame", {64, 100}, CDpiOsd::kMeterBackground},
        {"lowest bar", {x, base - 1}, CDpiOsd::kMeterColor},
        {"gap above the lowest bar", {x, base - 11}, CDpiOsd::kMeterBackground},
        {"twentieth bar", {x, base - 12 * 19 - 5}, CDpiOsd::kMeterColor},
        {"no twenty-first bar", {x, base - 12 * 20 - 5}, CDpiOsd::kMeterBackground},
        {"bars start six pixels in", {62 + 5, base - 1}, CDpiOsd::kMeterBackground},
        {"no left meter in mode 1", {30, 100}, COsdWindow::kKeyColor},
        {"the gap between the meters", {59, 100}, COsdWindow::kKeyColor},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DpiColor(c.at), c.color) << c.what;
    }
    // The key colour lets the desktop through; the meter is blended over it.
    const Rect r = displays->Dpi().GetWindowRect();
    EXPECT_EQ(ScreenColor({r.left + 30, r.top + 100}), kDesktop);
    EXPECT_NE(ScreenColor({r.left + 64, r.top + 100}), kDesktop);
    // The value is written on top in bright green.
    const plat::Bitmap pixels = m_screen->WindowPixels(*displays->Dpi().GetNativeWindow());
    // Counts text-coloured pixels in the 13-row value strip starting at y 6, x 68 to 112; more
    // than ten means the value was drawn.
    int ink = 0;
    for (int y = 6; y < 6 + 13; ++y) {
        for (int px = 68; px < 113; ++px) {
            ink += plat::ColorFromPixel(pixels.PixelAt(px, y)) == CDpiOsd::kTextColor;
        }
    }
    EXPECT_GT(ink, 10);
    EXPECT_EQ(r.Width(), OsdMetrics::kDpiWidth);
    m_screen->SaveScreenshot(ShotPath("tray-osd-dpi-one.png"));
}

TEST_F(TrayOsdTest, TwoMetersThenOneWithinTheTimeShowsOnlyTheRightMeter) {
    // Level 2 on X lights bars 0 and 1 of the left meter (x 10), and level 5 on Y lights bars 0 to
    // 4 of the right meter (x 70).
    displays->ShowDpi({{2, u"800"}, {5, u"1600"}});
    Pump();
    const int base = 6 + 240 + 13;
    EXPECT_EQ(DpiColor({10, base - 12 - 5}), CDpiOsd::kMeterColor) << "X: second bar";
    EXPECT_EQ(DpiColor({10, base - 24 - 5}), CDpiOsd::kMeterBackground) << "X: no third bar";
    EXPECT_EQ(DpiColor({70, base - 48 - 5}), CDpiOsd::kMeterColor) << "Y: fifth bar";
    EXPECT_EQ(DpiColor({70, base - 60 - 5}), CDpiOsd::kMeterBackground) << "Y: no sixth bar";
    m_screen->SaveScreenshot(ShotPath("tray-osd-dpi-two.png"));

    // A single-meter request 1000 ms later, within the two seconds, drops the left meter while the
    // right one keeps its bars.
    Advance(1000);
    displays->ShowDpi({{5, u"1600"}});
    Pump();
    EXPECT_EQ(DpiColor({30, 100}), COsdWindow::kKeyColor) << "the left meter is gone";
    EXPECT_EQ(DpiColor({70, base - 48 - 5}), CDpiOsd::kMeterColor);
}

TEST_F(TrayOsdTest, TheProfileNameEndsAtTheBottomRightOverATransparentLine) {
    displays->ShowProfile(u"Gaming");
    Pump();
    const plat::Bitmap pixels = m_screen->WindowPixels(*displays->Profile().GetNativeWindow());
    // The scan finds the leftmost, rightmost and lowest pixel of the text colour; last stays -1
    // when nothing was drawn.
    int first = pixels.Width(), last = -1, lowest = -1;
    for (int y = 0; y < pixels.Height(); ++y) {
        for (int x = 0; x < pixels.Width(); ++x) {
            if (plat::ColorFromPixel(pixels.PixelAt(x, y)) == CProfileOsd::kTextColor) {
                first = std::min(first, x);
                last = std::max(last, x);
                lowest = std::max(lowest, y);
            }
        }
    }
    ASSERT_GE(last, 0) << "the name is drawn";
    // The name ends within 12 pixels of the right edge, starts within the last 200 and reaches the
    // lower half.
    EXPECT_GT(last, pixels.Width() - 12) << "it ends at the right edge";
    EXPECT_GT(first, pixels.Width() - 200) << "a short name stays at the right";
    EXPECT_GT(lowest, pixels.Height() / 2);
    // Around the letters the screen shows what lies below.
    const Rect r = displays->Profile().GetWindowRect();
    // A point near the top-left shows the desktop, so the line's background lets the screen below
    // through.
    EXPECT_EQ(ScreenColor({r.left + 10, r.top + 10}), kDesktop);
    m_screen->SaveScreenshot(ShotPath("tray-osd-profile.png"));
}

} // namespace
