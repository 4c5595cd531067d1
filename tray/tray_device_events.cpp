// The refresh model's event handling on the tray window's thread.
#include "tray/tray_device_events.h"

#include "platform/text/guid.h"
#include "tray/dpi_meters.h"

void ShowDpiChange(IOnScreenDisplay* display, const CActiveProfile& profile, uint32_t maximumDpi, int32_t x,
                   int32_t y) {
    // Nothing is shown when the display windows do not exist or when the active profile's DPI
    // display flag is off.
    if (!display || !profile.Active().dpiDisplayFlag) {
        return;
    }
    // MakeDpiMeters can give nothing for these values, and then no display appears.
    if (const auto meters = MakeDpiMeters(x, y, maximumDpi)) {
        display->ShowDpi(*meters);
    }
}

void CTrayDeviceEvents::OnDpiChanged(int32_t x, int32_t y) {
    ShowDpiChange(m_display, m_profile, m_maximumDpi, x, y);
}

void CTrayDeviceEvents::OnProfileChanged(const plat::GUID& profile) {
    // The new profile's GUID goes to the active profile as text, and a name comes back only when
    // there is one to show. The listener runs either way.
    ShowProfile(m_profile.OnProfileChanged(plat::GuidToString(profile)));
    if (m_profileListener) {
        m_profileListener();
    }
}

void CTrayDeviceEvents::ShowProfile(const std::optional<std::u16string>& name) const {
    if (name && m_display) {
        // A name longer than kMaxDisplayName units is cut to that many units.
        m_display->ShowProfile(name->substr(0, kMaxDisplayName));
    }
}

void CTrayDeviceEvents::OnLaunch(int32_t kind, const std::u16string& path) {
    // Only the open kind starts a program. Other kinds are ignored, and so is every kind when no
    // shell function is set.
    if (kind == kLaunchOpen && m_shell) {
        m_shell(u"open", path, u"", u"", plat::SW_SHOWNORMAL);
    }
}
