// Value notations of skin files, each with the inputs that catch a careless reader.
#include "skin/value_notation.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using namespace skin;

TEST(ValueNotation, Integers) {
    struct Case {
        const char16_t* text;
        int value;
        int nonNegative;
    };
    const Case cases[] = {
        {u"42", 42, 42},
        {u"  \t-7", -7, 0},
        {u"+13", 13, 13},
        {u"12px", 12, 12},
        {u"3.9", 3, 3},
        {u"", 0, 0},
        {u"abc", 0, 0},
        {u"-", 0, 0},
        {u"- 5", 0, 0},
        {u"0x10", 0, 0},
        {u"2147483647", INT_MAX, INT_MAX},
        {u"99999999999999999999", INT_MAX, INT_MAX},
        {u"-2147483648", INT_MIN, 0},
        {u"-99999999999999999999", INT_MIN, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseInteger(c.text), c.value);
        EXPECT_EQ(ParseNonNegative(c.text), c.nonNegative);
    }
}

TEST(ValueNotation, BooleansByFirstCharacter) {
    for (const char16_t* yes : {u"1", u"true", u"TRUE", u"t", u"yes", u"Y", u"y2"})
        EXPECT_TRUE(ParseBoolean(std::u16string_view(yes), false));
    for (const char16_t* no : {u"0", u"no", u"N", u"false", u"", u" true", u"on"})
        EXPECT_FALSE(ParseBoolean(std::u16string_view(no), true));
    EXPECT_TRUE(ParseBoolean(std::nullopt, true));
    EXPECT_FALSE(ParseBoolean(std::nullopt, false));
}

TEST(ValueNotation, FirstLetterWords) {
    EXPECT_EQ(ParseJustify(u"CENTER"), Justify::Centre);
    EXPECT_EQ(ParseJustify(u"Right"), Justify::Right);
    EXPECT_EQ(ParseJustify(u"left"), Justify::Left);
    EXPECT_EQ(ParseJustify(u""), Justify::Left);
    EXPECT_EQ(ParseCaps(u"UPPER"), Caps::Upper);
    EXPECT_EQ(ParseCaps(u"Lower"), Caps::Lower);
    EXPECT_EQ(ParseCaps(u"none"), Caps::Unchanged);
    EXPECT_EQ(ParseTipSide(u"R"), TipSide::Right);
    EXPECT_EQ(ParseTipSide(u"TOP"), TipSide::Top);
    EXPECT_EQ(ParseTipSide(u"BOTTOM"), TipSide::Bottom);
    EXPECT_EQ(ParseTipSide(u"x"), TipSide::Left);
}

TEST(ValueNotation, RectangleRightAndBottomAreWidthAndHeight) {
    EXPECT_EQ(RectFromSkin(10, 20, 30, 40), (plat::Rect{10, 20, 40, 60}));
    EXPECT_EQ(RectFromSkin(-5, 0, 5, 0), (plat::Rect{-5, 0, 0, 0}));
    // Sizes that would overflow stay at the end of the range instead of wrapping.
    EXPECT_EQ(RectFromSkin(INT_MAX - 1, 0, 10, 1), (plat::Rect{INT_MAX - 1, 0, INT_MAX, 1}));
    EXPECT_EQ(RectFromSkin(INT_MIN, INT_MIN, -1, -1), (plat::Rect{INT_MIN, INT_MIN, INT_MIN, INT_MIN}));
}

TEST(ValueNotation, Trimming) {
    EXPECT_EQ(Trimmed(u"  back.png\r\n\t"), u"back.png");
    EXPECT_EQ(Trimmed(u" \n "), u"");
    EXPECT_EQ(Trimmed(u"a b"), u"a b");
}

} // namespace
