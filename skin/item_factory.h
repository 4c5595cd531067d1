// The element -> item table of the skin loader. Each row names an item element, the type
// code of what it builds, how its window's control identifier is chosen, the child it cannot
// do without, and its creator. A family of items plugs in by giving its rows a creator; a
// row without one is read and checked like any other but builds nothing.
#pragma once

#include "skin/gui_item.h"
#include "skin/item_build_context.h"
#include "skin/item_def.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

enum class ControlIdRule {
    Zero,       // buttons and animated buttons
    ItemId,     // texts, drop-downs, edit fields: their item identifier
    Unassigned, // bitmap items and bitmap windows: -1
    Progress,   // progress panels: 0xFFFF
    None,       // items without a window
};

using ItemCreator = std::function<std::unique_ptr<CGUIItem>(const ItemDef&, CItemBuildContext&)>;

struct ItemFactoryRow {
    std::u16string_view tag;
    int type{-1};
    ControlIdRule controlId{ControlIdRule::None};
    std::u16string_view requiredChild; // empty when none
    ItemCreator create;                // empty until the family exists
};

class CItemFactory {
public:
    explicit CItemFactory(std::vector<ItemFactoryRow> rows) : m_rows(std::move(rows)) {}

    // Every item element skin files know, with the creators built so far.
    static const CItemFactory& Default();

    const ItemFactoryRow* Find(std::u16string_view tag) const;
    // A copy with the creator of one element replaced.
    CItemFactory WithCreator(std::u16string_view tag, ItemCreator create) const;
    const std::vector<ItemFactoryRow>& Rows() const { return m_rows; }

    // The control identifier a row's window gets.
    static int ControlIdFor(const ItemFactoryRow& row, int itemId);

private:
    std::vector<ItemFactoryRow> m_rows;
};
