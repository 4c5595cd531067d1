// The tray window's side of the service's events for the refresh model (and the profile and
// launch events of every model): the DPI display, the profile display and starting the
// programs the mouse asks for. Runs on the tray window's thread only.
#pragma once

#include "tray/active_profile.h"
#include "tray/event_handlers.h"
#include "tray/on_screen_display.h"
#include "platform/os/shell_function.h"

#include <cstdint>
#include <functional>

class CTrayDeviceEvents final : public IDpiEventHandler,
                                public IProfileEventHandler,
                                public ILaunchAppEventHandler {
public:
    static constexpr int32_t kLaunchOpen = 1;
    // A profile display text holds at most this many units.
    static constexpr size_t kMaxDisplayName = 254;

    explicit CTrayDeviceEvents(ShellFunction shell = PlatformShell()) : m_shell(std::move(shell)) {}

    // None while the display windows do not exist.
    void SetDisplay(IOnScreenDisplay* display) { m_display = display; }
    IOnScreenDisplay* Display() const { return m_display; }
    void SetMaximumDpi(uint32_t maximum) { m_maximumDpi = maximum; }
    // Told after every change of the active profile (the menu's check mark follows it).
    void SetProfileListener(std::function<void()> listener) { m_profileListener = std::move(listener); }

    void OnDpiChanged(int32_t x, int32_t y) override;
    void OnProfileChanged(const plat::GUID& profile) override;
    void OnLaunch(int32_t kind, const std::u16string& path) override;

    // Shows the profile display with `name`, when the display windows exist.
    void ShowProfile(const std::optional<std::u16string>& name) const;

    CActiveProfile& Profile() { return m_profile; }

private:
    ShellFunction m_shell;
    IOnScreenDisplay* m_display = nullptr;
    uint32_t m_maximumDpi = 0;
    CActiveProfile m_profile;
    std::function<void()> m_profileListener;
};

// The DPI display for a change, gated by the active profile's DPI display flag.
void ShowDpiChange(IOnScreenDisplay* display, const CActiveProfile& profile, uint32_t maximumDpi, int32_t x,
                   int32_t y);
