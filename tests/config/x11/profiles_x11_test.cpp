// The profile page in the real program on Xvfb against the real service on a private bus: a
// right click on the first profile opens the row menu, "Preview" opens the profile preview
// over the main window, Escape closes it, and OK ends the program without a change. The page
// with its menu and the preview are kept as screenshots to look at.
#include "config_x11_fixture.h"

namespace plat::testing {
namespace {

// In the main window's coordinates, from the shipped skins.
constexpr Point kFirstProfileName{170, 206}; // the list's first row, name column
constexpr int kMenuRowHeight = 17;
constexpr int kPreviewEntry = 5; // the sixth entry of the row menu
constexpr int kPreviewWidth = 760;
constexpr int kPreviewHeight = 540;

using ProfilesX11Test = ConfigX11Test;

TEST_F(ProfilesX11Test, ThePreviewOpensFromTheRowMenuAndClosesAgain) {
    StartConfigurator();
    std::optional<Rect> main;
    ASSERT_TRUE(WaitUntil([&] { return (main = ShownOfSize(980, 640)).has_value(); }, 30s))
        << "the main window did not show";
    const Rect window = *main;
    std::this_thread::sleep_for(1s); // the opening read and its progress popup
    ASSERT_TRUE(ClickAt(window, kTabCentre[2]));
    std::this_thread::sleep_for(300ms);

    ASSERT_TRUE(ClickAt(window, kFirstProfileName, 3));
    std::optional<Rect> menu;
    ASSERT_TRUE(WaitUntil(
        [&] {
            for (const Rect& r : ShownWindows())
                if (r.left == window.left + kFirstProfileName.x && r.top == window.top + kFirstProfileName.y)
                    menu = r;
            return menu.has_value();
        },
        5s))
        << "no menu at the pointer";
    std::this_thread::sleep_for(300ms);
    KeepScreenshot(window.Union(*menu), "profiles-menu");
    const Point entry{kFirstProfileName.x + 40,
                      kFirstProfileName.y + 1 + kPreviewEntry * kMenuRowHeight + kMenuRowHeight / 2};
    ASSERT_TRUE(ClickAt(window, entry));

    std::optional<Rect> preview;
    ASSERT_TRUE(
        WaitUntil([&] { return (preview = ShownOfSize(kPreviewWidth, kPreviewHeight)).has_value(); }, 5s))
        << "the preview did not open";
    std::this_thread::sleep_for(500ms);
    KeepScreenshot(*preview, "profiles-preview");
    KeepScreenshot(window, "profiles-with-preview");
    ASSERT_TRUE(Xdotool({"key", "Escape"}));
    EXPECT_TRUE(WaitUntil([&] { return !ShownOfSize(kPreviewWidth, kPreviewHeight); }, 5s))
        << "Escape did not close the preview";

    int status = 0;
    EXPECT_FALSE(Ended(status)) << "the program ended with the preview";
    CloseWithOk(window, 10s);
}

} // namespace
} // namespace plat::testing
