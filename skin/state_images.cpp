// State images of items.
#include "skin/state_images.h"

#include "platform/gfx/region.h"
#include "platform/window/wnd.h"
#include "skin/item_build_context.h"

// Slots stay null for a state whose def names no file or whose picture fails to load, and Get then
// returns null for that state.
CStateImages::CStateImages(const ItemDef& def, const CItemBuildContext& context, plat::Size size,
                           plat::Point origin) {
    for (size_t i = 0; i < m_images.size(); ++i) {
        const std::u16string* file = def.Image(static_cast<StateImage>(i));
        if (!file)
            continue;
        const auto picture = context.Picture(*file);
        if (!picture)
            continue;
        // A picture already of the item's size at origin (0,0) is shared as it is; any other, such
        // as a 40x20 strip for a 20x20 item at origin (20,0), is copied out as columns 20 to 39.
        const bool whole =
            origin.x == 0 && origin.y == 0 && picture->Width() == size.cx && picture->Height() == size.cy;
        m_images[i] = whole ? picture : std::make_shared<const plat::Bitmap>(Cut(*picture, size, origin));
    }
}

plat::Bitmap CStateImages::Cut(const plat::Bitmap& source, plat::Size size, plat::Point origin) {
    return source.Copy(plat::Rect::FromSize(origin.x, origin.y, size.cx, size.cy));
}

void CStateImages::ShapeWindow(plat::CWnd& window, const plat::Bitmap& mask) {
    window.SetWindowRgn(plat::Region::FromMask(mask), true);
}

// Only the SBMM slot counts as the mask; without it the window keeps its plain rectangle.
void CStateImages::ApplyShape(plat::CWnd& window) const {
    if (const plat::Bitmap* mask = Get(SBMM))
        ShapeWindow(window, *mask);
}
