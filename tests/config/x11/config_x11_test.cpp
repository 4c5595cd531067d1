// The configurator as a user meets it: the real program on Xvfb against the real service on
// a private bus. It opens with the emulated mouse read, the five page tabs are clicked with
// xdotool, nothing is changed, OK closes it, and the process ends cleanly. The main window
// of each page is kept as a screenshot to look at.
#include "config_x11_fixture.h"

namespace plat::testing {
namespace {

TEST_F(ConfigX11Test, TheFivePagesOpenByTheirTabsAndOkClosesTheProgramCleanly) {
    StartConfigurator();
    std::optional<std::pair<Window, Rect>> main;
    int status = 0;
    bool ended = false;
    ASSERT_TRUE(
        WaitUntil([&] { return (ended = Ended(status)) || (main = FindMainWindow()).has_value(); }, 30s))
        << "the main window did not show";
    if (ended)
        m_program = -1;
    ASSERT_FALSE(ended) << "the program ended before its window showed, status " << status;
    const Rect window = main->second;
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
        for (int other = 0; other < 5; ++other) {
            if (other == tab)
                continue;
            EXPECT_EQ(TabLook(window, other), closedLook) << kTabNames[other] << " with " << kTabNames[tab];
        }
        SavePng(ScreenPixels(window),
                std::string(KAVOX_BUILD_DIR) + "/x11-config-" + kTabNames[tab] + ".png");
    }
    EXPECT_FALSE(Ended(status)) << "the program ended before OK";
    ASSERT_TRUE(ClickAt(window, kOkCentre));
    ASSERT_TRUE(WaitUntil([&] { return Ended(status); }, 10s)) << "OK did not end the program";
    m_program = -1;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

} // namespace
} // namespace plat::testing
