// What the tray knows of one model's profiles: the profile table last read (from the service
// or the registry), the profile display setting, the active profile and the last name shown
// as active. It decides when the profile display is due; it shows nothing itself.
#pragma once

#include "tray/profile_setting.h"

#include <optional>
#include <string>
#include <vector>

class CRegistryProfileTable;

class CActiveProfile {
public:
    // A table from the service carries every flag of its profiles.
    void SetServiceTable(std::vector<_Profile_Setting_> table) { m_table = std::move(table); }
    // The registry has no profile display flag: an entry keeps the one the previous table
    // had for its id, else the model's "ProfileOsd" setting.
    void SetRegistryTable(std::vector<_Profile_Setting_> table);

    // The registry's "ProfileOsd" and table; whatever is missing stays as it was.
    void ReadRegistryTable(const CRegistryProfileTable& registry);
    // The registry's "ProfileOsd", the table and the "ActiveProfile" whose id matches
    // exactly; whatever is missing stays as it was. The name to show when the active
    // profile's name changed and the display is due.
    std::optional<std::u16string> ReadRegistryState(const CRegistryProfileTable& registry);

    // A profile-changed event: the name to show, when the display is due.
    std::optional<std::u16string> OnProfileChanged(const std::u16string& id);

    // The name becomes the remembered one; it is returned when the display is due.
    std::optional<std::u16string> ApplyDisplayRule();

    const std::vector<_Profile_Setting_>& Table() const { return m_table; }
    const _Profile_Setting_& Active() const { return m_active; }
    const std::u16string& RememberedName() const { return m_rememberedName; }
    bool ProfileDisplay() const { return m_profileDisplay; }
    void SetProfileDisplay(bool on) { m_profileDisplay = on; }

private:
    // Makes the entry of `id` (exact match) the active profile; false when there is none.
    bool SelectById(const std::u16string& id);

    std::vector<_Profile_Setting_> m_table;
    bool m_profileDisplay = false;
    _Profile_Setting_ m_active;
    std::u16string m_rememberedName;
};
