// Panel bitmaps.
#include "skin/panel_bitmap.h"

#include "skin/gui_item_type.h"

// A null bitmap is replaced by an empty one, so Bitmap() has an object to dereference from
// construction on.
CPanelBitmap::CPanelBitmap(int id, std::shared_ptr<const plat::Bitmap> bitmap, plat::CWnd* owner)
    : m_bitmap(bitmap ? std::move(bitmap) : std::make_shared<const plat::Bitmap>()) {
    SetItemBase(id, GUI_PANELBITMAP, nullptr, owner);
}
