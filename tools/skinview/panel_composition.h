// CPanelComposition: what the main window adds to its panel before it is seen, so that a
// screenshot shows a window as the program shows it: item sets loaded into the panel (the
// current-profile header, a page), buttons checked by name (the shown page's tab) and items
// hidden by name (the "no mouse" mark while a mouse is connected), and the texts the program
// writes into text items, button captions and drop-downs (values, version lines, choices).
#pragma once

#include <string>
#include <utility>
#include <vector>

class CGUIPanel;

class CPanelComposition {
public:
    void AddItemSet(std::string file) { m_itemSets.push_back(std::move(file)); }
    void AddChecked(std::string name) { m_checked.push_back(std::move(name)); }
    void AddHidden(std::string name) { m_hidden.push_back(std::move(name)); }
    // "NAME=TEXT"; false when there is no '='.
    bool AddText(const std::string& assignment);

    // False when an item set does not load or a name names no item of the panel; the rest
    // is still applied.
    bool ApplyTo(CGUIPanel& panel) const;

private:
    std::vector<std::string> m_itemSets;
    std::vector<std::string> m_checked;
    std::vector<std::string> m_hidden;
    std::vector<std::pair<std::string, std::string>> m_texts;
};
