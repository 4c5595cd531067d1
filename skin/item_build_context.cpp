// Look-ups for item creators.
#include "skin/item_build_context.h"

#include "platform/window/wnd.h"
#include "skin/font_item.h"
#include "skin/gui_item_type.h"
#include "skin/gui_items.h"
#include "skin/resource_cache.h"

plat::CWnd* CItemBuildContext::ParentFor(const ItemDef& def) const {
    // Only a registered GUI_BITMAPITEM counts: a windowId of another type, or a handle with no
    // CWnd, falls back to the owner, which may be null.
    if (const CGUIItem* item = m_items.Find<CGUIItem>(def.windowId, GUI_BITMAPITEM))
        if (plat::CWnd* window = plat::CWnd::FromHandle(item->Window()))
            return window;
    return m_owner;
}

std::shared_ptr<const plat::Font> CItemBuildContext::FontFor(const ItemDef& def) const {
    // The font is shared with the font item rather than copied; a missing or non-font identifier
    // gives null.
    if (const CFontItem* font = m_items.Find<CFontItem>(def.fontId, GUI_FONT))
        return font->Font();
    return nullptr;
}

std::shared_ptr<const plat::Bitmap> CItemBuildContext::Picture(std::u16string_view file) const {
    if (file.empty())
        return nullptr;
    // The cached bitmap is shared, so callers must not change it.
    return m_resources.GetResource(file, ResourceKind::Picture).bitmap;
}

std::unique_ptr<plat::Bitmap> CItemBuildContext::BitmapCopy(std::u16string_view file) const {
    if (file.empty())
        return nullptr;
    const auto& bitmap = m_resources.GetResource(file, ResourceKind::DibSection).bitmap;
    // The cached DIB section is copied, so changes to the copy never reach the cache or other
    // users.
    return bitmap ? std::make_unique<plat::Bitmap>(*bitmap) : nullptr;
}
