// Drop-down lists: the closed box and the pop-up run.
#include "skin/dropdown_list_item.h"

#include "platform/gfx/painter.h"
#include "skin/gui_item_type.h"
#include "skin/item_build_context.h"
#include "skin/item_def.h"
#include "skin/item_text.h"
#include "skin/skin_element.h"
#include "skin/toolkit_settings.h"
#include "skin/value_notation.h"

namespace {

// The selected entry uses the hover text colour on the normal background, so only its text stands
// out.
ListPanelLook ChoiceLook(const CDropdownListItem::Colors& c, int borderWidth, int leftMargin, int rightMargin,
                         std::optional<VScrollLook> scroll, std::shared_ptr<const plat::Font> font) {
    ListPanelLook look;
    look.text = c.text;
    look.textHover = c.textHover;
    look.textSelected = c.textHover;
    look.textDisabled = c.disabledText;
    look.back = c.back;
    look.backHover = c.backHover;
    look.backSelected = c.back;
    look.backDisabled = c.disabledBack;
    look.border = c.border;
    look.borderWidth = borderWidth;
    look.leftMargin = leftMargin;
    look.rightMargin = rightMargin;
    look.font = std::move(font);
    look.scroll = std::move(scroll);
    return look;
}

} // namespace

CDropdownListItem::CDropdownListItem(Colors colors, int borderWidth, int leftMargin, int rightMargin,
                                     bool sorted, int listHeight, int listWidth,
                                     std::optional<VScrollLook> scroll,
                                     std::shared_ptr<const plat::Font> font)
    : CItemWindow(HoverTracking::Off), m_colors(colors), m_borderWidth(borderWidth), m_leftMargin(leftMargin),
      m_rightMargin(rightMargin),
      m_list(std::make_unique<CListPanelItem>(
          ChoiceLook(colors, borderWidth, leftMargin, rightMargin, std::move(scroll), std::move(font)),
          sorted, true, listHeight, listWidth)) {
    // Every drop-down's pop-up takes its template from the global toolkit settings.
    m_list->SetPopupTemplate(GlobalToolkitSettings().dropdownPopupTemplate);
}

bool CDropdownListItem::CreateBox(const plat::Rect& rect, plat::CWnd* parent, int controlId) {
    return CreateEx(0, u"", u"", plat::WS_CHILD | plat::WS_VISIBLE, rect, parent,
                    static_cast<plat::UINT>(controlId));
}

void CDropdownListItem::AddEntry(std::u16string text, std::u16string tooltip) {
    m_list->AddEntry(std::move(text), std::move(tooltip));
}

// Resets the selection in both the list and the box, and drops any selection text.
void CDropdownListItem::Clear() {
    m_list->ClearEntries();
    m_list->Select(-1);
    m_selected = -1;
    m_selectionText.clear();
    Redraw();
}

// Select does not notify the parent; only a choice made in OnLButtonDown is told. Clearing the
// selection text makes the new entry's own text show.
bool CDropdownListItem::Select(int index) {
    if (index < 0 || index >= EntryCount())
        return false;
    m_selected = index;
    m_selectionText.clear();
    m_list->Select(index);
    Redraw();
    return true;
}

std::u16string CDropdownListItem::SelectedText() const {
    return m_list->EntryText(m_selected);
}

void CDropdownListItem::SetLabel(std::u16string_view key) {
    m_label = key;
    Redraw();
}

void CDropdownListItem::SetSelectionText(std::u16string text) {
    m_selectionText = std::move(text);
    Redraw();
}

// For example, label K and entry E show as ItemText(K) + ": " + ItemText(E). A selection text is
// shown as given, without translation.
std::u16string CDropdownListItem::ShownText() const {
    const std::u16string selection =
        m_selectionText.empty() ? skin::ItemText(SelectedText(), skin::Caps::Unchanged) : m_selectionText;
    return m_label.empty() ? selection : skin::ItemText(m_label, skin::Caps::Unchanged) + u": " + selection;
}

void CDropdownListItem::SetDisabled(bool disabled) {
    m_disabled = disabled;
    Redraw();
}

void CDropdownListItem::OnPaint(plat::Painter& painter) {
    const plat::Rect client = GetClientRect();
    const plat::COLORREF text = skin::ShownColor(m_disabled ? m_colors.disabledText : m_colors.text);
    painter.FillRect(client, m_disabled ? m_colors.disabledBack : m_colors.back);
    if (m_borderWidth > 0)
        painter.FrameRect(client, m_disabled ? m_colors.disabledBorder : m_colors.border, m_borderWidth);
    painter.SetBkMode(plat::TRANSPARENT);
    painter.SetTextColor(text);
    painter.SelectFont(GetFontOrDefault());
    // The text box leaves out the border, the margins and the arrow column. DT_END_ELLIPSIS
    // shortens long text, and DT_NOPREFIX keeps '&' literal.
    plat::Rect box{client.left + m_borderWidth + m_leftMargin, client.top,
                   client.right - m_borderWidth - m_rightMargin - kArrowWidth, client.bottom};
    painter.DrawText(ShownText(), box,
                     plat::DT_SINGLELINE | plat::DT_VCENTER | plat::DT_END_ELLIPSIS | plat::DT_NOPREFIX);
    DrawArrow(painter, client, text);
}

void CDropdownListItem::DrawArrow(plat::Painter& painter, const plat::Rect& client,
                                  plat::COLORREF color) const {
    // For example, with client right 100 and border 1, cx is 91. Four rows follow, each 2 px
    // narrower, from (88,cy)-(95,cy) down to (91,cy+3)-(92,cy+3).
    const int cx = client.right - m_borderWidth - kArrowWidth / 2 - 2;
    const int cy = client.top + client.Height() / 2 - 2;
    for (int i = 0; i < 4; ++i)
        painter.DrawLine({cx - 3 + i, cy + i}, {cx + 4 - i, cy + i}, color);
}

// lParam carries the box's handle so the parent can tell which drop-down spoke.
void CDropdownListItem::Tell(plat::UINT message, plat::WPARAM wParam) {
    if (plat::CWnd* parent = GetParent())
        parent->SendMessage(message, wParam, reinterpret_cast<plat::LPARAM>(GetSafeHwnd()));
}

// The m_open guard stops a second press while the pop-up runs. The opening is told before the list
// shows, so the parent can refill it. ShowPopup blocks and returns the chosen index or a negative
// value. A list with no width takes the box's width.
std::optional<plat::LRESULT> CDropdownListItem::OnLButtonDown(plat::WPARAM, plat::LPARAM) {
    if (m_disabled || m_open)
        return 0;
    Tell(WM_DROPDOWN_OPENING, 0);
    m_open = true;
    Redraw();
    const plat::Rect client = GetClientRect();
    if (m_list->Width() <= 0)
        m_list->SetWidth(client.Width());
    const int chosen = m_list->ShowPopup(0, this, 0, client.bottom);
    if (!GetSafeHwnd())
        return 0; // the page went away while the list was open
    m_open = false;
    Redraw();
    // Choosing the already selected entry is still reported. An index that Select rejects is not.
    if (chosen >= 0 && Select(chosen))
        Tell(WM_DROPDOWN_SELECTED, static_cast<plat::WPARAM>(chosen));
    return 0;
}

std::optional<plat::LRESULT> CDropdownListItem::OnMessage(plat::UINT message, plat::WPARAM wParam,
                                                          plat::LPARAM lParam) {
    static constexpr MessageHandler<CDropdownListItem> handlers[] = {
        {plat::WM_LBUTTONDOWN, &CDropdownListItem::OnLButtonDown},
        {plat::WM_LBUTTONDBLCLK, &CDropdownListItem::OnLButtonDown},
    };
    return DispatchFromTable<CDropdownListItem>(*this, handlers, message, wParam, lParam);
}

// Fields in order are text, textHover, back, backHover, border, disabledBack, disabledBorder and
// disabledText. The skin's disabledFont fills the last.
CDropdownListItem::Colors CDropdownListItem::ReadColors(const ItemDef& def) {
    const ItemColors& c = def.colors;
    return {c.font.value_or(0),           c.fontHi.value_or(0xFFFFFF), c.back.value_or(0),
            c.backHi.value_or(0xFFFFFF),  c.border.value_or(0),        c.disabledBack.value_or(0),
            c.disabledBorder.value_or(0), c.disabledFont.value_or(0)};
}

plat::Rect CDropdownListItem::ReadBox(const ItemDef& def) {
    const SkinElement* closed = def.element->Child(u"CBOX");
    const SkinElement* r = closed ? closed->Child(u"RECT") : nullptr;
    if (!r)
        return def.rect;
    return skin::RectFromSkin(skin::ParseInteger(r->AttrOr(u"left")), skin::ParseInteger(r->AttrOr(u"top")),
                              skin::ParseInteger(r->AttrOr(u"right")),
                              skin::ParseInteger(r->AttrOr(u"bottom")));
}

// A list height and width of 0 are allowed. A zero width is replaced by the box's width at open
// time.
std::unique_ptr<CGUIItem> CDropdownListItem::Create(const ItemDef& def, CItemBuildContext& context) {
    const SkinElement& element = *def.element;
    const SkinElement* list = element.Child(u"CLIST");
    if (!list)
        return nullptr;
    auto font = context.FontFor(def);
    auto box = std::make_unique<CDropdownListItem>(
        ReadColors(def), def.borderWidth, def.leftMargin, def.rightMargin,
        skin::ParseBoolean(element.Attr(u"sorted"), false), skin::ParseNonNegative(list->AttrOr(u"height")),
        skin::ParseNonNegative(list->AttrOr(u"width")), VScrollLook::Read(list->Child(u"VSCROLL"), context),
        font);
    plat::CWnd* parent = context.ParentFor(def);
    if (!box->CreateBox(ReadBox(def), parent, def.id))
        return nullptr;
    if (font)
        box->SetFont(std::move(font), false);
    if (const SkinElement* items = element.Child(u"COMBOITEMS"))
        for (const SkinElement* item : items->ChildrenNamed(u"COMBOITEM"))
            box->AddEntry(std::u16string(skin::Trimmed(item->text)));
    if (def.tooltip)
        box->SetTooltip(*def.tooltip);
    box->SetItemBase(def.id, GUI_COMBO, box->GetSafeHwnd(), parent);
    return box;
}
