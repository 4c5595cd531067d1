// Window styles and text formats derived from "justify" and "multiline".
#include "skin/item_style.h"

#include <gtest/gtest.h>

namespace {

using namespace skin;

TEST(ItemStyle, StylesAndFormatsByAlignmentAndLines) {
    struct Case {
        Justify justify;
        bool multiline;
        std::uint32_t style;
        unsigned button;
        unsigned key;
        unsigned plain;
    };
    // Style follows justify alone, as both Left rows share one style whatever multiline says.
    // Button and key formats agree for single lines and part only for multiline text; the plain
    // format changes with both settings.
    const Case cases[] = {
        {Justify::Left, false, 0x10002D0B, 0x12034, 0x12034, 0x24},
        {Justify::Left, true, 0x10002D0B, 0x12010, 0x12014, 0x10},
        {Justify::Centre, false, 0x10002F0B, 0x12035, 0x12035, 0x25},
        {Justify::Right, true, 0x10002E0B, 0x12012, 0x12016, 0x12},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ButtonStyle(c.justify), c.style);
        EXPECT_EQ(ButtonTextFormat(c.justify, c.multiline), c.button);
        EXPECT_EQ(KeyTextFormat(c.justify, c.multiline), c.key);
        EXPECT_EQ(PlainTextFormat(c.justify, c.multiline), c.plain);
    }
}

} // namespace
