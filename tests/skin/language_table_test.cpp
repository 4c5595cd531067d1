// Language tables: the line rules of the UTF-16LE file (carriage returns, lone line feeds,
// byte-order mark, blank lines, odd lines, "END OF FILE" in any case, 59-unit keys), the
// translation rules for "$" and "#", the language list and the start-up choice.
#include "skin/language_file.h"
#include "skin/language_list.h"
#include "skin/language_state.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

using namespace skin;
using Pairs = std::map<std::u16string, std::u16string>;

// Stores each UTF-16 unit as two bytes with the low byte first, which is the little-endian layout
// the parser reads. For example, u'K' (0x004B) becomes the bytes 0x4B, 0x00. It works unit by
// unit, so surrogate pairs pass through unchanged.
std::string Utf16Le(std::u16string_view text) {
    std::string bytes;
    for (char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

// Discards the flag that ParseLanguageFile returns, so each case can compare the header and pairs
// the table ends up holding.
LanguageTable Parse(std::string_view bytes) {
    LanguageTable table;
    ParseLanguageFile({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, table);
    return table;
}

TEST(LanguageFile, LineRules) {
    struct Case {
        const char* what;
        std::u16string text;
        std::u16string header;
        Pairs pairs;
    };
    // The cases show the layout the parser expects. Only a carriage return ends a line, whether or
    // not a line feed follows it. The first line is the header and the second is skipped. After
    // that, non-blank lines alternate between key and text, up to an "END OF FILE" line.
    const Case cases[] = {
        {"CR LF",
         u"Head\r\nskip\r\nKey one\r\nText one\r\nKey2\r\nText2\r\nEND OF FILE\r\n",
         u"Head",
         {{u"Key one", u"Text one"}, {u"Key2", u"Text2"}}},
        {"CR only", u"Head\rskip\rK\rT", u"Head", {{u"K", u"T"}}},
        {"blank lines do not count", u"Head\r\n\r\nskip\r\n\r\n\r\nK\r\n\r\nT\r\n", u"Head", {{u"K", u"T"}}},
        {"lone line feeds end nothing", u"Head\nskip\nK\nT\n", u"Head\nskip\nK\nT\n", {}},
        {"byte-order mark stays in the header",
         u"\xFEFFHead\r\nskip\r\nK\r\nT",
         u"\xFEFFHead",
         {{u"K", u"T"}}},
        {"a key without text is dropped", u"H\r\ns\r\nK1\r\nT1\r\nK2\r\n", u"H", {{u"K1", u"T1"}}},
        {"END OF FILE in any case, without a final CR",
         u"H\r\ns\r\nK\r\nT\r\nend of File",
         u"H",
         {{u"K", u"T"}}},
        {"lines after END OF FILE are ignored",
         u"H\r\ns\r\nK\r\nT\r\nEnd Of File\r\nK2\r\nT2\r\n",
         u"H",
         {{u"K", u"T"}}},
        {"END OF FILE as a text ends the file too", u"H\r\ns\r\nK\r\nEND OF FILE\r\nK2\r\nT2\r\n", u"H", {}},
        {"header only", u"Only a header", u"Only a header", {}},
        {"a later text for the same key line wins", u"H\r\ns\r\nK\r\nT1\r\nK\r\nT2", u"H", {{u"K", u"T2"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LanguageTable table = Parse(Utf16Le(c.text));
        EXPECT_EQ(table.Header(), c.header);
        EXPECT_EQ(table.Pairs(), c.pairs);
    }
}

TEST(LanguageFile, OddBytesAndEmptyFiles) {
    std::string bytes = Utf16Le(u"H\r\ns\r\nK\r\nT");
    // A trailing odd byte is dropped, and the whole units before it still parse.
    bytes += '\x41'; // half a unit
    EXPECT_EQ(Parse(bytes).Pairs(), (Pairs{{u"K", u"T"}}));
    LanguageTable table;
    // Neither input holds a whole UTF-16 unit, and the parser reports failure for both.
    EXPECT_FALSE(ParseLanguageFile({}, table));
    const std::uint8_t one = 0x41;
    EXPECT_FALSE(ParseLanguageFile({&one, 1}, table));
}

// Spaces are removed, the key stops at the first line feed, and at most 59 units are kept.
TEST(LanguageTable, KeysAreNormalisedWithoutSpacesTo59Units) {
    EXPECT_EQ(LanguageTable::NormalisedKey(u" Read from  device "), u"Readfromdevice");
    EXPECT_EQ(LanguageTable::NormalisedKey(u"ab\ncd"), u"ab");
    const std::u16string long60(60, u'x');
    EXPECT_EQ(LanguageTable::NormalisedKey(long60).size(), 59u);
    // The cut comes after the spaces are removed. "a b" plus 70 units is 73 units, 72 without the
    // space, cut to 59. Cutting first would leave 58.
    EXPECT_EQ(LanguageTable::NormalisedKey(u"a b" + std::u16string(70, u'y')).size(), 59u);
}

TEST(LanguageTable, TranslationRules) {
    const std::u16string key59(59, u'k');
    const std::u16string key60(60, u'm');
    // On load, key lines are normalised and cut to 59 units, so the 60-unit key is stored under
    // its first 59 units.
    const LanguageTable table = Parse(Utf16Le(
        u"English\r\n-\r\nRead from device\r\nRead\r\nWrite to device\r\nWrite\r\n" + key59 +
        u"\r\nFifty-nine\r\n" + key60 + u"\r\nSixty\r\nLine\\nbreak\r\nBroken\\nline\r\nEND OF FILE"));
    struct Case {
        std::u16string text;
        std::u16string result;
        bool found;
    };
    // "$" matches a whole stored key without regard to case, and "#" reaches a key from its
    // beginning: "#Readfrom" finds "Readfromdevice". A miss returns the input unchanged with found
    // false, and texts keep their backslash-n escapes as written.
    const Case cases[] = {
        {u"$Readfromdevice", u"Read", true},
        {u"$READFROMDEVICE", u"Read", true},
        {u"$readFromDevice", u"Read", true},
        {u"$Read from device", u"$Read from device", false}, // only key lines are normalised
        {u"$Readfrom", u"$Readfrom", false},
        {u"#Readfrom", u"Read", true},
        {u"#write", u"Write", true},
        {u"#Nothing", u"#Nothing", false},
        {u"$", u"$", false},
        {u"#", u"#", false},
        {u"Plain text", u"Plain text", false},
        {u"", u"", false},
        {u"$" + key59, u"Fifty-nine", true},
        // A 60-unit key line answers only to its first 59 units.
        {u"$" + key60, u"$" + key60, false},
        {u"$" + key60.substr(0, 59), u"Sixty", true},
        {u"$Line\\nbreak", u"Broken\\nline", true},
    };
    for (const Case& c : cases) {
        const Translation t = table.Translate(c.text);
        EXPECT_EQ(t.text, c.result);
        EXPECT_EQ(t.found, c.found);
    }
}

TEST(LanguageTable, LineBreakEscapes) {
    // Only the first backslash-n becomes CR LF, and a lone trailing backslash is left as it is.
    EXPECT_EQ(ExpandFirstLineBreak(u"One\\nTwo\\nThree"), u"One\r\nTwo\\nThree");
    EXPECT_EQ(ExpandFirstLineBreak(u"No break\\"), u"No break\\");
    // Every backslash-n becomes a space here.
    EXPECT_EQ(TooltipLineBreaks(u"One\\nTwo\\nThree\\"), u"One Two Three\\");
}

TEST(LanguageState, SelectionAndTranslationWithoutATable) {
    // With no table chosen, TranslateText returns the input unchanged with found false.
    CLanguageState state;
    EXPECT_EQ(state.TranslateText(u"$Readfromdevice").text, u"$Readfromdevice");
    EXPECT_FALSE(state.TranslateText(u"$Readfromdevice").found);

    auto english = std::make_shared<LanguageTable>();
    english->AddPair(u"Read from device", u"Read");
    state.Enter(0, english);
    // An unknown name fails, and so does a listed name with no entered table. In both cases
    // Current() stays null.
    EXPECT_FALSE(SelectStoredLanguage(state, std::u16string_view(u"Klingon")));
    EXPECT_EQ(state.Current(), nullptr);
    EXPECT_FALSE(SelectStoredLanguage(state, std::u16string_view(u"German"))); // no German table
    EXPECT_EQ(state.Current(), nullptr);
    // With no stored name, selection succeeds and translation goes through the English table
    // entered under id 0.
    EXPECT_TRUE(SelectStoredLanguage(state, std::nullopt));
    EXPECT_EQ(state.TranslateText(u"$readfromdevice").text, u"Read");
    // Stored names match without regard to case.
    EXPECT_TRUE(SelectStoredLanguage(state, std::u16string_view(u"english")));
}

TEST(LanguageList, NamesAndIdentifiers) {
    EXPECT_EQ(LanguageIdFromName(u"English"), 0);
    // Names match without regard to case, and a name not in the list gives -1.
    EXPECT_EQ(LanguageIdFromName(u"chinesetraditional"), 2);
    EXPECT_EQ(LanguageIdFromName(u"Spanish"), 9);
    EXPECT_EQ(LanguageIdFromName(u"Thai"), -1);
    EXPECT_EQ(LanguageName(5), u"German");
    EXPECT_EQ(LanguageName(12), u"English");
    // The ids 15 and -1, on either side of the list, give an empty name.
    EXPECT_TRUE(LanguageName(15).empty());
    EXPECT_TRUE(LanguageName(-1).empty());
}

} // namespace
