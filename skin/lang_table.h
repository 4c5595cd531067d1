// CLangTable: a language as a registry item (type 13, no window). A skin's "LANG" element
// makes one from its language file and its font replacements and overrides, and enters it
// in the language map; the contents are shared with the map and live as long as either.
// Languages that borrow another's file without changing anything share its table: English
// serves six identifiers, and reading it six times cost time and memory at every start.
#pragma once

#include "skin/gui_item.h"
#include "skin/language_table.h"

#include <memory>

class CGUIItems;
struct ItemDef;
struct ResourceRecord;
struct SkinElement;
class CItemBuildContext;

class CLangTable : public CGUIItem {
public:
    // `plainSource` names the file when the table is that file's texts and nothing else.
    CLangTable(int languageId, std::shared_ptr<const LanguageTable> table, plat::CWnd* owner,
               const ResourceRecord* plainSource = nullptr);

    const LanguageTable& Table() const { return *m_table; }
    const std::shared_ptr<const LanguageTable>& Shared() const { return m_table; }

    // Font replacements and overrides of a "LANG" element's children.
    static void ReadOverrides(const SkinElement& element, LanguageTable& table);
    static std::unique_ptr<CGUIItem> Create(const ItemDef& def, CItemBuildContext& context);

private:
    // The table an earlier item made from that file alone, or null.
    static std::shared_ptr<const LanguageTable> PlainTableOf(const CGUIItems& items,
                                                             const ResourceRecord& source);

    std::shared_ptr<const LanguageTable> m_table;
    const ResourceRecord* m_plainSource{nullptr};
};
