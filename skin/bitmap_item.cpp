// The plain picture item.
#include "skin/bitmap_item.h"

#include "platform/gfx/painter.h"
#include "skin/gui_item_type.h"
#include "skin/item_build_context.h"
#include "skin/item_def.h"
#include "skin/state_images.h"

// Hover tracking is off, so this item never switches pictures under the pointer, and commands from
// controls placed inside it are passed on to the parent.
CBitmapItem::CBitmapItem() : CItemWindow(HoverTracking::Off, CommandForwarding::ToParent) {}

bool CBitmapItem::CreateItem(const plat::Rect& rect, plat::CWnd* parent, plat::DWORD style,
                             plat::UINT controlId) {
    // WS_CHILD is always added, so callers pass only the extra bits, such as WS_VISIBLE or
    // WS_DISABLED.
    return CreateEx(0, u"", u"", style | plat::WS_CHILD, rect, parent, controlId);
}

void CBitmapItem::SetBitmap(std::optional<plat::Bitmap> bitmap) {
    // An empty optional clears the picture, the same as passing nullptr.
    SetBitmap(bitmap ? std::make_shared<const plat::Bitmap>(std::move(*bitmap)) : nullptr);
}

void CBitmapItem::SetBitmap(std::shared_ptr<const plat::Bitmap> bitmap) {
    m_bitmap = std::move(bitmap);
    // Invalidate(false) repaints without erasing first, because OnPaint copies the picture
    // straight over the window.
    Invalidate(false);
}

bool CBitmapItem::BuildFrom(const ItemDef& def, CItemBuildContext& context) {
    const bool moveable =
        skin::ParseBoolean(def.element ? def.element->Attr(u"moveable") : std::nullopt, true);
    const plat::DWORD style = plat::WS_VISIBLE | (moveable ? plat::WS_DISABLED : 0);
    // The control identifier -1 is cast to UINT, giving a value with all bits set.
    if (!CreateItem(def.rect, context.ParentFor(def), style, static_cast<plat::UINT>(-1)))
        return false;
    const CStateImages images(def, context, {def.rect.Width(), def.rect.Height()});
    // Only the normal picture is shown; without one, m_bitmap stays as it was and OnPaint may draw
    // nothing.
    if (auto picture = images.Shared(SBMN))
        SetBitmap(std::move(picture));
    // The shape is applied even when there is no picture.
    images.ApplyShape(*this);
    if (def.tooltip)
        SetTooltip(*def.tooltip);
    return true;
}

std::unique_ptr<CGUIItem> CBitmapItem::Create(const ItemDef& def, CItemBuildContext& context) {
    auto item = std::make_unique<CBitmapItem>();
    if (!item->BuildFrom(def, context))
        return nullptr;
    item->SetItemBase(def.id, GUI_BITMAPITEM, item->GetSafeHwnd(), context.ParentFor(def));
    return item;
}

void CBitmapItem::OnPaint(plat::Painter& painter) {
    // The picture is copied at its own size from the top-left corner; the window edge cuts off any
    // overflow, and any part the picture does not reach is left unpainted.
    if (m_bitmap)
        painter.BitBlt(0, 0, m_bitmap->Width(), m_bitmap->Height(), *m_bitmap, 0, 0, plat::SRCCOPY);
}
