// The data folders beside the programs: the language file lists tables that load and
// translate, the fonts the skins ask for by file are there to register, and a keyboard
// skin reads the generated definition files.
#include "skin/gui_items.h"
#include "skin/item_factory.h"
#include "skin/keyboard_def.h"
#include "skin/language_state.h"
#include "skin/resource_cache.h"
#include "skin/skin_loader.h"

#include <gtest/gtest.h>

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

} // namespace
