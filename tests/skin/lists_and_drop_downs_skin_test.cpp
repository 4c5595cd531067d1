// The fixture skin of the lists and drop-downs, loaded from the every-section data folder: what
// it builds (the colour drop-down shaped by its mask, the list panel that stays in the page),
// and kavox-skinview rendering it with sample rows and the colour palette open into
// skin-lists-and-drop-downs.png to look at.
#include "skin/dropdown_color_button.h"
#include "skin/gui_item_type.h"
#include "skin/gui_panel.h"
#include "skin/item_id_table.h"
#include "skin/list_panel_item.h"
#include "skin/popup_box.h"

#include "skin_test_support.h"
#include "tests/platform/window/window_test_support.h"

#include "platform/gfx/image_codec.h"

#include <cstdlib>
#include <string>

#ifdef KAVOX_EVERY_SECTION_DIR
namespace {

using namespace window_test;
using skin_test::GlobalCacheScope;

class ListsAndDropDownsSkinTest : public WindowTest {
protected:
    GlobalCacheScope m_cache{u"" KAVOX_EVERY_SECTION_DIR};
};

TEST_F(ListsAndDropDownsSkinTest, BuildsEachListAndDropDown) {
    CGUIPanel panel(kTemplateMainWindow, u"ListsAndDropDowns.xml", nullptr);
    ASSERT_TRUE(panel.Create(kTemplateMainWindow, nullptr));
    Pump();
    struct Case {
        const char16_t* name;
        int type;
    };
    const Case cases[] = {
        {u"LIST_PROFILELIST", GUI_LISTCTRL},
        {u"DROPDOWN_MOUSE_COLOR", GUI_COMBO},
        {u"DROPDOWN_MOUSE_POPUP_COLOR", GUI_COMBOCOLOR},
        {u"LISTPANEL_PROFILEOPTIONS", GUI_LISTPANEL},
        {u"MACRO_DISPLAY", GUI_MACRODISPLAY},
    };
    for (const Case& c : cases) {
        const CGUIItem* item = panel.Items().FindById(skin::ItemIdFromName(c.name));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->Type(), c.type);
    }
    const auto* color = panel.Items().Find<CDropdownColorButton>(
        skin::ItemIdFromName(u"DROPDOWN_MOUSE_POPUP_COLOR"), GUI_COMBOCOLOR);
    ASSERT_NE(color, nullptr);
    EXPECT_TRUE(color->GetWindowRgn().has_value()) << "the mask shapes the box";
    const auto* options =
        panel.Items().Find<CListPanelItem>(skin::ItemIdFromName(u"LISTPANEL_PROFILEOPTIONS"), GUI_LISTPANEL);
    ASSERT_NE(options, nullptr);
    EXPECT_NE(options->Embedded(), nullptr);
    panel.DestroyWindow();
    Pump();
}

#if defined(KAVOX_SKINVIEW) && defined(KAVOX_BUILD_DIR)
TEST(ListsAndDropDownsView, RendersThePanelWithItsPaletteOpenToLookAt) {
    const std::string out = std::string(KAVOX_BUILD_DIR) + "/skin-lists-and-drop-downs.png";
    const std::string command = std::string(KAVOX_SKINVIEW) +
                                " " KAVOX_EVERY_SECTION_DIR "xml/ListsAndDropDowns.xml --sample --out " +
                                out + " 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const auto shot = plat::LoadImageFile(out);
    ASSERT_TRUE(shot.has_value());
    // The panel, and the palette under the colour box reaching below it.
    EXPECT_EQ(shot->Width(), 420);
    EXPECT_EQ(shot->Height(), 208 + 150);
    EXPECT_EQ(plat::ColorFromPixel(shot->PixelAt(216, 210)), 0u) << "the palette's background";
}
#endif

} // namespace
#endif
