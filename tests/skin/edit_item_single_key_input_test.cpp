// Single-key fields fed by injected raw keyboard reports: plain, extended and modifier keys,
// reports that stand for no key, the key-combination field's states and its one-second
// pause after a release, and the one raw keyboard registration the fields share.
#include "skin/edit_item_single_key_input.h"
#include "skin/edit_item_single_key_input_mmo.h"
#include "skin/field_and_key_messages.h"
#include "skin/gui_item_type.h"
#include "skin/raw_keyboard_registration.h"

#include "item_test_support.h"

#include "platform/os/key_name_text.h"
#include "platform/os/raw_input.h"
#include "platform/os/virtual_keys.h"

#include <chrono>

namespace {

using namespace item_test;

// Linux input codes of the keys used.
constexpr std::uint32_t kA = 30;
constexpr std::uint32_t kB = 48;
constexpr std::uint32_t kLeftCtrl = 29;
constexpr std::uint32_t kLeftShift = 42;
constexpr std::uint32_t kRightCtrl = 97;
constexpr std::uint32_t kRightAlt = 100;
constexpr std::uint32_t kHome = 102;
constexpr std::uint32_t kPause = 119; // an E1 sequence
// A code that maps to no key; the tests expect it to leave the last key in place, or the field
// empty.
constexpr std::uint32_t kUnknown = 0x2F0;

// Expected names come from the same KeyNameText call the fields are checked against, so the tests
// carry no name strings of their own.
std::u16string NameOf(std::uint16_t scanCode, bool extended) {
    return KeyNameText(scanCode, extended);
}

// One raw report: key is a Linux input code, release marks a key-up, and secondsBefore advances
// the test clock first, for the combination field's one-second pause.
struct Step {
    std::uint32_t key;
    bool release{false};
    int secondsBefore{0};
};

class SingleKeyTest : public ItemTest {
protected:
    void SetUp() override {
        ItemTest::SetUp();
        // The time stamp is reset through the class, not a field, so a release from an earlier
        // test cannot hold back this test's reports.
        CEditItemSingleKeyInputMMO::ResetTimeStamp();
    }

    template <typename Field> Field* LoadField(std::string_view tag) {
        // Clearing first destroys the previous field and with it the one raw keyboard
        // registration, so the new field can register when it is created.
        m_items.Clear();
        const std::string xml =
            std::string(R"(<ITEMLIST><EDITCTRLLIST><)") + std::string(tag) +
            R"( name="EDITCTRL_POPUP_SINGLEKEYENTRY"><RECT left="10" top="10" right="120" bottom="20"/></)" +
            std::string(tag) + "></EDITCTRLLIST></ITEMLIST>";
        EXPECT_TRUE(Load(xml));
        return Item<Field>(u"EDITCTRL_POPUP_SINGLEKEYENTRY", GUI_EDITCTRLSK);
    }

    void Press(const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            // The clock moves before the report is delivered, and each report is pumped before the
            // next, so the field sees the reports one at a time at the intended times.
            if (step.secondsBefore)
                m_clock.Advance(std::chrono::seconds(step.secondsBefore));
            DeliverRawKey(step.key, step.release);
            Pump();
        }
    }
};

TEST_F(SingleKeyTest, PlainFieldKeepsEveryValidKeyPressedOrReleased) {
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::uint16_t scanCode;
        bool extended;
        std::uint16_t virtualKey;
    };
    // Linux code 30 gives scan code 0x1E with no extended bit, and right Ctrl, code 97, gives 0x1D
    // with the extended bit. A release is kept like a press, so pressing B and releasing A ends on
    // A.
    const Case cases[] = {
        {"a letter", {{kA}}, 0x1E, false, 'A'},
        {"its release too", {{kB}, {kA, true}}, 0x1E, false, 'A'},
        {"an extended key", {{kHome}}, 0x47, true, VK_HOME},
        {"right Ctrl alone", {{kRightCtrl}}, 0x1D, true, VK_RCONTROL},
        {"left Shift alone", {{kLeftShift}}, 0x2A, false, VK_LSHIFT},
        {"Pause's E1 sequence is no key", {{kA}, {kPause}}, 0x1E, false, 'A'},
        {"an unknown key leaves the last one", {{kA}, {kUnknown}}, 0x1E, false, 'A'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* field = LoadField<CEditItemSingleKeyInput>("EDITCTRLSK");
        ASSERT_NE(field, nullptr);
        Press(c.steps);
        const KeyRecord& key = field->CapturedKey();
        EXPECT_EQ(key.scanCode, c.scanCode);
        EXPECT_EQ(key.Extended(), c.extended);
        EXPECT_EQ(key.virtualKey, c.virtualKey);
        EXPECT_FALSE(key.name.empty());
        EXPECT_EQ(key.name, NameOf(c.scanCode, c.extended));
        EXPECT_EQ(field->GetWindowText(), key.name);
    }
}

TEST_F(SingleKeyTest, UnknownKeyAloneShowsNothing) {
    auto* field = LoadField<CEditItemSingleKeyInput>("EDITCTRLSK");
    ASSERT_NE(field, nullptr);
    // A press and release of the unknown code leaves an empty text and a default KeyRecord.
    Press({{kUnknown}, {kUnknown, true}});
    EXPECT_EQ(field->GetWindowText(), u"");
    EXPECT_EQ(field->CapturedKey(), KeyRecord{});
}

TEST_F(SingleKeyTest, TypedKeysNeverEditTheName) {
    auto* field = LoadField<CEditItemSingleKeyInput>("EDITCTRLSK");
    ASSERT_NE(field, nullptr);
    field->SetFocus();
    Press({{kA}});
    NativeKey typed;
    typed.virtualKey = 'X';
    typed.scanCode = 0x2D;
    typed.text = u"x";
    // Ordinary key input with typed text, not a raw report, must leave the captured name in place.
    m_screen->PressKey(typed);
    Pump();
    EXPECT_EQ(field->GetWindowText(), NameOf(0x1E, false));
}

TEST_F(SingleKeyTest, CombinationFieldMovesThroughItsStates) {
    using S = CEditItemSingleKeyInputMMO::State;
    constexpr std::uint8_t kCtrl = CEditItemSingleKeyInputMMO::kFlagCtrl;
    constexpr std::uint8_t kShift = CEditItemSingleKeyInputMMO::kFlagShift;
    constexpr std::uint8_t kAlt = CEditItemSingleKeyInputMMO::kFlagAlt;
    constexpr std::uint8_t kExtended = CEditItemSingleKeyInputMMO::kFlagExtended;
    struct Case {
        const char* what;
        std::vector<Step> steps;
        S state;
        std::uint8_t flags;
        std::uint16_t makeCode; // captured
        std::u16string shown;
        int notifications;
    };
    const std::u16string a = NameOf(0x1E, false);
    const std::u16string b = NameOf(0x30, false);
    const std::u16string ctrl = NameOf(0x1D, false);
    // Ctrl, Shift then A sends three notifications and ends KeyCaptured with Ctrl and Shift. A
    // Shift after the key only changes the flags, so one notification. After releasing A, a press
    // of B in the same second stays Released and still shows A, with two notifications; two
    // seconds later the same B starts over as KeyCaptured, with three.
    const Case cases[] = {
        {"Ctrl and Shift, then a letter",
         {{kLeftCtrl}, {kLeftShift}, {kA}},
         S::KeyCaptured,
         kCtrl | kShift,
         0x1E,
         a,
         3},
        {"Ctrl pressed and released alone", {{kLeftCtrl}, {kLeftCtrl, true}}, S::Released, 0, 0, ctrl, 2},
        {"right Alt counts as Alt", {{kRightAlt}}, S::ModifiersHeld, kAlt, 0, NameOf(0x38, true), 1},
        {"a letter alone, then let go", {{kA}, {kA, true}}, S::Released, 0, 0x1E, a, 2},
        {"a modifier after the key changes the flags quietly",
         {{kA}, {kLeftShift}},
         S::KeyCaptured,
         kShift,
         0x1E,
         a,
         1},
        {"an extended key sets the extended flag",
         {{kHome}},
         S::KeyCaptured,
         kExtended,
         0x47,
         NameOf(0x47, true),
         1},
        {"a plain key replacing it clears the flag", {{kHome}, {kB}}, S::KeyCaptured, 0, 0x30, b, 2},
        {"a key released, another pressed with Ctrl still held",
         {{kLeftCtrl}, {kA}, {kA, true}, {kB}},
         S::KeyCaptured,
         kCtrl,
         0x30,
         b,
         4},
        {"after a release, a report in a later second starts over",
         {{kA}, {kA, true}, {kB, false, 2}},
         S::KeyCaptured,
         0,
         0x30,
         b,
         3},
        {"after a release, a report in the same second is held back",
         {{kA}, {kA, true}, {kB}},
         S::Released,
         0,
         0x1E,
         a,
         2},
        {"an unknown key shows nothing", {{kUnknown}}, S::KeyCaptured, 0, 0, u"", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cases share the class-level time stamp, so each is reset so that an earlier case's
        // release does not hold its reports back.
        CEditItemSingleKeyInputMMO::ResetTimeStamp();
        auto* field = LoadField<CEditItemSingleKeyInputMMO>("EDITCTRLSKMMO");
        ASSERT_NE(field, nullptr);
        m_owner->log.clear();
        Press(c.steps);
        EXPECT_EQ(field->CaptureState(), c.state);
        EXPECT_EQ(field->Flags(), c.flags);
        EXPECT_EQ(field->Combination().makeCode, c.makeCode);
        EXPECT_EQ(field->GetWindowText(), c.shown);
        // The combination field reports each change to the owner as WM_COLOR_CHANGED, with the
        // field's handle in lParam.
        const auto sent = m_owner->Take(WM_COLOR_CHANGED, WM_COLOR_CHANGED);
        EXPECT_EQ(static_cast<int>(sent.size()), c.notifications);
        for (const Received& r : sent)
            EXPECT_EQ(r.lParam, reinterpret_cast<LPARAM>(field->GetSafeHwnd()));
        if (c.makeCode == 0) {
            // When no key was captured, the virtual key must be zero as well.
            EXPECT_EQ(field->Combination().virtualKey, 0) << "no key left over from an earlier report";
        }
    }
}

TEST_F(SingleKeyTest, OneRegistrationStandsAndOnlyItsHolderDropsIt) {
    // Two plain child windows, so the test drives the registration directly, without fields.
    RecordingWnd& first = Child(*m_owner, {0, 0, 5, 5}, std::nullopt);
    RecordingWnd& second = Child(*m_owner, {0, 0, 5, 5}, std::nullopt);
    ASSERT_TRUE(CRawKeyboardRegistration::Register(first.GetSafeHwnd()));
    // Only one registration holds at a time: a second window cannot take it, and a Remove from a
    // window that does not hold it changes nothing.
    EXPECT_FALSE(CRawKeyboardRegistration::Register(second.GetSafeHwnd()));
    CRawKeyboardRegistration::Remove(second.GetSafeHwnd());
    EXPECT_EQ(CRawKeyboardRegistration::Target(), first.GetSafeHwnd());
    DeliverRawKey(kA, false);
    Pump();
    // Raw reports go to the holder's window as WM_INPUT.
    EXPECT_EQ(first.Count(WM_INPUT), 1);
    CRawKeyboardRegistration::Remove(first.GetSafeHwnd());
    EXPECT_FALSE(CRawKeyboardRegistration::Stands());
}

TEST_F(SingleKeyTest, FieldsRegisterOnCreationAndLetGoWhenDestroyed) {
    auto* field = LoadField<CEditItemSingleKeyInput>("EDITCTRLSK");
    ASSERT_NE(field, nullptr);
    // Creating a field registers it, and destroying the field or clearing the items ends the
    // registration.
    EXPECT_EQ(CRawKeyboardRegistration::Target(), field->GetSafeHwnd());
    field->DestroyWindow();
    Pump();
    EXPECT_FALSE(CRawKeyboardRegistration::Stands()) << "no reports for a window that is gone";

    field = LoadField<CEditItemSingleKeyInput>("EDITCTRLSK");
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(CRawKeyboardRegistration::Stands());
    m_items.Clear();
    EXPECT_FALSE(CRawKeyboardRegistration::Stands());
}

} // namespace
