// The shared fixture and the event collector of the x11 tests.
#include "tests/platform/x11/x11_test_support.h"

#include "platform/backend/x11/x11_connection.h"
#include "platform/backend/x11/x11_property.h"
#include "platform/core/timers.h"
#include "platform/os/helper_process.h"

#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace plat::testing {

// `done` is checked once before any wait. After that, a null-window thread timer makes GetMessage
// return at least every 10 ms, so both `done` and the deadline are looked at again even when
// nothing else arrives. A WM_QUIT (GetMessage returning 0) also ends the loop.
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    const UINT_PTR tick = SetTimer(nullptr, 0, 10);
    MSG msg;
    bool ok = done();
    while (!ok && std::chrono::steady_clock::now() < deadline && GetMessage(&msg, nullptr, 0, 0)) {
        PumpMessage(msg);
        ok = done();
    }
    // The timer is killed on every path, so no ticks leak into later loops.
    KillTimer(nullptr, tick);
    return ok;
}

void Settle() {
    int rounds = 0;
    // The predicate is called once before the loop, and it is true on its sixth call. So exactly
    // five messages are pumped, about 50 ms worth when only timer ticks come.
    PumpUntil([&] { return ++rounds > 5; });
}

namespace {

// Both values are private thread messages. The drain in WaitFor removes the range
// kTimeUp..kSomethingArrived, so the two must stay adjacent.
constexpr UINT kTimeUp = WM_APP + 0x3F0;
constexpr UINT kSomethingArrived = WM_APP + 0x3F1;

} // namespace

EventCollector::EventCollector(WindowSystem& system) : m_system(system) {
    // Registers this collector so that the queue calls FetchEvents. The destructor clears the
    // registration, so no hook is left pointing at a destroyed collector.
    SetQueueHooks(this);
}

EventCollector::~EventCollector() {
    SetQueueHooks(nullptr);
}

void EventCollector::FetchEvents() {
    const size_t before = events.size();
    m_system.FetchEvents(events);
    // The wake-up is posted only when new events were appended. Without it, WaitFor's GetMessage
    // could sleep until the time-out even though `done` had become true.
    if (events.size() != before)
        PostThreadMessage(GetCurrentThreadId(), kSomethingArrived, 0, 0);
}

bool EventCollector::WaitFor(const std::function<bool(const std::vector<NativeEvent>&)>& done,
                             std::chrono::milliseconds limit) {
    const DWORD self = GetCurrentThreadId();
    std::mutex mutex;
    std::condition_variable cv;
    bool finished = false;
    // The watchdog holds the only timing. If `finished` is not set within `limit`, it posts
    // kTimeUp so that the blocked GetMessage returns. The predicate form also covers a wait that
    // starts after `finished` is already set.
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        if (!cv.wait_for(lock, limit, [&] { return finished; }))
            PostThreadMessage(self, kTimeUp, 0, 0);
    });
    MSG msg;
    bool ok = done(events);
    while (!ok && GetMessage(&msg, nullptr, 0, 0)) {
        // `done` is checked again before the time-up test, so events collected up to the last
        // wake-up still count.
        ok = done(events);
        if (msg.message == kTimeUp)
            break;
    }
    {
        std::lock_guard lock(mutex);
        finished = true;
    }
    cv.notify_all();
    // The watchdog captures locals by reference, so it must be joined before they go out of scope.
    watchdog.join();
    // Leave no time-up behind for the next wait.
    while (PeekMessage(&msg, nullptr, kTimeUp, kSomethingArrived, PM_REMOVE)) {
    }
    return ok;
}

bool EventCollector::WaitForKind(NativeEventKind kind, std::chrono::milliseconds limit) {
    return WaitFor(
        [kind](const std::vector<NativeEvent>& all) {
            // Events collected before this call count too, so a kind that has already arrived
            // returns true at once.
            for (const NativeEvent& e : all)
                if (e.kind == kind)
                    return true;
            return false;
        },
        limit);
}

void X11Fixture::SetUp() {
    if (!XvfbServer::Installed())
        GTEST_SKIP() << "Xvfb is not installed";
    m_server = std::make_unique<XvfbServer>();
    ASSERT_TRUE(m_server->Running()) << "Xvfb did not start";
    // DISPLAY points at the private server for anything that reads the environment, such as helper
    // programs.
    setenv("DISPLAY", m_server->Display().c_str(), 1);
    std::string whyNot;
    m_system = x11::X11WindowSystem::Open(m_server->Display(), &whyNot);
    ASSERT_TRUE(m_system) << whyNot;
    // m_x11 stays valid after LendSystem moves ownership away, which is why System() uses it.
    m_x11 = m_system.get();
    m_probe = XOpenDisplay(m_server->Display().c_str());
    ASSERT_NE(m_probe, nullptr);
}

void X11Fixture::LendSystem() {
    // Whatever was installed before is kept in m_previous so that TearDown can restore it.
    m_previous = InstallWindowSystem(std::move(m_system));
    m_lent = true;
}

void X11Fixture::TearDown() {
    // The trayer, a client of this server, is stopped before anything else is torn down.
    StopTrayer();
    if (m_lent) {
        // The system handed back is the one LendSystem moved out, so the cast back to
        // X11WindowSystem matches its type.
        m_system.reset(
            static_cast<x11::X11WindowSystem*>(InstallWindowSystem(std::move(m_previous)).release()));
        m_lent = false;
    }
    // A window system a test opened on this server must go before the server does: its
    // connection would break, and Xlib ends the process when the next test touches it.
    InstallWindowSystem(nullptr);
    if (m_probe)
        XCloseDisplay(m_probe);
    m_probe = nullptr;
    m_system.reset();
    m_x11 = nullptr;
    // The server goes last, after the probe and the window system have closed their connections to
    // it.
    m_server.reset();
    unsetenv("DISPLAY");
}

bool X11Fixture::StartTrayer() {
    const auto trayer = StartHelper({"trayer", "--edge", "top", "--align", "right", "--widthtype", "request",
                                     "--height", "32", "--transparent", "false", "--SetDockType", "false"},
                                    {.environment = {"DISPLAY=" + DisplayName()}});
    // -1 marks "not running", and StopTrayer skips that value.
    m_trayer = trayer ? trayer->pid : -1;
    return trayer.has_value();
}

void X11Fixture::StopTrayer() {
    // The guard also keeps kill from ever receiving 0 or -1, values that would signal a process
    // group or every process.
    if (m_trayer <= 0)
        return;
    kill(m_trayer, SIGTERM);
    // The trayer gets up to 300 × 10 ms, that is 3 s, to exit after SIGTERM. After that it is
    // killed and reaped with a blocking wait.
    for (int i = 0; i < 300 && waitpid(m_trayer, nullptr, WNOHANG) == 0; ++i)
        usleep(10000);
    if (waitpid(m_trayer, nullptr, WNOHANG) == 0) {
        kill(m_trayer, SIGKILL);
        waitpid(m_trayer, nullptr, 0);
    }
    m_trayer = -1;
}

std::optional<Rect> X11Fixture::DockedIcon(const std::string& tip) {
    std::optional<Rect> found;
    std::function<void(Window, int)> walk = [&](Window w, int depth) {
        Window root{}, parent{};
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(Probe(), w, &root, &parent, &children, &count))
            return;
        const x11::XlibPtr<Window> owned(children);
        for (unsigned i = 0; i < count && !found; ++i) {
            const Window child = children[i];
            XWindowAttributes a{};
            // Children of the root are walked with depth 0, so only deeper windows, such as those
            // embedded in the tray, can match.
            if (depth > 0 && PropertyText(child, "_NET_WM_NAME") == tip &&
                XGetWindowAttributes(Probe(), child, &a) && a.map_state == IsViewable) {
                int x = 0, y = 0;
                Window unused{};
                // The window's origin is turned into root coordinates, which is what ScreenPixels
                // and xdotool use.
                XTranslateCoordinates(Probe(), child, DefaultRootWindow(Probe()), 0, 0, &x, &y, &unused);
                found = Rect::FromSize(x, y, a.width, a.height);
            }
            // The recursion goes on into a window even when it did not match, and the `!found`
            // check stops the remaining siblings once a match is made.
            walk(child, depth + 1);
        }
    };
    walk(DefaultRootWindow(Probe()), 0);
    return found;
}

bool X11Fixture::Xdotool(const std::vector<std::string>& args) {
    if (!ProgramInstalled("xdotool"))
        return false;
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunWithDisplay(m_server->Display(), argv);
}

std::vector<unsigned long> X11Fixture::Property32(Window window, const char* name, Atom type) {
    std::vector<unsigned long> values =
        x11::ReadProperty32(m_probe, window, XInternAtom(m_probe, name, False), type, 64);
    // Xlib hands out 32-bit-format items as `long`, which can be wider than 32 bits. The mask
    // keeps the server's 32 bits.
    for (unsigned long& v : values)
        v &= 0xFFFFFFFFul;
    return values;
}

std::string X11Fixture::PropertyText(Window window, const char* name) {
    const auto property =
        x11::ReadProperty(m_probe, window, XInternAtom(m_probe, name, False), AnyPropertyType, 1024);
    // A missing property and an empty one both give "".
    return property ? property->Bytes() : std::string();
}

std::vector<Rect> X11Fixture::ShapeRects(Window window, int kind) {
    int count = 0;
    int ordering = 0;
    const x11::XlibPtr<XRectangle> rects(XShapeGetRectangles(m_probe, window, kind, &count, &ordering));
    std::vector<Rect> out;
    // When no rectangles come back, `count` stays 0 and the result is empty.
    for (int i = 0; i < count; ++i) {
        const XRectangle& r = rects.get()[i];
        out.push_back(Rect::FromSize(r.x, r.y, r.width, r.height));
    }
    return out;
}

Bitmap X11Fixture::ScreenPixels(const Rect& area) {
    Bitmap out(area.Width(), area.Height());
    XImage* image = XGetImage(m_probe, DefaultRootWindow(m_probe), area.left, area.top,
                              static_cast<unsigned>(area.Width()), static_cast<unsigned>(area.Height()),
                              AllPlanes, ZPixmap);
    // If the image cannot be read, the bitmap is returned as freshly constructed.
    if (!image)
        return out;
    for (int y = 0; y < area.Height(); ++y)
        for (int x = 0; x < area.Width(); ++x)
            out.SetPixelAt(x, y, static_cast<std::uint32_t>(XGetPixel(image, x, y)) | 0xFF000000u);
    XDestroyImage(image);
    return out;
}

void X11Fixture::SyncOurs() {
    // ThisThreadConnection can be null when the test thread has no connection of its own, and then
    // nothing is synced.
    if (x11::X11Connection* connection = m_x11->ThisThreadConnection())
        connection->SyncForError();
}

void X11Fixture::SyncProbe() {
    // Our connection is synced first, so its requests are handled before the probe's round trip,
    // and the probe then sees their effects.
    SyncOurs();
    XSync(m_probe, False);
}

} // namespace plat::testing
