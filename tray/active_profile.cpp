// Active profile bookkeeping and the profile display rule.
#include "tray/active_profile.h"

#include "tray/registry_profile_table.h"

#include <algorithm>

// Each new entry looks up its id in the old table before the table is replaced, so the flag
// carries over; a new id takes the current display setting, and with duplicate old ids the first
// wins.
void CActiveProfile::SetRegistryTable(std::vector<_Profile_Setting_> table) {
    for (_Profile_Setting_& entry : table) {
        const auto previous = std::find_if(m_table.begin(), m_table.end(),
                                           [&](const _Profile_Setting_& old) { return old.id == entry.id; });
        entry.profileDisplayFlag =
            previous != m_table.end() ? previous->profileDisplayFlag : m_profileDisplay;
    }
    m_table = std::move(table);
}

bool CActiveProfile::SelectById(const std::u16string& id) {
    const auto entry = std::find_if(m_table.begin(), m_table.end(),
                                    [&](const _Profile_Setting_& setting) { return setting.id == id; });
    if (entry == m_table.end()) {
        return false;
    }
    const bool profileDisplay = m_profileDisplay;
    m_active = *entry;
    m_profileDisplay = profileDisplay;
    return true;
}

void CActiveProfile::ReadRegistryTable(const CRegistryProfileTable& registry) {
    if (const std::optional<bool> osd = registry.ReadProfileOsd()) {
        m_profileDisplay = *osd;
    }
    if (auto table = registry.ReadTable()) {
        SetRegistryTable(std::move(*table));
    }
}

std::optional<std::u16string> CActiveProfile::ReadRegistryState(const CRegistryProfileTable& registry) {
    ReadRegistryTable(registry);
    const std::optional<std::u16string> activeId = registry.ReadActiveProfile();
    // When the active name equals the remembered one, nothing is shown and the remembered name is
    // left unchanged.
    if (!activeId || !SelectById(*activeId) || m_active.name == m_rememberedName) {
        return std::nullopt;
    }
    return ApplyDisplayRule();
}

std::optional<std::u16string> CActiveProfile::OnProfileChanged(const std::u16string& id) {
    // A change to the profile that is already active, or to one the table does not know,
    // shows nothing: there is no new name to show.
    if (id == m_active.id || !SelectById(id)) {
        return std::nullopt;
    }
    // The newly active profile's own flag becomes the display setting before the rule is applied.
    m_profileDisplay = m_active.profileDisplayFlag;
    return ApplyDisplayRule();
}

std::optional<std::u16string> CActiveProfile::ApplyDisplayRule() {
    // With no name remembered yet, nothing is shown: the first call only remembers "Default"; a
    // later change to "Racing" shows "Racing" when the display is on.
    const bool due = m_profileDisplay && !m_rememberedName.empty();
    m_rememberedName = m_active.name;
    return due ? std::optional<std::u16string>(m_active.name) : std::nullopt;
}
