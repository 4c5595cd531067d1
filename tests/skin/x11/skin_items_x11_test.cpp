// Skin items on a real X server under xdotool: a slider thumb dragged along its track and a
// shaped button clicked on its body and on a corner outside its outline; the page hears
// what a user's hand would make it hear.
#include "platform/gfx/image_codec.h"
#include "platform/window/paint_dc.h"
#include "platform/window/window_class.h"
#include "skin/gui_item_type.h"
#include "skin/gui_items.h"
#include "skin/item_factory.h"
#include "skin/item_id_table.h"
#include "skin/keyboard_def.h"
#include "skin/language_state.h"
#include "skin/resource_cache.h"
#include "skin/skin_loader.h"
#include "skin/slider_messages.h"
#include "skin/vert_slider.h"
#include "tests/skin/skin_test_support.h"

// Xlib's macros (None among them) come after the skin's names that share them.
#include "tests/platform/x11/x11_test_support.h"
#include "tests/platform/x11/xvfb_server.h"

#include <string>
#include <vector>

namespace plat::testing {
namespace {

using skin_test::ScratchFolder;

// Loads a slider track, a vertical slider and a masked button from an inline item list into a
// popup page window on the X server, then drives the pointer with xdotool. The page logs every
// message it receives. The test clears that log before each gesture and afterwards counts slider
// notifications and BN_CLICKED commands. The thumb is dragged 60 pixels up in four moves and must
// land exactly there. The button is clicked first on a cut corner, then on its centre, and only
// the second click may count.
constexpr Rect kPageBounds{0, 0, 200, 140};
constexpr COLORREF kPageColor = RGB(30, 40, 50);

// The owner window of the items: it keeps every message it is sent or posted.
class Page : public CWnd {
public:
    // One log entry: a copy of the three message arguments, taken before the message is handled.
    struct Received {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    // Grows with every message, paint and internal ones included; tests clear it before each
    // gesture so the counts cover only that gesture.
    std::vector<Received> log;

    size_t Count(UINT message) const {
        size_t n = 0;
        for (const Received& r : log)
            n += r.message == message;
        return n;
    }
    // Matches on the notification code in the high word of wParam only; the low word is not
    // checked, so a command from any child counts.
    size_t Commands(UINT code) const {
        size_t n = 0;
        for (const Received& r : log)
            n += r.message == WM_COMMAND && HIWORD(r.wParam) == code;
        return n;
    }

    // Logging comes first so even WM_PAINT is recorded; painting fills the client area with
    // kPageColor and every other message goes to the default handling.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        log.push_back({message, wParam, lParam});
        if (message == WM_PAINT) {
            CPaintDC dc(*this);
            dc->FillRect(GetClientRect(), kPageColor);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class SkinItemsX11Test : public X11Fixture {
protected:
    void SetUp() override {
        X11Fixture::SetUp();
        // The pictures' sizes match the RECTs in Items(): the track is 20 x 110, the thumb 16
        // wide, and the button 60 x 30.
        m_folder.WritePicture("skins/bar.png", Bitmap(20, 110, PixelFromColor(RGB(90, 90, 90))));
        m_folder.WritePicture("skins/thumb.png", Bitmap(16, 10, PixelFromColor(RGB(220, 60, 0))));
        m_folder.WritePicture("skins/face.png", Bitmap(60, 30, PixelFromColor(RGB(0, 160, 200))));
        // A button with 8 x 8 corners cut off.
        Bitmap mask(60, 30, PixelFromColor(RGB(0, 0, 0)));
        // White marks the cut-off pixels: x must lie in the first or last 8 columns and y in the
        // first or last 8 rows at once. So (2,2) is cut, while (30,15) and (2,15) are kept.
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 60; ++x)
                if ((x < 8 || x >= 52) && (y < 8 || y >= 22))
                    mask.SetPixelAt(x, y, 0xFFFFFFFF);
        m_folder.WritePicture("skins/mask.png", mask);
    }

    // The slider names the track through trackid; the button takes face.png as its picture and
    // mask.png as its outline.
    std::string Items() const {
        return R"(<ITEMLIST><BITMAPLIST>
          <SLIDERTRACK name="BITMAP_SLACCLTRK"><RECT left="20" top="15" right="20" bottom="110"/>
            <SBMN>bar.png</SBMN></SLIDERTRACK></BITMAPLIST>
          <SLIDERLIST><VSLIDER name="SLIDER_LED_BRIGHTNESS" trackid="BITMAP_SLACCLTRK">
            <RECT left="2" top="5" right="16" bottom="100"/><SBMN>thumb.png</SBMN></VSLIDER></SLIDERLIST>
          <BUTTONLIST><BUTTON name="BUTTON_OK"><RECT left="100" top="50" right="60" bottom="30"/>
            <SBMN>face.png</SBMN><SBMM>mask.png</SBMM></BUTTON></BUTTONLIST></ITEMLIST>)";
    }

    // Presses at from, then moves a quarter of the way at a time with Settle between moves, then
    // releases. Integer division places each step: 60 pixels up passes through -15, -30, -45 and
    // -60. Returns false at the first xdotool call that fails.
    bool Drag(Point from, Point to) {
        if (!Xdotool({"mousemove", std::to_string(from.x), std::to_string(from.y), "mousedown", "1"}))
            return false;
        Settle();
        for (int step = 1; step <= 4; ++step) {
            const Point at{from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4};
            if (!Xdotool({"mousemove", std::to_string(at.x), std::to_string(at.y)}))
                return false;
            Settle();
        }
        return Xdotool({"mouseup", "1"});
    }
    // Moves and clicks in one xdotool call, so no settling happens between the move and the press.
    bool Click(Point at) {
        return Xdotool({"mousemove", std::to_string(at.x), std::to_string(at.y), "click", "1"});
    }

    ScratchFolder m_folder;
    // Declared after m_folder so the folder's base path exists when the cache is built.
    CResourceCache m_cache{m_folder.Base()};
    CKeyboardDefinition m_keyboard;
};

TEST_F(SkinItemsX11Test, DraggedThumbAndClickedShapedButtonReachThePage) {
    if (!ProgramInstalled("xdotool"))
        GTEST_SKIP() << "xdotool is not installed";
    LendSystem();
    // The class must be registered before CreateEx can name it.
    RegisterClass({0, u"KavoxSkinItemsPage", std::nullopt, CursorShape::Arrow});
    Page page;
    ASSERT_TRUE(
        page.CreateEx(0, u"KavoxSkinItemsPage", u"skin items", WS_POPUP | WS_VISIBLE, kPageBounds, nullptr));
    CGUIItems items;
    const CSkinLoader loader(m_cache, CLanguageState::Global(), CItemFactory::Default(), m_keyboard);
    const std::string xml = Items();
    // The byte span points into xml, a local string that outlives the call.
    ASSERT_TRUE(
        loader.LoadBytes(items, {reinterpret_cast<const std::uint8_t*>(xml.data()), xml.size()}, &page));
    auto* thumb = items.Find<CVertSlider>(skin::ItemIdFromName(u"SLIDER_LED_BRIGHTNESS"), GUI_VSLIDER);
    CWnd* button = CWnd::FromHandle(items.FindById(skin::ItemIdFromName(u"BUTTON_OK"))->Window());
    ASSERT_NE(thumb, nullptr);
    ASSERT_NE(button, nullptr);
    // The slider is given its range only after loading, before any input reaches it.
    thumb->SetRange(0, 100, 1.0f);
    ASSERT_TRUE(PumpUntil([&] { return page.IsWindowVisible(); }));
    Settle();
    SyncOurs();

    const Rect start = thumb->GetWindowRect();
    const Point grip{(start.left + start.right) / 2, (start.top + start.bottom) / 2};
    // Clearing here leaves out the messages from creation and showing, so the counts below cover
    // only the drag.
    page.log.clear();
    ASSERT_TRUE(Drag(grip, {grip.x, grip.y - 60}));
    // Exactly one commit, at the release; the four moves must produce at least two changing
    // messages.
    EXPECT_TRUE(PumpUntil([&] { return page.Count(WM_SLIDER_COMMITTED) == 1; }));
    EXPECT_GE(page.Count(WM_SLIDER_CHANGING), 2u) << "the page follows the drag";
    // The thumb follows pixel for pixel: its top ends exactly 60 above where it started.
    EXPECT_EQ(thumb->GetWindowRect().top, start.top - 60) << "the thumb followed the pointer";

    const Rect face = button->GetWindowRect();
    page.log.clear();
    // Offset (2,2) lies in the top-left 8 x 8 corner that the mask cuts off.
    ASSERT_TRUE(Click({face.left + 2, face.top + 2})); // a corner outside the outline
    Settle();
    // Offset (30,15) is the centre of the 60 x 30 face, inside the outline.
    ASSERT_TRUE(Click({face.left + 30, face.top + 15}));
    // The test waits for at least one click and settles again before demanding exactly one, so a
    // late click from the corner would still be caught.
    EXPECT_TRUE(PumpUntil([&] { return page.Commands(BN_CLICKED) >= 1; }));
    Settle();
    EXPECT_EQ(page.Commands(BN_CLICKED), 1u) << "only the click on the body presses the button";

    SyncOurs();
    SavePng(ScreenPixels(kPageBounds), std::string(KAVOX_BUILD_DIR) + "/x11-skin-items.png");
    // The items are cleared while their owner window still exists, then the page itself is
    // destroyed.
    items.Clear();
    page.DestroyWindow();
}

} // namespace
} // namespace plat::testing
