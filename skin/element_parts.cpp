// Part rectangles and masked pictures.
#include "skin/element_parts.h"

#include "skin/value_notation.h"

namespace skin {

plat::Rect ChildRect(const SkinElement& element) {
    // Each attribute is read with AttrOr and ParseInteger, and RectFromSkin then builds the
    // rectangle from the width and height.
    const SkinElement* rect = element.Child(u"RECT");
    if (!rect)
        return {};
    return RectFromSkin(ParseInteger(rect->AttrOr(u"left")), ParseInteger(rect->AttrOr(u"top")),
                        ParseInteger(rect->AttrOr(u"right")), ParseInteger(rect->AttrOr(u"bottom")));
}

void DrawMasked(plat::Painter& painter, const plat::Rect& dest, const plat::Bitmap& image,
                const plat::Bitmap* mask) {
    const int width = dest.Width();
    const int height = dest.Height();
    if (!mask) {
        painter.BitBlt(dest.left, dest.top, width, height, image, 0, 0, plat::SRCCOPY);
        return;
    }
    // Three passes per pixel: dest XOR image, then AND mask, then XOR image. Where the mask is 0,
    // the result is the image; where the mask is all ones, dest is left as it was. The image is
    // read from its top-left corner at dest's size.
    painter.BitBlt(dest.left, dest.top, width, height, image, 0, 0, plat::SRCINVERT);
    painter.BitBlt(dest.left, dest.top, width, height, *mask, 0, 0, plat::SRCAND);
    painter.BitBlt(dest.left, dest.top, width, height, image, 0, 0, plat::SRCINVERT);
}

} // namespace skin
