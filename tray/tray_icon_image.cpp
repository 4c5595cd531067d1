// The tray icon's picture.
#include "tray/tray_icon_image.h"

#include "platform/gfx/color.h"

namespace {

constexpr int kSize = 32;
constexpr plat::COLORREF kBody = plat::RGB(40, 44, 52);
constexpr plat::COLORREF kEdge = plat::RGB(0, 200, 0);
constexpr plat::COLORREF kWheel = plat::RGB(0, 250, 0);

// Inside an upright ellipse filling most of the picture: the mouse's body.
bool InBody(double x, double y, double shrink) {
    const double cx = kSize / 2.0, cy = kSize / 2.0;
    // The body's radii are 11 and 15 pixels, each less `shrink`, so a shrink of 2 gives an inner
    // ellipse of 9 by 13.
    const double rx = 11.0 - shrink, ry = 15.0 - shrink;
    const double dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1.0;
}

} // namespace

std::shared_ptr<const plat::Bitmap> MakeTrayIconImage() {
    auto image = std::make_shared<plat::Bitmap>(kSize, kSize, 0u);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Each pixel is tested at its centre, so 0 becomes 0.5.
            const double px = x + 0.5, py = y + 0.5;
            // Pixels outside the body keep the 0 they were created with.
            if (!InBody(px, py, 0)) {
                continue;
            }
            const bool wheel = x >= 15 && x <= 16 && y >= 7 && y <= 12;
            const bool seam = x >= 15 && x <= 16 && y < 14;
            // The band between the full ellipse and the one shrunk by 2, about two pixels wide,
            // takes the edge colour, as does the seam.
            const plat::COLORREF color = wheel ? kWheel : (!InBody(px, py, 2) || seam) ? kEdge : kBody;
            image->SetPixelAt(x, y, plat::PixelFromColor(color));
        }
    }
    return image;
}
