// The skin that uses every section of the format, in a data folder of its own beside the
// tests (its pictures and skin, with the language tables, keyboard files and fonts the build
// placed beside the programs): every section is read, each builds the items its family
// builds, the animated button plays its clip, and kavox-skinview renders the panel into
// skin-every-section.png to look at. Its pictures and clip are rendered from SVG at build time;
// a build without rsvg-convert has none.
#include "skin/avi_button.h"
#include "skin/gui_item_type.h"
#include "skin/keyboard_def.h"
#include "skin/popup_box.h"

#include "skin_test_support.h"
#include "tests/platform/window/window_test_support.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#ifdef KAVOX_EVERY_SECTION_DIR
namespace {

using namespace window_test;
using skin_test::GlobalCacheScope;

constexpr int kPanelWidth = 420;
constexpr int kPanelHeight = 280;

bool PicturesRendered() {
    return std::filesystem::exists(KAVOX_EVERY_SECTION_DIR "skins/es_back.png");
}

constexpr int kFirstAnimatedButton = 77;

struct BuiltItem {
    const char* name;
    int id;
    int type;
};

// One item of each family that exists, from each section that builds one.
constexpr BuiltItem kBuiltItems[] = {
    {"background", kBackgroundItemId, GUI_PANELBITMAP},
    {"mask", kMaskItemId, GUI_PANELBITMAP},
    {"language table", 12, GUI_LANG},
    {"keyboard layout", 319, GUI_KBLAYOUT},
    {"caption font", 23, GUI_FONT},
    {"text font", 17, GUI_FONT},
    {"picture", 130, GUI_BITMAPITEM},
    {"keyboard's backdrop", 153, GUI_BITMAPITEM},
    {"horizontal track", 119, GUI_SLIDERTRACK},
    {"vertical track", 121, GUI_SLIDERTRACK},
    {"bitmap window", 122, GUI_BITMAPWINDOW},
    {"push button", 69, GUI_BUTTON},
    {"check box", 33, GUI_BUTTON},
    {"first animated button", kFirstAnimatedButton, GUI_AVIBUTTON},
    {"vertical slider", 282, GUI_VSLIDER},
    {"stage thumbs", 277, GUI_HSLIDERM},
    {"stage slider", 288, GUI_HSLIDERMAPM},
    {"marker", 287, GUI_DMARKER},
    {"heading", 161, GUI_TEXTITEM},
    {"check box's text", 168, GUI_TEXTITEM},
    {"drop-down", 336, GUI_COMBO},
    {"colour drop-down", 337, GUI_COMBOCOLOR},
};

constexpr int kSecondAnimatedButton = 78; // only the first of the list is read

class EverySectionTest : public WindowTest {
protected:
    GlobalCacheScope m_cache{u"" KAVOX_EVERY_SECTION_DIR};
};

TEST_F(EverySectionTest, EachSectionBuildsItsFamilysItems) {
    if (!PicturesRendered())
        GTEST_SKIP() << "the pictures were not rendered (rsvg-convert is not installed)";
    CGUIPanel panel(kTemplateMainWindow, u"EverySection.xml", nullptr);
    ASSERT_TRUE(panel.Create(kTemplateMainWindow, nullptr));
    Pump();

    EXPECT_EQ(panel.GetWindowRect(), (Rect{0, 0, kPanelWidth, kPanelHeight}));
    for (const BuiltItem& item : kBuiltItems) {
        const CGUIItem* found = panel.Items().FindById(item.id);
        ASSERT_NE(found, nullptr) << item.name;
        EXPECT_EQ(found->Type(), item.type) << item.name;
    }
    EXPECT_EQ(panel.Items().FindById(kSecondAnimatedButton), nullptr);
    EXPECT_TRUE(CKeyboardDef::Global().IsRead());
    panel.DestroyWindow();
    Pump();
}

// The clip is drawn in SVG, one frame per class, and joined into a GIF by the build: each
// frame comes back at its size and delay, the still shows none of them, and the button plays
// all of them.
TEST_F(EverySectionTest, AnimatedButtonPlaysTheClipDrawnInSvg) {
    if (!PicturesRendered())
        GTEST_SKIP() << "the pictures were not rendered (rsvg-convert is not installed)";
    constexpr size_t kFrames = 10;
    constexpr int kDelayMs = 80;
    constexpr Point kFrontChevron{8, 6};
    constexpr Point kBackChevron{18, 6};
    const COLORREF black = RGB(0, 0, 0), cyan = RGB(0x6F, 0xE8, 0xED), teal = RGB(0x0B, 0x6E, 0x81);
    const auto frames = plat::LoadGifFile(KAVOX_EVERY_SECTION_DIR "skins/es_intro.gif");
    ASSERT_TRUE(frames.has_value());
    ASSERT_EQ(frames->size(), kFrames);
    for (const plat::GifFrame& frame : *frames) {
        EXPECT_EQ(frame.delayMs, kDelayMs);
        EXPECT_EQ(frame.bitmap.Width(), 30);
        EXPECT_EQ(frame.bitmap.Height(), 26);
    }
    struct Look {
        size_t frame;
        COLORREF front, back;
    };
    for (const Look& look : {Look{0, black, black}, Look{3, cyan, black}, Look{9, cyan, teal}}) {
        const plat::Bitmap& picture = (*frames)[look.frame].bitmap;
        EXPECT_EQ(picture.ColorAt(kFrontChevron.x, kFrontChevron.y), look.front) << "frame " << look.frame;
        EXPECT_EQ(picture.ColorAt(kBackChevron.x, kBackChevron.y), look.back) << "frame " << look.frame;
    }
    const auto still = plat::LoadImageFile(KAVOX_EVERY_SECTION_DIR "skins/es_intro.png");
    ASSERT_TRUE(still.has_value());
    EXPECT_EQ(still->ColorAt(kFrontChevron.x, kFrontChevron.y), cyan);

    CGUIPanel panel(kTemplateMainWindow, u"EverySection.xml", nullptr);
    ASSERT_TRUE(panel.Create(kTemplateMainWindow, nullptr));
    auto* button = panel.Items().Find<CAVIButton>(kFirstAnimatedButton, GUI_AVIBUTTON);
    ASSERT_NE(button, nullptr);
    button->Play();
    ASSERT_NE(button->Animation(), nullptr);
    EXPECT_EQ(button->Animation()->FrameCount(), kFrames);
    panel.DestroyWindow();
    Pump();
}

#if defined(KAVOX_SKINVIEW) && defined(KAVOX_BUILD_DIR)
TEST(EverySectionView, RendersThePanelToLookAt) {
    if (!PicturesRendered())
        GTEST_SKIP() << "the pictures were not rendered (rsvg-convert is not installed)";
    const std::string out = std::string(KAVOX_BUILD_DIR) + "/skin-every-section.png";
    const std::string command = std::string(KAVOX_SKINVIEW) +
                                " " KAVOX_EVERY_SECTION_DIR "xml/EverySection.xml" + " --out " + out +
                                " 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const auto shot = plat::LoadImageFile(out);
    ASSERT_TRUE(shot.has_value());
    EXPECT_EQ(shot->Width(), kPanelWidth);
    EXPECT_EQ(shot->Height(), kPanelHeight);
}
#endif

} // namespace
#endif
