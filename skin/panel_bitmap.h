// CPanelBitmap: a panel's background or mask bitmap as a registry item (type 0, identifier
// -2 or -3). It shares the picture with the resource cache instead of copying it.
#pragma once

#include "platform/gfx/bitmap.h"
#include "skin/gui_item.h"

#include <memory>

class CPanelBitmap : public CGUIItem {
public:
    CPanelBitmap(int id, std::shared_ptr<const plat::Bitmap> bitmap, plat::CWnd* owner);

    const plat::Bitmap& Bitmap() const { return *m_bitmap; }
    const std::shared_ptr<const plat::Bitmap>& Source() const { return m_bitmap; }

private:
    std::shared_ptr<const plat::Bitmap> m_bitmap;
};
