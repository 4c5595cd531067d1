// Slider tracks with a vertical thumb, built from skin text: the fill that follows the
// thumb, the disabled look, clicks on the bar, the value tip while dragging and resting,
// and the notifications the owner receives.
#include "skin/gui_item_type.h"
#include "skin/slider_track.h"
#include "skin/vert_slider.h"

#include "item_test_support.h"
#include "platform/window/tool_tip_ctrl.h"
#include "skin/slider_messages.h"

namespace {

using namespace item_test;

constexpr COLORREF kBar = RGB(80, 80, 80);
constexpr COLORREF kBarOff = RGB(90, 0, 0);
constexpr COLORREF kFill = RGB(0, 255, 0); // "GREEN"
constexpr COLORREF kThumb = RGB(0, 0, 200);
constexpr int kTrackId = 119; // BITMAP_SLACCLTRK
constexpr int kThumbId = 288; // SLIDER_LED_BRIGHTNESS

// The bar: x 10..40, y 5..115 of the owner; the fill x 10..20 of the bar, all its height.
// The thumb (20 x 10) moves in x 5..25, y 5..105 of the bar: its top edge runs from 100
// (lowest) up to 0.
constexpr char kSkin[] = R"(<ITEMLIST>
  <BITMAPLIST>
    <SLIDERTRACK name="BITMAP_SLACCLTRK"><RECT left="10" top="5" right="30" bottom="110"/>
      <SBMN>bar.png</SBMN><SBMDS>baroff.png</SBMDS>
      <FILLINFO fillclr="GREEN"><RECT left="10" top="0" right="10" bottom="110"/></FILLINFO>
    </SLIDERTRACK>
  </BITMAPLIST>
  <SLIDERLIST>
    <VSLIDER name="SLIDER_LED_BRIGHTNESS" trackid="BITMAP_SLACCLTRK" ttpos="%SIDE%" ttprefix="%PREFIX%"
             tooltip="$Brightness">
      <RECT left="5" top="5" right="20" bottom="100"/><SBMN>thumb.png</SBMN><SBMO>thumbo.png</SBMO>
    </VSLIDER>
    <VSLIDER name="SLIDER_POWER_BRIGHTNESS" trackid="BITMAP_NOSUCHTRACK">
      <RECT left="5" top="5" right="20" bottom="100"/><SBMN>thumb.png</SBMN>
    </VSLIDER>
  </SLIDERLIST>
</ITEMLIST>)";

class SliderTrackTest : public ItemTest {
protected:
    void SetUp() override {
        ItemTest::SetUp();
        WritePicture("bar.png", Picture(30, 110, kBar));
        WritePicture("baroff.png", Picture(30, 110, kBarOff));
        WritePicture("thumb.png", Picture(20, 10, kThumb));
        WritePicture("thumbo.png", Picture(20, 10, RGB(250, 250, 0)));
    }
    void Build(std::string prefix = "Level ", std::string side = "R") {
        std::string skin = kSkin;
        skin.replace(skin.find("%PREFIX%"), 8, prefix);
        skin.replace(skin.find("%SIDE%"), 6, side);
        ASSERT_TRUE(Load(skin));
        track = m_items.Find<CSliderTrack>(kTrackId, GUI_SLIDERTRACK);
        thumb = m_items.Find<CVertSlider>(kThumbId, GUI_VSLIDER);
        ASSERT_NE(track, nullptr);
        ASSERT_NE(thumb, nullptr);
        thumb->SetRange(0, 10, 1.0f);
        m_owner->log.clear();
    }
    std::vector<Received> OwnerGot() { return m_owner->Take(WM_SLIDER_COMMITTED, WM_TRACK_CLICKED); }
    void DragThumbTo(std::initializer_list<Point> trackPoints) {
        MoveTo(*thumb, {10, 5});
        m_screen->PressButton(MouseButton::Left);
        Pump();
        for (Point p : trackPoints)
            MoveTo(*track, p);
    }
    void Release() {
        m_screen->ReleaseButton(MouseButton::Left);
        Pump();
    }

    CSliderTrack* track{nullptr};
    CVertSlider* thumb{nullptr};
};

TEST_F(SliderTrackTest, BuiltFromItsElementsWithTheThumbOnIt) {
    Build();
    EXPECT_EQ(track->Window(), nullptr); // named by identifier only
    EXPECT_EQ(track->RectInParent(), (Rect{10, 5, 40, 115}));
    EXPECT_EQ(thumb->GetParent(), track);
    EXPECT_EQ(track->Slider(), thumb);
    EXPECT_EQ(thumb->RectInParent(), (Rect{5, 100, 25, 110}));
    EXPECT_EQ(thumb->ValueText(), u"Level 0");
    ASSERT_TRUE(track->GetFill().has_value());
    EXPECT_EQ(track->GetFill()->color, kFill);
    ASSERT_NE(track->ValueTip(), nullptr); // made when the thumb got its tip text
    // A thumb whose track does not exist is not made.
    EXPECT_EQ(m_items.FindById(skin::ItemIdFromName(u"SLIDER_POWER_BRIGHTNESS")), nullptr);
}

TEST_F(SliderTrackTest, FillsTheBarUpToTheThumb) {
    Build();
    const struct {
        int value;
        int thumbTop;
    } cases[] = {{6, 40}, {0, 100}, {10, 0}, {3, 70}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        thumb->SetValue(c.value);
        Pump();
        EXPECT_EQ(thumb->RectInParent().top, c.thumbTop);
        if (c.thumbTop + 10 < 110) {
            EXPECT_EQ(At(*track, {15, c.thumbTop + 10}), kFill); // below the thumb
        }
        if (c.thumbTop > 0) {
            EXPECT_EQ(At(*track, {15, c.thumbTop - 1}), kBar); // above it
        }
        EXPECT_EQ(At(*track, {15, c.thumbTop + 5}), kThumb);
        EXPECT_EQ(At(*track, {28, 108}), kBar); // beside the fill
    }
}

TEST_F(SliderTrackTest, DisabledLookShowsItsOwnImage) {
    Build();
    track->SetDisabledLook(true);
    Pump();
    EXPECT_EQ(At(*track, {28, 20}), kBarOff);
    track->SetDisabledLook(false);
    Pump();
    EXPECT_EQ(At(*track, {28, 20}), kBar);
}

TEST_F(SliderTrackTest, ClickOnTheBarMovesTheThumbAndTellsTheOwner) {
    Build();
    ClickAt(*track, {15, 80}); // the thumb's top would be 75: position 2
    EXPECT_EQ(thumb->Position(), 2);
    EXPECT_EQ(thumb->RectInParent().top, 80);
    const auto got = OwnerGot();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].message, WM_TRACK_CLICKED);
    EXPECT_EQ(got[0].wParam, static_cast<WPARAM>(kTrackId));
    EXPECT_EQ(got[0].lParam, MAKELPARAM(15, 80));
    EXPECT_EQ(got[1].message, WM_SLIDER_COMMITTED);
    EXPECT_EQ(got[1].wParam, 2u);
    EXPECT_EQ(got[1].lParam, kThumbId);

    // A thumb that is not enabled stays; the owner still hears of the click.
    thumb->SetEnabled(false);
    ClickAt(*track, {15, 20});
    EXPECT_EQ(thumb->Position(), 2);
    const auto after = OwnerGot();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].message, WM_TRACK_CLICKED);
}

TEST_F(SliderTrackTest, DraggingShowsTheValueTipBesideTheThumbAndRelays) {
    Build();
    DragThumbTo({{15, 60}}); // top 55: position 4
    const CToolTipCtrl& tip = *track->ValueTip();
    ASSERT_TRUE(track->IsTipShown());
    EXPECT_TRUE(tip.IsTipShown());
    EXPECT_EQ(tip.CurrentText(), u"Level 4");
    // Right of the thumb, 2 pixels off, centred on its middle.
    const Rect thumbOnScreen = thumb->GetWindowRect();
    const Rect tipRect = tip.GetWindowRect();
    EXPECT_EQ(tipRect.left, thumbOnScreen.right + 2);
    EXPECT_EQ(tipRect.top, thumbOnScreen.top + 5 - tipRect.Height() / 2);

    MoveTo(*track, {15, 58}); // top 53: still position 4, nothing new to tell
    auto got = OwnerGot();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].message, WM_SLIDER_CHANGING);
    EXPECT_EQ(got[0].wParam, 4u);
    EXPECT_EQ(got[0].lParam, kThumbId);

    Release();
    got = OwnerGot();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].message, WM_SLIDER_COMMITTED);
    EXPECT_EQ(got[0].wParam, 4u);
    EXPECT_FALSE(track->IsTipShown());
    EXPECT_FALSE(tip.IsTipShown());
}

TEST_F(SliderTrackTest, TipSitsOnTheThumbsSide) {
    m_owner->MoveWindow(300, 300, 200, 120); // room on every side of the thumb
    const struct {
        const char* side;
        // The tip's corner from the thumb's (20 x 10) corner and the tip's size.
        int (*left)(int thumbLeft, int tipWidth);
        int (*top)(int thumbTop, int tipHeight);
    } cases[] = {
        {"L", [](int x, int w) { return x - 2 - w; }, [](int y, int h) { return y + 5 - h / 2; }},
        {"R", [](int x, int) { return x + 22; }, [](int y, int h) { return y + 5 - h / 2; }},
        {"T", [](int x, int w) { return x + 10 - w / 2; }, [](int y, int h) { return y - 2 - h; }},
        {"B", [](int x, int w) { return x + 10 - w / 2; }, [](int y, int) { return y + 12; }},
    };
    // Every case builds a new track whose thumb stands where the last one's stood: each
    // track still places its own tip.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.side);
        m_items.Clear();
        Build("Level ", c.side);
        DragThumbTo({{15, 60}});
        ASSERT_TRUE(track->IsTipShown());
        const Rect thumbOnScreen = thumb->GetWindowRect();
        const Rect tip = track->ValueTip()->GetWindowRect();
        EXPECT_EQ(tip.left, c.left(thumbOnScreen.left, tip.Width()));
        EXPECT_EQ(tip.top, c.top(thumbOnScreen.top, tip.Height()));
        Release();
    }
}

TEST_F(SliderTrackTest, FillFollowsTheDraggedThumbsBottomEdge) {
    Build();
    DragThumbTo({{15, 60}});
    Pump();
    // Top 55, bottom 65: the fill starts at the bottom edge, the thumb covers above it.
    EXPECT_EQ(At(*track, {15, 66}), kFill);
    EXPECT_EQ(At(*track, {15, 54}), kBar);
    Release();
}

TEST_F(SliderTrackTest, RestingOnTheThumbShowsTheWholeValueText) {
    const struct {
        const char* prefix;
        const char16_t* shown;
    } cases[] = {
        {"Level ", u"Level 0"}, {"Brightness: ", u"Brightness: 0"}, // longer than the hover tip's 11: not cut
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefix);
        m_items.Clear();
        Build(c.prefix);
        MoveTo(*thumb, {5, 5});
        MoveTo(*thumb, {6, 5});
        m_clock.Advance(Milliseconds(400));
        Pump();
        ASSERT_TRUE(track->IsTipShown());
        EXPECT_EQ(track->ValueTip()->CurrentText(), c.shown);

        MoveTo(*m_owner, {150, 100});
        MoveTo(*m_owner, {151, 100});
        EXPECT_FALSE(track->IsTipShown());
    }
}

} // namespace
