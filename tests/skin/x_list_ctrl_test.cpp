// Skinned lists: wheel scrolling and selection, check-box cells (plain and exclusive, with
// the header box), in-place editing ended by Enter, Escape or the focus leaving, combo
// choices on the manual clock, the context menu's program entries, and drawn cells.
#include "skin/color_table.h"
#include "skin/gui_item_type.h"
#include "skin/list_column_names.h"
#include "skin/list_panel.h"
#include "skin/list_panel_item.h"
#include "skin/x_list_ctrl.h"

#include "item_test_support.h"

#include "platform/gfx/image_codec.h"
#include "skin/state_images.h"

#include "platform/os/virtual_keys.h"
#include "platform/window/dialog_provider.h"
#include "platform/window/scripted_dialog_provider.h"

#include <functional>

namespace {

using namespace item_test;
using namespace skin;

// Loads a list control with five skin columns, plus a list panel used as its context menu, into an
// owner window that records each list notification as a Heard entry. The tests then drive it with
// the simulated screen's pointer, wheel and keys and the fixture's manual clock. Notifications
// carry pointers to records, which the owner copies at once; Take returns one kind and empties the
// whole log. Timing matters: combo choices open and are taken only after the clock passes the
// control's own delays. The context menu runs a modal loop, so its tests script their clicks
// through a timer on the owner.
constexpr COLORREF kUnchecked = RGB(255, 0, 0);
constexpr COLORREF kChecked = RGB(0, 255, 0);
// Distinct colours for off, on and the scroll thumb let pixel checks tell which picture drew a
// spot.
constexpr COLORREF kThumb = RGB(255, 255, 0);

// state is -1 for messages without a check state and text is empty for those without text; the
// defaulted == lets whole vectors be compared.
struct Heard {
    UINT message;
    int rowId;
    int column;
    std::u16string text;
    int state;
    bool operator==(const Heard&) const = default;
};

// The owner of the list: it copies each record while the call lasts, as a page must.
class ListOwner : public RecordingWnd {
public:
    std::vector<Heard> heard;
    // Runs once when its timer fires: lets a test act while a modal loop runs.
    std::function<void()> script;

    // Each record arrives through lParam and is copied into heard before returning, as the record
    // is only read during the call.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
        case WM_LIST_CELLTEXT:
        case WM_LIST_CELLDBLCLICKED:
        case WM_LIST_MENUOPENING:
        case WM_LIST_MENUCHOSEN: {
            const auto* r = reinterpret_cast<const ListCellRecord*>(lParam);
            heard.push_back({message, r->rowId, r->column, r->text, -1});
            return 0;
        }
        case WM_LIST_CHECKCHANGED: {
            const auto* r = reinterpret_cast<const ListCheckRecord*>(lParam);
            // The check record holds its state through a pointer, so the value is copied out here.
            heard.push_back({message, r->rowId, r->column, {}, *r->state});
            return 0;
        }
        case WM_LIST_ROWCLICKED:
            // A row click carries only the row identifier, in wParam; column is recorded as -1.
            heard.push_back({message, static_cast<int>(wParam), -1, {}, -1});
            return 0;
        case WM_TIMER:
            // Timer 77 is the one ChooseFromMenu sets. It is killed first so it fires once, and
            // std::exchange empties script before running it, so the script runs at most once.
            if (wParam == 77) {
                KillTimer(77);
                if (auto run = std::exchange(script, {}))
                    run();
                return 0;
            }
            break;
        default:
            break;
        }
        // Everything else, the handled timer aside, still reaches RecordingWnd so its own
        // handling, painting included, goes on.
        return RecordingWnd::WindowProc(message, wParam, lParam);
    }
    // Clears every recorded kind, not only the one returned, so later Takes see only newer
    // messages.
    std::vector<Heard> Take(UINT only) {
        std::vector<Heard> out;
        for (const Heard& h : heard)
            if (h.message == only)
                out.push_back(h);
        heard.clear();
        return out;
    }
};

// Five columns are declared; NO_SUCH_COLUMN names no known column and is left out, which the first
// test relies on.
constexpr std::string_view kListSkin = R"(<ITEMLIST><LISTLIST>
  <LISTCTRL name="LIST_PROFILELIST" fontclr="WHITE" backclr="BLACK" fontclrhi="YELLOW" backclrhi="BLUE"
            bdrclr="DARKGREY">
    <RECT left="10" top="10" right="260" bottom="150"/>
    <LISTHDR backclr="MIDGREY" fontclr="WHITE" bdrwidth="1"/>
    <VSCROLL bdrwidth="1"><VSBMP_TOP>cap.png</VSBMP_TOP><VSBMP_BOT>cap.png</VSBMP_BOT>
      <VSBMP_AUP>arrow.png</VSBMP_AUP><VSBMP_ADN>arrow.png</VSBMP_ADN><VSBMP_SPN>span.png</VSBMP_SPN>
      <VSBMP_TMB>thumb.png</VSBMP_TMB></VSCROLL>
    <LISTCOLUMN name="LCITEM_PROFILECURRENT" type="CHECKBOX" width="30" exclusive="true">
      <SBMN>off.png</SBMN><SBMD>on.png</SBMD></LISTCOLUMN>
    <LISTCOLUMN name="LCITEM_PROFILENAME" type="EDIT" width="80" textkey="Name"/>
    <LISTCOLUMN name="LCITEM_PROFILEEXE" type="COMBO" width="80" textkey="Program"/>
    <LISTCOLUMN name="LCITEM_AUTOSWITCH" type="CHECKBOX" width="40"><SBMN>off.png</SBMN><SBMD>on.png</SBMD>
    </LISTCOLUMN>
    <LISTCOLUMN name="NO_SUCH_COLUMN" type="STATIC" width="40"/>
  </LISTCTRL></LISTLIST>
  <LISTPANELLIST><LISTPANEL name="LISTPANEL_PROFILEOPTIONS" fontclr="WHITE" backclr="BLACK" bdrwidth="1">
    <RECT left="0" top="0" right="120" bottom="1"/>
    <LISTPANELITEMS><LISTPANELITEM>$AssignApplication</LISTPANELITEM>
      <LISTPANELITEM>$UnassignApplication</LISTPANELITEM><LISTPANELITEM>$Rename</LISTPANELITEM></LISTPANELITEMS>
    <CLIST height="60"/></LISTPANEL></LISTPANELLIST></ITEMLIST>)";

class XListTest : public ItemTest {
protected:
    void SetUp() override {
        ItemTest::SetUp();
        // The owner window exists and becomes m_owner before Load, so the loaded items get it as
        // their owner.
        ASSERT_TRUE(
            m_listOwner.CreateEx(0, kPlainClass, u"owner", WS_POPUP | WS_VISIBLE, {0, 0, 320, 240}, nullptr));
        m_listOwner.fill = kOwnerColor;
        m_owner = &m_listOwner;
        WritePicture("off.png", Picture(10, 10, kUnchecked));
        WritePicture("on.png", Picture(10, 10, kChecked));
        // Scroll-bar pictures: caps 4 high, arrows 10, thumb 12, all 10 wide; the wheel test's
        // thumb formula uses these sizes.
        WritePicture("cap.png", Picture(10, 4, RGB(60, 60, 60)));
        WritePicture("arrow.png", Picture(10, 10, RGB(200, 100, 0)));
        WritePicture("span.png", Picture(10, 1, RGB(30, 30, 30)));
        WritePicture("thumb.png", Picture(10, 12, kThumb));
        ASSERT_TRUE(Load(kListSkin));
        list = Item<CXListCtrl>(u"LIST_PROFILELIST", GUI_LISTCTRL);
        ASSERT_NE(list, nullptr);
    }
    void TearDown() override {
        // The items are cleared before their owner window is destroyed.
        m_items.Clear();
        m_listOwner.DestroyWindow();
        ItemTest::TearDown();
    }
    // Row identifiers start at 100 and names cycle through the alphabet: row 102 is "Profile C",
    // and the 27th row would be "Profile A" again.
    void Fill(int rows) {
        for (int i = 0; i < rows; ++i) {
            list->InsertRow(100 + i);
            list->SetCellText(100 + i, LCITEM_PROFILENAME, u"Profile " + std::u16string(1, u'A' + i % 26));
        }
        Pump();
    }
    // Maps the row identifier to its index and the column identifier to its position, then returns
    // the cell's centre moved dx pixels sideways.
    Point CellCentre(int rowId, int column, int dx = 0) {
        Rect r;
        EXPECT_TRUE(list->GetSubItemRect(list->FindRow(rowId), list->PositionOf(column), LVIR_BOUNDS, &r));
        return {r.left + r.Width() / 2 + dx, r.top + r.Height() / 2};
    }
    // Clicks far enough apart in time never make a double click.
    void ClickCell(int rowId, int column, int dx = 0) {
        Wait(1000);
        ClickAt(*list, CellCentre(rowId, column, dx));
        Pump();
    }
    // The text goes only with the press; the release carries the key alone.
    void Tap(std::uint16_t vk, std::u16string text = {}) {
        NativeKey key;
        key.virtualKey = vk;
        key.text = std::move(text);
        m_screen->PressKey(key);
        key.text.clear();
        m_screen->ReleaseKey(key);
        Pump();
    }
    void Wait(int ms) {
        // Advances the manual clock, then pumps so the timers that came due run.
        m_clock.Advance(Milliseconds(ms));
        Pump();
    }

    ListOwner m_listOwner;
    CXListCtrl* list{nullptr};
};

TEST_F(XListTest, SkinColumnsInOrderAndUnknownNamesLeftOut) {
    // Of the five skin columns, four remain, and LCITEM_AUTOSWITCH is the fourth, at position 3.
    ASSERT_EQ(list->GetColumnCount(), 4);
    EXPECT_EQ(list->PositionOf(LCITEM_AUTOSWITCH), 3);
    EXPECT_TRUE(list->Column(LCITEM_PROFILECURRENT)->exclusive);
    EXPECT_FALSE(list->Column(LCITEM_AUTOSWITCH)->exclusive);
    EXPECT_EQ(list->GetColumnWidth(1), 80);
    ASSERT_NE(list->ScrollBar(), nullptr);
    // 1 pixel of border plus 10, the width of every scroll picture, gives 11.
    EXPECT_EQ(list->ScrollBar()->GetWindowRect().Width(), 11) << "border plus the widest picture";
}

TEST_F(XListTest, HeaderAndScrollBarShowAndHideWithTheList) {
    // They stand beside the rows as windows of their own; a page that hides the list must not
    // leave them on the next page.
    ASSERT_NE(list->SkinHeader(), nullptr);
    ASSERT_NE(list->ScrollBar(), nullptr);
    for (const bool shown : {false, true}) {
        list->Show(shown);
        EXPECT_EQ(list->SkinHeader()->IsWindowVisible(), shown);
        EXPECT_EQ(list->ScrollBar()->IsWindowVisible(), shown);
    }
}

TEST_F(XListTest, RowsAndCellsByIdentifier) {
    Fill(3);
    EXPECT_EQ(list->FindRow(101), 1);
    EXPECT_EQ(list->GetCellText(102, LCITEM_PROFILENAME), u"Profile C");
    // Unknown rows and columns: nothing happens and the caller hears so.
    EXPECT_FALSE(list->SetCellText(999, LCITEM_PROFILENAME, u"x"));
    // LCITEM_MCREVENT_ICON is not one of this list's columns.
    EXPECT_FALSE(list->SetCellText(100, LCITEM_MCREVENT_ICON, u"x"));
    EXPECT_FALSE(list->SetCellCheck(999, LCITEM_AUTOSWITCH, 1));
    EXPECT_EQ(list->GetCellText(999, LCITEM_PROFILENAME), u"");
    // A check query on a column that is not a check box answers -1.
    EXPECT_EQ(list->GetCellCheck(100, LCITEM_PROFILENAME), -1);
    EXPECT_EQ(list->InsertRow(101), -1) << "identifiers are unique";
    EXPECT_TRUE(list->DeleteRow(101));
    // Deleting row 101 moves row 102 from index 2 to index 1.
    EXPECT_EQ(list->FindRow(102), 1);
    EXPECT_EQ(list->SelectedRowId(), -1);
}

TEST_F(XListTest, WheelScrollsOneLinePerNotch) {
    Fill(40);
    struct Case {
        const char* what;
        int startTop;
        int delta;
        int expectedTop;
    };
    // One wheel notch is 120 and negative moves down, one line per notch: -360 from top 0 gives 3.
    // From 2, five notches up clamp at 0. From 30, twenty down would reach 50 and stop at 40 minus
    // one page.
    const Case cases[] = {
        {"three notches down", 0, -360, 3},
        {"one notch down", 5, -120, 6},
        {"two notches up", 5, 240, 3},
        {"up past the top stops there", 2, 600, 0},
        {"down past the end stops at the last page", 30, -120 * 20, 40 - list->GetCountPerPage()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Sets the starting top through SB_THUMBPOSITION, with the position in the high word,
        // before each wheel turn.
        list->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, static_cast<std::uint16_t>(c.startTop)),
                          0);
        // The pointer must rest over the list for the wheel to reach it.
        MoveTo(*list, {40, 30});
        m_screen->Wheel(c.delta);
        Pump();
        EXPECT_EQ(list->GetTopIndex(), c.expectedTop);
        // The skinned bar follows the list.
        SCROLLINFO info;
        list->GetScrollInfo(SB_VERT, &info);
        // The travel is the bar's height minus two caps (4 each), two arrows (10 each) and the
        // 12-pixel thumb. The thumb's top starts at 14, one cap and one arrow, and reaches 14 +
        // travel at the last position.
        const int travel = list->ScrollBar()->GetClientRect().Height() - 2 * (10 + 4) - 12;
        EXPECT_EQ(list->ScrollBar()->ThumbTop(), 14 + travel * info.nPos / MaxScrollPosition(info));
    }
}

TEST_F(XListTest, ClickSelectsAndReportsTheRow) {
    Fill(5);
    // 30 pixels left of the combo cell's centre, away from the drop-down part at its right end, so
    // the click only selects.
    ClickCell(103, LCITEM_PROFILEEXE, -30);
    EXPECT_EQ(list->SelectedRowId(), 103);
    EXPECT_EQ(m_listOwner.Take(WM_LIST_ROWCLICKED),
              (std::vector<Heard>{{WM_LIST_ROWCLICKED, 103, -1, {}, -1}}));
    // The double click is sent straight as a message, with client coordinates packed into lParam,
    // rather than made from two clicks.
    list->SendMessage(WM_LBUTTONDBLCLK, 0,
                      MAKELPARAM(static_cast<std::uint16_t>(CellCentre(101, 2).x),
                                 static_cast<std::uint16_t>(CellCentre(101, 2).y)));
    EXPECT_EQ(m_listOwner.Take(WM_LIST_CELLDBLCLICKED),
              (std::vector<Heard>{{WM_LIST_CELLDBLCLICKED, 101, LCITEM_PROFILENAME, {}, -1}}));
}

TEST_F(XListTest, CheckBoxCells) {
    Fill(3);
    struct Step {
        const char* what;
        int rowId;
        int column;
        int dx;                    // from the centre of the cell
        std::vector<int> expected; // the column's states, row by row, afterwards
        std::vector<Heard> reports;
        bool headerTicked;
    };
    // The steps run in order on the same three rows, so each expected state builds on the previous
    // step's.
    const Step steps[] = {
        {"exclusive: ticks the box",
         100,
         LCITEM_PROFILECURRENT,
         0,
         {1, 0, 0},
         {{WM_LIST_CHECKCHANGED, 100, LCITEM_PROFILECURRENT, {}, 1}},
         false},
        {"exclusive: another row takes the tick",
         102,
         LCITEM_PROFILECURRENT,
         0,
         {0, 0, 1},
         {{WM_LIST_CHECKCHANGED, 102, LCITEM_PROFILECURRENT, {}, 1}},
         false},
        {"exclusive: the ticked box stays ticked", 102, LCITEM_PROFILECURRENT, 2, {0, 0, 1}, {}, false},
        {"outside the box's 12 pixels nothing flips", 100, LCITEM_AUTOSWITCH, 10, {0, 0, 0}, {}, false},
        {"plain: flips",
         100,
         LCITEM_AUTOSWITCH,
         0,
         {1, 0, 0},
         {{WM_LIST_CHECKCHANGED, 100, LCITEM_AUTOSWITCH, {}, 1}},
         false},
        {"plain: second row",
         101,
         LCITEM_AUTOSWITCH,
         -5,
         {1, 1, 0},
         {{WM_LIST_CHECKCHANGED, 101, LCITEM_AUTOSWITCH, {}, 1}},
         false},
        {"plain: every row ticked ticks the header",
         102,
         LCITEM_AUTOSWITCH,
         5,
         {1, 1, 1},
         {{WM_LIST_CHECKCHANGED, 102, LCITEM_AUTOSWITCH, {}, 1}},
         true},
        {"plain: flips back and the header clears",
         101,
         LCITEM_AUTOSWITCH,
         0,
         {1, 0, 1},
         {{WM_LIST_CHECKCHANGED, 101, LCITEM_AUTOSWITCH, {}, 0}},
         false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // ClickCell waits a second before each click, so the steps never pair into a double click.
        ClickCell(s.rowId, s.column, s.dx);
        std::vector<int> states;
        for (int id : {100, 101, 102})
            states.push_back(list->GetCellCheck(id, s.column));
        EXPECT_EQ(states, s.expected);
        EXPECT_EQ(m_listOwner.Take(WM_LIST_CHECKCHANGED), s.reports);
        EXPECT_EQ(list->HeaderChecked(s.column), s.headerTicked);
    }
    // The boxes are drawn with the column's pictures.
    EXPECT_EQ(At(*list, CellCentre(100, LCITEM_AUTOSWITCH)), kChecked);
    EXPECT_EQ(At(*list, CellCentre(101, LCITEM_AUTOSWITCH)), kUnchecked);
}

TEST_F(XListTest, InPlaceEditCommitsOrCancels) {
    struct Case {
        const char* what;
        std::function<void()> end;
        std::u16string expected;
        bool reported;
    };
    // Every ending but Escape keeps the typed text and reports it once; Escape restores the name
    // and reports nothing.
    const Case cases[] = {
        {"Enter keeps the text", [this] { Tap(VK_RETURN, u"\r"); }, u"Profile AZ", true},
        {"Escape throws it away", [this] { Tap(VK_ESCAPE, u"\x1b"); }, u"Profile A", false},
        {"losing the focus keeps the text",
         [this] {
             m_listOwner.SetFocus();
             Pump();
         },
         u"Profile AZ", true},
        {"a click elsewhere in the list keeps the text", [this] { ClickCell(101, LCITEM_PROFILEEXE, -30); },
         u"Profile AZ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts over from two rows named "Profile A" and "Profile B" and an empty
        // record.
        list->DeleteAllRows();
        Fill(2);
        m_listOwner.heard.clear();
        // A click on the name of the row that is already selected starts editing.
        ClickCell(100, LCITEM_PROFILENAME);
        // The first click only selects the row; the second, on the now selected row, opens the
        // editor.
        EXPECT_EQ(list->Editor(), nullptr);
        ClickCell(100, LCITEM_PROFILENAME);
        ASSERT_NE(list->Editor(), nullptr);
        EXPECT_EQ(list->Editor()->GetWindowText(), u"Profile A");
        // End puts the caret after the name, so the typed Z gives "Profile AZ".
        Tap(VK_END);
        Tap('Z', u"Z");
        c.end();
        EXPECT_EQ(list->Editor(), nullptr);
        EXPECT_EQ(list->GetCellText(100, LCITEM_PROFILENAME), c.expected);
        const std::vector<Heard> reports = m_listOwner.Take(WM_LIST_CELLTEXT);
        if (c.reported)
            EXPECT_EQ(reports,
                      (std::vector<Heard>{{WM_LIST_CELLTEXT, 100, LCITEM_PROFILENAME, u"Profile AZ", -1}}));
        else
            EXPECT_TRUE(reports.empty());
    }
}

TEST_F(XListTest, ComboCellChoices) {
    Fill(2);
    list->SetComboStrings(LCITEM_PROFILEEXE, {u"one.exe", u"two.exe", u"three.exe"});
    struct Case {
        const char* what;
        std::vector<std::uint16_t> keys;
        std::u16string expected;
        bool stillOpen;
    };
    const Case cases[] = {
        {"down and Enter takes the next choice", {VK_DOWN, VK_RETURN}, u"two.exe", false},
        {"a key alone takes the choice and stays open", {VK_DOWN, VK_DOWN}, u"three.exe", true},
        {"Escape leaves the cell alone", {VK_DOWN, VK_ESCAPE}, u"one.exe", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list->SetCellText(101, LCITEM_PROFILEEXE, u"one.exe");
        m_listOwner.heard.clear();
        ClickCell(101, LCITEM_PROFILEEXE, 34); // the drop-down part at the right end
        EXPECT_TRUE(list->Cell(101, LCITEM_PROFILEEXE)->comboOpen);
        EXPECT_EQ(list->ChoiceList(), nullptr) << "the choices open a moment later";
        // The choices appear only after the clock passes kComboOpenMs, and the current choice
        // starts at the cell's text.
        Wait(CXListCtrl::kComboOpenMs);
        ASSERT_NE(list->ChoiceList(), nullptr);
        EXPECT_EQ(list->ChoiceList()->CurrentText(), u"one.exe");
        for (std::uint16_t key : c.keys)
            Tap(key, key == VK_RETURN ? u"\r" : (key == VK_ESCAPE ? u"\x1b" : u""));
        // The chosen text reaches the cell only after kComboTakeMs more.
        Wait(CXListCtrl::kComboTakeMs);
        EXPECT_EQ(list->GetCellText(101, LCITEM_PROFILEEXE), c.expected);
        EXPECT_EQ(list->ChoiceList() != nullptr, c.stillOpen);
        const auto reports = m_listOwner.Take(WM_LIST_CELLTEXT);
        // A report comes only when the cell's text changes from one.exe.
        EXPECT_EQ(reports.size(), c.expected == u"one.exe" ? 0u : 1u);
        // The wheel closes open choices.
        MoveTo(*list, {40, 30});
        m_screen->Wheel(-120);
        Pump();
        EXPECT_EQ(list->ChoiceList(), nullptr);
    }
}

TEST_F(XListTest, ComboMarkDropsWhenThePointerLeavesBeforeTheChoicesOpen) {
    Fill(2);
    list->SetComboStrings(LCITEM_PROFILEEXE, {u"one.exe"});
    ClickCell(100, LCITEM_PROFILEEXE, 34);
    // The pointer moves to another row before the open delay has passed, so when the delay ends no
    // choices open and the cell's mark is dropped.
    MoveTo(*list, CellCentre(101, LCITEM_PROFILENAME));
    Wait(CXListCtrl::kComboOpenMs);
    EXPECT_EQ(list->ChoiceList(), nullptr);
    EXPECT_FALSE(list->Cell(100, LCITEM_PROFILEEXE)->comboOpen);
}

// The context menu runs modally; the owner's timer clicks inside it while it is open.
class XListMenuTest : public XListTest {
protected:
    void SetUp() override {
        XListTest::SetUp();
        menu = Item<CListPanelItem>(u"LISTPANEL_PROFILEOPTIONS", GUI_LISTPANEL);
        ASSERT_NE(menu, nullptr);
        list->SetContextMenu(menu);
        Fill(2);
        list->SetCellText(101, LCITEM_PROFILEEXE, u"game.exe");
        list->SetCellCheck(101, LCITEM_AUTOSWITCH, 1);
        m_listOwner.heard.clear();
        // The raw pointer stays usable for scripting while the provider is installed; TearDown
        // puts the previous provider back.
        m_previousProvider =
            InstallDialogProvider(std::unique_ptr<DialogProvider>(provider = new ScriptedDialogProvider));
    }
    void TearDown() override {
        InstallDialogProvider(std::move(m_previousProvider));
        XListTest::TearDown();
    }
    // Right-clicks the row and picks menu entry `entry` (by its place on screen).
    void ChooseFromMenu(int rowId, int entry) {
        // Runs from the timer inside the menu's modal loop: finds the open popup, locates the row
        // showing the entry, and clicks 5 pixels in from its left at mid-height, in screen
        // coordinates.
        m_listOwner.script = [this, entry] {
            CListPanel* popup = CListPanelItem::OpenPopup();
            ASSERT_NE(popup, nullptr);
            CListPanelList* rows = popup->List();
            Rect r;
            rows->GetItemRect(rows->RowOfEntry(entry), &r, LVIR_BOUNDS);
            m_screen->Click(rows->ClientToScreen(Point{r.left + 5, r.top + r.Height() / 2}));
        };
        // The timer is set before the right-click, as the menu's loop does not return until an
        // entry is clicked.
        m_listOwner.SetTimer(77, 10);
        ClickAt(*list, CellCentre(rowId, LCITEM_PROFILENAME), MouseButton::Right);
        Pump();
    }

    CListPanelItem* menu{nullptr};
    ScriptedDialogProvider* provider{nullptr};
    std::unique_ptr<DialogProvider> m_previousProvider;
};

TEST_F(XListMenuTest, UnlinkingClearsTheProgramAndItsAutomaticSwitching) {
    // Entry 1 is $UnassignApplication; it empties the program cell and clears the auto-switch tick
    // in that one row.
    ChooseFromMenu(101, 1);
    EXPECT_EQ(list->GetCellText(101, LCITEM_PROFILEEXE), u"");
    EXPECT_EQ(list->GetCellCheck(101, LCITEM_AUTOSWITCH), 0);
    const std::vector<Heard> expected{
        {WM_LIST_MENUOPENING, 101, 0, {}, -1},
        {WM_LIST_CELLTEXT, 101, LCITEM_PROFILEEXE, {}, -1},
        {WM_LIST_CHECKCHANGED, 101, LCITEM_AUTOSWITCH, {}, 0},
    };
    std::vector<Heard> heard;
    // Row clicks that the right click may report are left out of the comparison.
    for (const Heard& h : m_listOwner.heard)
        if (h.message != WM_LIST_ROWCLICKED)
            heard.push_back(h);
    EXPECT_EQ(heard, expected);
}

TEST_F(XListMenuTest, LinkingShowsTheFileNameAndReportsTheFullPath) {
    // The file is written so its path exists; the queued answer is what the file dialog returns.
    m_folder.Write("Racer.exe", "x");
    const std::u16string path = m_folder.Path("Racer.exe").u16string();
    provider->fileAnswers.push_back(path);
    ChooseFromMenu(100, 0);
    // The cell shows only the file name, while the report carries the full path.
    EXPECT_EQ(list->GetCellText(100, LCITEM_PROFILEEXE), u"Racer.exe");
    EXPECT_EQ(m_listOwner.Take(WM_LIST_CELLTEXT),
              (std::vector<Heard>{{WM_LIST_CELLTEXT, 100, LCITEM_PROFILEEXE, path, -1}}));
    ASSERT_EQ(provider->fileRequests.size(), 1u);
    // A cancelled dialog changes nothing.
    ChooseFromMenu(100, 0);
    EXPECT_EQ(list->GetCellText(100, LCITEM_PROFILEEXE), u"Racer.exe");
    EXPECT_TRUE(m_listOwner.Take(WM_LIST_CELLTEXT).empty());
}

TEST_F(XListMenuTest, OtherEntriesAreReportedByTheirText) {
    // Entry 2, $Rename, has no handling of its own in the list and reaches the owner as its text.
    ChooseFromMenu(100, 2);
    EXPECT_EQ(m_listOwner.Take(WM_LIST_MENUCHOSEN),
              (std::vector<Heard>{{WM_LIST_MENUCHOSEN, 100, 0, u"$Rename", -1}}));
}

TEST_F(XListTest, CellsDrawTheirColoursAndProgress) {
    Fill(3);
    list->SelectRow(101);
    list->SetCellColors(102, LCITEM_PROFILENAME, RGB(1, 2, 3), RGB(90, 0, 90), RGB(1, 2, 3), RGB(90, 0, 90));
    // At 50 percent, the left part of the cell is filled white and the right part stays black.
    list->SetCellProgress(100, LCITEM_PROFILEEXE, 50, false);
    Pump();
    Rect name;
    list->GetSubItemRect(list->FindRow(101), 1, LVIR_BOUNDS, &name);
    // The selected row shows the skin's highlighted background, BLUE.
    EXPECT_EQ(At(*list, {name.right - 3, name.top + 3}), RGB(0, 0, 255)) << "the selected row's background";
    EXPECT_EQ(At(*list, {name.left, name.top}), RGB(0x3A, 0x3A, 0x3A)) << "the border around each cell";
    list->GetSubItemRect(list->FindRow(102), 1, LVIR_BOUNDS, &name);
    EXPECT_EQ(At(*list, {name.right - 3, name.top + 3}), RGB(90, 0, 90)) << "a cell's own background";
    Rect bar;
    list->GetSubItemRect(list->FindRow(100), 2, LVIR_BOUNDS, &bar);
    EXPECT_EQ(At(*list, {bar.left + 10, bar.top + bar.Height() / 2}), RGB(255, 255, 255)) << "filled half";
    EXPECT_EQ(At(*list, {bar.right - 10, bar.top + bar.Height() / 2}), RGB(0, 0, 0)) << "empty half";
    const CXHeaderCtrl& header = *list->SkinHeader();
    const Rect titles = header.GetClientRect();
    // Both points sit at the header's right edge, past its last column, at the top and the bottom.
    for (const Point at : {Point{titles.right - 2, 5}, Point{titles.right - 2, titles.bottom - 1}})
        EXPECT_EQ(At(header, at), skin::ColorFromName(u"MIDGREY")) << "the header beyond its last column";
}

// A picture to look at: a list with a ticked box, a progress cell, an open choice list and
// a name being edited.
TEST_F(XListTest, ListInEditLooksRight) {
    Fill(12);
    list->SetComboStrings(LCITEM_PROFILEEXE, {u"one.exe", u"two.exe", u"three.exe"});
    list->SetCellCheck(101, LCITEM_PROFILECURRENT, 1);
    list->SetCellCheck(102, LCITEM_AUTOSWITCH, 1);
    list->SetCellText(102, LCITEM_PROFILEEXE, u"game.exe");
    list->SetCellBold(101, LCITEM_PROFILENAME, true);
    list->SetCellProgress(104, LCITEM_PROFILEEXE, 40, true);
    // Two clicks on the name: the first selects the row, the second opens the editor.
    ClickCell(100, LCITEM_PROFILENAME);
    ClickCell(100, LCITEM_PROFILENAME);
    ASSERT_NE(list->Editor(), nullptr);
    Tap(VK_END);
    Tap('2', u"2");
    Pump();
    const Bitmap screen = m_screen->ComposeScreen();
    // The picture is cut to the screen's top-left 280 x 170, which holds the owner's list area.
    EXPECT_TRUE(
        SavePng(CStateImages::Cut(screen, {280, 170}), std::string(KAVOX_BUILD_DIR) + "/list_in_edit.png"));
    // The edited text shows in the field over the cell.
    EXPECT_EQ(list->Editor()->GetWindowText(), u"Profile A2");
}

} // namespace
