// The numbers the tray's pieces agree on: device types, window messages and timers.
#pragma once

#include "device/contract.h"
#include "platform/core/messages.h"

#include <array>
#include <cstdint>

namespace tray {

// Every device manager of the tray binds the refresh model first.
inline constexpr std::array<uint32_t, 2> kDeviceTypes = {kProductRefresh, kProductLegacy};
inline constexpr std::array<uint32_t, 1> kLegacyDeviceTypes = {kProductLegacy};

// Most profiles of each model that the registry table is read for.
inline constexpr size_t kRefreshProfileLimit = 7;
inline constexpr size_t kLegacyProfileLimit = 5;

// Registry watcher notifications.
inline constexpr plat::UINT WM_REFRESH_NAMES_CHANGED = 0x900;
inline constexpr plat::UINT WM_REFRESH_VALUES_CHANGED = 0x901;
inline constexpr plat::UINT WM_LEGACY_TABLE_CHANGED = 0x902;
// Service events handed from the bus thread (event_mailbox.h).
inline constexpr plat::UINT WM_DEVICE_EVENTS_PENDING = plat::WM_APP + 0x41;
// The service's bus name has a new owner: the service came back.
inline constexpr plat::UINT WM_SERVICE_RESTARTED = plat::WM_APP + 0x42;
// The desktop's active window changed (heard on the watch's thread).
inline constexpr plat::UINT WM_ACTIVE_WINDOW_CHANGED = plat::WM_APP + 0x43;
// From the bus icon's thread (sni_item.h): a watcher took the icon (wParam 1) or there is
// none (0); the panel's click on the icon; the panel is about to open the icon's menu.
inline constexpr plat::UINT WM_SNI_HOST_CHANGED = plat::WM_APP + 0x44;
inline constexpr plat::UINT WM_SNI_ACTIVATE = plat::WM_APP + 0x45;
inline constexpr plat::UINT WM_SNI_MENU_OPENING = plat::WM_APP + 0x46;

inline constexpr plat::UINT_PTR kProfileSwitchTimer = 700;
inline constexpr plat::UINT kProfileSwitchPeriodMs = 5000;
inline constexpr plat::UINT_PTR kDeviceChangeTimer = 703;

} // namespace tray
