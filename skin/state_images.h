// CStateImages: an item's pictures for its states (normal, over, down, disabled) and its
// mask, each cut to the item's size, and the window shape the mask gives. A picture that is
// already the item's size is shared with the resource cache rather than copied.
#pragma once

#include "platform/gfx/bitmap.h"
#include "skin/item_def.h"

#include <array>
#include <memory>

namespace plat {
class CWnd;
}
class CItemBuildContext;

class CStateImages {
public:
    CStateImages() = default;
    // The def's pictures, each cut to `size` from `origin` of its picture. A picture that
    // does not load leaves its state without an image.
    CStateImages(const ItemDef& def, const CItemBuildContext& context, plat::Size size,
                 plat::Point origin = {});

    // A copy of `size` taken from `origin` of the source; parts beyond it are black.
    static plat::Bitmap Cut(const plat::Bitmap& source, plat::Size size, plat::Point origin = {});
    // Sets the window's shape from a mask: every pixel that is not pure white is inside.
    static void ShapeWindow(plat::CWnd& window, const plat::Bitmap& mask);

    const plat::Bitmap* Get(StateImage state) const { return m_images[state].get(); }
    std::shared_ptr<const plat::Bitmap> Shared(StateImage state) const { return m_images[state]; }
    // Shapes the window once when a mask is present.
    void ApplyShape(plat::CWnd& window) const;

private:
    std::array<std::shared_ptr<const plat::Bitmap>, kStateImageTags.size()> m_images;
};
