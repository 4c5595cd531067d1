// The legacy model's DPI handler with its own view of that model's profiles: replaced at
// every connection of the legacy mouse, refreshed from the legacy registry table.
#pragma once

#include "tray/active_profile.h"
#include "tray/event_handlers.h"
#include "tray/on_screen_display.h"
#include "tray/registry_profile_table.h"

class CCorvantisLegacyDPIEvent final : public IDpiEventHandler {
public:
    explicit CCorvantisLegacyDPIEvent(IOnScreenDisplay* display);

    void SetMaximumDpi(uint32_t maximum) { m_maximumDpi = maximum; }

    void OnDpiChanged(int32_t x, int32_t y) override;

    // Rereads the legacy table; the name to show when the active profile changed.
    std::optional<std::u16string> ReadRegistryState() { return m_profile.ReadRegistryState(m_registry); }
    void ReadRegistryTable() { m_profile.ReadRegistryTable(m_registry); }

    CActiveProfile& Profile() { return m_profile; }
    IOnScreenDisplay* Display() const { return m_display; }

private:
    uint32_t m_maximumDpi = 0;
    IOnScreenDisplay* m_display;
    CRegistryProfileTable m_registry;
    CActiveProfile m_profile;
};
