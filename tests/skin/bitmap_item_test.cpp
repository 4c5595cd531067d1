// Bitmap items built from skin text: size and identifier, the picture cut to the window and
// painted one to one, the outline from the mask, the mouse falling through a moveable
// picture, and commands of controls inside a picture reaching the page.
#include "skin/bitmap_item.h"
#include "skin/gui_item_type.h"

#include "item_test_support.h"

namespace {

using namespace item_test;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// Each test loads skin text into the shared item list; SetUp first writes the two pictures those
// items name, a 30 x 20 picture and a 20 x 10 mask.
class BitmapItemTest : public ItemTest {
protected:
    void SetUp() override {
        ItemTest::SetUp();
        // 30 x 20 red, with a blue column at x 10 to 11; larger than the window it fills.
        Bitmap picture = Picture(30, 20, kRed);
        // Only column 10 turns blue; the one-to-one test checks that columns 9 and 11 stay red.
        for (int y = 0; y < 20; ++y)
            picture.SetPixelAt(10, y, PixelFromColor(kBlue));
        WritePicture("pic.png", picture);
        // Outline: only the left half of the window.
        Bitmap mask = Picture(20, 10, RGB(255, 255, 255));
        // Black marks the part kept inside the outline and white the part cut away, as the first
        // test's samples at x 9 and x 10 show.
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                mask.SetPixelAt(x, y, PixelFromColor(RGB(0, 0, 0)));
        WritePicture("mask.png", mask);
    }
};

TEST_F(BitmapItemTest, PictureIsCutToTheWindowAndShapedByItsMask) {
    // RECT right and bottom act as width and height here: left 40, top 30, right 20, bottom 10
    // gives the rectangle {40, 30, 60, 40} checked below.
    ASSERT_TRUE(Load(R"(<ITEMLIST><BITMAPLIST>
      <BITMAPITEM name="BITMAP_MOUSE_TOPVIEW"><RECT left="40" top="30" right="20" bottom="10"/>
        <SBMN>pic.png</SBMN><SBMM>mask.png</SBMM></BITMAPITEM>
    </BITMAPLIST></ITEMLIST>)"));
    auto* item = Item<CBitmapItem>(u"BITMAP_MOUSE_TOPVIEW", GUI_BITMAPITEM);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Window(), item->GetSafeHwnd());
    EXPECT_EQ(item->Parent(), m_owner);
    EXPECT_EQ(item->RectInParent(), (Rect{40, 30, 60, 40}));
    // Picture items loaded from skin text carry the control id -1.
    EXPECT_EQ(item->GetDlgCtrlID(), -1);
    // The 30 x 20 picture is held cut down to the 20 x 10 window, not scaled.
    EXPECT_EQ(SizeOf(item->GetBitmap()), (Size{20, 10}));

    EXPECT_EQ(At(*item, {0, 0}), kRed);
    EXPECT_EQ(At(*item, {9, 9}), kRed);
    // Outside the outline the owner shows, even where the picture has its blue column.
    EXPECT_EQ(At(*item, {10, 5}), kOwnerColor);
    EXPECT_EQ(At(*item, {12, 5}), kOwnerColor);
}

TEST_F(BitmapItemTest, OneToOneFromTheTopLeftCorner) {
    ASSERT_TRUE(Load(R"(<ITEMLIST><BITMAPLIST>
      <BITMAPITEM name="BITMAP_MOUSE_TOPVIEW"><RECT left="0" top="0" right="20" bottom="10"/>
        <SBMN>pic.png</SBMN></BITMAPITEM>
    </BITMAPLIST></ITEMLIST>)"));
    auto* item = Item<CBitmapItem>(u"BITMAP_MOUSE_TOPVIEW", GUI_BITMAPITEM);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(At(*item, {9, 3}), kRed);
    EXPECT_EQ(At(*item, {10, 3}), kBlue);
    EXPECT_EQ(At(*item, {11, 3}), kRed);
    // Without an SBMM mask no window region is set.
    EXPECT_FALSE(item->GetWindowRgn().has_value());
}

TEST_F(BitmapItemTest, MoveablePicturesLetTheMouseThrough) {
    struct Case {
        const char* moveable;
        bool enabled;
    };
    // An absent attribute, "true" and "yes" all give a moveable, disabled picture; "0" and "false"
    // give an enabled one.
    const Case cases[] = {{nullptr, false}, {"true", false}, {"yes", false}, {"0", true}, {"false", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moveable ? c.moveable : "absent");
        // Clearing the list lets each case load an item of the same name afresh.
        m_items.Clear();
        std::string xml = R"(<ITEMLIST><BITMAPLIST><BITMAPITEM name="BITMAP_MOUSE_TOPVIEW")";
        if (c.moveable)
            xml += std::string(" moveable=\"") + c.moveable + "\"";
        xml += R"(><RECT right="20" bottom="10"/></BITMAPITEM></BITMAPLIST></ITEMLIST>)";
        ASSERT_TRUE(Load(xml));
        auto* item = Item<CBitmapItem>(u"BITMAP_MOUSE_TOPVIEW", GUI_BITMAPITEM);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->IsWindowEnabled(), c.enabled);
        // The hit test at (5, 5) finds the item only when it is enabled; a disabled picture lets
        // the owner get the mouse.
        EXPECT_EQ(m_owner->ChildWindowFromPoint({5, 5}) == item, c.enabled);
    }
}

TEST_F(BitmapItemTest, CommandsOfControlsInsideReachTheParent) {
    ASSERT_TRUE(Load(R"(<ITEMLIST><BITMAPLIST>
      <BITMAPITEM name="BITMAP_MOUSE_TOPVIEW" moveable="0"><RECT right="100" bottom="60"/></BITMAPITEM>
    </BITMAPLIST></ITEMLIST>)"));
    auto* item = Item<CBitmapItem>(u"BITMAP_MOUSE_TOPVIEW", GUI_BITMAPITEM);
    ASSERT_NE(item, nullptr);
    m_owner->log.clear();
    const WPARAM command = MAKEWPARAM(77, BN_CLICKED);
    const LPARAM control = 1234;
    // The item passes the command on by posting it, so the owner's log stays empty until Pump runs
    // the queue.
    item->SendMessage(WM_COMMAND, command, control);
    EXPECT_EQ(m_owner->Count(WM_COMMAND), 0); // posted, not sent
    Pump();
    const auto received = m_owner->Take(WM_COMMAND, WM_COMMAND);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].wParam, command);
    EXPECT_EQ(received[0].lParam, control);
}

TEST_F(BitmapItemTest, AnUnloadablePictureStillMakesTheWindow) {
    ASSERT_TRUE(Load(R"(<ITEMLIST><BITMAPLIST>
      <BITMAPITEM name="BITMAP_MOUSE_TOPVIEW"><RECT left="5" top="5" right="20" bottom="10"/>
        <SBMN>missing.png</SBMN></BITMAPITEM>
    </BITMAPLIST></ITEMLIST>)"));
    auto* item = Item<CBitmapItem>(u"BITMAP_MOUSE_TOPVIEW", GUI_BITMAPITEM);
    ASSERT_NE(item, nullptr);
    // Loading still succeeds and the window exists with no bitmap; it draws nothing, so the
    // owner's colour shows through.
    EXPECT_EQ(item->GetBitmap(), nullptr);
    EXPECT_EQ(At(*item, {3, 3}), kOwnerColor);
}

} // namespace

namespace {

using namespace item_test;

// BUTTON_OK names the picture in windowid, which makes the picture its parent; its RECT, 10 wide
// and 10 high at (10, 10), lies inside the 80 x 40 picture.
TEST_F(BitmapItemTest, AButtonPlacedInsideAPictureNotifiesThePage) {
    // Enabled: a moveable picture is disabled, and with it everything inside it.
    ASSERT_TRUE(Load(R"(<ITEMLIST><BITMAPLIST>
      <BITMAPITEM name="BITMAP_BACKGROUND_RECT" moveable="0"><RECT left="20" top="20" right="100" bottom="60"/>
        <SBMN>pic.png</SBMN></BITMAPITEM></BITMAPLIST>
      <BUTTONLIST><BUTTON name="BUTTON_OK" windowid="BITMAP_BACKGROUND_RECT">
        <RECT left="10" top="10" right="20" bottom="10"/></BUTTON></BUTTONLIST></ITEMLIST>)"));
    auto* picture = Item<CBitmapItem>(u"BITMAP_BACKGROUND_RECT", GUI_BITMAPITEM);
    auto* button = Item<CGUIItem>(u"BUTTON_OK", GUI_BUTTON);
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Parent(), picture);
    m_owner->log.clear();
    // (15, 15) lies in the button's rectangle {10, 10, 20, 20} of the picture, so the click lands
    // on the button rather than on the picture itself.
    ClickAt(*picture, {15, 15});
    const auto commands = m_owner->Take(WM_COMMAND, WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    // The command carries the button's window handle, so the owner received the button's own
    // notification relayed through the picture.
    EXPECT_EQ(commands[0].lParam, reinterpret_cast<LPARAM>(button->Window()));
}

} // namespace
