// Keyboard keys: each shows the part of the list's keyboard pictures under its own
// rectangle, binds to the definition's record by name (prefixed codes extended, Num Lock's
// name asked as extended, unknown names unbound), and tells its owner of hover and press.
#include "skin/field_and_key_messages.h"
#include "skin/gui_item_type.h"
#include "skin/keyboard_key_item.h"

#include "item_test_support.h"

#include "platform/os/key_name_text.h"
#include "platform/os/virtual_keys.h"

namespace {

using namespace item_test;

// The normal keyboard picture is kLeftHalf on x 0 to 60 and kRightHalf on x 60 to 120; the
// pointed-at picture is all kOver, so one colour sample tells which picture and which half a key
// shows.
constexpr COLORREF kLeftHalf = RGB(200, 0, 0);
constexpr COLORREF kRightHalf = RGB(0, 0, 200);
constexpr COLORREF kOver = RGB(0, 200, 0);

using Bytes = std::vector<std::uint8_t>;

// Writes the low 16 bits little-endian, low byte first; any higher bits of v are dropped by the
// casts.
void Put16(Bytes& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// A definition file of records given by name and make sequence.
Bytes Definition(std::initializer_list<std::pair<std::u16string_view, std::vector<KeyCodeEntry>>> records) {
    Bytes out;
    // The record count is followed by a zero 16-bit word, so it fills four bytes.
    Put16(out, static_cast<std::uint32_t>(records.size()));
    Put16(out, 0);
    for (const auto& [name, make] : records) {
        // Each record is the name's length in bytes, a zero word, the UTF-16 units, two zero
        // words, then exactly 40 four-byte entries: "a A" takes 4 + 6 + 4 + 160 = 174 bytes.
        Put16(out, static_cast<std::uint32_t>(name.size() * 2));
        Put16(out, 0);
        for (char16_t unit : name)
            Put16(out, unit);
        Put16(out, 0);
        Put16(out, 0);
        for (size_t i = 0; i < 40; ++i) {
            // Sequences shorter than 40 are padded with default entries; a longer one would be cut
            // at 40.
            const KeyCodeEntry entry = i < make.size() ? make[i] : KeyCodeEntry{};
            Put16(out, entry.code);
            out.push_back(entry.flag);
            out.push_back(0);
        }
    }
    return out;
}

class KeyboardKeyItemTest : public ItemTest {
protected:
    void SetUp() override {
        ItemTest::SetUp();
        Bitmap keyboard = Picture(120, 40, kLeftHalf);
        Painter(keyboard).FillRect({60, 0, 120, 40}, kRightHalf);
        WritePicture("keys_n.png", keyboard);
        WritePicture("keys_o.png", Picture(120, 40, kOver));
        // Right Control's sequence starts with the 0xE0 prefix flagged 1, which the binding test
        // expects back as an extended key; Num Lock has no prefix.
        ASSERT_TRUE(m_keyboard.ReadDefinition(Definition({
            {u"a A", {{0x1E, 0}}},
            {u"Right Control", {{0xE0, 1}, {0x1D, 0}}},
            {u"Num Lock", {{0x45, 0}}},
        })));
    }

    bool LoadKeys(std::string_view keys, bool withBitmaps = true) {
        // Clearing first keeps each load in a test from finding a key left by an earlier load
        // under the same name.
        m_items.Clear();
        const std::string bitmaps =
            withBitmaps ? "<BUTTONBITMAPS><SBMN>keys_n.png</SBMN><SBMO>keys_o.png</SBMO></BUTTONBITMAPS>"
                        : "";
        return Load("<ITEMLIST><KBDKEYLIST>" + bitmaps + std::string(keys) + "</KBDKEYLIST></ITEMLIST>");
    }
    CKeyboardKeyItem* Key(std::u16string_view name) { return Item<CKeyboardKeyItem>(name, GUI_KBDKEY); }
};

TEST_F(KeyboardKeyItemTest, EachKeyShowsThePictureUnderItsRectangle) {
    // The picture is sampled at the key's left plus the client x: BUTTON_RATE2 at left 40 shows x
    // 55 (red) at client 15 and x 65 (blue) at client 25, though its right equals its left.
    ASSERT_TRUE(LoadKeys(
        R"(<KBDKEY name="BUTTON_OK"><RECT left="10" top="10" right="40" bottom="20"/></KBDKEY>)"
        R"(<KBDKEY name="BUTTON_RATE1"><RECT left="70" top="10" right="40" bottom="20"/></KBDKEY>)"
        R"(<KBDKEY name="BUTTON_RATE2"><RECT left="40" top="10" right="40" bottom="20"/></KBDKEY>)"));
    struct Case {
        const char16_t* name;
        Point point;
        COLORREF expected;
    };
    const Case cases[] = {
        {u"BUTTON_OK", {5, 5}, kLeftHalf},
        {u"BUTTON_RATE1", {5, 5}, kRightHalf},
        {u"BUTTON_RATE2", {15, 5}, kLeftHalf},
        {u"BUTTON_RATE2", {25, 5}, kRightHalf},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x);
        CKeyboardKeyItem* key = Key(c.name);
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(At(*key, c.point), c.expected);
    }
}

TEST_F(KeyboardKeyItemTest, KeysBindByNameToTheDefinitionsRecords) {
    struct Case {
        const char* kbddefid;
        const char* caption;
        bool bound;
        std::uint16_t scanCode;
        bool extended;
        std::uint16_t virtualKey;
        std::u16string shown;
    };
    // Num Lock is stored without a prefix and stays unextended, yet its shown name is the extended
    // key's name; an unknown name leaves the key unbound with zero codes but keeps its caption.
    const Case cases[] = {
        {"a A", "", true, 0x1E, false, 'A', KeyNameText(0x1E, false)},
        {"Right Control", "", true, 0x1D, true, VK_RCONTROL, KeyNameText(0x1D, true)},
        {"Num Lock", "", true, 0x45, false, VK_NUMLOCK, KeyNameText(0x45, true)},
        {"a A", R"(caption="Key")", true, 0x1E, false, 'A', u"Key"},
        {"No Such Key", R"(caption="Fn")", false, 0, false, 0, u"Fn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kbddefid);
        ASSERT_TRUE(LoadKeys(std::string(R"(<KBDKEY name="BUTTON_OK" kbddefid=")") + c.kbddefid + "\" " +
                             c.caption + R"(><RECT left="10" top="10" right="40" bottom="20"/></KBDKEY>)"));
        CKeyboardKeyItem* key = Key(u"BUTTON_OK");
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->IsBound(), c.bound);
        EXPECT_EQ(key->ScanCode(), c.scanCode);
        EXPECT_EQ(key->Extended(), c.extended);
        EXPECT_EQ(key->VirtualKey(), c.virtualKey);
        EXPECT_EQ(key->Caption(), c.shown);
        // Guards the table itself: each expected caption, key name texts included, must be
        // non-empty.
        EXPECT_FALSE(c.shown.empty());
    }
}

TEST_F(KeyboardKeyItemTest, NoKeysWithoutTheListsPictures) {
    ASSERT_TRUE(LoadKeys(
        R"(<KBDKEY name="BUTTON_OK"><RECT left="10" top="10" right="40" bottom="20"/></KBDKEY>)", false));
    // Without the list's BUTTONBITMAPS no key item is made, though the load itself still succeeds.
    EXPECT_EQ(Key(u"BUTTON_OK"), nullptr);
}

TEST_F(KeyboardKeyItemTest, PointingAndPressingTellTheOwnerThenTheKeyActsAsAButton) {
    ASSERT_TRUE(
        LoadKeys(R"(<KBDKEY name="BUTTON_OK"><RECT left="10" top="10" right="40" bottom="20"/></KBDKEY>)"));
    CKeyboardKeyItem* key = Key(u"BUTTON_OK");
    ASSERT_NE(key, nullptr);
    // Clearing the owner's log leaves only the messages that the hover and the click cause.
    m_owner->log.clear();
    MoveTo(*key, {5, 5});
    EXPECT_EQ(At(*key, {5, 5}), kOver);
    const auto hovered = m_owner->Take(WM_KEY_HOVER, WM_KEY_HOVER);
    ASSERT_FALSE(hovered.empty());
    // The hover message carries in lParam the key's item identifier, the one derived from its
    // name.
    EXPECT_EQ(hovered[0].lParam, skin::ItemIdFromName(u"BUTTON_OK"));
    ClickAt(*key, {5, 5});
    EXPECT_EQ(m_owner->Count(WM_KEY_PRESSED), 1);
}

} // namespace
