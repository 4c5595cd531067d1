// Language tables read from "LANG" elements.
#include "skin/lang_table.h"

#include "skin/gui_item_type.h"
#include "skin/gui_items.h"
#include "skin/item_build_context.h"
#include "skin/item_def.h"
#include "skin/item_id_table.h"
#include "skin/language_file.h"
#include "skin/language_state.h"
#include "skin/list_column_names.h"
#include "skin/resource_cache.h"

namespace {

// The attribute of a two-attribute override element that is not "name", or null.
const SkinAttribute* OtherAttribute(const SkinElement& element) {
    // An override counts only with exactly two attributes: "name" and one other. For name="X"
    // text="Y" the result is the "text" attribute. If both attributes are named "name", the result
    // is null.
    if (element.attributes.size() != 2)
        return nullptr;
    for (const SkinAttribute& attribute : element.attributes)
        if (attribute.name != u"name")
            return &attribute;
    return nullptr;
}

void ReadFontReplacement(const SkinElement& element, LanguageTable& table) {
    const int search = skin::ItemIdFromName(element.AttrOr(u"fontsearch"));
    const int replace = skin::ItemIdFromName(element.AttrOr(u"fontreplace"));
    // Both names must map to known item identifiers; otherwise the replacement is dropped without
    // notice.
    if (search != skin::kUnknownItemId && replace != skin::kUnknownItemId)
        table.AddFontReplacement(search, replace);
}

void ReadColumnOverride(const SkinElement& element, LanguageTable& table) {
    const SkinAttribute* other = OtherAttribute(element);
    const int column = skin::ListColumnFromName(element.AttrOr(u"name"));
    // Column overrides carry item -1, and item overrides carry column -1. A name that maps below
    // zero is skipped.
    if (other && column >= 0)
        table.AddOverride({-1, column, other->name, other->value, std::nullopt});
}

void ReadItemOverride(const SkinElement& element, LanguageTable& table) {
    if (!element.HasAttr(u"name"))
        return;
    const int id = skin::ItemIdFromName(element.AttrOr(u"name"));
    if (id == skin::kUnknownItemId)
        return;
    // An item override takes the first of three forms that fits. The first is a second attribute.
    // The second is a RECT child when "name" is the only attribute. The third is the state-image
    // children.
    if (const SkinAttribute* other = OtherAttribute(element)) {
        table.AddOverride({id, -1, other->name, other->value, std::nullopt});
        return;
    }
    // Reached with two attributes both named "name", or with three or more. Either way nothing is
    // added.
    if (element.attributes.size() != 1)
        return;
    if (const SkinElement* rect = element.Child(u"RECT")) {
        // Each side goes through ParseInteger, so a missing side gets whatever ParseInteger gives
        // for AttrOr's default.
        const std::array<int, 4> values{
            skin::ParseInteger(rect->AttrOr(u"left")), skin::ParseInteger(rect->AttrOr(u"top")),
            skin::ParseInteger(rect->AttrOr(u"right")), skin::ParseInteger(rect->AttrOr(u"bottom"))};
        table.AddOverride({id, -1, u"RECT", {}, values});
        return;
    }
    // Each state-image tag present becomes its own override. The tag is its name and the trimmed
    // text is its value, so one element can add several overrides.
    for (std::u16string_view tag : kStateImageTags)
        if (const SkinElement* image = element.Child(tag))
            table.AddOverride(
                {id, -1, std::u16string(tag), std::u16string(skin::Trimmed(image->text)), std::nullopt});
}

// Any one of the three override kinds makes the table non-plain, so it is neither shared nor
// offered for sharing.
bool HasOverrides(const SkinElement& element) {
    for (const char16_t* tag : {u"LANGFONT", u"LANGOVERRIDECOL", u"LANGOVERRIDE"})
        if (element.Child(tag))
            return true;
    return false;
}

} // namespace

// Scans every registry item, and dynamic_cast skips those that are not languages. Tables match by
// the ResourceRecord's address, so sharing happens only when the cache hands back the same record
// for the same file.
std::shared_ptr<const LanguageTable> CLangTable::PlainTableOf(const CGUIItems& items,
                                                              const ResourceRecord& source) {
    for (size_t i = 0; i < items.Size(); ++i)
        if (const auto* language = dynamic_cast<const CLangTable*>(items.At(i)))
            if (language->m_plainSource == &source)
                return language->m_table;
    return nullptr;
}

CLangTable::CLangTable(int languageId, std::shared_ptr<const LanguageTable> table, plat::CWnd* owner,
                       const ResourceRecord* plainSource)
    : m_table(std::move(table)), m_plainSource(plainSource) {
    // The language identifier doubles as the item id. There is no window, so the handle is null.
    SetItemBase(languageId, GUI_LANG, nullptr, owner);
}

// Font replacements are read first, then column overrides, then item overrides. Within each kind
// the children keep their order.
void CLangTable::ReadOverrides(const SkinElement& element, LanguageTable& table) {
    for (const SkinElement* child : element.ChildrenNamed(u"LANGFONT"))
        ReadFontReplacement(*child, table);
    for (const SkinElement* child : element.ChildrenNamed(u"LANGOVERRIDECOL"))
        ReadColumnOverride(*child, table);
    for (const SkinElement* child : element.ChildrenNamed(u"LANGOVERRIDE"))
        ReadItemOverride(*child, table);
}

std::unique_ptr<CGUIItem> CLangTable::Create(const ItemDef& def, CItemBuildContext& context) {
    const std::u16string_view file = skin::Trimmed(def.element->AttrOr(u"file"));
    if (file.empty())
        return nullptr;
    const ResourceRecord& contents = context.Resources().GetResource(file, ResourceKind::LangFile);
    const bool plain = !HasOverrides(*def.element);
    // A plain element whose file an earlier plain item already read takes that item's table. The
    // table is entered under this id without parsing. For example, language 10 naming language 0's
    // English file reuses language 0's table.
    if (plain)
        if (auto shared = PlainTableOf(context.Items(), contents)) {
            context.Languages().Enter(def.id, shared);
            return std::make_unique<CLangTable>(def.id, std::move(shared), context.Owner(), &contents);
        }
    auto table = std::make_shared<LanguageTable>();
    // Empty contents or a failed parse give null, and nothing is entered in the language map.
    if (contents.data.empty() || !skin::ParseLanguageFile(contents.data, *table))
        return nullptr;
    ReadOverrides(*def.element, *table);
    context.Languages().Enter(def.id, table);
    // Only a plain table records its source. A table with overrides passes null, so PlainTableOf
    // never hands it to another language.
    return std::make_unique<CLangTable>(def.id, std::move(table), context.Owner(),
                                        plain ? &contents : nullptr);
}
