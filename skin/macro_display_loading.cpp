// Building a macro event list from its "MACRODISPLAY" element: colours, border, margin,
// font, panel picture, scroll bar, the six row icons and the columns.
#include "skin/gui_item_type.h"
#include "skin/item_build_context.h"
#include "skin/item_def.h"
#include "skin/language_state.h"
#include "skin/language_table.h"
#include "skin/list_column_names.h"
#include "skin/macro_display_item.h"
#include "skin/value_notation.h"

namespace {

// The child's trimmed text names the picture, and the context loads it; when there is no such
// child the result is null.
std::shared_ptr<const plat::Bitmap> ChildPicture(const SkinElement& element, std::u16string_view tag,
                                                 const CItemBuildContext& context) {
    const SkinElement* child = element.Child(tag);
    return child ? context.Picture(skin::Trimmed(child->text)) : nullptr;
}

// The panel picture: the "BMPINFO" child's normal-state picture, or its own text.
std::shared_ptr<const plat::Bitmap> PanelPicture(const SkinElement& element,
                                                 const CItemBuildContext& context) {
    const SkinElement* info = element.Child(u"BMPINFO");
    if (!info)
        return nullptr;
    // An "SBMN" child takes precedence: when it is present, its text is used and the BMPINFO
    // element's own text is ignored.
    if (info->Child(u"SBMN"))
        return ChildPicture(*info, u"SBMN", context);
    const std::u16string_view file = skin::Trimmed(info->text);
    // An empty trimmed text gives no picture, and the context is not asked for one.
    return file.empty() ? nullptr : context.Picture(file);
}

// Each colour keeps the MacroDisplayLook default unless the item definition sets it.
MacroDisplayLook ReadLook(const ItemDef& def, const CItemBuildContext& context) {
    const SkinElement& element = *def.element;
    MacroDisplayLook look;
    look.text = def.colors.font.value_or(look.text);
    look.selectedText = def.colors.fontHi.value_or(look.selectedText);
    look.back = def.colors.back.value_or(look.back);
    look.selectedBack = def.colors.backHi.value_or(look.selectedBack);
    look.border = def.colors.border.value_or(look.border);
    // The definition's border width is used only when the element carries "bdrwidth"; otherwise
    // the look's default width stays.
    if (element.HasAttr(u"bdrwidth"))
        look.borderWidth = def.borderWidth;
    look.leftMargin = def.leftMargin;
    look.panel = PanelPicture(element, context);
    // The icons are read in kMacroIconTags order, so each index matches its MacroIcon value; an
    // icon whose child is missing stays null.
    for (size_t i = 0; i < kMacroIconTags.size(); ++i)
        look.icons[i] = ChildPicture(element, kMacroIconTags[i], context);
    return look;
}

// Only Right and Centre get their own format; every other justification, Left included, gives left
// alignment.
int FormatOf(skin::Justify justify) {
    switch (justify) {
    case skin::Justify::Right:
        return plat::LVCFMT_RIGHT;
    case skin::Justify::Centre:
        return plat::LVCFMT_CENTER;
    default:
        return plat::LVCFMT_LEFT;
    }
}

// Only the icon and description columns are accepted, and only with a recognised "type"; any other
// column gives nullopt, and that makes Create fail for the whole list.
std::optional<MacroDisplayColumn> ReadColumn(const SkinElement& element, const LanguageTable* language,
                                             int borderWidth) {
    MacroDisplayColumn column;
    column.number = skin::ListColumnFromName(element.AttrOr(u"name"));
    const bool known =
        column.number == skin::LCITEM_MCREVENT_ICON || column.number == skin::LCITEM_MCREVENT_DESCRIP;
    if (!known || skin::MacroColumnTypeFromName(element.AttrOr(u"type")) < 0)
        return std::nullopt;
    column.width = skin::ParseNonNegative(element.AttrOr(u"width"));
    // A width from the current language table overrides the skin's "width" for that column number.
    if (language)
        if (const auto width = language->ColumnWidth(column.number))
            column.width = skin::ParseNonNegative(*width);
    // A zero width rejects the column, whether it came from the skin or from the language table.
    if (column.width == 0)
        return std::nullopt;
    // The description column is narrowed by the border on both sides and clamped at zero: width
    // 200 with a border of 3 gives 194.
    if (column.number == skin::LCITEM_MCREVENT_DESCRIP)
        column.width = std::max(0, column.width - 2 * borderWidth);
    column.format = FormatOf(skin::ParseJustify(element.AttrOr(u"justify")));
    return column;
}

} // namespace

// Create returns null when there are no LISTCOLUMN children, when any column is rejected, or when
// the display window cannot be created. The look and the columns are read before the window
// exists.
std::unique_ptr<CGUIItem> CMacroDisplayItem::Create(const ItemDef& def, CItemBuildContext& context) {
    const SkinElement& element = *def.element;
    MacroDisplayLook look = ReadLook(def, context);
    // The language table may be null; each column then uses its skin width alone. The shared
    // pointer keeps the table alive while the columns are read.
    const std::shared_ptr<const LanguageTable> language = context.Languages().Current();
    std::vector<MacroDisplayColumn> columns;
    const std::vector<const SkinElement*> children = element.ChildrenNamed(u"LISTCOLUMN");
    if (children.empty())
        return nullptr;
    for (const SkinElement* child : children) {
        // The border width passed here is the resolved one: the "bdrwidth" value, or the look's
        // default.
        const auto column = ReadColumn(*child, language.get(), look.borderWidth);
        if (!column)
            return nullptr;
        columns.push_back(*column);
    }
    // Without a "readonly" attribute the list is editable.
    const MacroListMode mode = skin::ParseBoolean(element.Attr(u"readonly"), false) ? MacroListMode::ReadOnly
                                                                                    : MacroListMode::Editable;
    auto list = std::make_unique<CMacroDisplayItem>(std::move(look), mode);
    plat::CWnd* parent = context.ParentFor(def);
    // The scroll bar's look is read from the "VSCROLL" child, which is passed even when it is
    // null.
    if (!list->CreateDisplay(def.rect, parent, VScrollLook::Read(element.Child(u"VSCROLL"), context)))
        return nullptr;
    // The font is applied only when the context supplies one. It is also kept in m_skinFont.
    if (auto font = context.FontFor(def)) {
        list->m_skinFont = font;
        list->SetFont(std::move(font), true);
    }
    // The columns are added in skin order, after the window exists and has its font.
    for (const MacroDisplayColumn& column : columns)
        list->AddColumn(column);
    // The item is registered only after creation, so GetSafeHwnd returns the new window.
    list->SetItemBase(def.id, GUI_MACRODISPLAY, list->GetSafeHwnd(), parent);
    return list;
}
