// The tray icon's menu, made anew before every showing: the configurator's entry (bold, the
// default), a line for each of the mouse's first seven profiles with a check mark at the
// active one, and the entry that ends the tray program.
#pragma once

#include "platform/window/menu.h"

#include <optional>
#include <span>
#include <string>

namespace tray {

inline constexpr plat::UINT ID_LOAD_CONFIGURATOR = 32770;
inline constexpr plat::UINT ID_PROFILE_FIRST = 32771;
// The menu holds seven profile entries; the eighth profile's command has none.
inline constexpr plat::UINT ID_PROFILE_LAST_SHOWN = 32777;
inline constexpr plat::UINT ID_PROFILE_LAST = 32778;
inline constexpr plat::UINT ID_CLOSE_TRAY = 33000;
// Most profile names the menu looks at.
inline constexpr size_t kMenuProfileNames = 20;

inline constexpr char16_t kLoadConfiguratorKey[] = u"$LoadCorvantisConfigurator";
inline constexpr char16_t kCloseTrayKey[] = u"$CloseTrayIcon";

struct TrayMenuContent {
    std::span<const std::u16string> profileNames;
    std::optional<std::u16string> activeProfile;
    // The language key of the configurator's entry for the current device type.
    std::u16string loadLabelKey = kLoadConfiguratorKey;
};

// Fills `menu` with the entries for `content`, in the current language.
void BuildTrayMenu(plat::CMenu& menu, const TrayMenuContent& content);

} // namespace tray
