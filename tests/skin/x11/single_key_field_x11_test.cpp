// A key-combination field on a real X server takes the keys typed with xdotool while a
// window of another client has the focus, and shows the key; the screen is kept in
// x11-single-key-field.png to look at.
// The skin's headers before Xlib's, whose macros (None) would rewrite their names.
#include <gtest/gtest.h>

#include "platform/gfx/image_codec.h"
#include "skin/edit_item_single_key_input_mmo.h"
#include "skin/gui_item_type.h"
#include "skin/item_id_table.h"
#include "skin/popup_box.h"
#include "tests/skin/skin_test_support.h"

#include "tests/platform/x11/x11_test_support.h"

namespace plat::testing {
namespace {

using skin_test::GlobalCacheScope;
using skin_test::ScratchFolder;

// Builds a one-field panel skin in a scratch folder before each test: a 160 x 44 solid background,
// a mask that keeps the whole panel, and Key.xml placing the single-key edit field at 10,10 to
// 140,24. The test shows the panel on the lent X server and moves the focus to a bare window of
// the probe connection. It then types with xdotool and checks the field's capture state, modifier
// flags, make code and text, and finally samples the captured screen for the background and the
// field's light text.
class SingleKeyFieldX11Test : public X11Fixture {
protected:
    void SetUp() override {
        X11Fixture::SetUp();
        m_folder.WritePicture("skins/back.png", Bitmap(160, 44, PixelFromColor(RGB(90, 100, 130))));
        m_folder.WritePicture("skins/mask.png", Bitmap(160, 44, 0xFF000000));
        m_folder.Write("xml/Key.xml", R"(<GUIPANEL><BACKGROUND>back.png</BACKGROUND><MASK>mask.png</MASK>
            <EDITCTRLLIST><EDITCTRLSKMMO name="EDITCTRL_POPUP_SINGLEKEYENTRY" fontclr="WHITE" backclr="BLACK">
            <RECT left="10" top="10" right="140" bottom="24"/></EDITCTRLSKMMO></EDITCTRLLIST></GUIPANEL>)");
        // The reset is a class-wide call, so each test starts from a cleared time stamp whatever
        // an earlier test left there.
        CEditItemSingleKeyInputMMO::ResetTimeStamp();
    }

    ScratchFolder m_folder;
    // Declared after m_folder so the folder exists before the cache scope is built from it.
    GlobalCacheScope m_cache{m_folder};
};

TEST_F(SingleKeyFieldX11Test, TakesACombinationTypedWhileAnotherWindowHasTheFocus) {
    LendSystem();
    CGUIPanel panel(kTemplateWarning, u"Key.xml", nullptr);
    ASSERT_TRUE(panel.Create(kTemplateWarning, nullptr));
    ASSERT_TRUE(PumpUntil([&] { return panel.IsWindowVisible(); }));
    auto* field = panel.Items().Find<CEditItemSingleKeyInputMMO>(
        skin::ItemIdFromName(u"EDITCTRL_POPUP_SINGLEKEYENTRY"), GUI_EDITCTRLSK);
    ASSERT_NE(field, nullptr);
    Settle();
    SyncOurs();

    // A bare 100 x 100 window of the probe connection at x = 200, mapped and synced before it is
    // given the focus.
    const Window other = XCreateSimpleWindow(Probe(), DefaultRootWindow(Probe()), 200, 0, 100, 100, 0, 0, 0);
    XMapWindow(Probe(), other);
    XSync(Probe(), False);
    // Each request is followed by XSync so the server has mapped the window and moved the focus
    // before any key is typed.
    XSetInputFocus(Probe(), other, RevertToParent, CurrentTime);
    XSync(Probe(), False);

    Settle();
    SyncOurs();
    // keydown holds all three keys, so the capture is checked while the combination is still
    // pressed.
    ASSERT_TRUE(Xdotool({"keydown", "ctrl+shift+b"}));
    ASSERT_TRUE(
        PumpUntil([&] { return field->CaptureState() == CEditItemSingleKeyInputMMO::State::KeyCaptured; }));
    // Exactly Ctrl and Shift: any other flag set would fail the comparison.
    EXPECT_EQ(field->Flags(), CEditItemSingleKeyInputMMO::kFlagCtrl | CEditItemSingleKeyInputMMO::kFlagShift);
    EXPECT_EQ(field->Combination().makeCode, 0x30);
    // Releasing the keys moves the field to Released, and the captured make code must survive the
    // release unchanged.
    ASSERT_TRUE(Xdotool({"keyup", "b", "shift", "ctrl"}));
    ASSERT_TRUE(
        PumpUntil([&] { return field->CaptureState() == CEditItemSingleKeyInputMMO::State::Released; }));
    EXPECT_EQ(field->Combination().makeCode, 0x30);
    EXPECT_EQ(field->GetWindowText(), u"B");

    Settle();
    SyncOurs();
    const Bitmap shown = ScreenPixels(panel.GetWindowRect());
    SavePng(shown, std::string(KAVOX_BUILD_DIR) + "/x11-single-key-field.png");
    // Pixel 4,4 lies outside the field's rect, which starts at 10,10, so it must still show the
    // background colour.
    EXPECT_EQ(ColorFromPixel(shown.PixelAt(4, 4)), RGB(90, 100, 130));
    int lit = 0;
    // The scan covers the field's rect with some margin and counts pixels whose red exceeds 200.
    // The background's red is 90 and the field is black, so only the white text can count.
    for (int y = 10; y < 34; ++y)
        for (int x = 10; x < 150; ++x)
            lit += GetRValue(ColorFromPixel(shown.PixelAt(x, y))) > 200;
    EXPECT_GT(lit, 0) << "the key's name in light text on the field";
    panel.DestroyWindow();
}

} // namespace
} // namespace plat::testing
