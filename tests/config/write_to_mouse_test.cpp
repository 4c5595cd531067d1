// The main window against an emulated mouse reached in-process: OK writes what changed
// and closes only once the worker is done, and a mouse that fails and goes away in the
// middle of a write neither freezes the window nor loses the configuration in memory.
#include "main_window_fixture.h"

#include "device/mouse.h"
#include "device/mouse_model_table.h"
#include "model/i_mouse_profile.h"
#include "platform/core/message_queue.h"
#include "platform/os/device_notification.h"
#include "service/local_objects.h"
#include "tests/device/faulty_service.h"

#include <functional>

namespace config_test {
namespace {

class WriteToMouseTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        CEmulator::Options options;
        options.stateFolder = m_folder.Path("devices").string() + "/";
        m_emulator = std::make_shared<CEmulator>(options);
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        m_mouse.reset();
    }

    // The configuration is prepared by a healthy mouse, as the device choice does.
    CMouse& MakeMouse(DeviceEnumeratorFactory factory) {
        CMouse prepare(MouseModelTable()[0], LocalEnumeratorFactory(m_emulator));
        EXPECT_TRUE(prepare.Initialize(m_config.get()));
        m_mouse = std::make_unique<CMouse>(MouseModelTable()[0], std::move(factory));
        m_mouse->Initialize(m_config.get()); // a faulty service may fail its part of this
        return *m_mouse;
    }
    // Handles messages, waiting for them (time moves while everything waits), until `done`.
    void PumpUntil(const std::function<bool()>& done) {
        MSG msg;
        while (!done() && GetMessage(&msg, nullptr, 0, 0))
            PumpMessage(msg);
    }
    uint32_t LogoColourOnTheMouse() {
        CCorvantisRefreshConfig fresh(tCorvantisModel::Refresh,
                                      plat::Utf8ToUtf16(m_folder.Path("other").string() + "/"));
        CMouse reader(MouseModelTable()[0], LocalEnumeratorFactory(m_emulator));
        EXPECT_TRUE(reader.Initialize(&fresh));
        EXPECT_TRUE(reader.Transfer(&fresh, kTransferRead, MASK_FULL_READ));
        return fresh.GetLedColour(LED_LOGO, fresh.GetProfile(0));
    }

    // The operations that act on the active profile are reached through the interface.
    IMouseConfig& Config() { return *m_config; }

    std::shared_ptr<CEmulator> m_emulator;
    std::unique_ptr<CMouse> m_mouse;
};

TEST_F(WriteToMouseTest, OkWithChangesPendingClosesOnlyAfterTheWriteHasFinished) {
    CMouse& mouse = MakeMouse(LocalEnumeratorFactory(m_emulator));
    auto& window = Open(&mouse);
    Advance(250);
    Config().SetLedColour(LED_LOGO, 0x00ABCDEF);
    window.MarkModified();
    Click(frame_items::kOk);
    bool sawBusy = false;
    PumpUntil([&] {
        sawBusy = sawBusy || mouse.IsBusy();
        return window.HasClosed();
    });
    EXPECT_TRUE(sawBusy);
    EXPECT_FALSE(mouse.IsBusy());
    EXPECT_TRUE(window.IsWindowEnabled());
    EXPECT_EQ(LogoColourOnTheMouse(), 0x00ABCDEFu);
}

TEST_F(WriteToMouseTest, AMouseFailingAndUnpluggedDuringTheWriteKeepsTheConfiguration) {
    CMouse& mouse = MakeMouse(FaultyFactory(LocalEnumeratorFactory(m_emulator), {IDpi::IID, {0, 1, 2}}));
    auto& window = Open(&mouse);
    Advance(250);
    Config().SetLedColour(LED_LOGO, 0x00123456);
    window.MarkModified();
    Click(frame_items::kApply);
    Advance(250);
    ASSERT_FALSE(window.IsWindowEnabled());
    ASSERT_EQ(m_emulator->Unplug(m_emulator->AttachedSerials().at(0)), S_OK);
    plat::DeliverDeviceInterfaceChange(
        u"\\\\?\\HID#VID_2B4C&PID_002F#SER1#{4D1E55B2-F16F-11CF-88CB-001111000030}", false);
    PumpUntil([&] { return window.HasClosed() && !mouse.IsBusy(); });
    EXPECT_EQ(m_warnings, std::vector<std::u16string>{u"NoMousePopup.xml"});
    EXPECT_EQ(m_progress.calls.back(), "hide") << "the transfer popup does not stay behind";
    EXPECT_EQ(Config().GetLedColour(LED_LOGO), 0x00123456u);
}

} // namespace
} // namespace config_test
