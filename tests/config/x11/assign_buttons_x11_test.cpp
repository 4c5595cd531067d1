// The assign buttons page in the real program on Xvfb against the service on a private bus:
// a button's list is opened and its key entry chosen with xdotool, a key typed on the X
// keyboard reaches the popup's field through raw input and shows there, and OK takes it
// into the list. The page, the open list and the popup are kept as screenshots.
#include "config_x11_fixture.h"

namespace plat::testing {
namespace {

// In the main window: the right button's list (the second row of the page), its "Single
// key" entry (the twelfth, 17 pixels a row under the box) and Apply.
constexpr Point kRightButtonList{804, 240};
constexpr Point kSingleKeyEntry{720, 451};
constexpr Point kApplyFace{760, 606};
// In the single-key popup (340 x 160): its field and OK.
constexpr Rect kKeyField{22, 50, 318, 74};
constexpr Point kPopupOk{265, 125};

class AssignButtonsX11Test : public ConfigX11Test {
protected:
    std::optional<Rect> KeyPopup() { return ShownOfSize(340, 160); }
    void Keep(const Rect& area, const std::string& name) { KeepScreenshot(area, "assign-" + name); }
    // Columns of the popup's field with light pixels in them: the blinking caret makes one at
    // most, a key's name several.
    int TextColumns(const Rect& popup) {
        const Bitmap pixels = WindowArea(popup, kKeyField);
        int count = 0;
        for (int x = 0; x < kKeyField.Width(); ++x) {
            bool light = false;
            for (int y = 0; y < kKeyField.Height(); ++y)
                light = light || GetGValue(pixels.ColorAt(x, y)) > 0x80;
            count += light;
        }
        return count;
    }
};

TEST_F(AssignButtonsX11Test, AKeyTypedIntoTheKeyEntryPopupShowsInItsFieldAndInTheList) {
    StartConfigurator();
    Rect window;
    ASSERT_NO_FATAL_FAILURE(WaitForMainWindow(window));
    std::this_thread::sleep_for(1500ms); // the read at opening
    Keep(window, "page");
    const auto applyLook = [&] { return WindowPixel(window, kApplyFace); };
    const COLORREF applyDisabled = applyLook();

    ASSERT_TRUE(ClickAt(window, kRightButtonList));
    std::this_thread::sleep_for(500ms);
    Keep(Rect{window.left, window.top, window.right, window.bottom + 40}, "list");
    ASSERT_TRUE(ClickAt(window, kSingleKeyEntry));
    std::optional<Rect> popup;
    ASSERT_TRUE(WaitUntil([&] { return (popup = KeyPopup()).has_value(); }, 5s)) << "no key entry popup";
    std::this_thread::sleep_for(300ms);
    EXPECT_LE(TextColumns(*popup), 1) << "the field starts empty";

    ASSERT_TRUE(Xdotool({"key", "b"}));
    EXPECT_TRUE(WaitUntil([&] { return TextColumns(*popup) > 3; }, 3s))
        << "the key did not show in the field";
    Keep(*popup, "single-key-popup");
    ASSERT_TRUE(ClickAt(*popup, kPopupOk));
    EXPECT_TRUE(WaitUntil([&] { return !KeyPopup().has_value(); }, 3s)) << "OK did not close the popup";
    std::this_thread::sleep_for(300ms);
    Keep(window, "page-with-key");
    EXPECT_NE(applyLook(), applyDisabled) << "the new key left Apply disabled";

    CloseWithOk(window, 15s);
}

} // namespace
} // namespace plat::testing
