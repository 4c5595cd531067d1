// The fixture skin of the special items, loaded from the every-section data folder: what it
// builds (stages numbered in order, keys bound to the shipped keyboard definition), and
// kavox-skinview rendering it into skin-stages-fields-keys.png to look at.
#include "skin/dpi_stage_window.h"
#include "skin/edit_item_single_key_input_mmo.h"
#include "skin/gui_item_type.h"
#include "skin/gui_panel.h"
#include "skin/item_id_table.h"
#include "skin/keyboard_key_item.h"
#include "skin/popup_box.h"
#include "skin/progress_panel_item.h"

#include "skin_test_support.h"
#include "tests/platform/window/window_test_support.h"

#include "platform/gfx/image_codec.h"

#include <cstdlib>
#include <string>

#ifdef KAVOX_EVERY_SECTION_DIR
namespace {

using namespace window_test;
using skin_test::GlobalCacheScope;

// m_cache is built from u"" pasted before KAVOX_EVERY_SECTION_DIR, so the folder macro must expand
// to a plain string literal for the two to join into one char16_t literal; the panel reads
// StagesFieldsKeys.xml through this cache.
class StagesFieldsKeysSkinTest : public WindowTest {
protected:
    GlobalCacheScope m_cache{u"" KAVOX_EVERY_SECTION_DIR};
};

TEST_F(StagesFieldsKeysSkinTest, BuildsEachStageFieldAndKey) {
    // Create must succeed before Items() holds anything, and the Pump that follows lets the
    // messages posted while the items were created run before they are looked up.
    CGUIPanel panel(kTemplateMainWindow, u"StagesFieldsKeys.xml", nullptr);
    ASSERT_TRUE(panel.Create(kTemplateMainWindow, nullptr));
    Pump();
    struct Case {
        const char16_t* name;
        int type;
    };
    // Each name is turned into its identifier by ItemIdFromName, so a name the table lacks, or an
    // element that failed to build, gives a null item and the ASSERT ends the test there.
    const Case cases[] = {
        {u"DPISTAGEWINDOW_03", GUI_DPISTAGEWINDOW},
        {u"EDITCTRL_POPUP_NAMEENTRY", GUI_EDITCTRL},
        {u"EDITCTRL_POPUP_SINGLEKEYENTRY", GUI_EDITCTRLSK},
        {u"EDITCTRL_INSERT_DELAY", GUI_EDITCTRLSK},
        {u"BUTTON_ENABLE_DPI_OSD", GUI_KBDKEY},
        {u"PROG_PANEL_ITEM_POPUP", GUI_PROGRESSPANEL},
    };
    for (const Case& c : cases) {
        const CGUIItem* item = panel.Items().FindById(skin::ItemIdFromName(c.name));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->Type(), c.type);
    }
    const auto* third =
        panel.Items().Find<CDPIStageWindow>(skin::ItemIdFromName(u"DPISTAGEWINDOW_03"), GUI_DPISTAGEWINDOW);
    ASSERT_NE(third, nullptr);
    // The stage number checked here is the one the built window reports.
    EXPECT_EQ(third->Stage(), 3);
    const auto* enter =
        panel.Items().Find<CKeyboardKeyItem>(skin::ItemIdFromName(u"BUTTON_ENABLE_DPI_OSD"), GUI_KBDKEY);
    ASSERT_NE(enter, nullptr);
    // The key must have been bound to the keyboard definition for ScanCode to hold the value
    // compared here.
    EXPECT_TRUE(enter->IsBound());
    EXPECT_EQ(enter->ScanCode(), 0x1C);
    EXPECT_NE(panel.Items().Find<CEditItemSingleKeyInputMMO>(skin::ItemIdFromName(u"EDITCTRL_INSERT_DELAY"),
                                                             GUI_EDITCTRLSK),
              nullptr);
    panel.DestroyWindow();
    Pump();
}

#if defined(KAVOX_SKINVIEW) && defined(KAVOX_BUILD_DIR)
TEST(StagesFieldsKeysView, RendersThePanelToLookAt) {
    const std::string out = std::string(KAVOX_BUILD_DIR) + "/skin-stages-fields-keys.png";
    // "xml/StagesFieldsKeys.xml" is appended directly to the folder macro, so that folder must end
    // with a separator; the redirection of standard error is shell syntax.
    const std::string command = std::string(KAVOX_SKINVIEW) +
                                " " KAVOX_EVERY_SECTION_DIR "xml/StagesFieldsKeys.xml" + " --out " + out +
                                " 2>/dev/null";
    // std::system gives 0 only when the command ran and exited with status 0, so a viewer that
    // fails, or cannot be found, stops the test before the image is read.
    ASSERT_EQ(std::system(command.c_str()), 0);
    const auto shot = plat::LoadImageFile(out);
    ASSERT_TRUE(shot.has_value());
    // The size check shows that the picture the viewer wrote could be read back; its pixels are
    // left for a person to look at.
    EXPECT_EQ(shot->Width(), 420);
    EXPECT_EQ(shot->Height(), 280);
}
#endif

} // namespace
#endif
