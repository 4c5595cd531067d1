// Reading a progress panel from its skin element.
#include "skin/progress_panel_item.h"

#include "skin/color_table.h"
#include "skin/element_parts.h"
#include "skin/font_item.h"
#include "skin/gui_item_type.h"
#include "skin/gui_items.h"
#include "skin/item_build_context.h"
#include "skin/item_def.h"
#include "skin/item_id_table.h"
#include "skin/item_text.h"
#include "skin/value_notation.h"

namespace {

constexpr plat::COLORREF kFillElementFill = 0xFFFFFF;
// Background for a FILLINFO element that has no "backclr". Both colours are passed explicitly in
// the Bar, so the Bar's member defaults never apply to a bar read from a skin.
constexpr plat::COLORREF kFillElementBackground = 0x000000;

// A missing attribute gives the fallback; a present one always goes through skin::ColorFromName,
// whatever its text.
plat::COLORREF ColorAttr(const SkinElement& element, std::u16string_view name, plat::COLORREF fallback) {
    const auto value = element.Attr(name);
    return value ? skin::ColorFromName(*value) : fallback;
}

// Taken only with a fill colour and a rectangle that is not 0 by 0.
std::optional<CProgressPanel::Bar> ReadBar(const SkinElement* info) {
    if (!info || !info->HasAttr(u"fillclr"))
        return std::nullopt;
    const plat::Rect rect = skin::ChildRect(*info);
    // Only a rectangle whose width and height sum to 0 is dropped; one 0 wide and 4 high still
    // gives a bar.
    if (rect.Width() + rect.Height() == 0)
        return std::nullopt;
    return CProgressPanel::Bar{rect, ColorAttr(*info, u"fillclr", kFillElementFill),
                               ColorAttr(*info, u"backclr", kFillElementBackground)};
}

// "fontid" is a name turned into an item id. The font is found only if a GUI_FONT item with that
// id is already in the registry when this panel is built; otherwise the text falls back to the
// default font at drawing time.
std::shared_ptr<const plat::Font> FontNamed(const SkinElement& element, const CItemBuildContext& context) {
    const auto name = element.Attr(u"fontid");
    if (!name)
        return nullptr;
    const CFontItem* font = context.Items().Find<CFontItem>(skin::ItemIdFromName(*name), GUI_FONT);
    return font ? font->Font() : nullptr;
}

// Texts without "name" or "RECT" are left out.
void ReadTexts(const SkinElement& element, const CItemBuildContext& context, CProgressPanel& panel,
               plat::COLORREF textColor) {
    // Only the first TEXTINFOLIST child is read.
    const SkinElement* list = element.Child(u"TEXTINFOLIST");
    if (!list)
        return;
    for (const SkinElement* info : list->ChildrenNamed(u"TEXTINFO")) {
        const auto name = info->Attr(u"name");
        if (!name || !info->Child(u"RECT"))
            continue;
        CProgressPanel::TextRecord record;
        record.name = *name;
        record.rect = skin::ChildRect(*info);
        // Without "textkey" the text stays empty until a setter fills it.
        if (const auto key = info->Attr(u"textkey"))
            record.text = skin::ItemText(*key, skin::Caps::Unchanged);
        // A text without "fontclr" takes the panel's text colour, passed in by Create.
        record.textColor = ColorAttr(*info, u"fontclr", textColor);
        // Without "backclr" the record's background stays empty and DrawItem leaves its rectangle
        // unfilled.
        if (const auto back = info->Attr(u"backclr"))
            record.background = skin::ColorFromName(*back);
        record.font = FontNamed(*info, context);
        panel.AddText(std::move(record));
    }
}

} // namespace

std::unique_ptr<CGUIItem> CProgressPanelItem::Create(const ItemDef& def, CItemBuildContext& context) {
    // The panel window is created before anything is read into it, and a creation failure returns
    // null, dropping the object.
    auto panel = std::make_unique<CProgressPanelItem>();
    plat::CWnd* parent = context.ParentFor(def);
    // A missing FILLINFO child gives ReadBar a null and the panel is made without a bar.
    // CFillBar::kControlId serves as the panel's own control id here.
    if (!panel->CreatePanel(def.rect, parent, CFillBar::kControlId, ReadBar(def.element->Child(u"FILLINFO"))))
        return nullptr;
    const ItemColors& c = def.colors;
    // Colours the item definition leaves unset become 0, and the two highlights become
    // kDefaultHighlight.
    const Colors colors{c.font.value_or(0), c.fontHi.value_or(kDefaultHighlight), c.back.value_or(0),
                        c.backHi.value_or(kDefaultHighlight), c.border.value_or(0)};
    // The definition's border width counts only when the element writes "bdrwidth": without it the
    // border is 1 pixel, and "bdrwidth" of 0 removes it.
    const bool hasBorderWidth = def.element->HasAttr(u"bdrwidth");
    panel->SetColors(colors, hasBorderWidth ? def.borderWidth : kDefaultBorderWidth);
    // Texts are read after the colours so that the panel's text colour can serve as their
    // fallback.
    ReadTexts(*def.element, context, *panel, colors.text);
    // Registered last, because the window handle exists only once CreatePanel has succeeded.
    panel->SetItemBase(def.id, GUI_PROGRESSPANEL, panel->GetSafeHwnd(), parent);
    return panel;
}
