// The lighting and maintenance page in the main window, on both models: the radio pairs
// (and a text linked to one of them) switch the active profile's lights, the colour
// palette colours the scroll wheel light, each change marks the window modified, and a
// profile switch shows the other profile's lights and colour.
#include "main_window_fixture.h"

#include "config/lighting_maintenance_page.h"
#include "config/main_pages.h"
#include "model/i_mouse_profile.h"
#include "skin/bitmap_btn.h"
#include "skin/color_messages.h"
#include "skin/dropdown_color_button.h"
#include "skin/dropdown_list_item.h"
#include "skin/gui_item_type.h"
#include "skin/text_item.h"

#include <algorithm>

namespace config_test {
namespace {

using Page = CLightingMaintenancePage;

// The radio test clicks this text by its bare id and expects the same result as clicking
// Page::kGlowOn, so it checks the page's link from the text to its radio.
constexpr int kGlowOnText = 205; // TEXT_LOGO_PREVIEW, linked to GLOW_LEDON

struct Model {
    const char* name;
    uint32_t product;
};
// Each test that loops over kModels runs its whole scenario once per product, and SCOPED_TRACE
// puts the model's name into any failure.
constexpr Model kModels[] = {{"refresh", kProductRefresh}, {"legacy", kProductLegacy}};

class LightingPageTest : public MainWindowTest {
protected:
    // Opens the window with this page plugged in, on the page.
    CCorvantisRefreshAppDlg& OpenPage(uint32_t product) {
        // Destroys the window left by an earlier call in the same test, and pumps so its pending
        // messages are handled before m_holder points at a new device; the radio test calls
        // OpenPage once per case.
        m_window.reset();
        Pump();
        // The device is picked before the window is built, so the window is created against this
        // product.
        m_holder = &NewDevice(product);
        m_window = std::make_unique<CCorvantisRefreshAppDlg>(Args(), Shell());
        // The page is adopted before Create, so it is already in place when the window is created.
        m_window->AdoptPage(PageSlot::Lighting, std::make_unique<Page>(*m_window));
        EXPECT_TRUE(m_window->Create(kTemplateMainWindow, nullptr));
        Pump();
        Click(frame_items::kTabLightingMaintenance);
        EXPECT_EQ(m_window->CurrentPage(), PAGE_LIGHTING);
        return *m_window;
    }

    const CGUIItems& PageItems() { return m_window->Pages().Page(PageSlot::Lighting); }
    // A button that cannot be found counts as unchecked, so an expected check fails instead of
    // crashing the test.
    bool Checked(int id) {
        const auto* button = PageItems().Find<CBitmapBtn>(id, GUI_BUTTON);
        return button && button->GetCheck();
    }
    CDropdownColorButton& ColourBox() {
        auto* box = PageItems().Find<CDropdownColorButton>(Page::kColour, GUI_COMBOCOLOR);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // that return void.
        EXPECT_NE(box, nullptr);
        return *box;
    }
    // Opens the palette with a click on the box and clicks the cell of `colour`.
    void PickColour(COLORREF colour) {
        CDropdownColorButton& box = ColourBox();
        // The point is in the box's own coordinates, and the click opens the palette.
        ClickAt(box, {10, 10});
        CFOPopupColorPaletteWnd* palette = box.Palette();
        ASSERT_NE(palette, nullptr) << "the palette did not open";
        const auto& colours = CFODropColorPaletteControl::kColors;
        // The colour's position in kColors is used as the number of its cell in the palette.
        const auto index = std::find(colours.begin(), colours.end(), colour) - colours.begin();
        const CFOColorCellObj* cell = palette->Control().Cell(static_cast<int>(index));
        ASSERT_NE(cell, nullptr) << "no cell of " << std::hex << colour;
        const Rect r = cell->Bounds();
        // Clicks the middle of the cell, converted from palette client to screen coordinates; a
        // cell from left 20 to right 36 and top 4 to bottom 20 is clicked at (28, 12).
        m_screen->Click(palette->ClientToScreen(Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2}));
        Pump();
    }
    void ChooseProfile(int index) {
        auto* chooser =
            m_window->Pages().Header().Find<CDropdownListItem>(frame_items::kProfileChooser, GUI_COMBO);
        ASSERT_NE(chooser, nullptr);
        // Sends the dropdown's selection message straight to the window, with the index in WPARAM
        // and the chooser's handle in LPARAM, instead of clicking through the list.
        m_window->SendMessage(WM_DROPDOWN_SELECTED, index, reinterpret_cast<LPARAM>(chooser->GetSafeHwnd()));
    }
    // Profiles are read from m_config, not through the page, so the assertions check the model
    // that the page edits.
    IMouseProfile& Profile(int index) { return *m_config->GetProfile(index); }
    IMouseProfile& Active() { return *m_config->GetActiveProfile(); }
};

TEST_F(LightingPageTest, ARadioClickSwitchesItsLightInTheActiveProfileAndMarksTheWindowModified) {
    // what labels the trace; click is the item clicked; light and on give the state expected
    // afterwards; selected and cleared are the pair's buttons that must end up checked and
    // unchecked.
    struct Case {
        const char* what;
        int click;
        tLEDType light;
        bool on;
        int selected;
        int cleared;
    };
    const Case cases[] = {
        {"scroll wheel on", Page::kScrollOn, LED_SCROLLWHEEL, true, Page::kScrollOn, Page::kScrollOff},
        {"scroll wheel off", Page::kScrollOff, LED_SCROLLWHEEL, false, Page::kScrollOff, Page::kScrollOn},
        {"glow on", Page::kGlowOn, LED_LOGO, true, Page::kGlowOn, Page::kGlowOff},
        {"glow off", Page::kGlowOff, LED_LOGO, false, Page::kGlowOff, Page::kGlowOn},
        {"glow on by its text", kGlowOnText, LED_LOGO, true, Page::kGlowOn, Page::kGlowOff},
    };
    for (const Model& model : kModels)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(model.name) + ": " + c.what);
            OpenPage(model.product);
            // The other state first, so that the click has something to change.
            Active().SetLedState(c.light, !c.on);
            // Makes the radios show the state just set in the profile; the Apply check below
            // confirms that neither the direct change nor the refresh counts as a user edit.
            m_window->RefreshProfilePages();
            ASSERT_FALSE(ApplyEnabled());
            // A second click on the already selected radio must leave both the light and the pair
            // as they are.
            for (int repeat = 0; repeat < 2; ++repeat) {
                Click(c.click, &PageItems());
                EXPECT_EQ(Active().GetLedState(c.light), c.on) << "click " << repeat + 1;
                EXPECT_TRUE(Checked(c.selected)) << "a second click leaves the choice as it is";
                EXPECT_FALSE(Checked(c.cleared));
            }
            // The clicks change only the active profile, so profile 1's light is expected to still
            // be on.
            EXPECT_EQ(Profile(1).GetLedState(c.light), true) << "the other profile keeps its light";
            EXPECT_TRUE(ApplyEnabled());
        }
}

TEST_F(LightingPageTest, EachProfileShowsItsOwnLightsWhenTheHeaderSwitchesProfiles) {
    for (const Model& model : kModels) {
        SCOPED_TRACE(model.name);
        OpenPage(model.product);
        // Turns both lights off in the current profile; profile 1 must then show both on, and
        // switching back must show the off state again.
        Click(Page::kScrollOff, &PageItems());
        Click(Page::kGlowOff, &PageItems());
        ChooseProfile(1);
        EXPECT_TRUE(Checked(Page::kScrollOn) && !Checked(Page::kScrollOff)) << "the second profile's wheel";
        EXPECT_TRUE(Checked(Page::kGlowOn) && !Checked(Page::kGlowOff)) << "the second profile's glow";
        ChooseProfile(0);
        EXPECT_TRUE(Checked(Page::kScrollOff) && !Checked(Page::kScrollOn)) << "the first profile's wheel";
        EXPECT_TRUE(Checked(Page::kGlowOff) && !Checked(Page::kGlowOn)) << "the first profile's glow";
        // Checks the stored states as well as the buttons: only profile 0's wheel was switched
        // off.
        EXPECT_FALSE(Profile(0).GetLedState(LED_SCROLLWHEEL));
        EXPECT_TRUE(Profile(1).GetLedState(LED_SCROLLWHEEL));
    }
}

TEST_F(LightingPageTest, AColourPickedFromThePaletteColoursTheScrollWheelLightOfTheActiveProfile) {
    // In COLORREF's 0x00BBGGRR order this value has red 0xFF, green 0x80 and blue 0.
    constexpr COLORREF kOrange = 0x0080FF;
    for (const Model& model : kModels) {
        SCOPED_TRACE(model.name);
        OpenPage(model.product);
        const uint32_t glow = Active().GetLedColour(LED_LOGO);
        const uint32_t other = Profile(1).GetLedColour(LED_SCROLLWHEEL);
        // White is set first so that picking orange is a real change from what the box shows.
        Active().SetLedColour(LED_SCROLLWHEEL, 0xFFFFFF);
        m_window->RefreshProfilePages();
        PickColour(kOrange);
        // Picking a cell must also close the palette.
        EXPECT_FALSE(ColourBox().IsPaletteOpen());
        EXPECT_EQ(ColourBox().GetColor(), kOrange);
        EXPECT_EQ(Active().GetLedColour(LED_SCROLLWHEEL), kOrange);
        EXPECT_EQ(Active().GetLedColour(LED_LOGO), glow) << "the glow keeps its colour";
        EXPECT_EQ(Profile(1).GetLedColour(LED_SCROLLWHEEL), other) << "the other profile keeps its colour";
        EXPECT_TRUE(ApplyEnabled());
        // Only the refresh model saves a screenshot, so the loop writes a single image.
        if (model.product == kProductRefresh)
            Screenshot("config-lighting-page.png");
    }
}

// The box follows the profile: left at the first profile's colour, picking that colour for
// the second profile would be "no change" for the box and lost for the light.
TEST_F(LightingPageTest, TheBoxShowsEachProfilesColourSoThatItsColourCanBePickedForAnother) {
    constexpr COLORREF kGreen = 0x00C000;
    OpenPage(kProductRefresh);
    PickColour(kGreen);
    ChooseProfile(1);
    // The mask keeps only the low 24 colour bits of the stored value before it is compared with
    // the box.
    EXPECT_EQ(ColourBox().GetColor(), Profile(1).GetLedColour(LED_SCROLLWHEEL) & 0xFFFFFF);
    // If profile 1 already had green, the second pick would prove nothing.
    ASSERT_NE(Profile(1).GetLedColour(LED_SCROLLWHEEL), kGreen);
    PickColour(kGreen);
    EXPECT_EQ(Profile(1).GetLedColour(LED_SCROLLWHEEL), kGreen);
    ChooseProfile(0);
    // Switching back must show the first pick again, because the box follows the active profile.
    EXPECT_EQ(ColourBox().GetColor(), kGreen);
}

TEST_F(LightingPageTest, OnlyTheColourBoxChangesTheLightsColour) {
    auto& window = OpenPage(kProductRefresh);
    const uint32_t before = Active().GetLedColour(LED_SCROLLWHEEL);
    // Another item's colour, and a key field's notification, which carries a window handle.
    window.SendMessage(WM_COLOR_CHANGED, 0x123456, Page::kColour + 1);
    window.SendMessage(WM_COLOR_CHANGED, 0, reinterpret_cast<LPARAM>(ColourBox().GetSafeHwnd()));
    EXPECT_EQ(Active().GetLedColour(LED_SCROLLWHEEL), before);
    EXPECT_FALSE(ApplyEnabled());
    // An LPARAM equal to Page::kColour is accepted, and the high byte of 0xFF123456 is dropped,
    // which stores 0x123456.
    window.SendMessage(WM_COLOR_CHANGED, 0xFF123456, Page::kColour);
    EXPECT_EQ(Active().GetLedColour(LED_SCROLLWHEEL), 0x123456u) << "a colour is 24 bits";
    EXPECT_TRUE(ApplyEnabled());
}

TEST_F(LightingPageTest, TheVersionLinesKeepTheirTextWhenEveryPageIsRefreshedAgain) {
    auto& window = OpenPage(kProductRefresh);
    // A line that cannot be found yields "<missing>", so the comparison fails with a readable
    // value.
    const auto text = [&](int id) {
        const auto* line = window.Items().Find<CTextItem>(id, GUI_TEXTITEM);
        return line ? line->GetText() : u"<missing>";
    };
    // After two full refreshes in a row, both version lines must still hold exactly their text.
    window.RefreshAll();
    window.RefreshAll();
    EXPECT_EQ(text(frame_items::kDriverVersion), u"Program: 0.00");
    EXPECT_EQ(text(frame_items::kFirmwareVersion), u"Firmware: 1.07");
}

} // namespace
} // namespace config_test
