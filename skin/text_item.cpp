// Skin texts and their linked check boxes.
#include "skin/text_item.h"

#include "platform/gfx/painter.h"
#include "platform/window/window_api.h"
#include "skin/bitmap_btn.h"
#include "skin/gui_item_type.h"
#include "skin/gui_items.h"
#include "skin/item_build_context.h"
#include "skin/item_def.h"
#include "skin/item_id_table.h"
#include "skin/item_style.h"
#include "skin/item_text.h"

// Hover tracking is on so the text can light its linked box; AcceptsHover turns it off while the
// text is inactive.
CTextItem::CTextItem() : CItemWindow(HoverTracking::On) {}

bool CTextItem::CreateText(const plat::Rect& rect, plat::CWnd* parent, int controlId, bool interactive) {
    // Owner drawing sends all painting to DrawItem; SS_NOTIFY is added only for interactive texts.
    const plat::DWORD style = plat::WS_VISIBLE | plat::SS_OWNERDRAW | (interactive ? plat::SS_NOTIFY : 0);
    return plat::CStatic::Create(u"", style, rect, parent, static_cast<plat::UINT>(controlId));
}

void CTextItem::SetText(std::u16string_view key) {
    // Caps are applied here when the key is translated, so SetCaps must come before SetText, as
    // Create does; a later SetCaps does not change the current text.
    m_text = skin::ItemText(key, m_caps);
    Redraw();
}

void CTextItem::SetColors(const Colors& colors) {
    m_colors = colors;
    Redraw();
}

void CTextItem::SetInactive(bool inactive) {
    // An unchanged state returns early and causes no redraw.
    if (inactive == m_inactive)
        return;
    m_inactive = inactive;
    // An inactive text ignores the mouse: it lets go of a pointer it is lit by.
    if (inactive && IsHovered() && plat::GetCapture() == GetSafeHwnd())
        plat::ReleaseCapture();
    Redraw();
}

void CTextItem::LinkCheckBox(CBitmapBtn* box) {
    // The handle is kept rather than the pointer; LinkedCheckBox maps it back on each use and
    // yields null when it no longer maps to a CBitmapBtn.
    m_checkBox = box && box->IsCheckBox() ? box->GetSafeHwnd() : nullptr;
}

CBitmapBtn* CTextItem::LinkedCheckBox() const {
    return m_checkBox ? dynamic_cast<CBitmapBtn*>(plat::CWnd::FromHandle(m_checkBox)) : nullptr;
}

// Zero means unset for the disabled and hover colors, so neither can be pure black; inactive wins
// over hover, and the normal color goes through ShownColor.
plat::COLORREF CTextItem::TextColor() const {
    if (m_inactive && m_colors.disabled != 0)
        return m_colors.disabled;
    if (IsHovered() && m_colors.hover != 0)
        return m_colors.hover;
    return skin::ShownColor(m_colors.normal);
}

void CTextItem::DrawItem(plat::DRAWITEMSTRUCT& item) {
    plat::Painter& painter = *item.pDC;
    painter.SetBkMode(plat::TRANSPARENT);
    painter.SetTextColor(TextColor());
    const auto font = GetFont();
    painter.SelectFont(font ? font : skin::DefaultItemFont());
    plat::Rect client = GetClientRect();
    // kLeftLineFormat is 0, so any non-zero format goes to DrawText as it is, and only the
    // left-line case is placed by hand.
    if (m_format != kLeftLineFormat) {
        painter.DrawText(m_text, client, m_format);
        return;
    }
    const int height = painter.GetTextMetrics().height;
    // Centred vertically: a client 20 high and text 14 high draws at top plus 3, indented 5 from
    // the left.
    painter.TextOut(client.left + kLeftLineIndent, client.top + (client.Height() - height) / 2, m_text);
}

std::optional<plat::LRESULT> CTextItem::OnLButtonUp(plat::WPARAM, plat::LPARAM point) {
    CBitmapBtn* box = LinkedCheckBox();
    // nullopt leaves the release to default handling when the text is inactive or has no box.
    if (m_inactive || !box)
        return std::nullopt;
    // A release outside the text, after the pointer was dragged off, is swallowed without
    // toggling.
    if (!GetClientRect().Contains({plat::GET_X_LPARAM(point), plat::GET_Y_LPARAM(point)}))
        return 0;
    box->ToggleByClick();
    // The page hears the box's handle, as it does when the box itself is clicked.
    if (plat::CWnd* parent = GetParent())
        parent->SendMessage(plat::WM_COMMAND, plat::MAKEWPARAM(static_cast<std::uint16_t>(GetDlgCtrlID()), 0),
                            reinterpret_cast<plat::LPARAM>(box->GetSafeHwnd()));
    // The WM_COMMAND above carries the text's own control ID in wParam, with the box's handle in
    // lParam.
    return 0;
}

std::optional<plat::LRESULT> CTextItem::OnMessage(plat::UINT message, plat::WPARAM wParam,
                                                  plat::LPARAM lParam) {
    static constexpr MessageHandler<CTextItem> handlers[] = {
        {plat::WM_LBUTTONUP, &CTextItem::OnLButtonUp},
    };
    return DispatchFromTable<CTextItem>(*this, handlers, message, wParam, lParam);
}

void CTextItem::OnHoverChanged(bool hovered) {
    // The box is lit while the pointer is on its text and unlit when it leaves.
    if (CBitmapBtn* box = LinkedCheckBox())
        box->SetHighlighted(hovered);
}

void CTextItem::Redraw() {
    // Erasing the text's area in the parent makes the parent paint what lies beneath before the
    // text draws again; without a parent only the text itself is invalidated.
    if (plat::CWnd* parent = GetParent()) {
        const plat::Rect area = RectInParent();
        parent->InvalidateRect(&area, true);
    } else {
        Invalidate(true);
    }
}

std::unique_ptr<CGUIItem> CTextItem::Create(const ItemDef& def, CItemBuildContext& context) {
    auto text = std::make_unique<CTextItem>();
    plat::CWnd* parent = context.ParentFor(def);
    // Without the attribute the text is not interactive.
    const bool interactive = skin::ParseBoolean(def.element->Attr(u"interactive"), false);
    if (!text->CreateText(def.rect, parent, def.id, interactive))
        return nullptr;
    if (auto font = context.FontFor(def))
        text->SetFont(std::move(font), true);
    if (def.tooltip)
        text->SetTooltip(*def.tooltip);
    // Only left-justified single-line texts use the indented one-line drawing; every other
    // combination gets the plain format for its justification.
    const bool leftLine = def.justify == skin::Justify::Left && !def.multiline;
    text->SetTextFormat(leftLine ? kLeftLineFormat : skin::PlainTextFormat(def.justify, def.multiline));
    // Missing colors become 0, which leaves hover and disabled unset.
    text->SetColors(
        {def.colors.font.value_or(0), def.colors.fontHi.value_or(0), def.colors.disabledFont.value_or(0)});
    text->SetCaps(def.caps);
    if (def.textKey)
        text->SetText(*def.textKey);
    // Find may return null for an unknown or absent box, and LinkCheckBox then leaves the text
    // unlinked.
    const int boxId = skin::ItemIdFromName(def.element->AttrOr(u"checkboxid"));
    text->LinkCheckBox(context.Items().Find<CBitmapBtn>(boxId, GUI_BUTTON));
    text->SetItemBase(def.id, GUI_TEXTITEM, text->GetSafeHwnd(), parent);
    return text;
}
