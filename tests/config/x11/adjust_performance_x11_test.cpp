// The adjust performance page in the real program on Xvfb against the real service on a
// private bus: the sensitivity thumb is dragged with xdotool and the value shown beside the
// slider changes. The page before and after the drag is kept as screenshots to look at.
#include "config_x11_fixture.h"

namespace plat::testing {
namespace {

// Where the shipped skin puts them, in the window's coordinates.
constexpr Rect kCombinedTrack{144, 241, 444, 265};
constexpr Rect kValueBox{460, 238, 540, 268};

class AdjustPerformanceX11Test : public ConfigX11Test {
protected:
    // The thumb's centre on the combined track: the run of pixels above the groove that
    // differ from the track's own picture at its right end.
    std::optional<Point> ThumbCentre(const Rect& window) {
        const Bitmap row = WindowArea(window, {kCombinedTrack.left, kCombinedTrack.top + 4,
                                               kCombinedTrack.right, kCombinedTrack.top + 5});
        const COLORREF track = row.ColorAt(row.Width() - 2, 0);
        int first = -1;
        int last = -1;
        for (int x = 0; x < row.Width() - 4; ++x)
            if (row.ColorAt(x, 0) != track) {
                first = first < 0 ? x : first;
                last = x;
            }
        if (first < 0)
            return std::nullopt;
        return Point{kCombinedTrack.left + (first + last) / 2,
                     (kCombinedTrack.top + kCombinedTrack.bottom) / 2};
    }

    static bool SamePixels(const Bitmap& a, const Bitmap& b) {
        for (int y = 0; y < a.Height(); ++y)
            for (int x = 0; x < a.Width(); ++x)
                if (a.ColorAt(x, y) != b.ColorAt(x, y))
                    return false;
        return true;
    }
};

TEST_F(AdjustPerformanceX11Test, DraggingTheSensitivityThumbChangesTheValueShown) {
    StartConfigurator();
    Rect window;
    ASSERT_NO_FATAL_FAILURE(WaitForMainWindow(window));
    int status = 0;
    std::this_thread::sleep_for(1s);
    ASSERT_TRUE(ClickAt(window, kTabCentre[1]));
    std::optional<Point> thumb;
    // The page is built on its first showing: the thumb counts once two looks agree.
    ASSERT_TRUE(WaitUntil(
        [&] {
            const std::optional<Point> first = ThumbCentre(window);
            std::this_thread::sleep_for(300ms);
            thumb = ThumbCentre(window);
            return first && thumb && first->x == thumb->x;
        },
        5s))
        << "no thumb on the sensitivity track";
    const Bitmap before = WindowArea(window, kValueBox);
    KeepScreenshot(window, "config-performance-before-drag");

    const std::string y = std::to_string(window.top + thumb->y);
    const int x = window.left + thumb->x;
    // Toward the middle of the track, whichever side the thumb rests on.
    const int direction = thumb->x < (kCombinedTrack.left + kCombinedTrack.right) / 2 ? 1 : -1;
    ASSERT_TRUE(Xdotool({"mousemove", std::to_string(x), y, "mousedown", "1"}));
    for (int step = 1; step <= 6; ++step) {
        ASSERT_TRUE(Xdotool({"mousemove", std::to_string(x + direction * step * 15), y}));
        std::this_thread::sleep_for(30ms);
    }
    ASSERT_TRUE(Xdotool({"mouseup", "1"}));
    ASSERT_TRUE(Xdotool({"mousemove", std::to_string(window.left + 490), std::to_string(window.top + 600)}));
    EXPECT_TRUE(WaitUntil([&] { return !SamePixels(before, WindowArea(window, kValueBox)); }, 3s))
        << "the value beside the slider did not change";
    const std::optional<Point> moved = ThumbCentre(window);
    ASSERT_TRUE(moved.has_value());
    EXPECT_GT((moved->x - thumb->x) * direction, 40) << "the thumb did not follow the pointer";
    KeepScreenshot(window, "config-performance-after-drag");

    EXPECT_FALSE(Ended(status)) << "the program ended during the drag";
    // OK writes the change to the private bus's emulated mouse and ends the program.
    CloseWithOk(window, 15s);
}

} // namespace
} // namespace plat::testing
