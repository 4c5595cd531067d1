// The desktop's active window changing, heard through the root window's _NET_ACTIVE_WINDOW:
// each change of that property reaches the listeners, other root properties do not, and the
// watch runs only while someone listens.
#include "tests/platform/x11/x11_test_support.h"

#include "platform/backend/x11/x11_active_window_watch.h"
#include "platform/os/active_window_watch.h"

#include <atomic>
#include <thread>

namespace plat::testing {
namespace {

using x11::X11ActiveWindowWatch;

class X11ActiveWindowWatchTest : public X11Fixture {
protected:
    void SetUp() override {
        X11Fixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        X11ActiveWindowWatch::Install(DisplayName());
    }
    void TearDown() override {
        watch.reset();
        X11ActiveWindowWatch::Uninstall();
        X11Fixture::TearDown();
    }

    void SetRootProperty(const char* name, long value) {
        XChangeProperty(Probe(), DefaultRootWindow(Probe()), XInternAtom(Probe(), name, False), XA_WINDOW, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(&value), 1);
        XSync(Probe(), False);
    }
    // Waits (in real time: the watch has a thread and a connection of its own) for `count`.
    bool WaitForChanges(int count) {
        for (int i = 0; i < 200 && changes < count; ++i)
            std::this_thread::sleep_for(10ms);
        return changes >= count;
    }

    std::atomic<int> changes{0};
    std::unique_ptr<ActiveWindowWatch> watch;
};

TEST_F(X11ActiveWindowWatchTest, EachChangeOfTheActiveWindowReachesTheListener) {
    watch = ActiveWindowWatch::Start([this] { ++changes; });
    // The watch's connection selects the root's property changes on its own thread.
    std::this_thread::sleep_for(100ms);
    SetRootProperty("_NET_ACTIVE_WINDOW", 0x123);
    EXPECT_TRUE(WaitForChanges(1));
    SetRootProperty("_NET_ACTIVE_WINDOW", 0x456);
    EXPECT_TRUE(WaitForChanges(2));

    SetRootProperty("_NET_CLIENT_LIST_STACKING", 0x456);
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(changes, 2) << "other root properties are no change of the active window";

    watch.reset();
    SetRootProperty("_NET_ACTIVE_WINDOW", 0x789);
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(changes, 2) << "nothing is heard once the watch ends";
}

} // namespace
} // namespace plat::testing
