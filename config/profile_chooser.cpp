// Filling the profile chooser and acting on a choice.
#include "config/profile_chooser.h"

#include "model/i_mouse_config.h"
#include "model/i_mouse_profile.h"
#include "skin/dropdown_list_item.h"

void CProfileChooser::Fill(const IMouseConfig& config) {
    if (!m_list)
        return;
    m_list->Clear();
    const IMouseProfile* active = config.GetActiveProfile();
    int selected = -1;
    for (int i = 0; i < config.GetProfileCount(); ++i) {
        const IMouseProfile* profile = config.GetProfile(i);
        if (!profile)
            continue;
        if (profile == active)
            selected = m_list->EntryCount();
        m_list->AddEntry(profile->GetName());
    }
    if (selected >= 0)
        m_list->Select(selected);
}

bool CProfileChooser::OnSelected(int index, IMouseConfig& config) {
    // By name: a list that sorts its entries no longer has the configuration's order.
    if (!m_list || !m_list->Select(index))
        return false;
    IMouseProfile* picked = config.FindProfileByName(m_list->SelectedText());
    if (!picked || picked == config.GetActiveProfile())
        return false;
    config.SetActiveProfile(picked);
    Fill(config);
    return true;
}
