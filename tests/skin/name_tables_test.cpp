// The name tables of skin files: item identifiers (a few names of every range, the two
// shadowed rows, letter case, unknown names), colours and the list-column vocabulary.
#include "skin/color_table.h"
#include "skin/item_id_table.h"
#include "skin/list_column_names.h"

#include "platform/text/utf.h"

#include <gtest/gtest.h>

namespace {

using namespace skin;

TEST(ItemIdTable, ResolvesNamesOfEveryRange) {
    struct Case {
        const char16_t* name;
        int id;
    };
    const Case cases[] = {
        {u"LANGUAGE_DEFAULT", 0},
        {u"LANGUAGE_GREEK", 14},
        {u"FONT_ARIAL10", 15},
        {u"FONT_KAVOXREG15B", 28},
        {u"FONT_KAVOXREG14", 32},
        {u"BUTTON_ENABLEXY", 33},
        {u"BUTTON_SURFACECALIBRATION_SETTINGS", 48},
        {u"BUTTON_TEMPDPI_CANCEL", 110},
        {u"CALIBRATION_OFF", 52},
        {u"LIFTOFF_AUTO", 54},
        {u"BITMAP_SLSENSTRK_Y_TEMP", 111},
        {u"BITMAP_BUTTONNUMSTRIP", 128},
        {u"BITMAP_LIFTOFF_RANGE", 158},
        {u"BMPINFO_MACRODISPLAY", 160},
        {u"TEXT_TWEAKPERFORMANCE_HEADING", 161},
        {u"TEXT_PROGRESS_MESSAGE", 261},
        {u"TEXT_ENABLEXY_TEMP", 272},
        {u"SLIDER_DPI_MULTI_X", 273},
        {u"SLIDER_LIFTOFF_RANGE_VALUE", 305},
        {u"LIST_DROPDOWN_POPUP", 311},
        {u"LISTPANEL_PROFILEOPTIONS", 318},
        {u"KBDDEF_WINDOWS", 319},
        {u"DPISTAGEWINDOW_06", 325},
        {u"DOCK_LEDOFF", 333},
        {u"SPECTRUM_CYCLING_ON", 335},
        {u"EDITCTRL_POPUP_NAMEENTRY", 338},
        {u"EDITCTRL_INSERT_DELAY", 341},
        {u"MACRO_DISPLAY_READONLY", 344},
        {u"PROG_PANEL_ITEM_POPUP", 346},
        // Letter case does not matter.
        {u"button_ok", 69},
        {u"Button_Ok", 69},
        // The shadowed row and names that are not in the table.
        {u"LANGUAGE_ENGLISH", -1},
        {u"", -1},
        {u"BUTTON_OK ", -1},
        {u"69", -1},
        {u"BUTTON_NOSUCH", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ItemIdFromName(c.name), c.id) << plat::Utf16ToUtf8(c.name);
}

TEST(ItemIdTable, IdentifiersNameTheRowThatWasKept) {
    EXPECT_EQ(ItemNameFromId(0), u"LANGUAGE_DEFAULT");
    EXPECT_EQ(ItemNameFromId(32), u"FONT_KAVOXREG14");
    EXPECT_EQ(ItemNameFromId(69), u"BUTTON_OK");
    // 334 and 345 are gaps; -1 and 347 lie outside the table.
    for (int unused : {-1, 334, 345, 347})
        EXPECT_TRUE(ItemNameFromId(unused).empty()) << unused;
    // 347 rows, two of them shadowed.
    EXPECT_EQ(ItemIdCount(), 345);
}

TEST(ItemIdTable, EveryIdentifierRoundTrips) {
    for (int id = 0; id <= 346; ++id) {
        const std::u16string_view name = ItemNameFromId(id);
        if (!name.empty()) {
            EXPECT_EQ(ItemIdFromName(name), id) << id;
        }
    }
}

TEST(ColorTable, ResolvesNamesOnly) {
    struct Case {
        const char16_t* name;
        plat::COLORREF value;
    };
    const Case cases[] = {
        {u"RED", 0x0000FF},
        {u"blue", 0xFF0000},
        {u"Orange", 0x007EFF},
        {u"BLACK", 0x000000},
        {u"WHITE", 0xFFFFFF},
        {u"MIDGREY2", 0x677079},
        {u"GOLD_JO_HIGHTLIGHT", 0x007CD0},
        {u"TRON_PROFILE_HIGHLIGHT", 0x362E04},
        {u"TRON_PANEL_BACKGROUND", 0x362E05},
        {u"TRON_PANEL_HIGHLIGHT", 0x5E510A},
        // A number is not a colour, nor is a name with stray spaces.
        {u"255", kNoColor},
        {u"0x0000FF", kNoColor},
        {u" RED", kNoColor},
        {u"", kNoColor},
        {u"PURPLE", kNoColor},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColorFromName(c.name), c.value) << plat::Utf16ToUtf8(c.name);
    EXPECT_EQ(ColorCount(), 33);
    EXPECT_EQ(ColorName(0x362E05), u"TRON_PANEL_BACKGROUND");
}

TEST(ListColumnNames, ResolveNamesAndTypes) {
    EXPECT_EQ(ListColumnFromName(u"LCITEM_PROFILECURRENT"), 0);
    EXPECT_EQ(ListColumnFromName(u"lcitem_profileexe"), 3);
    EXPECT_EQ(ListColumnFromName(u"LCITEM_MCREVENT_DESCRIP"), 6);
    EXPECT_EQ(ListColumnFromName(u"LCITEM"), -1);

    EXPECT_EQ(ListColumnTypeFromName(u"ICON"), 0);
    EXPECT_EQ(ListColumnTypeFromName(u"checkbox"), 4);
    EXPECT_EQ(ListColumnTypeFromName(u"FileDialog"), 5);
    EXPECT_EQ(ListColumnTypeFromName(u"LIST"), -1);

    // A macro display knows only icon and static columns.
    EXPECT_EQ(MacroColumnTypeFromName(u"static"), 1);
    EXPECT_EQ(MacroColumnTypeFromName(u"EDIT"), -1);
}

} // namespace
