// Fonts declared by skins.
#include "skin/font_item.h"

#include "skin/gui_item_type.h"
#include "skin/item_build_context.h"
#include "skin/item_def.h"
#include "skin/resource_cache.h"

CFontItem::CFontItem(int id, plat::LogFont request, plat::CWnd* owner) : m_request(std::move(request)) {
    // Type GUI_FONT, with no window of its own.
    SetItemBase(id, GUI_FONT, nullptr, owner);
}

std::shared_ptr<const plat::Font> CFontItem::Font() const {
    // Items of every UI thread may ask at once.
    std::call_once(m_made, [this] { m_font = plat::Font::Create(m_request); });
    return m_font;
}

plat::LogFont CFontItem::RequestOf(const ItemDef& def) {
    plat::LogFont request;
    // Fields the element leaves out keep LogFont's defaults, with a sans-serif family.
    request.pitchAndFamily = plat::FF_SWISS;
    const SkinElement& element = *def.element;
    request.faceName = element.AttrOr(u"typeface").substr(0, kMaxFaceName);
    // Only a positive parsed value replaces the default: a pitch of 0 or a negative one keeps it.
    if (const int height = skin::ParseInteger(element.AttrOr(u"pitch")); height > 0)
        request.height = height;
    if (const int weight = skin::ParseInteger(element.AttrOr(u"boldlevel")); weight > 0)
        request.weight = weight;
    if (const int width = skin::ParseInteger(element.AttrOr(u"width")); width > 0)
        request.width = width;
    return request;
}

std::unique_ptr<CGUIItem> CFontItem::Create(const ItemDef& def, CItemBuildContext& context) {
    const std::u16string_view file = skin::Trimmed(def.element->text);
    // A named font file goes through the resource cache before the item is made.
    if (!file.empty())
        context.Resources().GetResource(file, ResourceKind::FontFile);
    return std::make_unique<CFontItem>(def.id, RequestOf(def), context.Owner());
}
