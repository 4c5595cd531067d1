// The tray's windows on the headless screen and the manual clock: a fresh screen per test,
// a loop that runs until the queue is empty (paints included) and virtual time moved by hand.
#pragma once

#include "platform/backend/headless/headless_window_system.h"
#include "platform/core/manual_clock.h"
#include "platform/core/message_queue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class TrayScreenTest : public ::testing::Test {
protected:
    TrayScreenTest() {
        auto screen = std::make_unique<plat::HeadlessWindowSystem>();
        m_screen = screen.get();
        m_previous = plat::InstallWindowSystem(std::move(screen));
    }
    ~TrayScreenTest() override { plat::InstallWindowSystem(std::move(m_previous)); }

    static void Pump() {
        plat::MSG msg;
        while (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE)) {
            plat::PumpMessage(msg);
        }
    }
    void Advance(int ms) {
        m_clock.Advance(plat::Milliseconds(ms));
        Pump();
    }
    plat::COLORREF ScreenColor(plat::Point p) const {
        return plat::ColorFromPixel(m_screen->ComposeScreen().PixelAt(p.x, p.y));
    }
    // Pictures to look at, beside the build's other screenshots.
    static std::string ShotPath(const std::string& name) { return std::string(KAVOX_BUILD_DIR) + "/" + name; }

    plat::ManualClock m_clock;
    plat::HeadlessWindowSystem* m_screen = nullptr;

private:
    std::unique_ptr<plat::WindowSystem> m_previous;
};
