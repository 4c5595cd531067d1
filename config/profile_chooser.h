// The current-profile header's chooser: the names of all profiles, the active one selected;
// picking another name makes that profile the active one.
#pragma once

class CDropdownListItem;
class IMouseConfig;

class CProfileChooser {
public:
    explicit CProfileChooser(CDropdownListItem* list = nullptr) : m_list(list) {}

    CDropdownListItem* List() const { return m_list; }
    void Fill(const IMouseConfig& config);
    // True when the entry named another profile than the active one, which is now active.
    bool OnSelected(int index, IMouseConfig& config);

private:
    CDropdownListItem* m_list;
};
