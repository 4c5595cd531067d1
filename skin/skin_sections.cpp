// The section table.
#include "skin/skin_sections.h"

namespace skin {
namespace {

using Tag = std::u16string_view;

// Each tag list below is read in its own order, one tag after the other, within its section's list
// element.
constexpr Tag kLangs[] = {u"LANG"};
// The keyboard definition's tag list is its own list name, so one constant names both the section
// and its single tag.
constexpr Tag kKeyboardDef[] = {kKeyboardDefTag};
constexpr Tag kLayouts[] = {u"KBLAYOUT"};
constexpr Tag kFonts[] = {u"FONT"};
constexpr Tag kBitmaps[] = {u"BITMAPITEM", u"SLIDERTRACK", u"BITMAPWINDOW"};
constexpr Tag kButtons[] = {u"BUTTON", u"AVIBUTTON"};
// HSLIDERM items look up their track by "trackid" among items already built, so this section must
// stay after BITMAPLIST, which reads SLIDERTRACK.
constexpr Tag kSliders[] = {u"VSLIDER", u"HSLIDERM", u"HSLIDERMAPM", u"DMARKER"};
constexpr Tag kTexts[] = {u"TEXTITEM"};
constexpr Tag kDpiStages[] = {u"DPISTAGEWINDOW"};
constexpr Tag kMacroDisplays[] = {u"MACRODISPLAY"};
constexpr Tag kLists[] = {u"LISTCTRL", u"COMBO", u"COMBOCOLOR"};
constexpr Tag kListPanels[] = {u"LISTPANEL"};
constexpr Tag kEdits[] = {u"EDITCTRL", u"EDITCTRLSK", u"EDITCTRLSKMMO"};
constexpr Tag kKeys[] = {u"KBDKEY"};
constexpr Tag kProgress[] = {u"PROGRESSPANELITEM"};

// Only BUTTONLIST sets the third field, which applies to the last tag in its list, AVIBUTTON.
constexpr SkinSection kSections[] = {
    {u"LANGLIST", kLangs},
    {kKeyboardDefTag, kKeyboardDef},
    {u"KBLAYOUTLIST", kLayouts},
    {u"FONTLIST", kFonts},
    {u"BITMAPLIST", kBitmaps},
    {u"BUTTONLIST", kButtons, true},
    {u"SLIDERLIST", kSliders},
    {u"TEXTLIST", kTexts},
    {u"DPISTAGELIST", kDpiStages},
    {u"MACRODISPLAYLIST", kMacroDisplays},
    {u"LISTLIST", kLists},
    {u"LISTPANELLIST", kListPanels},
    {u"EDITCTRLLIST", kEdits},
    {u"KBDKEYLIST", kKeys},
    {u"PROGRESSPANELLIST", kProgress},
};

} // namespace

// The span views a static array, so it stays valid for the whole run.
std::span<const SkinSection> SkinSections() {
    return kSections;
}

} // namespace skin
