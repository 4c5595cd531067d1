// The _NET_ACTIVE_WINDOW watch.
#include "platform/backend/x11/x11_active_window_watch.h"

#include "platform/backend/x11/x11_xlib.h"
#include "platform/os/active_window_watch.h"
#include "platform/os/unique_fd.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <thread>

namespace plat::x11 {

// State shared between the watch object and its thread. The display is a connection of its own, so
// the thread can use Xlib without any locking against the program's other connections. The eventfd
// in wake lets the destructor break the thread out of poll.
struct X11ActiveWindowWatch::Impl {
    Display* display{nullptr};
    Atom activeWindow{};
    UniqueFd wake;
    std::function<void()> changed;
    std::atomic<bool> stopping{false};
    std::thread thread;

    ~Impl() {
        if (display)
            XCloseDisplay(display);
    }

    // True when the event was a change of the active window.
    bool IsChange(const XEvent& event) const {
        return event.type == PropertyNotify && event.xproperty.atom == activeWindow;
    }

    // Drains every event Xlib can hand out before calling back, so a burst of changes costs one
    // callback. For example, three active-window changes and one change to another root property
    // queued together give a single call.
    void Run() {
        pollfd fds[2] = {{ConnectionNumber(display), POLLIN, 0}, {wake.Get(), POLLIN, 0}};
        while (!stopping) {
            bool change = false;
            while (XPending(display) > 0) {
                XEvent event{};
                XNextEvent(display, &event);
                change = change || IsChange(event);
            }
            if (change)
                changed();
            // Poll has no timeout: the thread sleeps until the server socket or the wake eventfd
            // is readable. A signal interruption loops again, and any other poll failure ends the
            // thread.
            if (::poll(fds, 2, -1) < 0 && errno != EINTR)
                return;
        }
    }
};

X11ActiveWindowWatch::X11ActiveWindowWatch(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

X11ActiveWindowWatch::~X11ActiveWindowWatch() {
    // The flag is set before the eventfd write, so the thread sees it as soon as poll returns.
    // Without the write, the thread could sleep in poll forever and join would hang. The display
    // is closed only after the join, when Impl is destroyed.
    m_impl->stopping = true;
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(m_impl->wake.Get(), &one, sizeof one);
    if (m_impl->thread.joinable())
        m_impl->thread.join();
}

std::unique_ptr<X11ActiveWindowWatch> X11ActiveWindowWatch::Start(const std::string& displayName,
                                                                  std::function<void()> changed) {
    auto impl = std::make_unique<Impl>();
    // An empty name passes null, which makes Xlib use the DISPLAY environment variable.
    impl->display = XOpenDisplay(displayName.empty() ? nullptr : displayName.c_str());
    impl->wake = UniqueFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    if (!impl->display || impl->wake.Get() < 0)
        return nullptr;
    impl->activeWindow = XInternAtom(impl->display, "_NET_ACTIVE_WINDOW", False);
    impl->changed = std::move(changed);
    // Selecting PropertyChangeMask on the root reports changes to every root property; IsChange
    // keeps only the active-window ones.
    XSelectInput(impl->display, DefaultRootWindow(impl->display), PropertyChangeMask);
    XFlush(impl->display);
    // The raw pointer outlives the thread because the returned object owns Impl, and its
    // destructor joins the thread before Impl is freed.
    Impl* running = impl.get();
    impl->thread = std::thread([running] { running->Run(); });
    return std::unique_ptr<X11ActiveWindowWatch>(new X11ActiveWindowWatch(std::move(impl)));
}

void X11ActiveWindowWatch::Install(const std::string& displayName) {
    // The source receives the callback and returns a stop function. A shared_ptr holds the watch
    // so the copyable std::function can own it, and resetting it joins the thread.
    SetActiveWindowSource([displayName](std::function<void()> changed) -> std::function<void()> {
        std::shared_ptr<X11ActiveWindowWatch> watch = Start(displayName, std::move(changed));
        return [watch]() mutable { watch.reset(); };
    });
}

void X11ActiveWindowWatch::Uninstall() {
    SetActiveWindowSource({});
}

} // namespace plat::x11
