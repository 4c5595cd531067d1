// The 33 skin colours by name.
#include "skin/color_table.h"

#include "platform/text/compare.h"

#include <iterator>

namespace skin {
namespace {

struct ColorRow {
    const char16_t* name;
    plat::COLORREF value;
};

// Table order matters to ColorName, which returns the first row with a matching value. No value
// here exceeds 0xFFFFFF, so none equals kNoColor.
constexpr ColorRow kColors[] = {
    {u"RED", 0x0000FF},
    {u"GREEN", 0x00FF00},
    {u"BLUE", 0xFF0000},
    {u"YELLOW", 0x00FFFF},
    {u"ORANGE", 0x007EFF},
    {u"PINK", 0x8080FF},
    {u"BLACK", 0x000000},
    {u"WHITE", 0xFFFFFF},
    {u"DARKGREY", 0x3A3A3A},
    {u"MIDGREY", 0x777069},
    {u"GREEN2", 0x067401},
    {u"GREEN3", 0x014709},
    {u"GREEN4", 0x021E00},
    {u"BLUE2", 0xC57700},
    {u"BLACK2", 0x0B0B0B},
    {u"DARKGREY2", 0x2B2B2B},
    {u"MIDGREY2", 0x677079},
    {u"GREY_DROPDOWN", 0x505050},
    {u"BLUE_JO_BORDER", 0x623300},
    {u"BLUE_JO_HIGHLIGHT", 0xEDD8FF},
    {u"BLUE_JO_PROFILE_HIGHLIGHT", 0x3D1B00},
    {u"BLUE_JO_TAB_SELECT", 0xFDAE00},
    {u"GREY_JO_HEADING", 0xD6C2B1},
    {u"GOLD_JO_HIGHTLIGHT", 0x007CD0},
    {u"TRON_BORDER", 0x554909},
    {u"TRON_HIGHLIGHT", 0xFEFEFE},
    {u"TRON_PROFILE_HIGHLIGHT", 0x362E04},
    {u"TRON_TAB_SELECT", 0xEDE86F},
    {u"TRON_COMBO_BK", 0x1C1803},
    {u"TRON_DROPDOWN_BORDER", 0x483D06},
    {u"TRON_PANEL_BORDER", 0x816E0B},
    {u"TRON_PANEL_BACKGROUND", 0x362E05},
    {u"TRON_PANEL_HIGHLIGHT", 0x5E510A},
};

} // namespace

plat::COLORREF ColorFromName(std::u16string_view name) {
    // The search runs through every row in turn without regard to case, so "red" and "Red" both
    // give RED's value.
    for (const ColorRow& row : kColors)
        if (plat::EqualsNoCase(name, row.name))
            return row.value;
    return kNoColor;
}

// Values must match exactly; kNoColor and any unlisted value give an empty view.
std::u16string_view ColorName(plat::COLORREF color) {
    for (const ColorRow& row : kColors)
        if (row.value == color)
            return row.name;
    return {};
}

int ColorCount() {
    // The count comes from the table itself, so it follows any change to the rows.
    return static_cast<int>(std::size(kColors));
}

} // namespace skin
