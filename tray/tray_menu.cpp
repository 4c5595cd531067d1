// The tray icon's menu.
#include "tray/tray_menu.h"

#include "skin/language_state.h"

#include <algorithm>

namespace tray {
namespace {

constexpr char16_t kLoadConfiguratorText[] = u"Load Corvantis Configurator";
constexpr char16_t kCloseTrayText[] = u"Close Tray Icon";

// The text for `key` in the current language; `fallback` when the table has none, so a
// missing translation never shows its key.
std::u16string TextOf(std::u16string_view key, std::u16string_view fallback) {
    const Translation translation = TranslateText(key);
    return translation.found ? translation.text : std::u16string(fallback);
}

// A profile's name as a menu text: an "&" in it is the name's own, not a mnemonic mark.
std::u16string MenuText(const std::u16string& name) {
    std::u16string text;
    for (const char16_t c : name) {
        text += c == u'&' ? std::u16string(u"&&") : std::u16string(1, c);
    }
    return text;
}

} // namespace

void BuildTrayMenu(plat::CMenu& menu, const TrayMenuContent& content) {
    menu.CreatePopupMenu();
    const std::u16string load = TextOf(kLoadConfiguratorKey, kLoadConfiguratorText);
    menu.AppendMenu(plat::MF_STRING, ID_LOAD_CONFIGURATOR, TextOf(content.loadLabelKey, load));

    const size_t names = std::min(content.profileNames.size(), kMenuProfileNames);
    const size_t shown = std::min<size_t>(names, ID_PROFILE_LAST_SHOWN - ID_PROFILE_FIRST + 1);
    if (names > 0) {
        menu.AppendMenu(plat::MF_SEPARATOR);
    }
    for (size_t i = 0; i < shown; ++i) {
        const std::u16string& name = content.profileNames[i];
        const bool active = content.activeProfile && *content.activeProfile == name;
        menu.AppendMenu(plat::MF_STRING | (active ? plat::MF_CHECKED : plat::MF_UNCHECKED),
                        ID_PROFILE_FIRST + static_cast<plat::UINT>(i), MenuText(name));
    }
    menu.AppendMenu(plat::MF_SEPARATOR);
    menu.AppendMenu(plat::MF_STRING, ID_CLOSE_TRAY, TextOf(kCloseTrayKey, kCloseTrayText));
    menu.SetDefaultItem(ID_LOAD_CONFIGURATOR);
}

} // namespace tray
