// List panel items: their entries, the pop-up run and the embedded list.
#include "skin/list_panel_item.h"

#include "platform/window/dialog_results.h"
#include "skin/gui_item_type.h"
#include "skin/item_build_context.h"
#include "skin/item_def.h"
#include "skin/list_panel.h"
#include "skin/toolkit_settings.h"
#include "skin/value_notation.h"

#include <algorithm>
#include <utility>

namespace {

// The pop-up currently running. ShowPopup saves the previous value and restores it afterwards, so
// a pop-up opened from inside another one does not lose the outer pointer.
CListPanel* g_openPopup = nullptr;

// Colours the skin leaves out fall back to the same defaults as ListPanelLook's members. The
// scroll bar look is read only when the item has a CLIST child.
ListPanelLook ReadLook(const ItemDef& def, const CItemBuildContext& context, const SkinElement* list) {
    const ItemColors& c = def.colors;
    ListPanelLook look;
    look.text = c.font.value_or(0);
    look.textHover = c.fontHi.value_or(0xFFFFFF);
    look.textSelected = c.fontSel.value_or(0xFFFFFF);
    look.textDisabled = c.disabledFont.value_or(0);
    look.back = c.back.value_or(0);
    look.backHover = c.backHi.value_or(0xFFFFFF);
    look.backSelected = c.backSel.value_or(0xFFFFFF);
    look.backDisabled = c.disabledBack.value_or(0);
    look.border = c.border.value_or(0);
    look.borderWidth = def.borderWidth;
    look.leftMargin = def.leftMargin;
    look.rightMargin = def.rightMargin;
    look.font = context.FontFor(def);
    if (list)
        look.scroll = VScrollLook::Read(list->Child(u"VSCROLL"), context);
    return look;
}

} // namespace

CListPanelItem::CListPanelItem(ListPanelLook look, bool sorted, bool dynamic, int listHeight, int width)
    : m_look(std::move(look)), m_sorted(sorted), m_dynamic(dynamic), m_listHeight(listHeight), m_width(width),
      m_template(GlobalToolkitSettings().listPanelPopupTemplate) {}

CListPanelItem::~CListPanelItem() {
    if (m_embedded && m_embedded->GetSafeHwnd())
        m_embedded->DestroyWindow();
}

void CListPanelItem::AddEntry(std::u16string text, std::u16string tooltip) {
    m_entries.push_back({std::move(text), std::move(tooltip), false});
}

std::u16string CListPanelItem::EntryText(int index) const {
    return index >= 0 && index < EntryCount() ? m_entries[index].text : std::u16string();
}

bool CListPanelItem::SetEntryDisabled(int index, bool disabled) {
    if (index < 0 || index >= EntryCount())
        return false;
    m_entries[index].disabled = disabled;
    // The embedded list draws from this same entry vector, so repainting is enough to show the
    // greying.
    if (m_embedded && m_embedded->GetSafeHwnd())
        m_embedded->Invalidate(false);
    return true;
}

void CListPanelItem::Select(int index) {
    // An index that is not an entry, such as -1, gives empty text and so clears the selection.
    m_selectedText = EntryText(index);
}

void CListPanelItem::SetTooltip(std::u16string_view key) {
    if (m_embedded && m_embedded->GetSafeHwnd())
        m_embedded->SetTooltip(key);
}

CListPanel* CListPanelItem::OpenPopup() {
    return g_openPopup;
}

int CListPanelItem::ShowPopup(int height, plat::CWnd* anchor, int x, int y) {
    const plat::Point origin =
        anchor && anchor->GetSafeHwnd() ? anchor->ClientToScreen(plat::Point{x, y}) : plat::Point{x, y};
    // A positive height argument wins, then the list's own height. When neither is given, each
    // entry gets 16 units plus both borders. For example, 5 entries with border 2 give 84, and no
    // entries give 20.
    int shown = height > 0 ? height : m_listHeight;
    // A skin that gives no height still gets a list the user can see and leave.
    if (shown <= 0)
        shown = std::max(1, EntryCount()) * 16 + 2 * m_look.borderWidth;
    const int width = m_width > 0 ? m_width : 100;
    // The pop-up lives on the stack for the duration of DoModal, which returns only after Close
    // ends it. It shares m_entries by reference.
    CListPanel popup(m_template, {origin.x, origin.y, origin.x + width, origin.y + shown}, anchor, m_look,
                     m_entries, m_sorted, m_selectedText);
    CListPanel* outer = std::exchange(g_openPopup, &popup);
    const plat::INT_PTR result = popup.DoModal();
    g_openPopup = outer;
    // A cancelled run (Escape or lost activation) gives -1 and leaves the selection unchanged. A
    // choice becomes the selected text, so the next pop-up highlights it.
    const int choice = result == plat::IDOK ? popup.Choice() : -1;
    if (choice >= 0)
        Select(choice);
    return choice;
}

bool CListPanelItem::CreateEmbedded(const plat::Rect& rect, plat::CWnd* parent, int itemId) {
    m_embedded = std::make_unique<CListPanelStatic>(m_look, itemId);
    if (!m_embedded->CreateList(rect, parent, m_entries, m_sorted, m_selectedText)) {
        // On failure the object is dropped, so Embedded() stays null and the destructor has
        // nothing to destroy.
        m_embedded.reset();
        return false;
    }
    return true;
}

std::unique_ptr<CGUIItem> CListPanelItem::Create(const ItemDef& def, CItemBuildContext& context) {
    const SkinElement& element = *def.element;
    const SkinElement* list = element.Child(u"CLIST");
    // Height and width come from the CLIST child. Without it both are 0: the pop-up then computes
    // its own height, and the width falls back to the item's own rectangle.
    const int height = list ? skin::ParseNonNegative(list->AttrOr(u"height")) : 0;
    const int listWidth = list ? skin::ParseNonNegative(list->AttrOr(u"width")) : 0;
    auto item = std::make_unique<CListPanelItem>(ReadLook(def, context, list),
                                                 skin::ParseBoolean(element.Attr(u"sorted"), false),
                                                 skin::ParseBoolean(element.Attr(u"dynamic"), true), height,
                                                 listWidth > 0 ? listWidth : def.rect.Width());
    if (const SkinElement* entries = element.Child(u"LISTPANELITEMS"))
        for (const SkinElement* entry : entries->ChildrenNamed(u"LISTPANELITEM"))
            item->AddEntry(std::u16string(skin::Trimmed(entry->text)),
                           std::u16string(entry->AttrOr(u"tooltip")));
    plat::CWnd* parent = context.ParentFor(def);
    plat::HWND window = nullptr;
    // Only a non-dynamic item gets a window now, and failing to create it abandons the whole item.
    // A dynamic item registers with no window of its own.
    if (!item->IsDynamic()) {
        if (!item->CreateEmbedded(def.rect, parent, def.id))
            return nullptr;
        if (def.tooltip)
            item->SetTooltip(*def.tooltip);
        window = item->Embedded()->GetSafeHwnd();
    }
    item->SetItemBase(def.id, GUI_LISTPANEL, window, parent);
    return item;
}
