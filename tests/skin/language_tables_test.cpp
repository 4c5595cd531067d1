// The shipped language tables, read from the build's program folder as the programs read
// them: every language of the language file has a table, every key the programs and skins
// show has a text in each, the texts keep the placeholders of the English ones, and the
// Chinese, Japanese and Korean texts have glyphs in the face that carries them and draw.
#include "platform/gfx/font.h"
#include "platform/text/utf.h"
#include "skin/gui_items.h"
#include "skin/item_factory.h"
#include "skin/keyboard_def.h"
#include "skin/language_list.h"
#include "skin/language_state.h"
#include "skin/resource_cache.h"
#include "skin/skin_loader.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#if defined(KAVOX_RUNTIME_DIR) && defined(KAVOX_LANG_KEYS) && defined(KAVOX_SOURCE_DIR)
namespace {

constexpr int kLanguageCount = 15;

// The tables the language file names: the first line of each tells which it is.
struct LanguageCase {
    int id;
    const char* header;
};
constexpr LanguageCase kLanguages[] = {
    {0, "Kavox Corvantis - English"},  {1, "Kavox Corvantis - 简体中文"}, {2, "Kavox Corvantis - 繁體中文"},
    {3, "Kavox Corvantis - Français"}, {4, "Kavox Corvantis - Français"}, {5, "Kavox Corvantis - Deutsch"},
    {6, "Kavox Corvantis - 한국어"},   {7, "Kavox Corvantis - Русский"},  {8, "Kavox Corvantis - 日本語"},
    {9, "Kavox Corvantis - Español"},  {10, "Kavox Corvantis - English"}, {11, "Kavox Corvantis - English"},
    {12, "Kavox Corvantis - English"}, {13, "Kavox Corvantis - English"}, {14, "Kavox Corvantis - English"},
};

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// The keys of keys.txt: lines that begin with "$"; the others are notes.
std::vector<std::string> ListedKeys() {
    std::vector<std::string> keys;
    std::istringstream lines(ReadAll(KAVOX_LANG_KEYS));
    for (std::string line; std::getline(lines, line);)
        if (line.size() > 1 && line[0] == '$')
            keys.push_back(line);
    return keys;
}

// Keys the skin files beside the programs show: text, caption and tooltip attributes and
// list entries that begin with "$".
std::set<std::string> SkinKeys() {
    static const std::regex attribute(R"re((?:textkey|caption|tooltip)\s*=\s*"(\$[^"\s][^"]*)")re");
    static const std::regex entry(R"re(<(?:LISTPANELITEM|COMBOITEM)\b[^>]*>\s*(\$[^<\s][^<]*?)\s*<)re");
    std::set<std::string> keys;
    for (const auto& file : std::filesystem::directory_iterator(KAVOX_RUNTIME_DIR "xml")) {
        const std::string text = ReadAll(file.path());
        for (const std::regex* pattern : {&attribute, &entry})
            for (std::sregex_iterator it(text.begin(), text.end(), *pattern), end; it != end; ++it)
                keys.insert((*it)[1].str());
    }
    return keys;
}

// Keys the programs' own code shows: whole "$" literals in the sources of the modules that
// show texts (tests hold made-up keys of their own and are left out).
constexpr const char* kProgramFolders[] = {"config", "model", "skin", "tray", "device"};

std::set<std::string> ProgramKeys() {
    static const std::regex literal(R"re(u"(\$[A-Za-z][^"\s\\]*)")re");
    std::set<std::string> keys;
    for (const char* folder : kProgramFolders) {
        const std::filesystem::path root = std::filesystem::path(KAVOX_SOURCE_DIR) / folder;
        if (!std::filesystem::exists(root))
            continue;
        for (const auto& file : std::filesystem::recursive_directory_iterator(root)) {
            const std::string extension = file.path().extension().string();
            if (extension != ".cpp" && extension != ".h")
                continue;
            const std::string text = ReadAll(file.path());
            for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it)
                keys.insert((*it)[1].str());
        }
    }
    return keys;
}

// printf conversions and line-break escapes, in order: what a text must keep in every
// language so that the code that formats it still fits.
std::vector<std::string> Placeholders(const std::u16string& text) {
    static const std::regex pattern(R"(%[-+ #0-9.]*[a-zA-Z%]|\\n)");
    const std::string utf8 = plat::Utf16ToUtf8(text);
    std::vector<std::string> found;
    for (std::sregex_iterator it(utf8.begin(), utf8.end(), pattern), end; it != end; ++it)
        found.push_back(it->str());
    return found;
}

class ShippedLanguagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const CSkinLoader loader(m_cache, m_languages, CItemFactory::Default(), m_keyboard);
        ASSERT_TRUE(loader.LoadFile(m_items, u"Language.xml", nullptr));
    }

    CResourceCache m_cache{u"" KAVOX_RUNTIME_DIR};
    CLanguageState m_languages;
    CKeyboardDefinition m_keyboard;
    CGUIItems m_items;
};

TEST_F(ShippedLanguagesTest, EveryLanguageHasItsTable) {
    for (const LanguageCase& language : kLanguages) {
        const auto table = m_languages.Find(language.id);
        ASSERT_NE(table, nullptr) << language.id;
        EXPECT_EQ(plat::Utf16ToUtf8(table->Header()), language.header) << language.id;
    }
}

TEST_F(ShippedLanguagesTest, EveryKeyHasATextInEveryTable) {
    const std::vector<std::string> keys = ListedKeys();
    ASSERT_FALSE(keys.empty());
    const auto english = m_languages.Find(0);
    ASSERT_NE(english, nullptr);
    for (int id = 0; id < kLanguageCount; ++id) {
        const auto table = m_languages.Find(id);
        ASSERT_NE(table, nullptr) << id;
        for (const std::string& key : keys) {
            const std::u16string wide = plat::Utf8ToUtf16(key);
            const Translation text = table->Translate(wide);
            EXPECT_TRUE(text.found) << key << " in language " << id;
            EXPECT_FALSE(text.text.empty()) << key << " in language " << id;
            EXPECT_EQ(Placeholders(text.text), Placeholders(english->Translate(wide).text))
                << key << " in language " << id;
        }
    }
}

// Keys compare without regard to case, so a skin may spell a listed key in any case.
std::string Folded(std::string key) {
    for (char& c : key)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

TEST_F(ShippedLanguagesTest, EveryKeyTheSkinsAndProgramsShowIsListed) {
    std::set<std::string> listed;
    for (const std::string& key : ListedKeys())
        listed.insert(Folded(key));
    const std::set<std::string> programKeys = ProgramKeys();
    EXPECT_FALSE(programKeys.empty());
    for (const std::set<std::string>& used : {SkinKeys(), programKeys})
        for (const std::string& key : used)
            EXPECT_TRUE(listed.contains(Folded(key))) << key << " is not in keys.txt";
}

// The stored language name picks the table the programs translate through.
struct SelectionCase {
    const char16_t* storedName;
    const char16_t* key;
    const char* text;
};
constexpr SelectionCase kSelections[] = {
    {u"German", u"$Readfromdevice", "Vom Gerät lesen"},
    {u"german", u"$WRITETODEVICE", "Auf Gerät schreiben"},
    {u"FrenchCanadian", u"$Readfromdevice", "Lire depuis l’appareil"},
    {u"ChineseSimplified", u"$Readfromdevice", "从设备读取"},
    {u"Japanese", u"$LeftButtonDown", "左ボタン押下"},
    {u"English", u"$RestoreDefaults", "Restore Defaults"},
};

TEST_F(ShippedLanguagesTest, TheStoredLanguageTranslates) {
    for (const SelectionCase& selection : kSelections) {
        ASSERT_TRUE(skin::SelectStoredLanguage(m_languages, std::u16string_view(selection.storedName)))
            << plat::Utf16ToUtf8(selection.storedName);
        EXPECT_EQ(plat::Utf16ToUtf8(m_languages.TranslateText(selection.key).text), selection.text)
            << plat::Utf16ToUtf8(selection.storedName);
    }
}

// A program that never changes language keeps only the chosen table, and it still translates
// after the loaded items are gone.
TEST_F(ShippedLanguagesTest, KeepingOnlyTheCurrentTableDropsTheOthers) {
    ASSERT_TRUE(skin::SelectStoredLanguage(m_languages, std::u16string_view(u"German")));
    const auto german = m_languages.Current();
    m_items.Clear();
    m_languages.KeepOnlyCurrent();
    constexpr int kGerman = 5;
    for (int id = 0; id < kLanguageCount; ++id)
        EXPECT_EQ(m_languages.Find(id) != nullptr, id == kGerman) << id;
    EXPECT_EQ(m_languages.Current(), german);
    EXPECT_EQ(plat::Utf16ToUtf8(m_languages.TranslateText(u"$Readfromdevice").text), "Vom Gerät lesen");
}

// A character the face lacks is drawn as the face's placeholder glyph; this code point is
// in no face.
constexpr char32_t kUnmappedCodePoint = 0x10FFFD;

bool SameGlyph(const plat::Font::Glyph& a, const plat::Font::Glyph& b) {
    return a.advance == b.advance && a.width == b.width && a.rows == b.rows && a.coverage == b.coverage;
}

TEST_F(ShippedLanguagesTest, EastAsianTextsHaveGlyphsInTheirFace) {
    ASSERT_GT(m_cache.GetResource(u"wqy-microhei.ttc", ResourceKind::FontFile).fontsAdded, 0);
    plat::LogFont request;
    request.height = 16;
    request.faceName = u"WenQuanYi Micro Hei";
    const auto font = plat::Font::Create(request);
    ASSERT_NE(font, nullptr);
    ASSERT_EQ(font->Family(), "WenQuanYi Micro Hei");
    const plat::Font::Glyph& missing = font->GetGlyph(kUnmappedCodePoint);
    for (const int id : {1, 2, 6, 8}) {
        const auto table = m_languages.Find(id);
        ASSERT_NE(table, nullptr) << id;
        for (const auto& [key, text] : table->Pairs())
            for (size_t i = 0; i < text.size();) {
                const char32_t codePoint = plat::NextCodePoint(text, i);
                if (codePoint > 0x7F) {
                    EXPECT_FALSE(SameGlyph(font->GetGlyph(codePoint), missing))
                        << "U+" << std::hex << unsigned(codePoint) << " of " << plat::Utf16ToUtf8(key);
                }
            }
    }
}

} // namespace
#endif

#if defined(KAVOX_RUNTIME_DIR) && defined(KAVOX_LANG_KEYS) && defined(KAVOX_SOURCE_DIR) &&                   \
    defined(KAVOX_BUILD_DIR)
#include "platform/gfx/bitmap.h"
#include "platform/gfx/image_codec.h"
#include "platform/gfx/painter.h"

namespace {

constexpr int kRowHeight = 30;
constexpr int kSheetWidth = 420;
const plat::COLORREF kSheetBackground = plat::RGB(24, 26, 30);

int InkPixels(const plat::Bitmap& sheet, int top) {
    int ink = 0;
    for (int y = top; y < top + kRowHeight; ++y)
        for (int x = 0; x < sheet.Width(); ++x)
            ink += sheet.ColorAt(x, y) != kSheetBackground ? 1 : 0;
    return ink;
}

// Two texts of each East Asian table drawn in their face, one row per language, saved as
// lang-east-asian.png in the build folder to look at.
TEST_F(ShippedLanguagesTest, EastAsianTextsDraw) {
    ASSERT_GT(m_cache.GetResource(u"wqy-microhei.ttc", ResourceKind::FontFile).fontsAdded, 0);
    constexpr int kLanguagesDrawn[] = {1, 2, 8, 6};
    plat::Bitmap sheet(kSheetWidth, kRowHeight * int(std::size(kLanguagesDrawn)),
                       plat::PixelFromColor(kSheetBackground));
    plat::Painter painter(sheet);
    painter.SetBkMode(plat::TRANSPARENT);
    painter.SetTextColor(plat::RGB(240, 240, 240));
    painter.SelectFont(plat::Font::Create(plat::LogFont{.height = 20, .faceName = u"WenQuanYi Micro Hei"}));
    for (size_t row = 0; row < std::size(kLanguagesDrawn); ++row) {
        const auto table = m_languages.Find(kLanguagesDrawn[row]);
        ASSERT_NE(table, nullptr);
        const std::u16string text = table->Translate(u"$Readfromdevice").text + u"  " +
                                    table->Translate(u"$LoadCorvantisConfigurator").text;
        painter.TextOut(6, int(row) * kRowHeight + 5, text);
    }
    EXPECT_TRUE(plat::SavePng(sheet, KAVOX_BUILD_DIR "/lang-east-asian.png"));
    for (size_t row = 0; row < std::size(kLanguagesDrawn); ++row)
        EXPECT_GT(InkPixels(sheet, int(row) * kRowHeight), 300) << kLanguagesDrawn[row];
}

} // namespace
#endif
