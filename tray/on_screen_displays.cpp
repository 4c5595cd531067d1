// The pair of on-screen displays.
#include "tray/on_screen_displays.h"

#include "platform/backend/window_system.h"
#include "platform/window/window_api.h"

// The constructor is private, so Create is the only way to make the pair. On failure the
// unique_ptr destroys whatever was made, through the destructor.
std::unique_ptr<COnScreenDisplays> COnScreenDisplays::Create() {
    std::unique_ptr<COnScreenDisplays> displays(new COnScreenDisplays());
    // The metrics are measured once here; later DPI changes are not followed.
    const OsdMetrics metrics = OsdMetrics::FromDpi(plat::GetScreenDpi());
    // The primary monitor: the one that holds the point 0,0.
    const plat::Rect monitor = plat::CurrentWindowSystem().Screen().bounds;
    if (!displays->m_profile.Create(metrics, monitor) || !displays->m_dpi.Create(metrics, monitor)) {
        return nullptr;
    }
    return displays;
}

// The windows are destroyed in the reverse order of their creation.
COnScreenDisplays::~COnScreenDisplays() {
    m_dpi.DestroyWindow();
    m_profile.DestroyWindow();
}

// Sizes other than one or two are ignored, and ShowTwo's refusal is dropped.
void COnScreenDisplays::ShowDpi(const std::vector<DpiMeter>& meters) {
    if (meters.size() == 1) {
        m_dpi.ShowOne(meters[0]);
    } else if (meters.size() == 2) {
        m_dpi.ShowTwo(meters[0], meters[1]);
    }
}

void COnScreenDisplays::ShowProfile(const std::u16string& name) {
    m_profile.Show(name);
}
