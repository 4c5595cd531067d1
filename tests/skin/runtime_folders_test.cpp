// The data folders beside the programs: the language file lists tables that load and
// translate, the fonts the skins ask for by file are there to register and give the faces
// asked for, a keyboard skin reads the generated definition files, the mouse-mat list
// loads with every entry in its vocabulary, and the manual opens on its own with the pictures
// built beside it.
#include "platform/gfx/image_codec.h"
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

#include <algorithm>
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
std::string ReadManual() {
    std::ifstream file(KAVOX_RUNTIME_DIR "Manuals/index.html", std::ios::binary | std::ios::ate);
    EXPECT_TRUE(file.good()) << "the manual is not beside the programs";
    std::string html(static_cast<size_t>(std::max<std::streamoff>(file.tellg(), 0)), '\0');
    file.seekg(0);
    file.read(html.data(), static_cast<std::streamsize>(html.size()));
    return html;
}

// The manual opens from a file on its own: nothing but its own anchors and the pictures
// built beside it.
TEST(RuntimeFolders, ManualNeedsNothingBeyondItsOwnFolder) {
    const std::string html = ReadManual();
    const std::regex reference(R"re((?:src|href)\s*=\s*"([^"]*)"|url\(\s*['"]?([^'")]*))re",
                               std::regex::icase);
    const std::regex ownPicture(R"(images/[a-z0-9_]+\.png)");
    for (auto match = std::sregex_iterator(html.begin(), html.end(), reference);
         match != std::sregex_iterator(); ++match) {
        const std::string target = (*match)[1].matched ? (*match)[1].str() : (*match)[2].str();
        EXPECT_TRUE(target.starts_with("#") || std::regex_match(target, ownPicture))
            << "the manual refers to " << target;
    }
    EXPECT_EQ(html.find("@import"), std::string::npos);
}

#ifdef KAVOX_MANUAL_IMAGES
// Each picture is built, decodes, has the size its tag gives (the page is laid out before it
// loads) and says what it shows.
TEST(RuntimeFolders, EveryManualPictureIsBuiltAtTheSizeItsTagGives) {
    const std::string html = ReadManual();
    const std::regex tag(R"(<img\b[^>]*>)", std::regex::icase);
    const auto attribute = [](const std::string& element, const std::string& name) {
        std::smatch value;
        const std::regex pattern("\\b" + name + R"re(\s*=\s*"([^"]*)")re");
        return std::regex_search(element, value, pattern) ? value[1].str() : std::string();
    };
    int pictures = 0;
    for (auto match = std::sregex_iterator(html.begin(), html.end(), tag); match != std::sregex_iterator();
         ++match, ++pictures) {
        const std::string element = match->str();
        const std::string source = attribute(element, "src");
        SCOPED_TRACE(source);
        EXPECT_FALSE(attribute(element, "alt").empty());
        const auto picture = plat::LoadImageFile(KAVOX_RUNTIME_DIR "Manuals/" + source);
        ASSERT_TRUE(picture.has_value()) << "not built or not a picture";
        EXPECT_EQ(std::to_string(picture->Width()), attribute(element, "width"));
        EXPECT_EQ(std::to_string(picture->Height()), attribute(element, "height"));
    }
    EXPECT_GT(pictures, 0);
}
#endif

} // namespace
