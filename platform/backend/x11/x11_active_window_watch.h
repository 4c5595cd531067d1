// Watches the root window's _NET_ACTIVE_WINDOW property on a connection and thread of its own
// and calls back at every change; the thread sleeps in poll between changes.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace plat::x11 {

class X11ActiveWindowWatch {
public:
    // Null when the display does not open.
    static std::unique_ptr<X11ActiveWindowWatch> Start(const std::string& displayName,
                                                       std::function<void()> changed);
    ~X11ActiveWindowWatch();
    X11ActiveWindowWatch(const X11ActiveWindowWatch&) = delete;
    X11ActiveWindowWatch& operator=(const X11ActiveWindowWatch&) = delete;

    // Installs the platform's active-window source for this display; empty name: the default.
    static void Install(const std::string& displayName);
    static void Uninstall();

private:
    struct Impl;
    explicit X11ActiveWindowWatch(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

} // namespace plat::x11
