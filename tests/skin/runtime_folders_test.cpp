// The data folders beside the programs: the language file lists tables that load and
// translate, the fonts the skins ask for by file are there to register and give the faces
// asked for, a keyboard skin reads the generated definition files, the mouse-mat list
// loads with every entry in its vocabulary, and the manual opens on its own.
#include "skin/font_item.h"
#include "skin/gui_item_type.h"
#include "skin/gui_items.h"
#include "skin/item_factory.h"
#include "skin/keyboard_def.h"
#include "skin/language_state.h"
#include "skin/mouse_mat_list.h"
#include "skin/resource_cache.h"
#include "skin/skin_loader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

namespace {

TEST(RuntimeFolders, LanguageFileLoadsAndTranslates) {
    CResourceCache cache(u"" KAVOX_RUNTIME_DIR);
    CLanguageState languages;
    CKeyboardDefinition keyboard;
    CGUIItems items;
    const CSkinLoader loader(cache, languages, CItemFactory::Default(), keyboard);
    ASSERT_TRUE(loader.LoadFile(items, u"Language.xml", nullptr));
    ASSERT_TRUE(languages.SelectLanguage(0));
    EXPECT_EQ(languages.TranslateText(u"$Readfromdevice").text, u"Read from device");
    EXPECT_GT(cache.GetResource(u"LiberationSans-Regular.ttf", ResourceKind::FontFile).fontsAdded, 0);
}

TEST(RuntimeFolders, KeyboardRootReadsItsDefinitionFirst) {
    CResourceCache cache(u"" KAVOX_RUNTIME_DIR);
    CLanguageState languages;
    CKeyboardDefinition keyboard;
    CGUIItems items;
    const CSkinLoader loader(cache, languages, CItemFactory::Default(), keyboard);
    const std::string_view skin = R"(<KEYBOARD>
      <KEYBOARDDEF name="KBDDEF_WINDOWS" file="KeyboardUS108.bin" kbddefaults="KeyboardUS108Defaults.bin"/>
      <KBLAYOUTLIST><KBLAYOUT name="KBDDEF_WINDOWS" kbdlayout="US"/></KBLAYOUTLIST>
    </KEYBOARD>)";
    ASSERT_TRUE(
        loader.LoadBytes(items, {reinterpret_cast<const std::uint8_t*>(skin.data()), skin.size()}, nullptr));
    EXPECT_TRUE(keyboard.IsRead());
    EXPECT_FALSE(keyboard.Records().empty());
    EXPECT_EQ(items.Size(), 1u); // the definition itself is not a registry item
}

struct ShippedFont {
    const char* element;
    const char16_t* file;
    const char* family;
};

// The brand faces are Inter, shipped in fonts/; "Arial" is answered by Liberation Sans.
constexpr ShippedFont kShippedFonts[] = {
    {R"(<FONT name="FONT_KAVOXREG32" typeface="Inter" pitch="32" boldlevel="400">Inter-Regular.otf</FONT>)",
     u"Inter-Regular.otf", "Inter"},
    {R"(<FONT name="FONT_KAVOXREG20B" typeface="Inter" pitch="20" boldlevel="700">Inter-Bold.otf</FONT>)",
     u"Inter-Bold.otf", "Inter"},
    {R"(<FONT name="FONT_KAVOXREG14" typeface="Inter" pitch="14" boldlevel="600">Inter-SemiBold.otf</FONT>)",
     u"Inter-SemiBold.otf", "Inter"},
    {R"(<FONT name="FONT_ARIAL14B" typeface="Arial" pitch="14" boldlevel="700">LiberationSans-Bold.ttf</FONT>)",
     u"LiberationSans-Bold.ttf", "Liberation Sans"},
};

TEST(RuntimeFolders, ShippedFontsGiveTheFacesSkinsAskFor) {
    for (const ShippedFont& shipped : kShippedFonts) {
        CResourceCache cache(u"" KAVOX_RUNTIME_DIR);
        CLanguageState languages;
        CKeyboardDefinition keyboard;
        CGUIItems items;
        const CSkinLoader loader(cache, languages, CItemFactory::Default(), keyboard);
        const std::string skin =
            std::string("<ITEMLIST><FONTLIST>") + shipped.element + "</FONTLIST></ITEMLIST>";
        ASSERT_TRUE(loader.LoadBytes(items, {reinterpret_cast<const std::uint8_t*>(skin.data()), skin.size()},
                                     nullptr));
        ASSERT_EQ(items.Size(), 1u) << shipped.element;
        const CGUIItem* item = items.At(0);
        ASSERT_EQ(item->Type(), GUI_FONT) << shipped.element;
        const auto font = static_cast<const CFontItem*>(item)->Font();
        ASSERT_NE(font, nullptr) << shipped.element;
        EXPECT_EQ(font->Family(), shipped.family) << shipped.element;
        EXPECT_GT(cache.GetResource(shipped.file, ResourceKind::FontFile).fontsAdded, 0) << shipped.element;
    }
}

TEST(RuntimeFolders, MouseMatListLoadsWithEveryEntryInItsVocabulary) {
    CMouseMatList list;
    ASSERT_TRUE(list.Load(u"" KAVOX_RUNTIME_DIR));
    EXPECT_EQ(list.Mats().size(), 5u); // one mat of each type the list knows
    for (const auto& [type, mat] : list.Mats()) {
        EXPECT_FALSE(mat.caption.empty()) << type;
        EXPECT_NE(mat.colour, -1) << type;
        EXPECT_NE(mat.material, -1) << type;
    }
}

// The manual is opened from disk, often without a network: everything it shows must be in
// the file itself, and every link must lead to a part of it.
TEST(RuntimeFolders, ManualNeedsNothingBeyondItsOwnFile) {
    std::ifstream file(KAVOX_RUNTIME_DIR "Manuals/index.html", std::ios::binary | std::ios::ate);
    ASSERT_TRUE(file.good()) << "the manual is not beside the programs";
    std::string html(static_cast<size_t>(file.tellg()), '\0');
    file.seekg(0);
    file.read(html.data(), static_cast<std::streamsize>(html.size()));
    const std::regex reference(R"re((?:src|href)\s*=\s*"([^"]*)"|url\(\s*['"]?([^'")]*))re",
                               std::regex::icase);
    for (auto match = std::sregex_iterator(html.begin(), html.end(), reference);
         match != std::sregex_iterator(); ++match) {
        const std::string target = (*match)[1].matched ? (*match)[1].str() : (*match)[2].str();
        EXPECT_TRUE(target.starts_with("#")) << "the manual refers to " << target;
    }
    EXPECT_EQ(html.find("@import"), std::string::npos);
}

} // namespace
