// The macro event list records on a real X server what xdotool types and clicks into a
// window of another client, with the time between; the list with the product's row icons is
// kept in x11-macro-recording.png to look at. The click on the stop button stays out.
// The skin's headers before Xlib's, whose macros (None) would rewrite their names.
#include <gtest/gtest.h>

#include "platform/gfx/image_codec.h"
#include "platform/text/utf.h"
#include "platform/window/window_api.h"
#include "skin/gui_item_type.h"
#include "skin/gui_panel.h"
#include "skin/item_id_table.h"
#include "skin/macro_display_item.h"
#include "skin/popup_box.h"
#include "tests/skin/skin_test_support.h"

#include "tests/platform/x11/x11_test_support.h"

#include <filesystem>

namespace plat::testing {
namespace {

using skin_test::GlobalCacheScope;
using skin_test::ScratchFolder;

constexpr COLORREF kPanel = RGB(40, 44, 52);

class MacroDisplayX11Test : public X11Fixture {
protected:
    void SetUp() override {
        X11Fixture::SetUp();
        m_folder.WritePicture("skins/back.png", Bitmap(300, 250, PixelFromColor(kPanel)));
        m_folder.WritePicture("skins/mask.png", Bitmap(300, 250, 0xFF000000));
        m_folder.WritePicture("skins/stop.png", Bitmap(60, 24, PixelFromColor(RGB(200, 60, 60))));
        const std::filesystem::path shipped = std::filesystem::path(KAVOX_BUILD_DIR) / "bin" / "skins";
        for (const char* icon : {"icon_macro_keydn", "icon_macro_keyup", "icon_macro_clk", "icon_macro_clk_h",
                                 "icon_macro_mse", "icon_macro_mse_h"})
            std::filesystem::copy_file(shipped / (std::string(icon) + ".png"),
                                       m_folder.Path(std::string("skins/") + icon + ".png"));
        m_folder.Write("xml/Macro.xml", R"(<GUIPANEL><BACKGROUND>back.png</BACKGROUND><MASK>mask.png</MASK>
            <BUTTONLIST><BUTTON name="BUTTON_MACRO_RECORD_STOP"><RECT left="10" top="216" right="60" bottom="24"/>
              <SBMN>stop.png</SBMN><SBMO>stop.png</SBMO><SBMD>stop.png</SBMD></BUTTON></BUTTONLIST>
            <MACRODISPLAYLIST><MACRODISPLAY name="MACRO_DISPLAY" fontclr="WHITE" backclr="BLACK2"
                fontclrhi="BLACK" backclrhi="BLUE_JO_HIGHLIGHT" bdrclr="MIDGREY" bdrwidth="1" lmargin="2">
              <RECT left="10" top="10" right="280" bottom="200"/>
              <MDBMP_KEYDN>icon_macro_keydn.png</MDBMP_KEYDN><MDBMP_KEYUP>icon_macro_keyup.png</MDBMP_KEYUP>
              <MDBMP_CLK>icon_macro_clk.png</MDBMP_CLK><MDBMP_CLKH>icon_macro_clk_h.png</MDBMP_CLKH>
              <MDBMP_MSE>icon_macro_mse.png</MDBMP_MSE><MDBMP_MSEH>icon_macro_mse_h.png</MDBMP_MSEH>
              <LISTCOLUMN name="LCITEM_MCREVENT_ICON" type="ICON" width="28"/>
              <LISTCOLUMN name="LCITEM_MCREVENT_DESCRIP" type="STATIC" width="240"/>
            </MACRODISPLAY></MACRODISPLAYLIST></GUIPANEL>)");
    }

    ScratchFolder m_folder;
    GlobalCacheScope m_cache{m_folder};
};

TEST_F(MacroDisplayX11Test, RecordsWhatIsTypedAndClickedIntoAnotherWindow) {
    LendSystem();
    CGUIPanel panel(kTemplateWarning, u"Macro.xml", nullptr);
    ASSERT_TRUE(panel.Create(kTemplateWarning, nullptr));
    ASSERT_TRUE(PumpUntil([&] { return panel.IsWindowVisible(); }));
    auto* list =
        panel.Items().Find<CMacroDisplayItem>(skin::ItemIdFromName(u"MACRO_DISPLAY"), GUI_MACRODISPLAY);
    ASSERT_NE(list, nullptr);
    const CGUIItem* stop = panel.Items().FindById(skin::ItemIdFromName(u"BUTTON_MACRO_RECORD_STOP"));
    ASSERT_NE(stop, nullptr);
    list->SetCaptureException(stop->Window());

    const Window other = XCreateSimpleWindow(Probe(), DefaultRootWindow(Probe()), 400, 0, 200, 200, 0, 0, 0);
    XMapWindow(Probe(), other);
    XSync(Probe(), False);
    XSetInputFocus(Probe(), other, RevertToParent, CurrentTime);
    XSync(Probe(), False);
    Settle();
    SyncOurs();

    ASSERT_TRUE(list->ToggleRecording());
    Settle();
    SyncOurs();
    ASSERT_TRUE(Xdotool({"keydown", "a", "sleep", "0.2", "keyup", "a", "mousemove", "500", "100", "sleep",
                         "0.1", "click", "1"}));
    // A press, its release and a click's two halves, with a delay before each but the first.
    ASSERT_TRUE(PumpUntil([&] { return list->Events().size() >= 7; }));
    // The click that stops the recording is not part of it.
    Rect button;
    GetWindowRect(stop->Window(), &button);
    ASSERT_TRUE(Xdotool({"mousemove", std::to_string(button.left + 20), std::to_string(button.top + 10),
                         "sleep", "0.1", "click", "1", "sleep", "0.3"}));
    Settle();
    SyncOurs();
    PumpUntil([] { return false; }, 300ms);
    EXPECT_FALSE(list->ToggleRecording());
    Settle();

    const std::vector<MacroEvent>& events = list->Events();
    ASSERT_EQ(events.size(), 7u);
    const std::vector<int32_t> types{MET_KEY, MET_DELAY, MET_KEY, MET_DELAY, MET_MOUSE, MET_DELAY, MET_MOUSE};
    for (size_t i = 0; i < events.size(); ++i)
        EXPECT_EQ(events[i].type, types[i]) << i;
    EXPECT_EQ(events[0].value & 0xFFFF, 0x1E) << "the make code of A";
    EXPECT_EQ(events[0].state, kMacroStatePress);
    EXPECT_EQ(events[2].state, kMacroStateRelease);
    EXPECT_EQ(events[4].value, MB_LEFT);
    EXPECT_EQ(events[4].state, kMacroStatePress);
    EXPECT_EQ(events[6].state, kMacroStateRelease);
    EXPECT_GE(events[1].value, 150) << "the key was held for about 200 ms";
    EXPECT_LT(events[1].value, 3000);
    for (const size_t delay : {3u, 5u}) {
        EXPECT_GE(events[delay].value, 1);
        EXPECT_LT(events[delay].value, 3000);
    }

    SyncOurs();
    const Bitmap shown = ScreenPixels(panel.GetWindowRect());
    SavePng(shown, std::string(KAVOX_BUILD_DIR) + "/x11-macro-recording.png");
    EXPECT_EQ(ColorFromPixel(shown.PixelAt(4, 4)), kPanel);
    Rect row;
    ASSERT_TRUE(list->GetSubItemRect(0, 0, LVIR_BOUNDS, &row));
    const Point inPanel = panel.ScreenToClient(list->ClientToScreen(Point{row.left + 8, row.top + 8}));
    EXPECT_NE(ColorFromPixel(shown.PixelAt(inPanel.x, inPanel.y)), RGB(11, 11, 11)) << "the key's icon";
    panel.DestroyWindow();
    XDestroyWindow(Probe(), other);
    XSync(Probe(), False);
}

} // namespace
} // namespace plat::testing
