// The shared popups on the headless screen: the warning heading with a detail or a
// replacement, OK and cancel items, the name entry's 17 characters, the number entry's
// empty field, and the profile preview's lines and stages.
#include "main_window_fixture.h"

#include "config/corvantis_refresh_name_entry_popup.h"
#include "config/corvantis_refresh_num_entry_popup.h"
#include "config/corvantis_refresh_preview_popup.h"
#include "config/corvantis_refresh_warning_dlg.h"
#include "config/preview_lines.h"
#include "model/assign_type.h"
#include "model/assignment_payload.h"
#include "model/i_mouse_profile.h"
#include "platform/core/message_queue.h"
#include "platform/os/virtual_keys.h"
#include "skin/dpi_stage_window.h"
#include "skin/edit_item.h"
#include "skin/gui_item_type.h"
#include "skin/item_id_table.h"
#include "skin/text_item.h"

namespace config_test {
namespace {

using namespace frame_items;

class PopupTest : public MainWindowTest {
protected:
    // Presses and releases one key, then pumps the queue so the screen handles both messages
    // before the next step. Every tap uses the same scan code; only the virtual key and the text
    // vary.
    void Tap(std::uint16_t vk, std::u16string text = {}) {
        NativeKey key;
        key.virtualKey = vk;
        key.scanCode = 0x1E;
        key.text = std::move(text);
        m_screen->PressKey(key);
        // The release carries no text, so only the press delivers the character.
        key.text.clear();
        m_screen->ReleaseKey(key);
        Pump();
    }
    // Types lowercase letters and digits only: a digit is its own virtual key, and a lowercase
    // letter becomes its uppercase code by subtracting 32, for example 'z' (0x7A) gives 'Z'
    // (0x5A), the Windows virtual key for that letter. Other characters would map to unrelated
    // codes.
    void Type(std::u16string_view text) {
        for (char16_t c : text) {
            const bool digit = c >= u'0' && c <= u'9';
            Tap(static_cast<std::uint16_t>(digit ? c : c - 32), std::u16string(1, c));
        }
    }
    // Passes the popup's own item list, so the id is looked up among the popup's items.
    void ClickIn(CGUIPanel& popup, int id) { Click(id, &popup.Items()); }
};

// The heading shows its caption with the detail appended, unless a non-empty replacement is set,
// which then stands alone.
TEST_F(PopupTest, WarningHeadingTakesTheDetailAfterItsCaptionOrTheReplacementInstead) {
    struct Case {
        const char* what;
        std::u16string detail;
        std::u16string replacement;
        std::u16string shown;
    };
    // An empty detail leaves "Profile". The detail ": Gaming" gives "Profile: Gaming". A
    // replacement shows "Another text" even though a detail is also given.
    const Case cases[] = {
        {"caption alone", u"", u"", u"Profile"},
        {"caption and detail", u": Gaming", u"", u"Profile: Gaming"},
        {"replacement wins", u": Gaming", u"Another text", u"Another text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCorvantisRefreshWarningDlg popup(nullptr, u"NoMousePopup.xml", c.detail);
        // Set before Create, so the heading already has its final text when it is built. An empty
        // replacement means the detail is used.
        popup.SetReplacementText(c.replacement);
        ASSERT_TRUE(popup.Create(kTemplateWarning, nullptr));
        ASSERT_NE(popup.Heading(), nullptr);
        EXPECT_EQ(popup.Heading()->GetText(), c.shown);
        // Only the caption-and-detail case is captured, after a pump so the popup has painted.
        if (c.detail == u": Gaming" && c.replacement.empty()) {
            Pump();
            Screenshot("config-warning-popup.png");
        }
        // Each case's popup is destroyed and the queue pumped before the next case is built.
        popup.DestroyWindow();
        Pump();
    }
}

// Presses one of its items as soon as it opens, from inside its own modal run.
class AnsweringWarning : public CCorvantisRefreshWarningDlg {
public:
    // The warning always uses NoMousePopup.xml with no detail. m_item is the item id to press.
    AnsweringWarning(int item) : CCorvantisRefreshWarningDlg(nullptr, u"NoMousePopup.xml"), m_item(item) {}
    // The base initialisation runs first so the items exist for FindById. The click is posted
    // rather than sent, so it is handled once DoModal's loop runs and can end it. If the id is not
    // found, the message carries a null window.
    bool OnInitDialog() override {
        CCorvantisRefreshWarningDlg::OnInitDialog();
        const CGUIItem* item = Items().FindById(m_item);
        PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<std::uint16_t>(m_item), BN_CLICKED),
                    reinterpret_cast<LPARAM>(item ? item->Window() : nullptr));
        return true;
    }

private:
    int m_item;
};

// Pressing OK must return IDOK from the modal run, and pressing cancel must return IDCANCEL.
TEST_F(PopupTest, WarningItemsEndTheModalRunWithOkOrCancel) {
    EXPECT_EQ(AnsweringWarning(kPopupOk).DoModal(), IDOK);
    EXPECT_EQ(AnsweringWarning(kPopupCancel).DoModal(), IDCANCEL);
}

// The skin file has only a background, so there is no heading item. Create must still succeed,
// Heading gives null, and WM_CLOSE must hide the window.
TEST_F(PopupTest, AWarningWithoutItsHeadingStillOpensAndCloses) {
    m_folder.Write("xml/Bare.xml", "<GUIPANEL><BACKGROUND>cfg_popup.png</BACKGROUND></GUIPANEL>");
    CCorvantisRefreshWarningDlg popup(nullptr, u"Bare.xml", u": Gaming");
    ASSERT_TRUE(popup.Create(kTemplateWarning, nullptr));
    EXPECT_EQ(popup.Heading(), nullptr);
    popup.SendMessage(WM_CLOSE);
    EXPECT_FALSE(popup.IsWindowVisible());
}

// A 17-character name opens fully selected with the field focused. Typing replaces the selection,
// an 18th character is refused, and the caller's string changes only on OK.
TEST_F(PopupTest, NameEntryShowsSeventeenCharactersSelectedAndRefusesAnEighteenth) {
    std::u16string name = u"ABCDEFGHIJKLMNOPQ";
    CCorvantisRefreshNameEntryPopup popup(nullptr, u"NameEntryPopup.xml", name);
    ASSERT_TRUE(popup.Create(kTemplateSmallEntry, nullptr));
    Pump();
    CEditItem* field = popup.Field();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(plat::GetFocus(), field->GetSafeHwnd());
    EXPECT_EQ(field->GetWindowText(), name);
    // Starting at -1 makes the check fail if GetSel writes nothing.
    int start = -1, end = -1;
    field->GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 17);
    Screenshot("config-name-entry-popup.png");

    // 'z' replaces all 17 selected characters. Sixteen more letters bring the text to 17, so the
    // final 'q' is dropped.
    Type(u"z");
    EXPECT_EQ(field->GetWindowText(), u"z") << "typing replaces the selection";
    Type(u"abcdefghijklmnop");
    EXPECT_EQ(field->GetWindowText().size(), 17u);
    Type(u"q");
    EXPECT_EQ(field->GetWindowText(), u"zabcdefghijklmnop");
    EXPECT_EQ(name, u"ABCDEFGHIJKLMNOPQ") << "nothing reaches the caller before OK";
    ClickIn(popup, kPopupOk);
    EXPECT_EQ(name, u"zabcdefghijklmnop");
}

// Cancel must leave the caller's string and number as they were, even after typing.
TEST_F(PopupTest, EntryPopupsLeaveTheCallersValueOnCancel) {
    std::u16string name = u"Gaming";
    CCorvantisRefreshNameEntryPopup names(nullptr, u"NameEntryPopup.xml", name);
    ASSERT_TRUE(names.Create(kTemplateSmallEntry, nullptr));
    Pump();
    Type(u"x");
    ClickIn(names, kPopupCancel);
    EXPECT_EQ(name, u"Gaming");

    uint32_t number = 77;
    CCorvantisRefreshNumEntryPopup numbers(nullptr, u"NumEntryPopup.xml", number);
    ASSERT_TRUE(numbers.Create(kTemplateWarning, nullptr));
    Pump();
    Type(u"5");
    ClickIn(numbers, kPopupCancel);
    EXPECT_EQ(number, 77u);
}

TEST_F(PopupTest, NumberEntryTakesDigitsOnlyAndAnEmptyFieldGivesZero) {
    struct Case {
        const char* what;
        std::u16string typed;
        uint32_t result;
    };
    // "1a2" taps the 'A' key in the middle, but the field refuses it and keeps "12".
    const Case cases[] = {{"empty", u"", 0}, {"digits", u"123", 123}, {"letters refused", u"1a2", 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting from 77 shows that an empty field writes 0 instead of keeping the old value.
        uint32_t number = 77;
        CCorvantisRefreshNumEntryPopup popup(nullptr, u"NumEntryPopup.xml", number);
        ASSERT_TRUE(popup.Create(kTemplateWarning, nullptr));
        Pump();
        ASSERT_NE(popup.Field(), nullptr);
        EXPECT_TRUE(popup.Field()->NumberMode());
        EXPECT_EQ(plat::GetFocus(), popup.Field()->GetSafeHwnd());
        // Uses the same key mapping as Type.
        for (char16_t ch : c.typed)
            Tap(ch >= u'0' && ch <= u'9' ? ch : static_cast<std::uint16_t>(ch - 32), std::u16string(1, ch));
        ClickIn(popup, kPopupOk);
        EXPECT_EQ(number, c.result);
        popup.DestroyWindow();
        Pump();
    }
}

// ValueOf reads digits up to the first non-digit, so "x" and "" both give 0. It saturates at the
// uint32 maximum: "4294967296" gives 4294967295 instead of wrapping to 0.
TEST(NumberEntryValue, ReadsTheLeadingDigitsWithoutWrapping) {
    struct Case {
        std::u16string text;
        uint32_t value;
    };
    const Case cases[] = {
        {u"", 0},
        {u"x", 0},
        {u"0", 0},
        {u"12a", 12},
        {u"4294967295", 4294967295u},
        {u"4294967296", 4294967295u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CCorvantisRefreshNumEntryPopup::ValueOf(c.text), c.value) << plat::Utf16ToUtf8(c.text);
}

// Text of up to 32 characters is kept unchanged. From 33 characters on, Cut keeps the first 29 and
// adds "...", so the result is exactly 32.
TEST(PreviewLine, LinesLongerThan32CharactersAreCutTo29AndDots) {
    struct Case {
        size_t length;
        std::u16string expected;
    };
    const Case cases[] = {
        {0, u""},
        {32, std::u16string(32, u'a')},
        {33, std::u16string(29, u'a') + u"..."},
        {80, std::u16string(29, u'a') + u"..."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(preview_lines::Cut(std::u16string(c.length, u'a')), c.expected) << c.length;
}

TEST_F(PopupTest, PreviewShowsLightsButtonLinesAndOnlyTheProfilesStages) {
    IMouseProfile* profile = m_config->GetProfile(0);
    ASSERT_NE(profile, nullptr);
    // The name is longer than 32 characters, so the left button's preview line must be cut.
    const std::u16string longName = u"Reload, switch weapon and crouch twice";
    m_config->AddMacro(longName);
    AssignmentRecord macro;
    macro.kind = AT_MACRO_BY_NAME;
    SetPayloadName(macro, longName);
    ASSERT_TRUE(profile->SetButtonAssignment(MB_LEFT, macro));
    profile->SetLedState(LED_LOGO, true);
    profile->SetLedState(LED_SCROLLWHEEL, false);
    // Three stages are active out of the five stage windows. The stage setters number from 1, so
    // stage 2 is the window at kPreviewStageFirst + 1.
    profile->SetDPIStageCount(3);
    profile->SetStageSeparateAxes(2, true);
    profile->SetStageDPIX(2, 800);
    profile->SetStageDPIY(2, 1600);

    CCorvantisRefreshPreviewPopup popup(nullptr, *profile, *m_config, MODEL_CODE_REFRESH);
    ASSERT_TRUE(popup.Create(kTemplatePreview, nullptr));
    Pump();
    const auto text = [&](int id) {
        const auto* item = popup.Items().Find<CTextItem>(id, GUI_TEXTITEM);
        return item ? item->GetText() : u"<missing>";
    };
    // The light lines hold the skin's $-tokens as they are, with On or Off taken from each LED
    // state.
    EXPECT_EQ(text(CCorvantisRefreshPreviewPopup::kLogoLightLine), u"$KavoxLogo : $On");
    EXPECT_EQ(text(CCorvantisRefreshPreviewPopup::kScrollLightLine), u"$ScrollButton : $Off");
    // The first button line shows the left button's macro. At 32 characters with "..." from
    // position 29, it shows the Cut rule applied to the whole line.
    const std::u16string first = text(kPreviewFirstLine);
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(first.substr(29), u"...");
    EXPECT_NE(first.find(u": Reload"), std::u16string::npos) << plat::Utf16ToUtf8(first);
    EXPECT_NE(popup.Picture().FindById(skin::ItemIdFromName(u"BITMAP_MOUSE_TOPVIEW")), nullptr);

    // All five stage windows exist, but only stages 1 to 3 are visible. None of them is selected
    // or clickable in the preview.
    for (int stage = 1; stage <= 5; ++stage) {
        SCOPED_TRACE(stage);
        auto* window =
            popup.Items().Find<CDPIStageWindow>(kPreviewStageFirst + stage - 1, GUI_DPISTAGEWINDOW);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->IsWindowVisible(), stage <= 3);
        EXPECT_FALSE(window->IsSelected());
        EXPECT_FALSE(window->IsClickable());
    }
    // The second window shows stage 2's separate X and Y values, 800 and 1600.
    auto* second = popup.Items().Find<CDPIStageWindow>(kPreviewStageFirst + 1, GUI_DPISTAGEWINDOW);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->SeparateXY());
    EXPECT_EQ(second->AreaText(u"DPIX"), u"800");
    EXPECT_EQ(second->AreaText(u"DPIY"), u"1600");
    Screenshot("config-preview-popup.png");
}

} // namespace
} // namespace config_test
