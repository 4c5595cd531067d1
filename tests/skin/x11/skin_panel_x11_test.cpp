// A skinned panel on a real X server: its outline reaches the server as the shape cut from
// the mask, and what the screen shows inside it is what the headless screen drew.
#include "tests/platform/x11/x11_test_support.h"

#include "platform/backend/headless/headless_window_system.h"
#include "platform/backend/x11/x11_native_window.h"
#include "platform/gfx/image_codec.h"
#include "skin/popup_box.h"
#include "tests/skin/skin_test_support.h"

namespace plat::testing {
namespace {

using skin_test::GlobalCacheScope;
using skin_test::ScratchFolder;

// Checks a skinned panel twice against one reference: first under the headless window system,
// whose drawn pixels are kept, then on the X server. The fixture writes a 64 x 48 gradient
// background, a mask whose white pixels cut out two corners and a central hole, and the panel XML,
// and keeps the Region built from that mask. On X, the bounding shape of the panel's native window
// must equal the region's rectangles. Every captured pixel must match the reference inside the
// region and be opaque black outside it.
class SkinPanelX11Test : public X11Fixture {
protected:
    void SetUp() override {
        X11Fixture::SetUp();
        Bitmap back(64, 48);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x)
                back.SetPixelAt(x, y, PixelFromColor(RGB(std::uint8_t(x * 4), std::uint8_t(y * 5), 160)));
        m_folder.WritePicture("skins/back.png", back);
        // A ring: everything but the corners and a hole in the middle.
        Bitmap mask(64, 48, 0xFF000000);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x)
                if ((x < 8 && y < 8) || (x >= 56 && y >= 40) || (x >= 24 && x < 40 && y >= 16 && y < 32))
                    mask.SetPixelAt(x, y, 0xFFFFFFFF);
        m_folder.WritePicture("skins/mask.png", mask);
        m_folder.Write("xml/Ring.xml",
                       "<GUIPANEL><BACKGROUND>back.png</BACKGROUND><MASK>mask.png</MASK></GUIPANEL>");
        // Built from the same bitmap that was written, so it is the shape the panel should end up
        // with.
        m_shape = Region::FromMask(mask);
    }

    ScratchFolder m_folder;
    GlobalCacheScope m_cache{m_folder};
    Region m_shape;
};

TEST_F(SkinPanelX11Test, ShapedPanelLooksAsHeadlessDrewIt) {
    Bitmap reference;
    {
        InstallWindowSystem(std::make_unique<HeadlessWindowSystem>());
        auto& headless = static_cast<HeadlessWindowSystem&>(CurrentWindowSystem());
        CGUIPanel panel(kTemplateWarning, u"Ring.xml", nullptr);
        ASSERT_TRUE(panel.Create(kTemplateWarning, nullptr));
        Settle();
        reference = headless.WindowPixels(*panel.GetNativeWindow());
        panel.DestroyWindow();
    }
    // Removing the headless system here leaves the X system, lent below, as the only one in place.
    InstallWindowSystem(nullptr);
    ASSERT_EQ(reference.Width(), 64);

    LendSystem();
    CGUIPanel panel(kTemplateWarning, u"Ring.xml", nullptr);
    ASSERT_TRUE(panel.Create(kTemplateWarning, nullptr));
    ASSERT_TRUE(PumpUntil([&] { return panel.IsWindowVisible(); }));
    Settle();
    SyncOurs();

    const auto* native = static_cast<const x11::X11NativeWindow*>(panel.GetNativeWindow());
    // Compared as lists, so the server's rectangles must match the region's in both split and
    // order.
    EXPECT_EQ(ShapeRects(native->Xid(), ShapeBounding), m_shape.Rects());
    const Rect bounds = panel.GetWindowRect();
    ASSERT_EQ(bounds, (Rect{0, 0, 64, 48}));
    const Bitmap shown = ScreenPixels(bounds);
    SavePng(shown, std::string(KAVOX_BUILD_DIR) + "/x11-skin-panel.png");
    int wrong = 0;
    for (int y = 0; y < shown.Height(); ++y)
        for (int x = 0; x < shown.Width(); ++x) {
            const std::uint32_t expected =
                m_shape.Contains({x, y}) ? (reference.PixelAt(x, y) | 0xFF000000u) : 0xFF000000u;
            wrong += shown.PixelAt(x, y) != expected;
        }
    EXPECT_EQ(wrong, 0) << "pixels differing from the headless drawing (the root shows black)";
    panel.DestroyWindow();
}

} // namespace
} // namespace plat::testing
