// The configurator as a user meets it: the real program on Xvfb against the real service on
// a private bus. It opens with the emulated mouse read, the five page tabs are clicked with
// xdotool, nothing is changed, OK closes it, and the process ends cleanly. The main window
// of each page is kept as a screenshot to look at.
#include "config_x11_fixture.h"

namespace plat::testing {
namespace {

TEST_F(ConfigX11Test, TheFivePagesOpenByTheirTabsAndOkClosesTheProgramCleanly) {
    StartConfigurator();
    Rect window;
    ASSERT_NO_FATAL_FAILURE(WaitForMainWindow(window));
    int status = 0;
    EXPECT_EQ(window.right - window.left, 980);
    EXPECT_EQ(window.bottom - window.top, 640);
    // The read has finished once the progress popup is gone; the first tab is then the
    // open page. Looks are read with the pointer parked away from the tabs.
    const Point parked{490, 380};
    std::this_thread::sleep_for(1s);
    ASSERT_TRUE(Xdotool(
        {"mousemove", std::to_string(window.left + parked.x), std::to_string(window.top + parked.y)}));
    std::this_thread::sleep_for(200ms);
    const COLORREF openLook = TabLook(window, 0);
    const COLORREF closedLook = TabLook(window, 4);
    ASSERT_NE(openLook, closedLook) << "the open tab looks like the others";
    for (int tab = 4; tab >= 0; --tab) {
        ASSERT_TRUE(ClickAt(window, kTabCentre[tab]));
        ASSERT_TRUE(Xdotool(
            {"mousemove", std::to_string(window.left + parked.x), std::to_string(window.top + parked.y)}));
        EXPECT_TRUE(WaitUntil([&] { return TabLook(window, tab) == openLook; }, 3s))
            << kTabNames[tab] << " tab shows no open look";
        // A page seen for the first time is built on the click, so the tab left may take a
        // moment to lose its look on a slow machine.
        for (int other = 0; other < 5; ++other) {
            if (other == tab)
                continue;
            EXPECT_TRUE(WaitUntil([&] { return TabLook(window, other) == closedLook; }, 3s))
                << kTabNames[other] << " with " << kTabNames[tab];
        }
        KeepScreenshot(window, std::string("config-") + kTabNames[tab]);
    }
    EXPECT_FALSE(Ended(status)) << "the program ended before OK";
    CloseWithOk(window, 10s);
}

// On the macro page: a new macro, then recording a key typed while the configurator is not
// asked for it, then stop; the recorded rows show in the event list.
TEST_F(ConfigX11Test, AKeyTypedWhileRecordingShowsInTheMacrosEventList) {
    constexpr Point kNewMacro{111, 259};
    constexpr Point kRecord{396, 215};
    constexpr Point kStop{520, 215};
    // The event list's rows, inside its border and left of its scroll bar.
    constexpr Rect kRows{360, 240, 568, 300};
    StartConfigurator();
    Rect window;
    ASSERT_NO_FATAL_FAILURE(WaitForMainWindow(window));
    std::this_thread::sleep_for(1s);
    const auto rows = [&] { return WindowArea(window, kRows); };
    const auto lit = [](const Bitmap& pixels) {
        int count = 0;
        for (int y = 0; y < pixels.Height(); ++y)
            for (int x = 0; x < pixels.Width(); ++x)
                count += pixels.ColorAt(x, y) != pixels.ColorAt(0, 0);
        return count;
    };
    ASSERT_TRUE(ClickAt(window, kTabCentre[3]));
    std::this_thread::sleep_for(500ms);
    ASSERT_TRUE(ClickAt(window, kNewMacro));
    std::this_thread::sleep_for(1s);
    ASSERT_TRUE(Xdotool({"type", "--delay", "50", "Typed"}));
    ASSERT_TRUE(Xdotool({"key", "Return"}));
    std::this_thread::sleep_for(1s);
    EXPECT_EQ(lit(rows()), 0) << "a new macro has no events";

    ASSERT_TRUE(ClickAt(window, kRecord));
    std::this_thread::sleep_for(500ms);
    ASSERT_TRUE(Xdotool({"key", "--delay", "300", "b", "c"}));
    std::this_thread::sleep_for(500ms);
    ASSERT_TRUE(ClickAt(window, kStop));
    std::this_thread::sleep_for(1s);
    EXPECT_GT(lit(rows()), 0) << "the recorded keys show as rows";
    KeepScreenshot(window, "config-macro-recorded");
}

} // namespace
} // namespace plat::testing
