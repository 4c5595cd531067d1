// Slider thumbs: the value model (ranges, steps, rounding, float values), the position
// tables of both directions, and dragging, releasing, clicking and hovering as the track
// sees them.
#include "skin/ph_slider.h"
#include "skin/vert_slider.h"

#include "slider_test_support.h"

#include <bit>

namespace {

using namespace slider_test;

// The normal and over colours of every thumb made by SolidThumb. The hover test tells the two
// images apart by them.
constexpr COLORREF kThumb = RGB(200, 40, 40);
constexpr COLORREF kThumbOver = RGB(240, 200, 40);

// Reinterprets the 32 bits of a float as an unsigned integer and widens it to WPARAM. This is how
// float slider values are expected in wParam.
WPARAM FloatBits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

// Exactly half rounds away from zero, so 0.5 gives 1 and 2.5 gives 3. Anything less than half
// rounds down: 0.49 gives 0.
TEST(SliderValue, RoundsHalvesUp) {
    const struct {
        double in;
        int out;
    } cases[] = {{0.5, 1}, {0.49, 0}, {2.5, 3}, {54.999, 55}, {7.0, 7}};
    for (const auto& c : cases)
        EXPECT_EQ(skin::RoundHalfUp(c.in), c.out) << c.in;
}

// Positions run from 0 to (highest - lowest) / step: (5600-100)/100 = 55 and (1-0)/0.1 = 10. Value
// 150 is position (150-100)/100 = 0.5, which rounds up to 1 and reads "200". A step of zero or
// less, or one larger than the span, becomes 1, so 0..5 still has 5 positions. A reversed range
// has only position 0 and reads its lowest value, 9.
TEST(SliderValue, RangesStepsAndValues) {
    struct Case {
        const char* what;
        int lowest, highest;
        float step;
        double value;
        int highestPosition;
        int position;
        const char16_t* text;
    };
    const Case cases[] = {
        {"dpi, half a step rounds up", 100, 5600, 100.0f, 150, 55, 1, u"200"},
        {"dpi, the top", 100, 5600, 100.0f, 5600, 55, 55, u"5600"},
        {"below the range is clamped", 100, 5600, 100.0f, -7, 55, 0, u"100"},
        {"above the range is clamped", 100, 5600, 100.0f, 99999, 55, 55, u"5600"},
        {"tenths show one decimal", 0, 1, 0.1f, 0.3, 10, 3, u"0.3"},
        {"tenths, the top", 0, 1, 0.1f, 1.0, 10, 10, u"1.0"},
        {"a step of zero becomes one", 0, 5, 0.0f, 3, 5, 3, u"3"},
        {"a negative step becomes one", 0, 5, -2.0f, 3, 5, 3, u"3"},
        {"a step above the highest value becomes one", 0, 5, 7.0f, 4, 5, 4, u"4"},
        {"a reversed range holds one position", 9, 2, 1.0f, 5, 0, 0, u"9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPHSlider slider;
        slider.SetRange(c.lowest, c.highest, c.step);
        slider.SetValue(c.value);
        EXPECT_EQ(slider.LowestPosition(), 0);
        EXPECT_EQ(slider.HighestPosition(), c.highestPosition);
        EXPECT_EQ(slider.Position(), c.position);
        EXPECT_EQ(slider.ValueText(), c.text);
    }
}

// With a fractional step the value is a float. Param carries the bits of lowest + step * position
// worked out in float, 0 + 0.1f * 7, not the literal 0.7f. With a whole step Param is the plain
// integer, 700.
TEST(SliderValue, FloatStepsTravelAsBitPatterns) {
    CPHSlider slider;
    slider.SetRange(0, 1, 0.1f);
    slider.SetValue(0.7);
    const SliderValue value = slider.GetValue();
    EXPECT_TRUE(value.isFloat);
    EXPECT_FLOAT_EQ(value.real, 0.7f);
    EXPECT_EQ(value.Param(), FloatBits(0.0f + 0.1f * 7.0f));

    slider.SetRange(100, 5600, 100.0f);
    slider.SetValue(700);
    EXPECT_FALSE(slider.GetValue().isFloat);
    EXPECT_EQ(slider.GetValue().Param(), 700u);
}

// Value 5000 is position 49. The new range 0..10 has only 10 positions, so the position clamps to
// 10 and the value becomes 10.
TEST(SliderValue, NarrowerRangeClampsThePosition) {
    CPHSlider slider;
    slider.SetRange(100, 5600, 100.0f);
    slider.SetValue(5000);
    slider.SetRange(0, 10, 1.0f);
    EXPECT_EQ(slider.Position(), 10);
    EXPECT_EQ(slider.GetValue().integer, 10);
    EXPECT_EQ(slider.ValueText(), u"10");
}

// For 1..32 in steps of 1 the positions are 0..31. SetCapRange clamps its bounds into them, so -4
// becomes 0 and 40 becomes 31.
TEST(SliderValue, CapRangeIsClampedToThePositions) {
    CPHSlider slider;
    slider.SetRange(1, 32, 1.0f);
    EXPECT_EQ(slider.CapLow(), 1);
    EXPECT_EQ(slider.CapHigh(), 32);
    slider.SetCapRange(-4, 40);
    EXPECT_EQ(slider.CapLow(), 0);
    EXPECT_EQ(slider.CapHigh(), 31);
}

// ValueText is the prefix followed by the value.
TEST(SliderValue, PrefixGoesBeforeTheValue) {
    CPHSlider slider;
    slider.SetRange(100, 5600, 100.0f);
    slider.SetValue(800);
    slider.SetTooltip(u"$DPI", u"DPI: ", skin::TipSide::Top);
    EXPECT_EQ(slider.ValueText(), u"DPI: 800");
    EXPECT_EQ(slider.TooltipText(), u"$DPI"); // no language: shown as written
}

class SliderThumbTest : public WindowTest {
protected:
    // The track is a child of the top-level window, and the thumbs are created on it. Its fill
    // colour is what the screen shows around a thumb.
    void SetUp() override {
        WindowTest::SetUp();
        top = &TopLevel({100, 100, 400, 300}, RGB(0, 0, 0));
        track = std::make_unique<RecordingTrack>();
        track->fill = RGB(30, 30, 30);
        ASSERT_TRUE(track->Create(kPlainClass, u"", WS_CHILD | WS_VISIBLE, {10, 10, 250, 190}, top));
        Pump();
    }
    // Thumbs are destroyed before the track they were created on.
    void TearDown() override {
        horizontal.reset();
        vertical.reset();
        track.reset();
        WindowTest::TearDown();
    }
    // Skin rectangle x 10..110 at y 5, thumb 10 x 8, positions 0..4 (25 pixels apart).
    CPHSlider& Horizontal(int lowest = 0, int highest = 4, float step = 1.0f) {
        horizontal = std::make_unique<CPHSlider>();
        horizontal->SetRange(lowest, highest, step, Rebuild::No);
        // The thumb is 10 wide, so it is centred on the rectangle's ends. Its left edge runs from
        // LowPixel 10-5 = 5 to HighPixel 110-5 = 105, which is (105-5)/4 = 25 pixels per position.
        EXPECT_TRUE(horizontal->CreateThumb({10, 5, 110, 15}, *track, SolidThumb(10, 8, kThumb, kThumbOver),
                                            WS_VISIBLE, 0, 0));
        // 278 comes back as the lParam of every commit this thumb posts.
        horizontal->SetItemBase(278, 6, horizontal->GetSafeHwnd(), track.get());
        Pump();
        // Clears the messages of creation, so each test sees only the notifications its own
        // actions cause.
        track->log.clear();
        return *horizontal;
    }
    // Skin rectangle y 20..120 at x 100, thumb 8 x 10, positions 0..4.
    CVertSlider& Vertical() {
        vertical = std::make_unique<CVertSlider>();
        vertical->SetRange(0, 4, 1.0f, Rebuild::No);
        // The thumb is 10 high, so its top edge runs from 20-5 = 15 to 120-5 = 115. Position 0 is
        // at the bottom.
        EXPECT_TRUE(vertical->CreateThumb({100, 20, 110, 120}, *track, SolidThumb(8, 10, kThumb, kThumbOver),
                                          WS_VISIBLE, 0, 0));
        Pump();
        track->log.clear();
        return *vertical;
    }
    // A press at the thumb's client point, moves to track points, and a release.
    void Drag(CSliderBase& thumb, Point press, std::initializer_list<Point> trackPoints) {
        MoveTo(thumb, press);
        m_screen->PressButton(MouseButton::Left);
        Pump();
        for (Point p : trackPoints)
            MoveTo(*track, p);
        m_screen->ReleaseButton(MouseButton::Left);
        Pump();
    }

    RecordingWnd* top{nullptr};
    std::unique_ptr<RecordingTrack> track;
    std::unique_ptr<CPHSlider> horizontal;
    std::unique_ptr<CVertSlider> vertical;
};

// Horizontal edges are 5 + 25p and vertical edges 115 - 25p. Going from a pixel to a position,
// horizontal rounds half up: x 17 gives 12/25 = 0.48, position 0, and x 18 gives 0.52, position 1.
// Vertical counts whole steps up from the bottom: y 91 gives (115-91)/25 = 0.96, position 0, and y
// 17 gives 3.92, position 3. Pixels beyond either end clamp to the end position.
TEST_F(SliderThumbTest, PositionTablesOfBothDirections) {
    CPHSlider& h = Horizontal();
    CVertSlider& v = Vertical();
    EXPECT_EQ(h.LowPixel(), 5);
    EXPECT_EQ(h.HighPixel(), 105);
    EXPECT_EQ(v.LowPixel(), 15);
    EXPECT_EQ(v.HighPixel(), 115);
    const int horizontalEdges[] = {5, 30, 55, 80, 105};
    const int verticalEdges[] = {115, 90, 65, 40, 15}; // upwards
    for (int p = 0; p <= 4; ++p) {
        EXPECT_EQ(h.EdgeOf(p), horizontalEdges[p]) << p;
        EXPECT_EQ(v.EdgeOf(p), verticalEdges[p]) << p;
    }

    const struct {
        int pixel;
        int horizontal;
        int vertical;
    } pixels[] = {
        {5, 0, 4},   {17, 0, 3}, {18, 1, 3}, {0, 0, 4},  {500, 4, 0},
        {115, 4, 0}, {91, 3, 0}, {90, 3, 1}, {40, 1, 3},
    };
    for (const auto& c : pixels) {
        EXPECT_EQ(h.PixelToPosition(c.pixel, 0), c.horizontal) << "x " << c.pixel;
        EXPECT_EQ(v.PixelToPosition(0, c.pixel), c.vertical) << "y " << c.pixel;
    }
}

// Position 2 puts the horizontal thumb's left edge at 5 + 50 = 55. Position 3 puts the vertical
// thumb's top at 115 - 75 = 40, while its x stays at 100. Each SetValue posts one move message
// that carries the new edge.
TEST_F(SliderThumbTest, SettingTheValueMovesTheThumbAndTellsTheTrack) {
    CPHSlider& h = Horizontal();
    CVertSlider& v = Vertical();
    h.SetValue(2);
    EXPECT_EQ(h.RectInParent().TopLeft(), (Point{55, 5}));
    v.SetValue(3);
    EXPECT_EQ(v.RectInParent().TopLeft(), (Point{100, 40}));

    const auto got = track->Notifications();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].message, WM_THUMB_MOVED_X);
    EXPECT_EQ(got[0].lParam, 55);
    EXPECT_EQ(got[1].message, WM_THUMB_MOVED_Y);
    EXPECT_EQ(got[1].lParam, 40); // the top edge when set
}

// The press is 5 pixels into a thumb whose left edge is 5, so the pointer runs 5 ahead of the
// edge. The pointer at 16 gives edge 11, which is (11-5)/25 = 0.24, position 0. Only moves are
// posted, then one commit: wParam is value 0 and lParam the item id 278.
TEST_F(SliderThumbTest, DragWithinOnePositionPostsOnlyTheCommit) {
    CPHSlider& h = Horizontal();
    // Pointer at 16 puts the edge at 11: still position 0.
    Drag(h, {5, 4}, {{14, 8}, {16, 8}});
    const auto got = track->Notifications();
    ASSERT_FALSE(got.empty());
    for (size_t i = 0; i + 1 < got.size(); ++i)
        EXPECT_EQ(got[i].message, WM_THUMB_MOVED_X);
    EXPECT_EQ(got.back().message, WM_SLIDER_COMMITTED);
    EXPECT_EQ(got.back().wParam, 0u);
    EXPECT_EQ(got.back().lParam, 278);
    EXPECT_EQ(h.Position(), 0);
    EXPECT_FALSE(h.IsDragging());
}

TEST_F(SliderThumbTest, DragAcrossPositionsAnnouncesEachChangeThenCommits) {
    // Positions 0..4 stand for the values 100..500, so position 1 posts 200 and position 3 posts
    // 400.
    CPHSlider& h = Horizontal(100, 500, 100.0f);
    Drag(h, {5, 4}, {{40, 8}, {42, 8}, {95, 8}});
    std::vector<Received> changes;
    for (const Received& r : track->Notifications())
        if (r.message == WM_SLIDER_CHANGING || r.message == WM_SLIDER_COMMITTED)
            changes.push_back(r);
    // Edge 35 -> position 1, edge 37 -> still 1, edge 90 -> position 3.
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0].message, WM_SLIDER_CHANGING);
    EXPECT_EQ(changes[0].wParam, 200u);
    EXPECT_EQ(changes[1].message, WM_SLIDER_CHANGING);
    EXPECT_EQ(changes[1].wParam, 400u);
    EXPECT_EQ(changes[2].message, WM_SLIDER_COMMITTED);
    EXPECT_EQ(changes[2].wParam, 400u);
    // Left edge 90 is the pointer at 95 less the 5-pixel offset, not the snapped edge 80 of
    // position 3.
    EXPECT_EQ(h.RectInParent().left, 90); // the thumb follows the pointer between steps
}

TEST_F(SliderThumbTest, FloatValuesTravelAsBitPatternsWhileDragging) {
    // The drag moves the pointer to 40, which gives edge 35: (35-5)/10 = 3, the value 0.3. The
    // commit carries the bits of 0 + 0.1f * 3 computed in float.
    CPHSlider& h = Horizontal(0, 1, 0.1f); // ten positions, 10 pixels apart
    Drag(h, {5, 4}, {{40, 8}});
    const auto got = track->Notifications();
    ASSERT_GE(got.size(), 2u);
    const Received& commit = got.back();
    EXPECT_EQ(commit.message, WM_SLIDER_COMMITTED);
    EXPECT_EQ(commit.wParam, FloatBits(0.0f + 0.1f * 3.0f));
    EXPECT_EQ(h.ValueText(), u"0.3");
}

// The thumb starts at position 0 with its top at 115, so the press at client y 5 is track y 120.
// The move to 70 gives top 65, which is (115-65)/25 = 2. During the drag the vertical move carries
// 65 + 10, the bottom edge, unlike SetValue, which reports the top.
TEST_F(SliderThumbTest, VerticalDragReportsTheBottomEdge) {
    CVertSlider& v = Vertical();
    Drag(v, {4, 5}, {{104, 70}});
    const auto got = track->Notifications();
    bool sawMove = false;
    for (const Received& r : got)
        if (r.message == WM_THUMB_MOVED_Y) {
            sawMove = true;
            EXPECT_EQ(r.lParam, 65 + 10);
        }
    EXPECT_TRUE(sawMove);
    EXPECT_EQ(v.Position(), 2);
    EXPECT_EQ(got.back().message, WM_SLIDER_COMMITTED);
}

// A disabled thumb takes no capture, posts nothing and keeps its position.
TEST_F(SliderThumbTest, DisabledThumbIgnoresPressesAndDrags) {
    CPHSlider& h = Horizontal();
    h.SetEnabled(false);
    Drag(h, {5, 4}, {{95, 8}});
    EXPECT_TRUE(track->Notifications().empty());
    EXPECT_EQ(h.Position(), 0);
    EXPECT_EQ(GetCapture(), nullptr);
}

// The release is sent straight to the thumb with no press before it, so no drag is under way and
// nothing is committed.
TEST_F(SliderThumbTest, ReleaseWithoutAPressOnTheThumbCommitsNothing) {
    CPHSlider& h = Horizontal();
    h.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 4));
    Pump();
    EXPECT_TRUE(track->Notifications().empty());
}

// The pointer at 60 gives edge 55, position 2. When the capture is taken away, the only
// notification is a commit at that position, and the drag ends.
TEST_F(SliderThumbTest, LosingTheCaptureMidDragCommitsWhereTheThumbStands) {
    CPHSlider& h = Horizontal();
    MoveTo(h, {5, 4});
    m_screen->PressButton(MouseButton::Left);
    Pump();
    MoveTo(*track, {60, 8});
    track->log.clear();
    top->SetCapture(); // something else takes the mouse
    Pump();
    const auto got = track->Notifications();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].message, WM_SLIDER_COMMITTED);
    EXPECT_EQ(got[0].wParam, 2u);
    EXPECT_FALSE(h.IsDragging());
    m_screen->ReleaseButton(MouseButton::Left);
}

TEST_F(SliderThumbTest, ClickOnTheTrackTakesThePositionUnderItAndCommits) {
    CPHSlider& h = Horizontal();
    // A click centres the thumb on the point: 85 - 5 gives edge 80, position 3. The position
    // changes before any message is pumped, and after pumping the move and then the commit have
    // been posted.
    h.ClickAt({85, 8}); // edge 80
    EXPECT_EQ(h.Position(), 3);
    EXPECT_EQ(h.RectInParent().left, 80);
    Pump();
    const auto got = track->Notifications();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].message, WM_SLIDER_COMMITTED);
    EXPECT_EQ(got[1].wParam, 3u);

    // A disabled thumb ignores clicks on the track: the position stays 3 and nothing is posted.
    h.SetEnabled(false);
    h.ClickAt({10, 8});
    Pump();
    EXPECT_EQ(h.Position(), 3);
    EXPECT_TRUE(track->Notifications().empty());
}

TEST_F(SliderThumbTest, RestingOnTheThumbTellsTheTrackAndLeavingToo) {
    CPHSlider& h = Horizontal();
    MoveTo(h, {3, 3});
    MoveTo(h, {4, 3}); // the second move asks for the hover
    EXPECT_TRUE(h.IsHover());
    // Advancing the test clock by 400 ms lets the hover report reach the track once messages are
    // pumped.
    m_clock.Advance(Milliseconds(400));
    Pump();
    EXPECT_EQ(track->hovers, 1);
    // The over image shows while the pointer is on the thumb.
    const Point corner = h.ClientToScreen(Point{1, 1});
    EXPECT_EQ(ScreenColor(corner), kThumbOver);

    // Two moves on the track, away from the thumb, report one leave and bring back the normal
    // image.
    MoveTo(*track, {200, 150});
    MoveTo(*track, {201, 150});
    EXPECT_EQ(track->leaves, 1);
    EXPECT_FALSE(h.IsHover());
    EXPECT_EQ(ScreenColor(corner), kThumb);
}

TEST_F(SliderThumbTest, TipOffsetFollowsTheSide) {
    // The expected offsets for this 10 x 8 thumb: 2 pixels outside the chosen side, centred along
    // the other axis, so Right is 10 + 2 and Bottom is 8 + 2.
    CPHSlider& h = Horizontal(); // 10 x 8
    const struct {
        skin::TipSide side;
        Point offset;
    } cases[] = {
        {skin::TipSide::Left, {-2, 4}},
        {skin::TipSide::Right, {12, 4}},
        {skin::TipSide::Top, {5, -2}},
        {skin::TipSide::Bottom, {5, 10}},
    };
    for (const auto& c : cases) {
        h.SetTooltip(u"", u"", c.side);
        EXPECT_EQ(h.TipOffset(), c.offset) << static_cast<int>(c.side);
    }
    // The four cases together bring four tip requests to the track.
    EXPECT_EQ(track->tipRequests, 4);
}

} // namespace
