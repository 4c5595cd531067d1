// The data folders beside the programs: the language file lists tables that load and
// translate, and the fonts the skins ask for by file are there to register.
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

} // namespace
