// Choosing the foreground application's profile.
#include "tray/profile_switcher.h"

#include "platform/text/compare.h"

std::optional<std::u16string> ProfileToActivate(const std::vector<_Profile_Setting_>& table,
                                                const std::u16string& activeName,
                                                const std::u16string& foregroundApplication) {
    // When no foreground application is known, nothing switches.
    if (foregroundApplication.empty()) {
        return std::nullopt;
    }
    for (const _Profile_Setting_& entry : table) {
        if (!entry.linkFlag || !plat::EqualsNoCase(entry.application, foregroundApplication)) {
            continue;
        }
        // The first match decides: when it is already active, later matches are not tried. Profile
        // names are compared exactly, while application names ignore case.
        if (entry.name == activeName) {
            return std::nullopt;
        }
        return entry.name;
    }
    return std::nullopt;
}
