// List panels: the pop-up run (a pick after the press timer, the entry's own position when
// sorted, disabled entries, Escape, losing activation), panels whose skin names missing
// pictures or no rows, the embedded form that posts its choice, and plain bordered panels.
#include "skin/generic_panel.h"
#include "skin/gui_item_type.h"
#include "skin/list_messages.h"
#include "skin/list_panel.h"
#include "skin/list_panel_item.h"
#include "skin/mem_dc2.h"
#include "skin/state_images.h"

#include "item_test_support.h"

#include "platform/gfx/image_codec.h"
#include "platform/os/virtual_keys.h"

#include <functional>

namespace {

using namespace item_test;

// These match the backclrhi="BLUE" and backclr="BLACK" attributes of the panels in kPanels.
constexpr COLORREF kHoverBack = RGB(0, 0, 255); // BLUE
constexpr COLORREF kBack = RGB(0, 0, 0);

// A window whose timer runs a test's steps while a modal pop-up holds the thread.
class ScriptWnd : public RecordingWnd {
public:
    std::function<void()> script;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Timer 77 is set by Run. It is killed before the script runs so that it fires only once.
        if (message == WM_TIMER && wParam == 77) {
            KillTimer(77);
            // The script is emptied before it runs. A re-entrant timer message pumped inside the
            // pop-up's loop then finds nothing left to run.
            if (auto run = std::exchange(script, {}))
                run();
            return 0;
        }
        return RecordingWnd::WindowProc(message, wParam, lParam);
    }
};

// The third panel names pictures that do not exist and has no entries. The fourth has
// dynamic="false" and is built as an embedded list, not a pop-up.
constexpr std::string_view kPanels = R"(<ITEMLIST><LISTPANELLIST>
  <LISTPANEL name="LISTPANEL_PROFILEOPTIONS" fontclr="WHITE" backclr="BLACK" backclrhi="BLUE" bdrclr="RED"
             bdrwidth="2" lmargin="4">
    <RECT left="0" top="0" right="120" bottom="1"/>
    <LISTPANELITEMS><LISTPANELITEM>Copy</LISTPANELITEM><LISTPANELITEM>Rename</LISTPANELITEM>
      <LISTPANELITEM tooltip="Gone">Delete</LISTPANELITEM></LISTPANELITEMS>
    <CLIST height="80"/></LISTPANEL>
  <LISTPANEL name="LISTPANEL_MACROOPTIONS_DELAY" sorted="true" backclr="BLACK">
    <RECT left="0" top="0" right="100" bottom="1"/>
    <LISTPANELITEMS><LISTPANELITEM>Zeta</LISTPANELITEM><LISTPANELITEM>alpha</LISTPANELITEM>
      <LISTPANELITEM>Mid</LISTPANELITEM></LISTPANELITEMS>
    <CLIST height="70"/></LISTPANEL>
  <LISTPANEL name="LISTPANEL_ASSIGNSUBMENU_PR">
    <RECT left="0" top="0" right="0" bottom="0"/>
    <CLIST><VSCROLL><VSBMP_TMB>missing.png</VSBMP_TMB><VSBMP_AUP>gone.png</VSBMP_AUP></VSCROLL></CLIST>
  </LISTPANEL>
  <LISTPANEL name="LISTPANEL_MACROOPTIONS_KEYSTROKE" dynamic="false" backclr="BLACK" backclrhi="BLUE">
    <RECT left="20" top="10" right="100" bottom="60"/>
    <LISTPANELITEMS><LISTPANELITEM>Press</LISTPANELITEM><LISTPANELITEM>Release</LISTPANELITEM>
    </LISTPANELITEMS></LISTPANEL>
</LISTPANELLIST></ITEMLIST>)";

class ListPanelTest : public ItemTest {
protected:
    void SetUp() override {
        ItemTest::SetUp();
        // The anchor is a frameless pop-up at the screen origin, so its client points are also
        // screen points.
        ASSERT_TRUE(
            m_anchor.CreateEx(0, kPlainClass, u"anchor", WS_POPUP | WS_VISIBLE, {0, 0, 320, 240}, nullptr));
        m_anchor.fill = kOwnerColor;
        m_owner = &m_anchor;
        ASSERT_TRUE(Load(kPanels));
    }
    void TearDown() override {
        // Items are cleared first, while the owner window they were built on still exists.
        m_items.Clear();
        m_anchor.DestroyWindow();
        ItemTest::TearDown();
    }
    CListPanelItem* Panel(std::u16string_view name) { return Item<CListPanelItem>(name, GUI_LISTPANEL); }

    // Where row `row` of the open pop-up is on the screen.
    static Point RowPoint(int row) {
        // This is valid only while a pop-up is open, which means it must be called from inside a
        // Run script.
        CListPanelList* list = CListPanelItem::OpenPopup()->List();
        Rect r;
        list->GetItemRect(row, &r, LVIR_BOUNDS);
        // The point is 10 pixels in from the row's left edge, at half its height, converted from
        // list client coordinates to the screen.
        return list->ClientToScreen(Point{r.left + 10, r.top + r.Height() / 2});
    }
    void PressKey(std::uint16_t vk) {
        NativeKey key;
        key.virtualKey = vk;
        m_screen->PressKey(key);
        m_screen->ReleaseKey(key);
    }
    // Opens the panel's pop-up at (10, 20) of the anchor with `steps` run once it is up.
    int Run(CListPanelItem& panel, std::function<void()> steps, int height = 0) {
        // The 10 ms timer fires inside the modal loop of ShowPopup. ShowPopup returns the chosen
        // entry's position, or -1 when none is chosen.
        m_anchor.script = std::move(steps);
        m_anchor.SetTimer(77, 10);
        return panel.ShowPopup(height, &m_anchor, 10, 20);
    }

    ScriptWnd m_anchor;
};

TEST_F(ListPanelTest, PopUpRuns) {
    CListPanelItem& options = *Panel(u"LISTPANEL_PROFILEOPTIONS");
    CListPanelItem& sorted = *Panel(u"LISTPANEL_MACROOPTIONS_DELAY");
    // Entry 2 ("Delete") stays disabled for every case below.
    options.SetEntryDisabled(2, true);
    struct Case {
        const char* what;
        CListPanelItem& panel;
        std::function<void()> steps;
        int expected;
    };
    // Sorting ignores case, so the sorted rows read alpha, Mid, Zeta. Row 0 is therefore "alpha",
    // whose own position is 1.
    const Case cases[] = {
        {"a press picks the entry under the pointer", options, [this] { m_screen->Click(RowPoint(1)); }, 1},
        {"sorted rows still answer the entry's own position", sorted,
         [this] { m_screen->Click(RowPoint(0)); }, 1},
        {"a disabled entry is never picked; Escape closes", options,
         [this] {
             // A click on a disabled row leaves the pop-up open, so Escape is needed to end the
             // run.
             m_screen->Click(RowPoint(2));
             PressKey(VK_ESCAPE);
         },
         -1},
        {"Escape closes without a choice", sorted, [this] { PressKey(VK_ESCAPE); }, -1},
        {"a click on another window takes the activation away", options,
         [this] {
             // The point (300, 220) is on the anchor, outside the pop-up at 10..130 by 20..100.
             m_screen->Click(m_anchor.ClientToScreen(Point{300, 220}));
         },
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Run(c.panel, c.steps), c.expected);
        // Each run closes the pop-up before ShowPopup returns. The pump then clears leftover
        // messages before the next case.
        EXPECT_EQ(CListPanelItem::OpenPopup(), nullptr);
        Pump();
    }
    // Runs without a choice keep the earlier one: "Rename" from the first case and "alpha" from
    // the second.
    EXPECT_EQ(options.SelectedText(), u"Rename");
    EXPECT_EQ(sorted.SelectedText(), u"alpha");
}

TEST_F(ListPanelTest, PopUpSitsAtTheAnchorPointAndLightsTheEntryUnderThePointer) {
    CListPanelItem& options = *Panel(u"LISTPANEL_PROFILEOPTIONS");
    Rect placed;
    COLORREF hovered = 0, plain = 0, border = 0;
    int hotEntry = -2;
    Run(options, [&] {
        CListPanel* popup = CListPanelItem::OpenPopup();
        placed = popup->GetWindowRect();
        m_screen->MoveMouse(RowPoint(1));
        Pump();
        hotEntry = popup->List()->HotEntry();
        hovered = ScreenColor(RowPoint(1));
        plain = ScreenColor(RowPoint(0));
        // The left edge, 30 pixels down, lies inside the panel's 2-pixel red border.
        border = ScreenColor(Point{placed.left, placed.top + 30});
        const Bitmap screen = m_screen->ComposeScreen();
        SavePng(CStateImages::Cut(screen, {placed.right + 20, placed.bottom + 20}),
                std::string(KAVOX_BUILD_DIR) + "/list_panel_open.png");
        PressKey(VK_ESCAPE);
    });
    // Width 120 comes from the item's RECT and height 80 from CLIST, so the pop-up spans 10..130
    // and 20..100.
    EXPECT_EQ(placed, (Rect{10, 20, 130, 100}))
        << "the anchor's client point, the item's width and list height";
    EXPECT_EQ(hotEntry, 1);
    EXPECT_EQ(hovered, kHoverBack);
    EXPECT_EQ(plain, kBack);
    EXPECT_EQ(border, RGB(255, 0, 0));
}

TEST_F(ListPanelTest, APanelWithMissingPicturesAndNoRowsStillOpensAndCloses) {
    CListPanelItem* empty = Panel(u"LISTPANEL_ASSIGNSUBMENU_PR");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->EntryCount(), 0);
    // The thumb picture is missing, so no scroll look is built.
    EXPECT_FALSE(empty->Look().scroll.has_value()) << "no thumb picture, no bar";
    bool opened = false;
    EXPECT_EQ(Run(*empty,
                  [&] {
                      opened = CListPanelItem::OpenPopup() != nullptr;
                      const Rect r = CListPanelItem::OpenPopup()->GetWindowRect();
                      // A click in the middle of an empty list picks nothing, and Escape closes
                      // the pop-up.
                      m_screen->Click(Point{r.left + r.Width() / 2, r.top + r.Height() / 2});
                      PressKey(VK_ESCAPE);
                  }),
              -1);
    EXPECT_TRUE(opened);
    // A position with no entry gives an empty text, and disabling it reports false.
    EXPECT_EQ(empty->EntryText(0), u"");
    EXPECT_FALSE(empty->SetEntryDisabled(0, true));
}

TEST_F(ListPanelTest, EmbeddedPanelPostsTheEnabledEntryPressed) {
    CListPanelItem* keys = Panel(u"LISTPANEL_MACROOPTIONS_KEYSTROKE");
    ASSERT_NE(keys, nullptr);
    CListPanelStatic* list = keys->Embedded();
    ASSERT_NE(list, nullptr);
    // The embedded panel's window is the list control itself.
    EXPECT_EQ(keys->Window(), list->GetSafeHwnd());
    Rect row;
    list->GetItemRect(1, &row, LVIR_BOUNDS);
    // Hovering over row 1 lights it and captures the mouse.
    MoveTo(*list, {row.left + 5, row.top + 3});
    EXPECT_EQ(list->HotEntry(), 1);
    EXPECT_EQ(GetCapture(), list->GetSafeHwnd()) << "held while the pointer is inside";
    EXPECT_EQ(At(*list, {row.left + 5, row.top + 3}), kHoverBack);
    m_anchor.log.clear();
    ClickAt(*list, {row.left + 5, row.top + 3});
    const auto posted = m_anchor.Take(WM_LISTPANEL_CHOSEN, WM_LISTPANEL_CHOSEN);
    ASSERT_EQ(posted.size(), 1u);
    // The posted message carries the entry position in wParam and the item id in lParam.
    EXPECT_EQ(posted[0].wParam, 1u);
    EXPECT_EQ(static_cast<int>(posted[0].lParam), keys->Id());
    // A disabled entry is not lit and not chosen.
    keys->SetEntryDisabled(0, true);
    list->GetItemRect(0, &row, LVIR_BOUNDS);
    m_clock.Advance(Milliseconds(1000));
    ClickAt(*list, {row.left + 5, row.top + 3});
    EXPECT_TRUE(m_anchor.Take(WM_LISTPANEL_CHOSEN, WM_LISTPANEL_CHOSEN).empty());
    // The disabled row 0 is not lit, so row 1 stays the hot entry.
    EXPECT_EQ(list->HotEntry(), 1);
    MoveTo(m_anchor, {300, 200});
    EXPECT_NE(GetCapture(), list->GetSafeHwnd()) << "let go once the pointer leaves";
}

TEST_F(ListPanelTest, GenericPanelFillsAndOutlines) {
    struct Case {
        const char* what;
        int width;
        Point inside;  // fill colour expected
        Point outline; // border colour expected
    };
    // The panel is 60 by 40 pixels. With a 3-pixel border, fill starts at (3, 3) and (2, 39) lies
    // in the border's bottom-left. With no border, (0, 0) is already fill.
    const Case cases[] = {
        {"no border", 0, {0, 0}, {-1, -1}},
        {"one pixel", 1, {1, 1}, {0, 0}},
        {"three pixels", 3, {3, 3}, {2, 39}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CGenericPanel panel;
        ASSERT_TRUE(panel.CreatePanel({10, 10, 70, 50}, &m_anchor));
        panel.SetColors(RGB(0, 80, 0), RGB(255, 0, 255));
        panel.SetBorderWidth(c.width);
        Pump();
        EXPECT_EQ(At(panel, c.inside), RGB(0, 80, 0));
        if (c.outline.x >= 0) {
            EXPECT_EQ(At(panel, c.outline), RGB(255, 0, 255));
        }
        panel.DestroyWindow();
    }
}

} // namespace
