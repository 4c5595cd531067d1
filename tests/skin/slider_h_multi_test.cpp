// Multi-thumb sliders built from skin text: one thumb per stage with its own identifier,
// shaped by its picture's corner colour, only the group registered; a group that is not
// interactive ignores presses and drags; each thumb's drag reaches the page with its own
// identifier and value.
#include "skin/gui_item_type.h"
#include "skin/slider_h_multi.h"
#include "skin/slider_messages.h"
#include "skin/slider_track.h"

#include "item_test_support.h"
#include "platform/window/tool_tip_ctrl.h"

namespace {

using namespace item_test;

constexpr COLORREF kKey = RGB(255, 0, 255);
constexpr COLORREF kThumb = RGB(0, 0, 200);
constexpr int kGroupId = 277; // SLIDER_DPI_MULTI
constexpr int kStage1 = 278;  // SLIDER_DPI_MULTI_STAGE1
constexpr int kStage2 = 274;  // SLIDER_DPI_MULTI_X_STAGE1

// The bar: x 10..180, y 10..30 of the owner. Thumbs (10 x 10) move in x 5..160 of the bar:
// left edges 0 to 155, 5 pixels per position for the values 1 to 32.
constexpr char kSkin[] = R"(<ITEMLIST>
  <BITMAPLIST>
    <SLIDERTRACK name="BITMAP_SLSENSTRK_XY"><RECT left="10" top="10" right="170" bottom="20"/>
      <SBMN>bar.png</SBMN></SLIDERTRACK>
  </BITMAPLIST>
  <SLIDERLIST>
    <HSLIDERM name="SLIDER_DPI_MULTI" trackid="BITMAP_SLSENSTRK_XY" interactive="%INTERACTIVE%">
      <RECT left="5" top="5" right="155" bottom="10"/><SBMN>thumb.png</SBMN><SBMO>thumb.png</SBMO>
      <STAGES>
        <STAGE ttprefix="DPI " ttpos="T"> SLIDER_DPI_MULTI_STAGE1 </STAGE>
        <STAGE>NO_SUCH_STAGE</STAGE>
        <STAGE ttprefix="X " ttenabled="no">SLIDER_DPI_MULTI_X_STAGE1</STAGE>
      </STAGES>
    </HSLIDERM>
  </SLIDERLIST>
</ITEMLIST>)";

class SliderHMultiTest : public ItemTest {
protected:
    void SetUp() override {
        ItemTest::SetUp();
        WritePicture("bar.png", Picture(170, 20, RGB(80, 80, 80)));
        Bitmap thumb = Picture(10, 10, kThumb);
        // The top row and the bottom-right pixel in the key colour, which the top-left gives.
        for (int x = 0; x < 10; ++x)
            thumb.SetPixelAt(x, 0, PixelFromColor(kKey));
        thumb.SetPixelAt(9, 9, PixelFromColor(kKey));
        WritePicture("thumb.png", thumb);
    }
    void Build(const char* interactive) {
        std::string skin = kSkin;
        skin.replace(skin.find("%INTERACTIVE%"), 13, interactive);
        ASSERT_TRUE(Load(skin));
        group = m_items.Find<CSliderHMulti>(kGroupId, GUI_HSLIDERM);
        ASSERT_NE(group, nullptr);
        ASSERT_EQ(group->Count(), 2u);
        Th(0).SetValue(10); // left edge 45
        Th(1).SetValue(1);  // left edge 0
        Pump();
        m_owner->log.clear();
    }
    // Drags the second thumb from its middle to a bar x.
    void DragSecondTo(int barX) {
        CPHSlider& thumb = Th(1);
        MoveTo(thumb, {5, 5});
        m_screen->PressButton(MouseButton::Left);
        Pump();
        MoveTo(group->Track(), {barX, 15});
    }

    CPHSlider& Th(size_t index) { return *group->Thumbs().at(index); }

    CSliderHMulti* group{nullptr};
};

TEST_F(SliderHMultiTest, OneShapedThumbPerStageReachedThroughTheGroup) {
    Build("y");
    EXPECT_EQ(group->Window(), group->Track().GetSafeHwnd());
    const int ids[] = {kStage1, kStage2};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        CPHSlider& thumb = Th(i);
        EXPECT_EQ(thumb.Id(), ids[i]);
        EXPECT_EQ(thumb.Type(), GUI_HSLIDER_THUMB);
        EXPECT_EQ(thumb.GetDlgCtrlID(), ids[i]);
        EXPECT_EQ(thumb.GetParent(), &group->Track());
        EXPECT_TRUE(thumb.GetExStyle() & WS_EX_TOPMOST);
        EXPECT_TRUE(thumb.GetStyle() & WS_TABSTOP);
        EXPECT_EQ(thumb.LowestValue(), 1);
        EXPECT_EQ(thumb.HighestPosition(), 31);
        EXPECT_EQ(thumb.CapLow(), 1);
        EXPECT_EQ(thumb.CapHigh(), 32);
        ASSERT_TRUE(thumb.GetWindowRgn().has_value());
        EXPECT_FALSE(thumb.GetWindowRgn()->Contains({0, 0}));
        EXPECT_FALSE(thumb.GetWindowRgn()->Contains({9, 9}));
        EXPECT_TRUE(thumb.GetWindowRgn()->Contains({5, 5}));
        EXPECT_EQ(m_items.FindById(ids[i]), nullptr); // only the group is registered
    }
    EXPECT_EQ(Th(0).ValueText(), u"DPI 10");
    EXPECT_EQ(Th(0).TipSide(), skin::TipSide::Top);
    EXPECT_TRUE(Th(0).TipEnabled());
    EXPECT_FALSE(Th(1).TipEnabled());
    EXPECT_EQ(Th(0).RectInParent().left, 45);
    // The bar shows through the cut-away pixels.
    EXPECT_EQ(At(Th(0), {0, 0}), RGB(80, 80, 80));
    EXPECT_EQ(At(Th(0), {5, 5}), kThumb);
}

TEST_F(SliderHMultiTest, GroupThatIsNotInteractiveIgnoresPressesAndDrags) {
    const struct {
        const char* what;
        const char* attribute;
        bool later; // interactive set by the page after loading
    } cases[] = {
        {"from the skin", "n", false},
        {"set by the page", "y", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_items.Clear();
        Build(c.attribute);
        if (c.later)
            group->SetInteractive(false);
        EXPECT_FALSE(group->IsInteractive());
        DragSecondTo(60);
        m_screen->ReleaseButton(MouseButton::Left);
        Pump();
        EXPECT_EQ(Th(1).GetValue().integer, 1);
        EXPECT_EQ(Th(1).RectInParent().left, 0);
        EXPECT_EQ(m_owner->Count(WM_SLIDER_CHANGING), 0);
        EXPECT_EQ(m_owner->Count(WM_SLIDER_COMMITTED), 0);
    }
}

TEST_F(SliderHMultiTest, EachThumbReportsWithItsOwnIdentifier) {
    Build("y");
    DragSecondTo(60); // left edge 55: position 11, value 12
    auto got = m_owner->Take(WM_SLIDER_COMMITTED, WM_TRACK_CLICKED);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].message, WM_SLIDER_CHANGING);
    EXPECT_EQ(got[0].wParam, 12u);
    EXPECT_EQ(got[0].lParam, kStage2);
    EXPECT_FALSE(group->Track().IsTipShown()); // this stage's tip is switched off
    m_screen->ReleaseButton(MouseButton::Left);
    Pump();
    got = m_owner->Take(WM_SLIDER_COMMITTED, WM_TRACK_CLICKED);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].message, WM_SLIDER_COMMITTED);
    EXPECT_EQ(got[0].lParam, kStage2);
    EXPECT_EQ(Th(0).GetValue().integer, 10); // the other thumb stays

    // The first thumb's tip names its own value.
    CPHSlider& first = Th(0);
    MoveTo(first, {5, 5});
    m_screen->PressButton(MouseButton::Left);
    Pump();
    MoveTo(group->Track(), {30, 15}); // left edge 25: value 6
    ASSERT_TRUE(group->Track().IsTipShown());
    EXPECT_EQ(group->Track().ValueTip()->CurrentText(), u"DPI 6");
    m_screen->ReleaseButton(MouseButton::Left);
    Pump();
}

TEST_F(SliderHMultiTest, RangeAndTextsReachEveryThumb) {
    Build("y");
    group->SetRange(100, 5600, 100.0f);
    for (size_t i = 0; i < group->Count(); ++i)
        EXPECT_EQ(Th(i).HighestPosition(), 55);
    group->SetThumbText(1, u"$Stage2");
    EXPECT_EQ(Th(1).TooltipText(), u"$Stage2");
    EXPECT_EQ(Th(1).TipPrefix(), u"X ");
    group->SetThumbText(7, u"ignored");
}

} // namespace
