// DPI stage windows: which parts show in each state (the selected picture behind a value
// window's see-through part), stage numbers counted among the list's elements, and a click
// choosing a stage once.
#include "skin/dpi_stage_window.h"
#include "skin/field_and_key_messages.h"
#include "skin/gui_item_type.h"

#include "item_test_support.h"

namespace {

using namespace item_test;

constexpr COLORREF kFrame = RGB(200, 0, 0);
constexpr COLORREF kFrameSelected = RGB(0, 200, 0);
constexpr COLORREF kValue = RGB(0, 0, 200);
constexpr COLORREF kValueX = RGB(200, 200, 0);
constexpr COLORREF kValueY = RGB(0, 200, 200);
constexpr COLORREF kSelectedPicture = RGB(200, 0, 200);

// A stage 60 by 40 at (20, 20) of the owner. The single value window's mask lets the right
// half of it through.
constexpr std::string_view kStageParts = R"(
  <RECT left="20" top="20" right="60" bottom="40"/>
  <BMPINFO name="DPIFRAME"><BMPDATA>frame.png</BMPDATA><RECT left="0" top="0" right="60" bottom="40"/></BMPINFO>
  <BMPINFO name="DPIFRAMESELECTED"><BMPDATA>selected.png</BMPDATA><RECT left="0" top="0" right="60" bottom="40"/></BMPINFO>
  <BMPINFO name="DPIWIN"><BMPDATA>value.png</BMPDATA><BMPMASK>halfmask.png</BMPMASK><RECT left="10" top="10" right="40" bottom="10"/></BMPINFO>
  <BMPINFO name="DPIWINX"><BMPDATA>x.png</BMPDATA><RECT left="5" top="25" right="20" bottom="10"/></BMPINFO>
  <BMPINFO name="DPIWINY"><BMPDATA>y.png</BMPDATA><RECT left="35" top="25" right="20" bottom="10"/></BMPINFO>)";

// SetUp writes each part's picture in its own colour, so a sampled pixel tells which part shows;
// the value mask is black in its left 20 columns and white in its right 20.
class DPIStageWindowTest : public ItemTest {
protected:
    void SetUp() override {
        ItemTest::SetUp();
        WritePicture("frame.png", Picture(60, 40, kFrame));
        WritePicture("selected.png", Picture(60, 40, kFrameSelected));
        WritePicture("value.png", Picture(40, 10, kValue));
        WritePicture("x.png", Picture(20, 10, kValueX));
        WritePicture("y.png", Picture(20, 10, kValueY));
        // Not named in the stage text, yet its colour is what the selected one-value case expects
        // behind the value window.
        WritePicture("stageSelected.bmp", Picture(60, 40, kSelectedPicture));
        Bitmap mask = Picture(40, 10, RGB(0, 0, 0));
        Painter(mask).FillRect({20, 0, 40, 10}, RGB(255, 255, 255));
        WritePicture("halfmask.png", mask);
    }

    // Clears the list and loads one stage of the given name holding every part.
    CDPIStageWindow* LoadStage(std::string_view name = "DPISTAGEWINDOW_01") {
        m_items.Clear();
        const std::string xml = std::string(R"(<ITEMLIST><DPISTAGELIST><DPISTAGEWINDOW name=")") +
                                std::string(name) + "\">" + std::string(kStageParts) +
                                "</DPISTAGEWINDOW></DPISTAGELIST></ITEMLIST>";
        EXPECT_TRUE(Load(xml));
        // The name is widened char by char, which is enough for the ASCII names used here.
        std::u16string id(name.begin(), name.end());
        return Item<CDPIStageWindow>(id, GUI_DPISTAGEWINDOW);
    }
};

TEST_F(DPIStageWindowTest, EachStateShowsItsParts) {
    struct Case {
        const char* what;
        bool selected;
        bool separate;
        COLORREF frame, valueLeft, valueRight, x, y;
    };
    // One value shows the value window only; X and Y show the two side parts and hide it; selected
    // swaps the frame picture.
    const Case cases[] = {
        {"one value", false, false, kFrame, kValue, kFrame, kFrame, kFrame},
        {"one value, selected: the picture behind the window", true, false, kFrameSelected, kValue,
         kSelectedPicture, kFrameSelected, kFrameSelected},
        {"X and Y", false, true, kFrame, kFrame, kFrame, kValueX, kValueY},
        {"X and Y, selected", true, true, kFrameSelected, kFrameSelected, kFrameSelected, kValueX, kValueY},
    };
    CDPIStageWindow* stage = LoadStage();
    ASSERT_NE(stage, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One stage is reused, and each case sets both flags, so no state carries over.
        stage->SetSelected(c.selected);
        stage->SetSeparateXY(c.separate);
        Pump();
        // Sample points in the stage: (2, 2) the frame, (12, 12) and (45, 12) the value window's
        // kept and see-through halves, (7, 27) the X part and (37, 27) the Y part.
        EXPECT_EQ(At(*stage, {2, 2}), c.frame);
        EXPECT_EQ(At(*stage, {12, 12}), c.valueLeft);
        EXPECT_EQ(At(*stage, {45, 12}), c.valueRight);
        EXPECT_EQ(At(*stage, {7, 27}), c.x);
        EXPECT_EQ(At(*stage, {37, 27}), c.y);
    }
}

TEST_F(DPIStageWindowTest, StagesAreNumberedAmongTheListsElementsFailedOnesToo) {
    const std::string xml =
        std::string(R"(<ITEMLIST><DPISTAGELIST>)") +
        R"(<DPISTAGEWINDOW name="DPISTAGEWINDOW_01"><RECT left="0" top="0" right="5" bottom="5"/></DPISTAGEWINDOW>)"
        R"(<DPISTAGEWINDOW name="NO_SUCH_ITEM"><RECT left="0" top="0" right="5" bottom="5"/></DPISTAGEWINDOW>)"
        R"(<TEXTITEM name="TEXT_DPI1"/>)"
        R"(<DPISTAGEWINDOW name="DPISTAGEWINDOW_03"><RECT left="0" top="0" right="5" bottom="5"/></DPISTAGEWINDOW>)"
        R"(</DPISTAGELIST></ITEMLIST>)";
    ASSERT_TRUE(Load(xml));
    auto* first = Item<CDPIStageWindow>(u"DPISTAGEWINDOW_01", GUI_DPISTAGEWINDOW);
    auto* third = Item<CDPIStageWindow>(u"DPISTAGEWINDOW_03", GUI_DPISTAGEWINDOW);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(third, nullptr);
    // The middle element's unknown name does not shift the last stage to 2, and the TEXTITEM does
    // not push it to 4.
    EXPECT_EQ(first->Stage(), 1);
    EXPECT_EQ(third->Stage(), 3);
}

TEST_F(DPIStageWindowTest, AClickChoosesAStageOnlyWhenClickableAndNotYetChosen) {
    struct Case {
        const char* what;
        bool clickable;
        bool selected;
        int messages;
    };
    const Case cases[] = {
        {"clickable, not chosen", true, false, 1},
        {"already chosen", true, true, 0},
        {"not clickable", false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case loads a fresh stage, so a click from the case before cannot leave it selected.
        CDPIStageWindow* stage = LoadStage("DPISTAGEWINDOW_01");
        ASSERT_NE(stage, nullptr);
        stage->SetClickable(c.clickable);
        stage->SetSelected(c.selected);
        Pump();
        m_owner->log.clear();
        // (30, 5) lies in the frame above the value window, which starts at y 10.
        ClickAt(*stage, {30, 5});
        const auto sent = m_owner->Take(WM_DPISTAGE_CLICKED, WM_DPISTAGE_CLICKED);
        ASSERT_EQ(static_cast<int>(sent.size()), c.messages);
        if (c.messages == 1) {
            // wParam carries the stage number, 1, and lParam the item's id; the stage then marks
            // itself chosen and repaints with the selected frame.
            EXPECT_EQ(sent[0].wParam, 1u);
            EXPECT_EQ(sent[0].lParam, skin::ItemIdFromName(u"DPISTAGEWINDOW_01"));
            EXPECT_TRUE(stage->IsSelected());
            EXPECT_EQ(At(*stage, {2, 2}), kFrameSelected);
        }
        // Otherwise the selection is left as it was set.
        EXPECT_EQ(stage->IsSelected(), c.selected || c.messages == 1);
    }
}

TEST_F(DPIStageWindowTest, ValuesStartAtZeroAndShowAsNumbers) {
    CDPIStageWindow* stage = LoadStage();
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->AreaText(u"DPI"), u"0");
    EXPECT_EQ(stage->AreaText(u"DPIX"), u"0");
    stage->SetValue(1800);
    // SetValue fills the DPI area and SetValues the X and Y areas; a negative value shows with its
    // sign.
    stage->SetValues(400, -5);
    EXPECT_EQ(stage->AreaText(u"DPI"), u"1800");
    EXPECT_EQ(stage->AreaText(u"DPIX"), u"400");
    EXPECT_EQ(stage->AreaText(u"DPIY"), u"-5");
}

} // namespace
