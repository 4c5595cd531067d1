// The registry watcher threads: a change of the watched key reaches the window as a notify
// message; a missing key is retried every second or ends the thread, as the model's watcher
// is told to; destroying a watcher ends its wait at once.
#include "platform/core/handle_table.h"
#include "platform/core/manual_clock.h"
#include "platform/core/message_queue.h"
#include "platform/core/message_target.h"
#include "platform/core/timers.h"
#include "tests/platform/os/temp_folder.h"
#include "tray/registry_watcher_thread.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using plat::RegistryKey;
using WhenMissing = CRegistryWatcherThread::WhenMissing;

constexpr plat::UINT kChanged = 0x901;
const std::u16string kKey = u"SOFTWARE\\KAVOX\\0.01\\{2C7E1A95-B3D4-4F08-96A1-5E0B8C7D3F26}";

class TrayRegistryWatcherTest : public ::testing::Test {
protected:
    TrayRegistryWatcherTest() { setenv("KAVOX_REGISTRY", (m_folder.Path() + "/registry").c_str(), 1); }
    ~TrayRegistryWatcherTest() override {
        plat::DestroyWindowHandle(m_window);
        unsetenv("KAVOX_REGISTRY");
    }

    std::unique_ptr<CRegistryWatcherThread> Watch(WhenMissing whenMissing) {
        return std::make_unique<CRegistryWatcherThread>(CRegistryWatcherThread::Options{
            kKey, plat::RegistryWatch::Filter::Values, m_window, kChanged, whenMissing});
    }

    // Waits for the next message to the window, writing `value` until it comes (the watcher
    // may not have started watching yet when the first write happens).
    void WriteUntilNotified(const std::u16string& value) {
        const size_t before = m_notified;
        for (int i = 0; m_notified == before; ++i) {
            ASSERT_LT(i, 20000);
            RegistryKey::Create(plat::RegistryHive::LocalMachine, kKey)
                ->WriteString(u"ActiveProfile", value + char16_t(u'0' + i % 10));
            plat::SetTimer(m_window, 1, 10);
            plat::MSG msg;
            while (m_notified == before && plat::GetMessage(&msg, nullptr, 0, 0) &&
                   msg.message != plat::WM_TIMER) {
                plat::DispatchMessage(&msg);
            }
        }
    }

    plat::ManualClock m_clock;
    TempFolder m_folder;
    size_t m_notified = 0;
    plat::FunctionTarget m_target{[this](plat::UINT m, plat::WPARAM, plat::LPARAM) -> plat::LRESULT {
        m_notified += m == kChanged ? 1 : 0;
        return 0;
    }};
    plat::HWND m_window = plat::CreateWindowHandle(&m_target);
};

TEST_F(TrayRegistryWatcherTest, AChangeOfTheKeyNotifiesTheWindow) {
    ASSERT_TRUE(RegistryKey::Create(plat::RegistryHive::LocalMachine, kKey));
    auto watcher = Watch(WhenMissing::End);
    WriteUntilNotified(u"{A}");
    EXPECT_FALSE(watcher->HasEnded());
}

TEST_F(TrayRegistryWatcherTest, AMissingKeyIsRetriedOrEndsTheThread) {
    auto ending = Watch(WhenMissing::End);
    auto retrying = Watch(WhenMissing::RetryEverySecond);
    // The ending watcher gives up on its own.
    for (int i = 0; !ending->HasEnded(); ++i) {
        ASSERT_LT(i, 1000);
        plat::Sleep(10);
    }
    // The retrying one finds the key once the service makes it.
    m_clock.Advance(std::chrono::seconds(3));
    WriteUntilNotified(u"{B}");
    EXPECT_FALSE(retrying->HasEnded());
}

} // namespace
