// The nesting limit counts the brackets the parser would nest, and none inside strings.
#include "service/json_document.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(JsonDocument, CountsOnlyBracketsOutsideStrings) {
    const struct {
        std::string text;
        size_t depth; // the deepest level the text opens
    } cases[] = {
        {"5", 0},
        {"[]", 1},
        {R"({"a":[{"b":[]}]})", 4},
        {R"(["[[[[{{{{"])", 1},
        {R"(["a \"[[[[ quoted", "]]]]"])", 1},
        {R"(["ends in a backslash \\", [[]]])", 3},
        {"]]]][", 1}, // stray closers never lower the count below zero
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(IsNestingWithin(c.text, c.depth)) << c.text;
        if (c.depth > 0) {
            EXPECT_FALSE(IsNestingWithin(c.text, c.depth - 1)) << c.text;
        }
    }
}

TEST(JsonDocument, RefusesDocumentsNestedPastTheLimit) {
    const auto nested = [](size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(ParseJsonDocument(nested(kMaxJsonNesting)).has_value());
    EXPECT_FALSE(ParseJsonDocument(nested(kMaxJsonNesting + 1)).has_value());
    EXPECT_FALSE(ParseJsonDocument(std::string(50 << 20, '[')).has_value());
    EXPECT_FALSE(ParseJsonDocument("{\"a\":").has_value());
    EXPECT_FALSE(ParseJsonDocument("\xff").has_value());
}

} // namespace
