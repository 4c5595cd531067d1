// The progress panel: percentages to bar pixels (clamped at both ends, a full bar whatever
// its width), the named texts it fills, and a panel whose bar the skin leaves out.
#include "skin/gui_item_type.h"
#include "skin/progress_panel_item.h"

#include "item_test_support.h"

namespace {

using namespace item_test;

constexpr COLORREF kFill = RGB(0, 255, 0);
constexpr COLORREF kBarBack = RGB(58, 58, 58);
constexpr COLORREF kPanelBack = RGB(0, 0, 255);

class ProgressPanelTest : public ItemTest {
protected:
    // Clears the registry before each load, so a loop can reload the same panel with a different
    // FILLINFO; the fill text is spliced in between the panel rectangle and its text list.
    CProgressPanelItem* LoadPanel(std::string_view fill) {
        m_items.Clear();
        const std::string xml =
            std::string(
                R"(<ITEMLIST><PROGRESSPANELLIST><PROGRESSPANELITEM name="PROG_PANEL_ITEM_POPUP" backclr="BLUE" bdrwidth="0">)"
                R"(<RECT left="10" top="10" right="180" bottom="60"/>)") +
            std::string(fill) +
            R"(<TEXTINFOLIST><TEXTINFO name="PP_PERCENT"><RECT left="0" top="0" right="60" bottom="15"/></TEXTINFO>)"
            R"(<TEXTINFO name="PP_STATUS" textkey="Ready"><RECT left="60" top="0" right="100" bottom="15"/></TEXTINFO>)"
            R"(<TEXTINFO name="PP_HEADING"/></TEXTINFOLIST>)"
            R"(</PROGRESSPANELITEM></PROGRESSPANELLIST></ITEMLIST>)";
        EXPECT_TRUE(Load(xml));
        // Returns the panel registered under PROG_PANEL_ITEM_POPUP with the progress-panel type.
        return Item<CProgressPanelItem>(u"PROG_PANEL_ITEM_POPUP", GUI_PROGRESSPANEL);
    }
    // The bar's RECT gives its origin in left and top and its width and height in right and
    // bottom: 150 by 10 at (10, 30). Every pixel count below depends on the 150.
    static constexpr std::string_view kBar =
        R"(<FILLINFO fillclr="GREEN" backclr="DARKGREY"><RECT left="10" top="30" right="150" bottom="10"/></FILLINFO>)";
};

TEST_F(ProgressPanelTest, PercentFillsTheBarToItsShareOfTheWidth) {
    struct Case {
        int percent;
        int shown;
        int pixels;
    };
    // Pixels are the shown percent of 150 with integer division: 33 × 150 / 100 = 49 and 50 gives
    // 75. 250 and -20 are clamped to 100 and 0 before the text and the bar are set.
    const Case cases[] = {{0, 0, 0},       {50, 50, 75},    {33, 33, 49},
                          {100, 100, 150}, {250, 100, 150}, {-20, 0, 0}};
    CProgressPanelItem* panel = LoadPanel(kBar);
    ASSERT_NE(panel, nullptr);
    const CFillBar* bar = panel->FillBar();
    ASSERT_NE(bar, nullptr);
    // The bar carries the control identifier 0xFFFF rather than an item identifier.
    EXPECT_EQ(bar->GetDlgCtrlID(), 0xFFFF);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        panel->SetPercent(c.percent);
        // Lets the repaint that SetPercent causes run before the percent, width and pixels are
        // read.
        Pump();
        EXPECT_EQ(panel->Percent(), c.shown);
        EXPECT_EQ(bar->FilledWidth(), c.pixels);
        const std::string percent = std::to_string(c.shown) + "%";
        EXPECT_EQ(panel->Text(u"PP_PERCENT")->text, std::u16string(percent.begin(), percent.end()));
        // The bar sits at (10, 30) of the panel.
        if (c.pixels > 0) {
            // The last filled column is 10 + pixels - 1. It is skipped at 0, where no column is
            // filled.
            EXPECT_EQ(At(*panel, {10 + c.pixels - 1, 35}), kFill);
        }
        // The first unfilled column shows the bar's dark background. It is skipped for a full bar,
        // whose next column lies past the bar's right edge.
        if (c.pixels < 150) {
            EXPECT_EQ(At(*panel, {10 + c.pixels, 35}), kBarBack);
        }
        // Column 5 lies left of the bar, so it keeps the panel's blue in every case.
        EXPECT_EQ(At(*panel, {5, 35}), kPanelBack);
    }
}

TEST_F(ProgressPanelTest, StatusAndHeadingFillTheirTextsAndUnnamedTextsAreLeftOut) {
    CProgressPanelItem* panel = LoadPanel(kBar);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Text(u"PP_STATUS")->text, u"Ready");
    EXPECT_EQ(panel->Text(u"PP_HEADING"), nullptr) << "a text without a rectangle is skipped";
    panel->SetStatus(u"Writing");
    // PP_HEADING was never created, so SetHeading has no text to fill and must leave the panel's
    // other texts as they were.
    panel->SetHeading(u"Profile 2");
    EXPECT_EQ(panel->Text(u"PP_STATUS")->text, u"Writing");
}

TEST_F(ProgressPanelTest, ABarWithoutFillColourOrSizeIsLeftOut) {
    // Three ways to lose the bar: no fillclr, a zero width and height, and no FILLINFO at all.
    const std::string_view fills[] = {
        R"(<FILLINFO backclr="DARKGREY"><RECT left="10" top="30" right="150" bottom="10"/></FILLINFO>)",
        R"(<FILLINFO fillclr="GREEN"><RECT left="10" top="30" right="0" bottom="0"/></FILLINFO>)",
        "",
    };
    for (std::string_view fill : fills) {
        SCOPED_TRACE(fill);
        CProgressPanelItem* panel = LoadPanel(fill);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->FillBar(), nullptr);
        panel->SetPercent(70);
        Pump();
        // The percent text is still filled when there is no bar to draw.
        EXPECT_EQ(panel->Text(u"PP_PERCENT")->text, u"70%");
        // (20, 35) would lie inside the bar; with no bar there, the panel background shows
        // through.
        EXPECT_EQ(At(*panel, {20, 35}), kPanelBack);
    }
}

} // namespace
