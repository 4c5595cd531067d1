// CLangTable: a language as a registry item (type 13, no window). A skin's "LANG" element
// makes one from its language file and its font replacements and overrides, and enters it
// in the language map; the contents are shared with the map and live as long as either.
#pragma once

#include "skin/gui_item.h"
#include "skin/language_table.h"

#include <memory>

struct ItemDef;
struct SkinElement;
class CItemBuildContext;

class CLangTable : public CGUIItem {
public:
    CLangTable(int languageId, std::shared_ptr<const LanguageTable> table, plat::CWnd* owner);

    const LanguageTable& Table() const { return *m_table; }
    const std::shared_ptr<const LanguageTable>& Shared() const { return m_table; }

    // Font replacements and overrides of a "LANG" element's children.
    static void ReadOverrides(const SkinElement& element, LanguageTable& table);
    static std::unique_ptr<CGUIItem> Create(const ItemDef& def, CItemBuildContext& context);

private:
    std::shared_ptr<const LanguageTable> m_table;
};
