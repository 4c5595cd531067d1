// CListPanelItem: a list panel (type 16), the entries a page offers as a pop-up list (a
// context menu, the choices of a drop-down) or, when the skin says it is not dynamic, as a
// list that stays inside the page. Pages fill or grey entries; ShowPopup runs the pop-up
// and answers the entry the user picked.
#pragma once

#include "skin/gui_item.h"
#include "skin/list_panel_list.h"
#include "skin/list_panel_static.h"

#include <memory>
#include <string>
#include <vector>

struct ItemDef;
class CItemBuildContext;
class CListPanel;

class CListPanelItem : public CGUIItem {
public:
    CListPanelItem(ListPanelLook look, bool sorted, bool dynamic, int listHeight, int width);
    ~CListPanelItem() override;

    // Entries.
    void AddEntry(std::u16string text, std::u16string tooltip = {});
    void ClearEntries() { m_entries.clear(); }
    int EntryCount() const { return static_cast<int>(m_entries.size()); }
    // Empty for an index that is not an entry.
    std::u16string EntryText(int index) const;
    bool SetEntryDisabled(int index, bool disabled);
    const std::vector<ListPanelEntry>& Entries() const { return m_entries; }

    // Selection: the entry's text becomes the selected text; -1 clears it.
    void Select(int index);
    const std::u16string& SelectedText() const { return m_selectedText; }

    // Opens the pop-up with its top-left at the anchor's client point (x, y), `height` high
    // (0: the list's own height). Answers the chosen entry, or -1.
    int ShowPopup(int height, plat::CWnd* anchor, int x, int y);
    // The pop-up while it is open, for those who must reach into it (tests).
    static CListPanel* OpenPopup();
    // Drop-downs open their lists on a template of their own.
    void SetPopupTemplate(plat::UINT templateId) { m_template = templateId; }

    bool IsDynamic() const { return m_dynamic; }
    int ListHeight() const { return m_listHeight; }
    int Width() const { return m_width; }
    void SetWidth(int width) { m_width = width; }
    const ListPanelLook& Look() const { return m_look; }
    CListPanelStatic* Embedded() const { return m_embedded.get(); }
    void SetTooltip(std::u16string_view key);

    static std::unique_ptr<CGUIItem> Create(const ItemDef& def, CItemBuildContext& context);

private:
    bool CreateEmbedded(const plat::Rect& rect, plat::CWnd* parent, int itemId);

    ListPanelLook m_look;
    bool m_sorted;
    bool m_dynamic;
    int m_listHeight;
    int m_width;
    std::vector<ListPanelEntry> m_entries;
    std::u16string m_selectedText;
    std::unique_ptr<CListPanelStatic> m_embedded;
    plat::UINT m_template;
};
