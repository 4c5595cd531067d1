// The item registry of a window.
#include "skin/gui_items.h"

void CGUIItems::Append(std::unique_ptr<CGUIItem> item) {
    // A null item is dropped.
    if (item)
        m_items.push_back(std::move(item));
}

void CGUIItems::Clear() {
    // Popping from the end deletes the last-created item first.
    while (!m_items.empty())
        m_items.pop_back();
}

CGUIItem* CGUIItems::FindById(int id) const {
    // A linear search in creation order, so the earliest item with the id wins.
    for (const auto& item : m_items)
        if (item->Id() == id)
            return item.get();
    return nullptr;
}

CGUIItem* CGUIItems::FindByWindow(plat::HWND window) const {
    // Windowless items hold null, so a null handle returns early rather than matching them.
    if (!window)
        return nullptr;
    for (const auto& item : m_items)
        if (item->Window() == window)
            return item.get();
    return nullptr;
}

void CGUIItems::ShowAll(bool show) const {
    for (const auto& item : m_items)
        item->Show(show);
}
