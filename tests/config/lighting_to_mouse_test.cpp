// The lighting page against an emulated mouse reached in-process: a colour picked from the
// palette and a light switched off go to the mouse with Apply, and are there when the
// mouse's state is read again by a new service on the same saved state (a restart).
#include "main_window_fixture.h"

#include "config/lighting_maintenance_page.h"
#include "config/main_pages.h"
#include "device/mouse.h"
#include "device/mouse_model_table.h"
#include "model/i_mouse_profile.h"
#include "platform/core/message_queue.h"
#include "service/local_objects.h"
#include "skin/dropdown_color_button.h"
#include "skin/gui_item_type.h"

#include <algorithm>
#include <functional>

namespace config_test {
namespace {

using Page = CLightingMaintenancePage;

class LightingToMouseTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // Each test gets its own emulator, whose saved state lives in the fixture folder's devices
        // subfolder.
        m_emulator = std::make_shared<CEmulator>(Options());
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        // The mouse is released only after the base teardown has run, so it stays alive while the
        // fixture's own objects are torn down.
        m_mouse.reset();
    }

    CEmulator::Options Options() {
        CEmulator::Options options;
        // The folder is passed as a string prefix, so it must end with a slash.
        options.stateFolder = m_folder.Path("devices").string() + "/";
        return options;
    }
    void PumpUntil(const std::function<bool()>& done) {
        MSG msg;
        // done() is checked before each wait, and GetMessage blocks, so the condition is checked
        // again only after a message arrives; the loop also stops on WM_QUIT.
        while (!done() && GetMessage(&msg, nullptr, 0, 0))
            PumpMessage(msg);
    }
    // What a fresh configuration reads from `emulator` for the profile named `name`.
    struct Lights {
        uint32_t wheelColour;
        bool wheelOn;
        bool glowOn;
    };
    Lights ReadBack(const std::shared_ptr<CEmulator>& emulator, std::u16string_view name) {
        // A separate configuration in its own "other" folder, so the read-back shares nothing with
        // the window's configuration.
        CCorvantisRefreshConfig fresh(tCorvantisModel::Refresh,
                                      plat::Utf8ToUtf16(m_folder.Path("other").string() + "/"));
        // A second CMouse on the same emulator reads back what the mouse holds, not what the
        // window's model holds.
        CMouse reader(MouseModelTable()[0], LocalEnumeratorFactory(emulator));
        EXPECT_TRUE(reader.Initialize(&fresh));
        EXPECT_TRUE(reader.Transfer(&fresh, kTransferRead, MASK_FULL_READ));
        const IMouseProfile* profile = fresh.FindProfileByName(name);
        EXPECT_NE(profile, nullptr);
        // A missing profile yields a zero-initialised Lights; the EXPECT above has already
        // reported the failure.
        if (!profile)
            return {};
        return {profile->GetLedColour(LED_SCROLLWHEEL), profile->GetLedState(LED_SCROLLWHEEL),
                profile->GetLedState(LED_LOGO)};
    }

    std::shared_ptr<CEmulator> m_emulator;
    std::unique_ptr<CMouse> m_mouse;
};

TEST_F(LightingToMouseTest, AColourAndALightSwitchedOffReachTheMouseWithApplyAndOutliveARestart) {
    constexpr COLORREF kPurple = 0x800080;
    CMouse prepare(MouseModelTable()[0], LocalEnumeratorFactory(m_emulator));
    ASSERT_TRUE(prepare.Initialize(m_config.get()));
    m_mouse = std::make_unique<CMouse>(MouseModelTable()[0], LocalEnumeratorFactory(m_emulator));
    ASSERT_TRUE(m_mouse->Initialize(m_config.get()));
    // The window talks to m_mouse through m_holder.
    m_holder = m_mouse.get();
    m_window = std::make_unique<CCorvantisRefreshAppDlg>(Args(), Shell());
    m_window->AdoptPage(PageSlot::Lighting, std::make_unique<Page>(*m_window));
    ASSERT_TRUE(m_window->Create(kTemplateMainWindow, nullptr));
    Pump();
    Advance(250);
    Click(frame_items::kTabLightingMaintenance);
    const CGUIItems& items = m_window->Pages().Page(PageSlot::Lighting);
    const std::u16string name = m_config->GetActiveProfile()->GetName();
    // Preconditions: the wheel is not already purple and the glow is on, so both edits are real
    // changes.
    ASSERT_NE(m_config->GetActiveProfile()->GetLedColour(LED_SCROLLWHEEL), kPurple);
    ASSERT_TRUE(m_config->GetActiveProfile()->GetLedState(LED_LOGO));

    auto* box = items.Find<CDropdownColorButton>(Page::kColour, GUI_COMBOCOLOR);
    ASSERT_NE(box, nullptr);
    ClickAt(*box, {10, 10});
    ASSERT_NE(box->Palette(), nullptr);
    const auto& colours = CFODropColorPaletteControl::kColors;
    // The colour's position in kColors is used as the number of its palette cell, as in the page
    // test's helper.
    const int index = static_cast<int>(std::find(colours.begin(), colours.end(), kPurple) - colours.begin());
    const Rect cell = box->Palette()->Control().Cell(index)->Bounds();
    m_screen->Click(
        box->Palette()->ClientToScreen(Point{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2}));
    Pump();
    Click(Page::kGlowOff, &items);

    Click(frame_items::kApply);
    // Apply runs in the background: the wait ends only once the mouse has been seen busy and then
    // idle again, with the window enabled; without sawBusy it could stop before the transfer
    // starts.
    bool sawBusy = false;
    PumpUntil([&] {
        sawBusy = sawBusy || m_mouse->IsBusy();
        return sawBusy && !m_mouse->IsBusy() && m_window->IsWindowEnabled();
    });
    // A finished Apply must clear the window's modified state.
    EXPECT_FALSE(m_window->IsModified());

    // The profile is found by the name captured before the edits.
    const Lights now = ReadBack(m_emulator, name);
    EXPECT_EQ(now.wheelColour, kPurple);
    EXPECT_TRUE(now.wheelOn);
    EXPECT_FALSE(now.glowOn);

    // The window, mouse and emulator are all destroyed, and a new emulator on the same state
    // folder stands for a restart, so the values can only come from saved state.
    m_window.reset();
    Pump();
    m_mouse.reset();
    m_emulator.reset();
    const Lights restarted = ReadBack(std::make_shared<CEmulator>(Options()), name);
    EXPECT_EQ(restarted.wheelColour, kPurple);
    EXPECT_TRUE(restarted.wheelOn);
    EXPECT_FALSE(restarted.glowOn);
}

} // namespace
} // namespace config_test
