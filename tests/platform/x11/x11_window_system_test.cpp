// The display as a whole: which window system a process gets, and the clipboard passed
// between two threads, each on a connection of its own.
#include "tests/platform/x11/x11_test_support.h"

#include "platform/backend/x11/x11_native_window.h"
#include "platform/core/event.h"
#include "platform/window/window_class.h"
#include "platform/window/wnd.h"

#include <atomic>
#include <cstdlib>
#include <optional>
#include <thread>

namespace plat::testing {
namespace {

class X11WindowSystemTest : public X11Fixture {};

TEST_F(X11WindowSystemTest, X11OnlyWhenTheDisplayOpensAndHeadlessIsNotAsked) {
    struct Case {
        const char* platform; // KAVOX_PLATFORM, null: unset
        std::optional<std::string> display;
        const char* expected;
    };
    const char* original = std::getenv("KAVOX_PLATFORM");
    const std::optional<std::string> kept = original ? std::optional<std::string>(original) : std::nullopt;
    const Case cases[] = {
        {nullptr, DisplayName(), "x11"},     {"headless", DisplayName(), "headless"},
        {"x11", DisplayName(), "x11"},       {nullptr, ":4711", "headless"},
        {nullptr, std::nullopt, "headless"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.platform ? c.platform : "(unset)") + " " + c.display.value_or("(unset)"));
        if (c.platform)
            setenv("KAVOX_PLATFORM", c.platform, 1);
        else
            unsetenv("KAVOX_PLATFORM");
        if (c.display)
            setenv("DISPLAY", c.display->c_str(), 1);
        else
            unsetenv("DISPLAY");
        InstallWindowSystem(nullptr);
        EXPECT_EQ(CurrentWindowSystem().Name(), c.expected);
        InstallWindowSystem(nullptr);
    }
    if (kept)
        setenv("KAVOX_PLATFORM", kept->c_str(), 1);
    else
        unsetenv("KAVOX_PLATFORM");
}

// Window changes wait in Xlib's buffer until the thread blocks; a block outside the message
// loop (here a wait for another thread that watches the server) sends them too.
TEST_F(X11WindowSystemTest, WindowChangesAreSentBeforeTheThreadBlocks) {
    LendSystem();
    RegisterClass({0, u"KavoxFlushProbe", RGB(240, 240, 240), CursorShape::Arrow});
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, u"KavoxFlushProbe", u"before", WS_POPUP | WS_VISIBLE,
                                Rect::FromSize(10, 10, 40, 40), nullptr));
    const auto* native = dynamic_cast<x11::X11NativeWindow*>(window.GetNativeWindow());
    ASSERT_NE(native, nullptr);
    const Window xid = native->Xid();
    ASSERT_TRUE(PumpUntil([&] { return PropertyText(xid, "_NET_WM_NAME") == "before"; }));

    window.SetWindowText(u"after");
    CEvent seen;
    std::thread watcher([&] {
        for (int i = 0; i < 500 && PropertyText(xid, "_NET_WM_NAME") != "after"; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        seen.SetEvent();
    });
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(WaitForSingleObject(seen, 10000), WAIT_OBJECT_0);
    watcher.join();
    EXPECT_EQ(PropertyText(xid, "_NET_WM_NAME"), "after");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
    window.DestroyWindow();
}

TEST_F(X11WindowSystemTest, ClipboardTextReachesAnotherConnection) {
    EventCollector events(System());
    const std::u16string text = u"Gr\u00fc\u00dfe \u2014 Kavox";
    System().SetClipboardText(text);
    EXPECT_EQ(System().ClipboardText(), text) << "the owner reads its own text";

    // Another thread asks over its own connection; this thread's loop serves it.
    const DWORD self = GetCurrentThreadId();
    std::atomic<bool> done{false};
    std::u16string received;
    std::thread reader([&] {
        received = System().ClipboardText();
        done = true;
        PostThreadMessage(self, WM_NULL, 0, 0);
    });
    EXPECT_TRUE(events.WaitFor([&](const auto&) { return done.load(); }));
    reader.join();
    EXPECT_EQ(received, text);
}

} // namespace
} // namespace plat::testing
