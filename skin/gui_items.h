// CGUIItems: the registry in which a window keeps the items its skin files created. It owns
// them in creation order and deletes them last-created first, so an item never outlives one
// created before it that it may refer to (its font, its parent bitmap, its track).
#pragma once

#include "platform/core/messages.h"
#include "skin/gui_item.h"

#include <cstddef>
#include <memory>
#include <vector>

class CGUIItems {
public:
    CGUIItems() = default;
    ~CGUIItems() { Clear(); }
    CGUIItems(const CGUIItems&) = delete;
    CGUIItems& operator=(const CGUIItems&) = delete;

    void Append(std::unique_ptr<CGUIItem> item);
    // Deletes every item, from the last created to the first.
    void Clear();

    // The first item with that identifier, or null.
    CGUIItem* FindById(int id) const;
    // The first item with that identifier whose type code is `type`, as the concrete class;
    // null when there is none or the first such item is of another type.
    template <typename T> T* Find(int id, int type) const {
        CGUIItem* item = FindById(id);
        return item && item->Type() == type ? static_cast<T*>(item) : nullptr;
    }
    // The first item whose window is `window`, or null; null never matches.
    CGUIItem* FindByWindow(plat::HWND window) const;
    void ShowAll(bool show) const;

    std::size_t Size() const { return m_items.size(); }
    bool Empty() const { return m_items.empty(); }
    CGUIItem* At(std::size_t index) const { return m_items[index].get(); }

private:
    std::vector<std::unique_ptr<CGUIItem>> m_items;
};
