// CBitmapItem: a skin picture in a window of its own (type 1), cut to the window and shaped
// by its mask. Other items can be placed inside it ("windowid"); the commands their
// controls send come through it to the page. A moveable picture is disabled, so the mouse
// falls through it to the window beneath.
#pragma once

#include "platform/gfx/bitmap.h"
#include "skin/item_window.h"

#include <memory>
#include <optional>

struct ItemDef;
class CItemBuildContext;

class CBitmapItem : public CItemWindow<plat::CWnd> {
public:
    CBitmapItem();

    // A child window of `parent` at `rect` (parent client coordinates).
    bool CreateItem(const plat::Rect& rect, plat::CWnd* parent, plat::DWORD style, plat::UINT controlId);

    const plat::Bitmap* GetBitmap() const { return m_bitmap.get(); }
    // The picture as shared with the resource cache and with items laid over this one.
    const std::shared_ptr<const plat::Bitmap>& SharedBitmap() const { return m_bitmap; }
    void SetBitmap(std::optional<plat::Bitmap> bitmap);
    void SetBitmap(std::shared_ptr<const plat::Bitmap> bitmap);

    static std::unique_ptr<CGUIItem> Create(const ItemDef& def, CItemBuildContext& context);

protected:
    // Builds the window of an element read as a "BITMAPITEM": rectangle, parent, enabled
    // state, picture, shape and tip. The registry entry is left to the caller.
    bool BuildFrom(const ItemDef& def, CItemBuildContext& context);
    void OnPaint(plat::Painter& painter) override;

private:
    // Shared, not copied: page pictures are large and the cache keeps them anyway.
    std::shared_ptr<const plat::Bitmap> m_bitmap;
};
