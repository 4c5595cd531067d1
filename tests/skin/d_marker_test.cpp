// The level marker: the value under the pointer, the mark drawn as wide as the value
// reaches, dragging with a commit on release, and creation from its skin element.
#include "skin/d_marker.h"
#include "skin/gui_item_type.h"
#include "skin/gui_items.h"
#include "skin/skin_loader.h"
#include "skin/slider_messages.h"

#include "skin_test_support.h"
#include "tests/platform/window/window_test_support.h"

namespace {

using namespace window_test;

constexpr COLORREF kBase = RGB(0, 0, 200);
constexpr COLORREF kMark = RGB(0, 200, 0);
constexpr int kMarkerId = 282; // SLIDER_ID_LIFTOFF

// Each test gets a black 200 x 100 top-level window; Marker() builds a fresh marker with id 282 at
// {10, 10, 110, 20}, over a blue base picture and a green mark picture of its size.
class DMarkerTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        top = &TopLevel({100, 100, 300, 200}, RGB(0, 0, 0));
        Pump();
    }
    // 100 x 10 at (10, 10) of the window.
    CDMarker& Marker() {
        marker = std::make_unique<CDMarker>();
        EXPECT_TRUE(marker->CreateMarker(kMarkerId, {10, 10, 110, 20}, top,
                                         std::make_unique<Bitmap>(100, 10, PixelFromColor(kBase)),
                                         std::make_unique<Bitmap>(100, 10, PixelFromColor(kMark))));
        Pump();
        return *marker;
    }
    // The marker goes first, while its parent window still exists.
    void TearDown() override {
        marker.reset();
        WindowTest::TearDown();
    }
    // Reads the screen at column x of the marker's middle row.
    COLORREF At(int x) { return ScreenColor(marker->ClientToScreen(Point{x, 5})); }

    RecordingWnd* top{nullptr};
    std::unique_ptr<CDMarker> marker;
};

TEST_F(DMarkerTest, ValueUnderThePointer) {
    CDMarker& m = Marker();
    // Over the 100 pixel width the value is lowest + x * (highest - lowest) / 100 rounded down and
    // held to the range: 20..40 at x 99 gives 20 + 19.8, so 39; x -30 and 150 give 0 and 10.
    const struct {
        int lowest, highest, x, value;
    } cases[] = {
        {0, 10, 0, 0},   {0, 10, 9, 0},    {0, 10, 10, 1},   {0, 10, 55, 5},   {0, 10, 100, 10},
        {0, 10, -30, 0}, {0, 10, 150, 10}, {20, 40, 50, 30}, {20, 40, 99, 39}, {5, 5, 50, 5},
    };
    for (const auto& c : cases) {
        m.SetRange(c.lowest, c.highest);
        EXPECT_EQ(m.ValueAt(c.x), c.value) << c.lowest << ".." << c.highest << " at " << c.x;
    }
}

TEST_F(DMarkerTest, MarkCoversTheBaseAsFarAsTheValue) {
    CDMarker& m = Marker();
    // With the marker's initial range a unit spans 10 pixels, so 3 marks 30; 12 and -1 are held to
    // the full 100 and to 0.
    const struct {
        int value;
        int markWidth;
    } cases[] = {{0, 0}, {3, 30}, {10, 100}, {12, 100}, {-1, 0}};
    for (const auto& c : cases) {
        m.SetValue(c.value);
        Pump();
        EXPECT_EQ(m.MarkWidth(), c.markWidth) << c.value;
        if (c.markWidth > 0) {
            // The last marked column and the first base column meet at markWidth.
            EXPECT_EQ(At(c.markWidth - 1), kMark) << c.value;
        }
        if (c.markWidth < 100) {
            EXPECT_EQ(At(c.markWidth), kBase) << c.value;
        }
    }
}

TEST_F(DMarkerTest, DraggingSetsTheLevelAndReleaseCommits) {
    CDMarker& m = Marker();
    MoveTo(m, {5, 5});
    m_screen->PressButton(MouseButton::Left);
    Pump();
    // x 42 gives 4 and marks columns up to 39; nothing is committed while the button is held.
    MoveTo(m, {42, 5});
    EXPECT_EQ(m.GetValue(), 4);
    EXPECT_EQ(At(39), kMark);
    EXPECT_EQ(top->Count(WM_MARKER_COMMITTED), 0);
    MoveTo(m, {72, 5});
    // Release at x 72 commits 7 once, with the marker's id in lParam, and gives up the mouse
    // capture.
    m_screen->ReleaseButton(MouseButton::Left);
    Pump();
    const auto commits = top->Take(WM_MARKER_COMMITTED, WM_MARKER_COMMITTED);
    ASSERT_EQ(commits.size(), 1u);
    EXPECT_EQ(commits[0].wParam, 7u);
    EXPECT_EQ(commits[0].lParam, kMarkerId);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(DMarkerTest, DisabledMarkerIgnoresTheMouse) {
    CDMarker& m = Marker();
    m.Enable(false);
    MoveTo(m, {5, 5});
    m_screen->PressButton(MouseButton::Left);
    Pump();
    MoveTo(m, {72, 5});
    m_screen->ReleaseButton(MouseButton::Left);
    Pump();
    EXPECT_EQ(m.GetValue(), 0);
    EXPECT_EQ(top->Count(WM_MARKER_COMMITTED), 0);
}

TEST_F(DMarkerTest, CreatedFromItsElementWithImagesCutToItsSize) {
    skin_test::ScratchFolder folder;
    skin_test::GlobalCacheScope cache(folder);
    // 300 x 40 pictures, to be cut to the 100 x 10 marker.
    folder.WritePicture("skins/base.png", Bitmap(300, 40, PixelFromColor(kBase)));
    folder.WritePicture("skins/mark.png", Bitmap(300, 40, PixelFromColor(kMark)));
    folder.Write("xml/Marker.xml", R"(<ITEMLIST><SLIDERLIST>
        <DMARKER name="SLIDER_ID_LIFTOFF"><RECT left="10" top="10" right="100" bottom="10"/>
          <SBMN>base.png</SBMN><MARK> mark.png </MARK></DMARKER>
      </SLIDERLIST></ITEMLIST>)");
    CGUIItems items;
    // The MARK name has spaces around it, which loading drops; RECT right and bottom act as width
    // and height.
    ASSERT_TRUE(LoadSkinFile(items, u"Marker.xml", top));
    // SLIDER_ID_LIFTOFF loads under id 282.
    CDMarker* m = items.Find<CDMarker>(kMarkerId, GUI_DMARKER);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->RectInParent(), (Rect{10, 10, 110, 20}));
    EXPECT_EQ(m->Window(), m->GetSafeHwnd());
    m->SetValue(5);
    Pump();
    // Value 5 marks columns 0 to 49, so the pictures are cut, not scaled; column 100 lies past the
    // marker and shows the black window.
    EXPECT_EQ(ScreenColor(m->ClientToScreen(Point{49, 5})), kMark);
    EXPECT_EQ(ScreenColor(m->ClientToScreen(Point{50, 5})), kBase);
    EXPECT_EQ(ScreenColor(m->ClientToScreen(Point{100, 5})), RGB(0, 0, 0)); // nothing beyond its size
}

} // namespace
