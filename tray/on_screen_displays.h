// The tray's two on-screen displays behind IOnScreenDisplay: made together on the tray
// window's thread, both hidden until a change is shown. When either cannot be made there
// are none, and the tray runs without displays.
#pragma once

#include "tray/dpi_osd.h"
#include "tray/on_screen_display.h"
#include "tray/profile_osd.h"

#include <memory>

class COnScreenDisplays final : public IOnScreenDisplay {
public:
    // Null when a window cannot be made.
    static std::unique_ptr<COnScreenDisplays> Create();
    ~COnScreenDisplays() override;

    void ShowDpi(const std::vector<DpiMeter>& meters) override;
    void ShowProfile(const std::u16string& name) override;

    CProfileOsd& Profile() { return m_profile; }
    CDpiOsd& Dpi() { return m_dpi; }

private:
    COnScreenDisplays() = default;

    CProfileOsd m_profile;
    CDpiOsd m_dpi;
};
