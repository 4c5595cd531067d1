// Skinned panels on the headless screen: size and outline from the skin's background and
// mask, the background painted one to one, panels from a rectangle, skins that give no
// background or no mask, dragging by the background, and popups finding their items first.
#include "skin/gui_item_type.h"
#include "skin/panel_bitmap.h"
#include "skin/popup_box.h"

#include "skin_test_support.h"
#include "tests/platform/window/window_test_support.h"

namespace {

using namespace window_test;
using skin_test::GlobalCacheScope;
using skin_test::ScratchFolder;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr std::uint32_t kWhitePixel = 0xFFFFFFFF;
constexpr std::uint32_t kBlackPixel = 0xFF000000;

// The spaces around back.png matter: the first test still expects back.png's 40 x 30 size, so the
// file name is found despite them.
constexpr char kPanelSkin[] = R"(<?xml version="1.0"?>
<GUIPANEL>
  <BACKGROUND> back.png </BACKGROUND>
  <MASK>mask.png</MASK>
</GUIPANEL>)";

// Each test gets a fresh scratch folder holding back.png, mask.png and Panel.xml, and the panels
// it builds find them through the cache scope.
class GuiPanelTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // 40 x 30: red on the left half, blue on the right.
        Bitmap back(40, 30, PixelFromColor(kRed));
        for (int y = 0; y < 30; ++y)
            for (int x = 20; x < 40; ++x)
                back.SetPixelAt(x, y, PixelFromColor(kBlue));
        m_folder.WritePicture("skins/back.png", back);
        // The outline: a 30 x 10 block at (5, 5) and a single pixel at (0, 29).
        Bitmap mask(40, 30, kWhitePixel);
        for (int y = 5; y < 15; ++y)
            for (int x = 5; x < 35; ++x)
                mask.SetPixelAt(x, y, kBlackPixel);
        // This pixel differs from kWhitePixel only in its lowest bit, yet the first test expects
        // (0, 29) inside the outline, so being just off white is enough to count as shape.
        mask.SetPixelAt(0, 29, 0xFFFFFFFE);
        m_folder.WritePicture("skins/mask.png", mask);
        m_folder.Write("xml/Panel.xml", kPanelSkin);
    }

    ScratchFolder m_folder;
    // Declared after m_folder, so it is built from a folder that already exists and is destroyed
    // before the folder is.
    GlobalCacheScope m_cache{m_folder};
};

TEST_F(GuiPanelTest, TakesSizeFromBackgroundAndShapeFromMask) {
    CGUIPanel panel(kTemplateWarning, u"Panel.xml", nullptr);
    ASSERT_TRUE(panel.Create(kTemplateWarning, nullptr));
    Pump();

    EXPECT_TRUE(panel.IsCreated());
    EXPECT_EQ(panel.GetWindowRect(), (Rect{0, 0, 40, 30}));
    ASSERT_TRUE(panel.GetWindowRgn().has_value());
    // The black block spans x 5 to 35 and y 5 to 15; the lone pixel adds the one-pixel square at
    // (0, 29).
    const Region expected = Region(Rect{5, 5, 35, 15}).Union(Region(Rect{0, 29, 1, 30}));
    EXPECT_EQ(*panel.GetWindowRgn(), expected);
    EXPECT_NE(panel.Items().Find<CPanelBitmap>(kBackgroundItemId, GUI_PANELBITMAP), nullptr);
    EXPECT_NE(panel.Items().Find<CPanelBitmap>(kMaskItemId, GUI_PANELBITMAP), nullptr);

    // Inside the outline the background shows one to one; outside it the screen behind.
    const Bitmap screen = m_screen->ComposeScreen();
    // (6, 6) lies in the block's red left half and (34, 14) is the block's last pixel, in the blue
    // half; (0, 29) is the lone red pixel; (2, 2) and (38, 20) lie outside the outline, so the
    // screen behind shows there.
    EXPECT_EQ(screen.ColorAt(6, 6), kRed);
    EXPECT_EQ(screen.ColorAt(34, 14), kBlue);
    EXPECT_EQ(screen.ColorAt(0, 29), kRed);
    EXPECT_NE(screen.ColorAt(2, 2), kRed);
    EXPECT_NE(screen.ColorAt(38, 20), kBlue);
    panel.DestroyWindow();
    EXPECT_FALSE(panel.IsCreated());
}

TEST_F(GuiPanelTest, PanelFromRectangleSitsAtItsParentsOrigin) {
    auto& parent = TopLevel({100, 50, 500, 350}, RGB(0, 0, 0));
    // The rectangle gives only the size, 100 x 50: its offset (10, 20) is not applied, and the
    // panel lands at the parent's origin (100, 50).
    CGUIPanel panel(kTemplateWarning, Rect{10, 20, 110, 70}, &parent);
    ASSERT_TRUE(panel.Create(kTemplateWarning, &parent));
    EXPECT_EQ(panel.GetWindowRect(), (Rect{100, 50, 200, 100}));
    // Without a skin there is no mask, so the window keeps no region.
    EXPECT_FALSE(panel.GetWindowRgn().has_value());
    panel.DestroyWindow();
}

TEST_F(GuiPanelTest, SkinsWithoutBackgroundOrMask) {
    struct Case {
        const char* what;
        const char* skin;
        bool background;
        bool shaped;
    };
    const Case cases[] = {
        {"missing file", nullptr, false, false},
        {"not well-formed", "<GUIPANEL><BACKGROUND>back.png</BACKGROUND>", false, false},
        {"no background", "<GUIPANEL><MASK>mask.png</MASK></GUIPANEL>", false, false},
        {"background file missing",
         "<GUIPANEL><BACKGROUND>none.png</BACKGROUND><MASK>mask.png</MASK></GUIPANEL>", false, false},
        {"no mask", "<GUIPANEL><BACKGROUND>back.png</BACKGROUND></GUIPANEL>", true, false},
        {"mask file missing", "<GUIPANEL><BACKGROUND>back.png</BACKGROUND><MASK>none.png</MASK></GUIPANEL>",
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case rewrites or removes the same Case.xml, so the first case runs with no such
        // file at all.
        if (c.skin)
            m_folder.Write("xml/Case.xml", c.skin);
        else
            std::filesystem::remove(m_folder.Path("xml/Case.xml"));
        CGUIPanel panel(kTemplateWarning, u"Case.xml", nullptr);
        ASSERT_TRUE(panel.Create(kTemplateWarning, nullptr));
        Pump();
        const Rect rect = panel.GetWindowRect();
        if (c.background)
            EXPECT_EQ(rect, (Rect{0, 0, 40, 30}));
        else
            EXPECT_FALSE(rect.IsEmpty()); // the template's own size
        // Only a loaded background together with a loaded mask shapes the window: a mask whose
        // background is missing leaves it unshaped.
        EXPECT_EQ(panel.GetWindowRgn().has_value(), c.shaped);
        panel.DestroyWindow();
        Pump();
    }
}

TEST_F(GuiPanelTest, DraggedByItsBackgroundOnly) {
    CGUIPanel panel(kTemplateWarning, u"Panel.xml", nullptr);
    ASSERT_TRUE(panel.Create(kTemplateWarning, nullptr));
    auto& item = Child(panel, {5, 5, 15, 15}, RGB(0, 255, 0));
    Pump();
    // The panel sits at the screen origin, so (30, 10) is both a screen and a client point: bare
    // background there answers HTCAPTION, which lets the window be dragged, while the child over
    // (8, 8) answers HTCLIENT.
    EXPECT_EQ(panel.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(30, 10)), HTCAPTION);
    EXPECT_EQ(item.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(8, 8)), HTCLIENT);
    panel.DestroyWindow();
}

TEST_F(GuiPanelTest, CreatingTwiceDoesNotRegisterItemsTwice) {
    CGUIPanel panel(kTemplateWarning, u"Panel.xml", nullptr);
    ASSERT_TRUE(panel.Create(kTemplateWarning, nullptr));
    // Recreating after DestroyWindow must reuse the registered items rather than append background
    // and mask again, and must still size the window from the background.
    const size_t count = panel.Items().Size();
    panel.DestroyWindow();
    ASSERT_TRUE(panel.Create(kTemplateWarning, nullptr));
    EXPECT_EQ(panel.Items().Size(), count);
    EXPECT_EQ(panel.GetWindowRect(), (Rect{0, 0, 40, 30}));
    panel.DestroyWindow();
}

class ProbePopup : public CPopupBox {
public:
    using CPopupBox::CPopupBox;
    void InitItems() override { backgroundAtInit = Items().FindById(kBackgroundItemId) != nullptr; }
    bool OnInitDialog() override {
        const bool result = CPopupBox::OnInitDialog();
        // True only if InitItems had already run, with the background registered, by the time the
        // base OnInitDialog returned.
        initialisedAfterItems = backgroundAtInit;
        return result;
    }
    bool backgroundAtInit{false};
    bool initialisedAfterItems{false};
};

TEST_F(GuiPanelTest, PopupFindsItsItemsBeforeInitialising) {
    ProbePopup popup(kTemplateSmallEntry, u"Panel.xml", nullptr);
    ASSERT_TRUE(popup.Create(kTemplateSmallEntry, nullptr));
    EXPECT_TRUE(popup.backgroundAtInit);
    EXPECT_TRUE(popup.initialisedAfterItems);
    popup.DestroyWindow();
}

} // namespace
