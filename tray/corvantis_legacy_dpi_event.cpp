// The legacy model's DPI handler.
#include "tray/corvantis_legacy_dpi_event.h"

#include "tray/tray_constants.h"
#include "tray/tray_device_events.h"

CCorvantisLegacyDPIEvent::CCorvantisLegacyDPIEvent(IOnScreenDisplay* display)
    : m_display(display), m_registry(kProductLegacy, tray::kLegacyProfileLimit) {}

void CCorvantisLegacyDPIEvent::OnDpiChanged(int32_t x, int32_t y) {
    // Shows the change from the legacy handler's own profile view and its maximum DPI, which is 0
    // until SetMaximumDpi is called.
    ShowDpiChange(m_display, m_profile, m_maximumDpi, x, y);
}
