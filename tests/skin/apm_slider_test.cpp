// Stage sliders: thumbs spread evenly over the range, the grey segments between them drawn
// over the bar's picture, neighbour limits, and creation over the bitmap item it names.
#include "skin/apm_slider.h"
#include "skin/gui_item_type.h"
#include "skin/slider_messages.h"

#include "item_test_support.h"

namespace {

using namespace item_test;

// The bar picture is one plain colour, so any pixel showing it lies outside the drawn segments.
constexpr COLORREF kBar = RGB(0, 0, 120);
constexpr int kSliderId = 279; // SLIDER_ID_ACCEL

// The bar: x 10..180, y 10..30 of the owner. Thumbs (10 x 20) move in x 5..165, y 4..16 of
// it: for the values 1 to 33, left edges 0 to 160, 5 pixels apart.
constexpr char kSkin[] = R"(<ITEMLIST>
  <BITMAPLIST>
    <BITMAPITEM name="BITMAP_HORIZONTALBARLONG"><RECT left="10" top="10" right="170" bottom="20"/>
      <SBMN>bar.png</SBMN></BITMAPITEM>
  </BITMAPLIST>
  <SLIDERLIST>
    <HSLIDERMAPM name="SLIDER_ID_ACCEL" trackid="BITMAP_HORIZONTALBARLONG" tooltip="$Stage">
      <RECT left="5" top="4" right="160" bottom="12"/><SBMN>thumb.png</SBMN><SBMO>thumb.png</SBMO>
    </HSLIDERMAPM>
    <HSLIDERMAPM name="SLIDER_LIFTOFF_RANGE" trackid="BITMAP_NOSUCHBAR">
      <RECT left="5" top="4" right="160" bottom="12"/><SBMN>thumb.png</SBMN>
    </HSLIDERMAPM>
  </SLIDERLIST>
</ITEMLIST>)";

// Stage values split the range into count + 1 equal truncated steps. 32 / 4 = 8 gives 9, 17, 25;
// 5500 / 5 = 1100 gives 1200 to 4500; 1 / 3 truncates to 0, so both stages sit at 0. There is one
// grey per segment, count + 1 in all.
TEST(APMSliderMath, EvenStagesAndSegmentGreys) {
    const struct {
        size_t count;
        int lowest, highest;
        std::vector<int> values;
        std::vector<COLORREF> greys;
    } cases[] = {
        {3, 1, 33, {9, 17, 25}, {0x000000, 0x1F1F1F, 0x3E3E3E, 0x5D5D5D}},
        {4, 100, 5600, {1200, 2300, 3400, 4500}, {0, 0, 0, 0, 0}},
        {1, 0, 2, {1}, {0x000000, 0xFFFFFF}},
        {2, 0, 1, {0, 0}, {0x000000, 0xFDFDFD, 0xFAFAFA}}, // the grey wraps within 8 bits
        {2, 5, 5, {5, 5}, {0, 0, 0}},                      // an empty range: no division by zero
    };
    for (const auto& c : cases) {
        // The trace labels each failure with the stage count and the range it came from.
        SCOPED_TRACE(testing::Message() << c.count << " over " << c.lowest << ".." << c.highest);
        EXPECT_EQ(CAPMSlider::EvenStageValues(c.count, c.lowest, c.highest), c.values);
        EXPECT_EQ(CAPMSlider::SegmentGreys(c.count, c.lowest, c.highest), c.greys);
    }
}

class APMSliderTest : public ItemTest {
protected:
    void SetUp() override {
        ItemTest::SetUp();
        // The bar picture is 170 x 20 in kBar, and each thumb is a 10 x 20 red picture.
        WritePicture("bar.png", Picture(170, 20, kBar));
        WritePicture("thumb.png", Picture(10, 20, RGB(200, 0, 0)));
        ASSERT_TRUE(Load(kSkin));
        slider = m_items.Find<CAPMSlider>(kSliderId, GUI_HSLIDERMAPM);
        ASSERT_NE(slider, nullptr);
        // Three stages over 1..33, spread by the default, put the thumbs at 9, 17 and 25.
        slider->SetStageCount(3);
        slider->SetRange(1, 33);
        slider->SetDefaultStages();
        Pump();
        // The owner's log is cleared so each test sees only the messages its own actions cause.
        m_owner->log.clear();
    }
    // at() throws on an index past the last thumb instead of reading past it.
    CPHSlider& Th(size_t index) { return *slider->Thumbs().at(index); }

    CAPMSlider* slider{nullptr};
};

TEST_F(APMSliderTest, LaidOverItsBarWithThumbsSpreadEvenly) {
    // RECT's right and bottom act as width and height: the bar at 10,10, 170 x 20, gives 10,10 to
    // 180,30, and the slider takes that place.
    EXPECT_EQ(slider->RectInParent(), (Rect{10, 10, 180, 30}));
    EXPECT_EQ(slider->Window(), slider->GetSafeHwnd());
    // The second slider names a bar that does not exist, so the loader creates no item for it.
    EXPECT_EQ(m_items.FindById(skin::ItemIdFromName(u"SLIDER_LIFTOFF_RANGE")), nullptr); // no bar, no slider
    const int values[] = {9, 17, 25};
    // Following the mapping in the skin comment, value v has left edge 5 * (v - 1): 9 gives 40, 17
    // gives 80 and 25 gives 120.
    const int edges[] = {40, 80, 120};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Th(i).GetValue().integer, values[i]);
        EXPECT_EQ(Th(i).RectInParent().left, edges[i]);
        // Each thumb's id is its index, which is how the messages a thumb sends tell the thumbs
        // apart.
        EXPECT_EQ(Th(i).Id(), static_cast<int>(i));
        EXPECT_EQ(Th(i).TooltipText(), u"$Stage");
    }
}

TEST_F(APMSliderTest, SegmentsBetweenTheThumbsInTheirGreys) {
    const struct {
        int x;
        COLORREF color;
    } cases[] = {
        {20, RGB(0, 0, 0)}, {60, RGB(31, 31, 31)}, {100, RGB(62, 62, 62)}, {150, RGB(93, 93, 93)},
        {2, kBar},          {166, kBar}, // beside the drawing rectangle, the bar's picture
    };
    for (const auto& c : cases)
        EXPECT_EQ(At(*slider, {c.x, 10}), c.color) << c.x;
    EXPECT_EQ(At(*slider, {60, 2}), kBar); // above it

    // The left edge moves to 5 * 20 = 100. So x 95, which lay in the third segment before, now
    // shows the second grey, and x 110 is past the new middle.
    Th(1).SetValue(21); // middle 105: the second segment grows
    Pump();
    EXPECT_EQ(At(*slider, {95, 10}), RGB(31, 31, 31));
    EXPECT_EQ(At(*slider, {110, 10}), RGB(62, 62, 62));
}

TEST_F(APMSliderTest, NeighbourLimitsAreStoredAndRemoved) {
    // Caps are positions, value minus 1, kept one position from each neighbour. The positions are
    // 8, 16 and 24, so thumb 1 gets 9..23; the end thumbs use the full 0 and 32.
    slider->SetTickerCapRanges();
    EXPECT_TRUE(slider->AreThumbsLimited());
    const int limits[][2] = {{0, 15}, {9, 23}, {17, 32}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Th(i).CapLow(), limits[i][0]) << i;
        EXPECT_EQ(Th(i).CapHigh(), limits[i][1]) << i;
    }
    slider->RemoveTickerCapRanges();
    EXPECT_FALSE(slider->AreThumbsLimited());
    for (size_t i = 0; i < 3; ++i) {
        // With no neighbour limits, every thumb may move over all positions 0..32, which are
        // values 1..33.
        EXPECT_EQ(Th(i).CapLow(), 0);
        EXPECT_EQ(Th(i).CapHigh(), 32);
    }
}

TEST_F(APMSliderTest, ThumbsReportWithTheirIndex) {
    // The thumb is grabbed 5 pixels in, and that offset is kept while dragging. So the pointer at
    // x 150 puts the left edge at 145: position 145 / 5 = 29.
    MoveTo(Th(2), {5, 10});
    m_screen->PressButton(MouseButton::Left);
    Pump();
    MoveTo(*slider, {150, 10}); // left edge 145: position 29, value 30
    m_screen->ReleaseButton(MouseButton::Left);
    Pump();
    // The drag yields a changing message, then a committed one. The changing message carries the
    // value in wParam and the thumb's index in lParam.
    const auto got = m_owner->Take(WM_SLIDER_COMMITTED, WM_SLIDER_CHANGING);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].message, WM_SLIDER_CHANGING);
    EXPECT_EQ(got[0].wParam, 30u);
    EXPECT_EQ(got[0].lParam, 2);
    EXPECT_EQ(got[1].message, WM_SLIDER_COMMITTED);
}

} // namespace
