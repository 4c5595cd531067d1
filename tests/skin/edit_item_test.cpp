// Skin text fields: number mode (digits, Backspace, Delete and the side arrows only; a digit
// that would leave the 32-bit range refused, never wrapped back into it), colours by
// enabled state, and the owner told of every change.
#include "skin/edit_item.h"
#include "skin/field_and_key_messages.h"
#include "skin/gui_item_type.h"

#include "item_test_support.h"

#include "platform/backend/native_event.h"
#include "platform/os/virtual_keys.h"

namespace {

using namespace item_test;

constexpr COLORREF kBack = RGB(0, 0, 255);          // BLUE
constexpr COLORREF kDisabledBack = RGB(58, 58, 58); // DARKGREY

class EditItemTest : public ItemTest {
protected:
    // The attributes go into the EDITCTRL element after the colours, for example max="3".
    CEditItem* LoadField(std::string_view attributes = {}) {
        m_items.Clear();
        const std::string xml =
            std::string(R"(<ITEMLIST><EDITCTRLLIST><EDITCTRL name="EDITCTRL_POPUP_NUMENTRY" backclr="BLUE" )"
                        R"(disbbackclr="DARKGREY" fontclr="WHITE" )") +
            std::string(attributes) +
            R"(><RECT left="10" top="10" right="120" bottom="20"/></EDITCTRL></EDITCTRLLIST></ITEMLIST>)";
        EXPECT_TRUE(Load(xml));
        return Item<CEditItem>(u"EDITCTRL_POPUP_NUMENTRY", GUI_EDITCTRL);
    }

    // A key as the headless keyboard sends it: press with the character it types, release.
    void Tap(std::uint16_t vk, std::u16string text = {}) {
        NativeKey key;
        key.virtualKey = vk;
        // Every key is sent with the same scan code; only the press carries text, so the release
        // types nothing.
        key.scanCode = 0x1E;
        key.text = std::move(text);
        m_screen->PressKey(key);
        key.text.clear();
        m_screen->ReleaseKey(key);
        Pump();
    }
    void Type(std::u16string_view text) {
        for (char16_t c : text) {
            const bool digit = c >= u'0' && c <= u'9';
            const bool letter = c >= u'a' && c <= u'z';
            // Digits use their own character as the virtual key, lowercase letters the uppercase
            // code ('a', 97, gives 65), and anything else VK_OEM_MINUS.
            const auto vk = static_cast<std::uint16_t>(digit ? c : letter ? c - 32 : VK_OEM_MINUS);
            Tap(vk, std::u16string(1, c));
        }
    }
};

TEST_F(EditItemTest, NumberModeLetsOnlyDigitsInsideTheRangeThrough) {
    struct Case {
        const char* what;
        std::u16string_view start;
        int caret;
        std::vector<std::uint16_t> keys; // keys without a character, before the typing
        std::u16string_view typed;
        std::u16string_view expected;
    };
    // 4294967295 is the largest 32-bit value. Appending 6 to 429496729 gives 4294967296, which
    // would wrap to 0. Ten nines, 9999999999, would wrap to 1410065407, inside the range. A 1
    // typed in front of 4294967295 gives 14294967295. All three are refused. Zeros in front add
    // nothing, so 00000000007 passes at eleven characters. Home is refused, so the caret stays at
    // the end and 3 lands after 12.
    const Case cases[] = {
        {"digits", u"", 0, {}, u"123", u"123"},
        {"up to the largest 32-bit value", u"42949672", 8, {}, u"95", u"4294967295"},
        {"one more would wrap to 0", u"429496729", 9, {}, u"6", u"429496729"},
        {"ten nines would wrap into the range", u"999999999", 9, {}, u"9", u"999999999"},
        {"a digit in the middle counts where it goes", u"4294967295", 0, {}, u"1", u"4294967295"},
        {"leading zeros add nothing", u"0000000000", 10, {}, u"7", u"00000000007"},
        {"letters and signs", u"12", 2, {}, u"a-", u"12"},
        {"Backspace", u"12", 2, {VK_BACK}, u"", u"1"},
        {"Left passes", u"12", 2, {VK_LEFT}, u"3", u"132"},
        {"Home is refused", u"12", 2, {VK_HOME}, u"3", u"123"},
    };
    CEditItem* field = LoadField();
    ASSERT_NE(field, nullptr);
    field->SetNumberMode(true);
    field->SetFocus();
    Pump();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        field->SetWindowText(c.start);
        field->SetSel(c.caret, c.caret);
        for (std::uint16_t key : c.keys)
            Tap(key, key == VK_BACK ? u"\b" : u"");
        Type(c.typed);
        EXPECT_EQ(field->GetWindowText(), c.expected);
    }
}

TEST_F(EditItemTest, OutsideNumberModeTextAndLimitApply) {
    CEditItem* field = LoadField(R"(max="3")");
    ASSERT_NE(field, nullptr);
    field->SetFocus();
    Pump();
    Type(u"ab-cd");
    // Outside number mode letters and signs pass, and max="3" stops the text at three characters.
    EXPECT_EQ(field->GetWindowText(), u"ab-");
}

TEST_F(EditItemTest, BackgroundFollowsTheEnabledState) {
    CEditItem* field = LoadField();
    ASSERT_NE(field, nullptr);
    for (const auto& [enabled, color] : {std::pair{true, kBack}, std::pair{false, kDisabledBack}}) {
        SCOPED_TRACE(enabled);
        field->EnableWindow(enabled);
        Pump();
        // A point just inside the field shows BLUE while enabled and DARKGREY while disabled.
        EXPECT_EQ(At(*field, {2, 2}), color);
    }
}

TEST_F(EditItemTest, EveryChangeTellsTheOwnerWithTheFieldsHandle) {
    CEditItem* field = LoadField();
    ASSERT_NE(field, nullptr);
    field->SetFocus();
    Pump();
    m_owner->log.clear();
    Type(u"ab");
    const auto sent = m_owner->Take(WM_EDIT_CHANGED, WM_EDIT_CHANGED);
    ASSERT_EQ(sent.size(), 2u);
    // Each typed character sends one WM_EDIT_CHANGED with wParam 0 and the field's handle in
    // lParam.
    EXPECT_EQ(sent[1].wParam, 0u);
    EXPECT_EQ(sent[1].lParam, reinterpret_cast<LPARAM>(field->GetSafeHwnd()));
}

} // namespace
