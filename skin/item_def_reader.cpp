// The shared attributes of item elements.
#include "skin/item_def_reader.h"

#include "skin/color_table.h"
#include "skin/item_id_table.h"
#include "skin/language_table.h"

#include <cstdint>

namespace skin {
namespace {

// Sides in 64 bits: a saturated edge minus a far negative one does not fit in an int.
bool WithinItemLimits(const plat::Rect& r) {
    // Every edge must lie within ±32767; for example, left −30000 and right 30000 both pass this
    // check but fail the side limit because their width of 60000 exceeds 4096.
    const auto inRange = [](int edge) { return edge >= -kMaxItemCoordinate && edge <= kMaxItemCoordinate; };
    return inRange(r.left) && inRange(r.top) && inRange(r.right) && inRange(r.bottom) &&
           std::int64_t{r.right} - r.left <= kMaxItemSide && std::int64_t{r.bottom} - r.top <= kMaxItemSide;
}

const LanguageOverride* OverrideOf(const LanguageTable* language, int id, std::u16string_view attribute) {
    // A null language table means no overrides apply to any attribute.
    return language ? language->FindOverride(id, attribute) : nullptr;
}

// The item's attribute, or its language override when there is one.
std::optional<std::u16string_view> Overridden(const SkinElement& element, const LanguageTable* language,
                                              int id, std::u16string_view attribute) {
    // An override that carries a rectangle is a RECT override, so it is ignored here; only value
    // overrides replace an attribute.
    if (const LanguageOverride* entry = OverrideOf(language, id, attribute); entry && !entry->rect)
        return std::u16string_view(entry->value);
    return element.Attr(attribute);
}

plat::Rect ReadRect(const SkinElement& element, const LanguageTable* language, int id) {
    // A rectangle override wins over the RECT child, and its four values are taken in left, top,
    // right, bottom order.
    if (const LanguageOverride* entry = OverrideOf(language, id, u"RECT"); entry && entry->rect) {
        const auto& r = *entry->rect;
        return RectFromSkin(r[0], r[1], r[2], r[3]);
    }
    const SkinElement* rect = element.Child(u"RECT");
    // A missing RECT child gives a default-constructed rectangle, which still has to pass
    // WithinItemLimits.
    if (!rect)
        return {};
    return RectFromSkin(ParseInteger(rect->AttrOr(u"left")), ParseInteger(rect->AttrOr(u"top")),
                        ParseInteger(rect->AttrOr(u"right")), ParseInteger(rect->AttrOr(u"bottom")));
}

void ReadImages(const SkinElement& element, const LanguageTable* language, ItemDef& def) {
    for (size_t i = 0; i < kStateImageTags.size(); ++i) {
        // For each of the five states, an override beats the child's text; both are trimmed, and
        // an image left empty counts as absent in ItemDef::Image.
        if (const LanguageOverride* entry = OverrideOf(language, def.id, kStateImageTags[i]);
            entry && !entry->rect)
            def.images[i] = Trimmed(entry->value);
        else if (const SkinElement* image = element.Child(kStateImageTags[i]))
            def.images[i] = Trimmed(image->text);
    }
}

std::optional<plat::COLORREF> ReadColor(const SkinElement& element, std::u16string_view attribute) {
    const auto value = element.Attr(attribute);
    // An absent attribute gives nullopt so that the item keeps its own default; a present one
    // always yields a colour.
    return value ? std::optional<plat::COLORREF>(ColorFromName(*value)) : std::nullopt;
}

ItemColors ReadColors(const SkinElement& element) {
    // Aggregate initialisation is positional, so this order must match the field order of
    // ItemColors.
    return {ReadColor(element, u"fontclr"),    ReadColor(element, u"fontclrhi"),
            ReadColor(element, u"fontclrsel"), ReadColor(element, u"disbfontclr"),
            ReadColor(element, u"backclr"),    ReadColor(element, u"backclrhi"),
            ReadColor(element, u"backclrsel"), ReadColor(element, u"disbbackclr"),
            ReadColor(element, u"bdrclr"),     ReadColor(element, u"disbbdrclr")};
}

std::optional<std::u16string> Text(const SkinElement& element, std::u16string_view attribute) {
    const auto value = element.Attr(attribute);
    return value ? std::optional<std::u16string>(*value) : std::nullopt;
}

} // namespace

int ResolveFontId(const SkinElement& element, int itemId, const LanguageTable* language) {
    // An overridden fontid bypasses the language's font replacements; an override that does not
    // resolve returns -1.
    if (const LanguageOverride* entry = OverrideOf(language, itemId, u"fontid"); entry && !entry->rect)
        return ItemIdFromName(entry->value);
    const int id = ItemIdFromName(element.AttrOr(u"fontid"));
    // An unknown name returns before the replacement table is consulted.
    if (id == kUnknownItemId)
        return kUnknownItemId;
    if (language)
        if (const auto replacement = language->FontReplacement(id))
            return *replacement;
    return id;
}

std::optional<ItemDef> ReadItemDef(const SkinElement& element, const SkinElement* list,
                                   const ItemFactoryRow& row, const LanguageTable* language) {
    // An element whose name does not resolve builds nothing.
    const int id = ItemIdFromName(element.AttrOr(u"name"));
    if (id == kUnknownItemId)
        return std::nullopt;
    // For example, a COMBO without a CLIST child is dropped.
    if (!row.requiredChild.empty() && !element.Child(row.requiredChild))
        return std::nullopt;

    ItemDef def;
    def.element = &element;
    def.list = list;
    def.tag = row.tag;
    def.type = row.type;
    def.id = id;
    def.rect = ReadRect(element, language, id);
    // The rectangle is checked before anything else is read, so an oversized item is rejected
    // whole.
    if (!WithinItemLimits(def.rect))
        return std::nullopt;
    ReadImages(element, language, def);
    def.fontId = ResolveFontId(element, id, language);
    def.windowId = ItemIdFromName(element.AttrOr(u"windowid"));
    def.justify = ParseJustify(element.AttrOr(u"justify"));
    // Only a value of exactly 1 turns on multi-line; an absent attribute or the value 2 leaves it
    // off.
    def.multiline = ParseInteger(Overridden(element, language, id, u"multiline").value_or(u"")) == 1;
    def.caps = ParseCaps(Overridden(element, language, id, u"caps").value_or(u""));
    // Tooltip, prefix, caption and text key are copied as written, without language overrides.
    def.tooltip = Text(element, u"tooltip");
    def.tooltipPrefix = Text(element, u"ttprefix");
    def.tooltipSide = ParseTipSide(element.AttrOr(u"ttpos"));
    // Tooltips stay enabled when the attribute is absent.
    def.tooltipEnabled = ParseBoolean(element.Attr(u"ttenabled"), true);
    def.caption = Text(element, u"caption");
    def.textKey = Text(element, u"textkey");
    def.colors = ReadColors(element);
    def.borderWidth = ParseNonNegative(element.AttrOr(u"bdrwidth"));
    def.leftMargin = ParseNonNegative(element.AttrOr(u"lmargin"));
    def.rightMargin = ParseNonNegative(element.AttrOr(u"rmargin"));
    // The def points into the element, the list and the row's tag, so it must not outlive them.
    return def;
}

} // namespace skin
