// The macro event list: building from its element, row texts and icons, drawn rows, the
// context menus and their three entries, in-place delay editing, the read-only preview on
// the manual clock, and recording from injected raw keyboard and mouse input.
#include "skin/gui_item_type.h"
#include "skin/list_column_names.h"
#include "skin/list_panel_item.h"
#include "skin/macro_display_item.h"
#include "skin/raw_keyboard_registration.h"

#include "item_test_support.h"

#include "platform/os/key_name_text.h"
#include "platform/os/raw_input.h"
#include "platform/os/virtual_keys.h"

#include <chrono>
#include <functional>

namespace {

using namespace item_test;
using namespace skin;

// Each picture gets its own colour, so one pixel read back from the screen shows which of the six
// pictures was drawn. The look colours below match the names that kLook gives: RED, BLACK and
// WHITE.
constexpr COLORREF kKeyDown = RGB(0, 200, 0);
constexpr COLORREF kKeyUp = RGB(0, 100, 0);
constexpr COLORREF kClock = RGB(200, 200, 0);
constexpr COLORREF kClockLit = RGB(255, 128, 0);
constexpr COLORREF kMouse = RGB(0, 0, 200);
constexpr COLORREF kMouseLit = RGB(0, 128, 255);
constexpr COLORREF kBorder = RGB(255, 0, 0);
constexpr COLORREF kBack = RGB(0, 0, 0);
constexpr COLORREF kBackLit = RGB(255, 255, 255);
constexpr COLORREF kText = RGB(255, 255, 255);
constexpr COLORREF kTextLit = RGB(0, 0, 0);

// Treats two colours as matching when each channel differs by less than 40. This lets the text
// check count smoothed glyph pixels. For example, RGB(230, 240, 250) is near white: the gaps are
// 25, 15 and 5.
bool Near(COLORREF a, COLORREF b) {
    const auto close = [](int x, int y) { return std::abs(x - y) < 40; };
    return close(GetRValue(a), GetRValue(b)) && close(GetGValue(a), GetGValue(b)) &&
           close(GetBValue(a), GetBValue(b));
}

// Linux input codes.
constexpr std::uint32_t kA = 30;
constexpr std::uint32_t kB = 48;
// The left and right control codes give the plain key and the extended key with the same scan
// code.
constexpr std::uint32_t kLeftCtrl = 29;
constexpr std::uint32_t kRightCtrl = 97;
constexpr std::uint32_t kPause = 119;
// A code used as a key the recorder has no mapping for; the recording cases expect it to leave no
// event.
constexpr std::uint32_t kUnknown = 0x2F0;

// Packs the virtual key into the high 16 bits of value and the scan code into the low 16. For
// example, 'A' (0x41) with scan 0x1E gives 0x41001E. The state joins the press or release flag
// with the extended flag.
constexpr MacroEvent Key(uint16_t vk, uint16_t scan, bool press, bool extended = false) {
    return {MET_KEY, static_cast<int32_t>(vk) << 16 | scan,
            (press ? kMacroStatePress : kMacroStateRelease) | (extended ? kMacroStateExtended : 0)};
}
// A mouse event keeps the button id in value and only press or release in state.
constexpr MacroEvent Click(int32_t button, bool press) {
    return {MET_MOUSE, button, press ? kMacroStatePress : kMacroStateRelease};
}
// Delays loaded or inserted by hand leave state at 0, unlike recorded ones.
constexpr MacroEvent Delay(int32_t ms, int32_t state = 0) {
    return {MET_DELAY, ms, state};
}
// A recorded delay carries its duration in both fields.
constexpr MacroEvent Waited(int32_t ms) {
    return Delay(ms, ms);
}

// Shared key events for A and B, built once at compile time and reused by every test below.
constexpr MacroEvent kADown = Key('A', 0x1E, true);
constexpr MacroEvent kAUp = Key('A', 0x1E, false);
constexpr MacroEvent kBDown = Key('B', 0x30, true);
constexpr MacroEvent kBUp = Key('B', 0x30, false);

// Builds one MACRODISPLAY element from top 10 to bottom 96, with `left` as given. It names the six
// icon files that SetUp writes. The column elements are appended as raw markup, so the building
// cases can pass bad ones.
std::string Display(std::string_view name, std::string_view attributes, std::string_view columns,
                    int left = 10) {
    return std::string("<MACRODISPLAY name=\"") + std::string(name) + "\" " + std::string(attributes) +
           "><RECT left=\"" + std::to_string(left) + R"(" top="10" right="170" bottom="96"/>
      <MDBMP_KEYDN>kd.png</MDBMP_KEYDN><MDBMP_KEYUP>ku.png</MDBMP_KEYUP><MDBMP_CLK>clk.png</MDBMP_CLK>
      <MDBMP_CLKH>clkh.png</MDBMP_CLKH><MDBMP_MSE>mse.png</MDBMP_MSE><MDBMP_MSEH>mseh.png</MDBMP_MSEH>)" +
           std::string(columns) + "</MACRODISPLAY>";
}

// An icon column 28 wide and a description column 120 wide. The description width is what the
// attribute checks subtract the border from.
constexpr std::string_view kTwoColumns = R"(<LISTCOLUMN name="LCITEM_MCREVENT_ICON" type="ICON" width="28"/>
      <LISTCOLUMN name="LCITEM_MCREVENT_DESCRIP" type="STATIC" width="120"/>)";
// Gives the editable list white text on black, inverted when selected, and a red border 2 wide.
constexpr std::string_view kLook = R"(fontclr="WHITE" backclr="BLACK" fontclrhi="BLACK" backclrhi="WHITE"
      bdrclr="RED" bdrwidth="2")";

// Wraps the displays in an item list and adds a single list panel. Its five entries, in order, are
// the indexes in MenuEntry, so a menu answer picks an entry by position.
std::string Skin(std::string_view displays) {
    return std::string("<ITEMLIST><MACRODISPLAYLIST>") + std::string(displays) + R"(</MACRODISPLAYLIST>
  <LISTPANELLIST><LISTPANEL name="LISTPANEL_MACROOPTIONS_KEYSTROKE" fontclr="WHITE" backclr="BLACK">
    <RECT left="0" top="0" right="120" bottom="1"/>
    <LISTPANELITEMS><LISTPANELITEM>$InsertDelay</LISTPANELITEM><LISTPANELITEM>$Delete</LISTPANELITEM>
      <LISTPANELITEM>$Edit</LISTPANELITEM><LISTPANELITEM>$Rename</LISTPANELITEM>
      <LISTPANELITEM>$DELETE</LISTPANELITEM></LISTPANELITEMS><CLIST height="60"/></LISTPANEL>
  </LISTPANELLIST></ITEMLIST>)";
}

// Positions of the panel's entries. kOther is the $Rename entry. An answer of -1 stands for
// closing the menu without a choice.
enum MenuEntry { kInsert = 0, kDeleteEntry = 1, kEditEntry = 2, kOther = 3, kDeleteCaps = 4 };

class MacroListTest : public ItemTest {
protected:
    // Gives each test an owner window of 400 by 140 and writes the six icon pictures. It then
    // loads an editable list at left 10 and a read-only one at left 200, both with the same two
    // columns.
    void SetUp() override {
        ItemTest::SetUp();
        m_owner = &TopLevel({0, 0, 400, 140}, kOwnerColor);
        WritePicture("kd.png", Picture(12, 12, kKeyDown));
        WritePicture("ku.png", Picture(12, 12, kKeyUp));
        WritePicture("clk.png", Picture(12, 12, kClock));
        WritePicture("clkh.png", Picture(12, 12, kClockLit));
        WritePicture("mse.png", Picture(12, 12, kMouse));
        WritePicture("mseh.png", Picture(12, 12, kMouseLit));
        ASSERT_TRUE(Load(Skin(Display("MACRO_DISPLAY", kLook, kTwoColumns) +
                              Display("MACRO_DISPLAY_READONLY", R"(readonly="1")", kTwoColumns, 200))));
        list = Item<CMacroDisplayItem>(u"MACRO_DISPLAY", GUI_MACRODISPLAY);
        preview = Item<CMacroDisplayItem>(u"MACRO_DISPLAY_READONLY", GUI_MACRODISPLAY);
        menu = Item<CListPanelItem>(u"LISTPANEL_MACROOPTIONS_KEYSTROKE", GUI_LISTPANEL);
        ASSERT_NE(list, nullptr);
        ASSERT_NE(preview, nullptr);
        ASSERT_NE(menu, nullptr);
        // The same panel serves all three menu slots, so any right-click shows these five entries.
        list->SetContextMenus(menu, menu, menu);
        preview->SetContextMenus(menu, menu, menu);
        // Stands in for showing a menu. It counts each time a menu is asked for and returns
        // whichever entry the test set in `answer`, so no real menu loop runs.
        const auto runner = [this](CListPanelItem&, CMacroDisplayItem&, Point) {
            ++menusShown;
            return answer;
        };
        list->SetMenuRunner(runner);
        preview->SetMenuRunner(runner);
        // Drops the messages sent while loading, so Heard counts only what each test causes.
        m_owner->log.clear();
    }
    void TearDown() override {
        // Clears the items first, so their windows go before the base fixture tears down.
        m_items.Clear();
        ItemTest::TearDown();
    }

    // Takes the centre of a cell's bounds; column 1 is the description text by default.
    Point RowCentre(const CMacroDisplayItem& display, int row, int column = 1) {
        Rect r;
        EXPECT_TRUE(display.GetSubItemRect(row, column, LVIR_BOUNDS, &r));
        return {r.left + r.Width() / 2, r.top + r.Height() / 2};
    }
    // A point 4 pixels inside the icon cell, which falls within the 12 by 12 picture drawn there.
    Point IconPoint(const CMacroDisplayItem& display, int row) {
        Rect r;
        EXPECT_TRUE(display.GetSubItemRect(row, 0, LVIR_BOUNDS, &r));
        return {r.left + 4, r.top + 4};
    }
    // Sets the menu answer before clicking, since the runner reads it during the click. It also
    // moves the manual clock on a second, so this click stands apart in time from any click before
    // it.
    void RightClickRow(CMacroDisplayItem& display, int row, int entry) {
        answer = entry;
        Wait(1000);
        ClickAt(display, RowCentre(display, row), MouseButton::Right);
    }
    // Waits a second on the manual clock before each click, as RightClickRow does.
    void ClickRow(CMacroDisplayItem& display, int row) {
        Wait(1000);
        ClickAt(display, RowCentre(display, row));
    }
    // Presses on `row`, drags the pointer to `to` (the list's client point) and, unless told
    // otherwise, lets go there.
    void DragRow(CMacroDisplayItem& display, int row, Point to, bool release = true) {
        // The pointer passes a halfway point before reaching `to`, so the list sees a move past
        // the start before the last one.
        Wait(1000);
        const Point from = RowCentre(display, row);
        MoveTo(display, from);
        m_screen->PressButton(MouseButton::Left);
        Pump();
        MoveTo(display, {from.x, (from.y + to.y) / 2});
        MoveTo(display, to);
        if (release)
            LetGo();
    }
    void LetGo() {
        m_screen->ReleaseButton(MouseButton::Left);
        Pump();
    }
    // A point in the upper half of `slot`'s row, or below the last row for the row count.
    Point SlotPoint(const CMacroDisplayItem& display, int slot) {
        // With four rows, slot 2 gives 3 pixels below row 2's top, so a drop lands above row 2.
        // Slot 4 uses row 3's rect and gives 3 pixels below its bottom. The check fails if that
        // point falls outside the client.
        const int count = display.GetItemCount();
        Rect r;
        EXPECT_TRUE(display.GetItemRect(std::min(slot, count - 1), &r, LVIR_BOUNDS));
        const int y = slot < count ? r.top + 3 : r.bottom + 3;
        EXPECT_LT(y, display.GetClientRect().bottom) << "room below the last row";
        return {RowCentre(display, 0).x, y};
    }
    // Moves the manual clock, then pumps, so timers due by then run before the next step.
    void Wait(int ms) {
        m_clock.Advance(Milliseconds(ms));
        Pump();
    }
    // Only the press carries the text, so each tap yields at most one character.
    void Tap(std::uint16_t vk, std::u16string text = {}) {
        NativeKey key;
        key.virtualKey = vk;
        key.text = std::move(text);
        m_screen->PressKey(key);
        key.text.clear();
        m_screen->ReleaseKey(key);
        Pump();
    }
    // Lower-case letters are sent as their upper-case virtual key: 'x' (0x78) minus 32 gives 'X'
    // (0x58). Digits go through unchanged, since their virtual key equals their character code.
    void Type(std::u16string_view text) {
        for (char16_t c : text)
            Tap(c >= u'a' && c <= u'z' ? static_cast<std::uint16_t>(c - 32) : c, std::u16string(1, c));
    }
    // Counts the messages of one kind that the owner has logged since its log was last cleared.
    int Heard(UINT message) { return m_owner->Count(message); }

    CMacroDisplayItem* list{nullptr};
    CMacroDisplayItem* preview{nullptr};
    CListPanelItem* menu{nullptr};
    // Incremented by the menu runner, so a test can tell whether a right-click showed a menu at
    // all.
    int menusShown{0};
    // The entry index the runner returns for the next menu.
    int answer{-1};
};

// ---- Building ----

TEST_F(MacroListTest, ElementBuildsOnlyWithValidColumns) {
    struct Case {
        const char* what;
        std::string_view columns;
        int expectedColumns; // -1: nothing built
    };
    // Only the first case, and the one whose repeated name is dropped, leave a display. Each other
    // case fails to build because the column is missing, unknown, zero wide, or of a type only a
    // plain list accepts.
    const Case cases[] = {
        {"both columns", kTwoColumns, 2},
        {"no column", "", -1},
        {"unknown column", R"(<LISTCOLUMN name="LCITEM_PROFILENAME" type="STATIC" width="40"/>)", -1},
        {"zero width", R"(<LISTCOLUMN name="LCITEM_MCREVENT_ICON" type="ICON" width="0"/>)", -1},
        {"type of a plain list only",
         R"(<LISTCOLUMN name="LCITEM_MCREVENT_DESCRIP" type="EDIT" width="40"/>)", -1},
        {"a second column of one name is left out",
         R"(<LISTCOLUMN name="LCITEM_MCREVENT_ICON" type="ICON" width="28"/>
            <LISTCOLUMN name="LCITEM_MCREVENT_ICON" type="ICON" width="30"/>)",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_items.Clear();
        // Load's result is not checked here, because failing cases are expected to build nothing.
        Load(Skin(Display("MACRO_DISPLAY", "", c.columns)));
        const auto* display = Item<CMacroDisplayItem>(u"MACRO_DISPLAY", GUI_MACRODISPLAY);
        if (c.expectedColumns < 0) {
            EXPECT_EQ(display, nullptr);
            continue;
        }
        ASSERT_NE(display, nullptr);
        EXPECT_EQ(display->GetColumnCount(), c.expectedColumns);
    }
}

// The read-only element sets no colours or border, so it shows the defaults. Its text is white,
// its selected back is white, and its border is 1. This gives a description width of 118, against
// 116 for the editable list with border 2.
TEST_F(MacroListTest, ElementAttributesAndDefaults) {
    EXPECT_FALSE(list->IsReadOnly());
    EXPECT_TRUE(preview->IsReadOnly());
    EXPECT_EQ(list->DefaultDelay(), 50u);
    EXPECT_EQ(list->GetColumnWidth(1), 120 - 2 * 2) << "the description leaves room for the border";
    EXPECT_EQ(preview->GetColumnWidth(1), 120 - 2) << "border 1 when the element names none";
    EXPECT_EQ(list->Look().border, kBorder);
    EXPECT_EQ(preview->Look().text, 0xFFFFFFu);
    EXPECT_EQ(preview->Look().selectedBack, 0xFFFFFFu);
    // The rect's left of 10 plus the border of 2 puts the list's own window at 12 in the owner.
    EXPECT_EQ(list->GetWindowRect().left, m_owner->ClientToScreen(Point{12, 12}).x) << "inside the border";
    EXPECT_GE(list->GetRowHeight(), CMacroDisplayItem::kMinimumRowHeight);
}

// ---- Rows ----

TEST_F(MacroListTest, RowTextsAndIcons) {
    // Key rows take the key's name from its scan code and extended flag. Mouse rows use the
    // language text, or the $-prefixed key when there is none, as for right button up. Delays show
    // seconds with three decimals: 250 gives 0.250, and 16777215 gives 16777.215. Only the mouse
    // and clock icons change when selected.
    const LanguageScope language{{u"secondsdelay", u"seconds"}, {u"LeftButtonDown", u"Left pressed"}};
    struct Case {
        MacroEvent event;
        std::u16string text;
        MacroIcon icon, selectedIcon;
    };
    const Case cases[] = {
        {kADown, KeyNameText(0x1E, false), MacroIcon::KeyDown, MacroIcon::KeyDown},
        {kAUp, KeyNameText(0x1E, false), MacroIcon::KeyUp, MacroIcon::KeyUp},
        {Key(VK_RCONTROL, 0x1D, true, true), KeyNameText(0x1D, true), MacroIcon::KeyDown, MacroIcon::KeyDown},
        {Click(MB_LEFT, true), u"Left pressed", MacroIcon::Mouse, MacroIcon::MouseSelected},
        {Click(MB_RIGHT, false), u"$RightButtonUp", MacroIcon::Mouse, MacroIcon::MouseSelected},
        {Delay(250), u"0.250 seconds", MacroIcon::Clock, MacroIcon::ClockSelected},
        {Delay(16777215), u"16777.215 seconds", MacroIcon::Clock, MacroIcon::ClockSelected},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MacroRowText(c.event), c.text);
        EXPECT_EQ(MacroRowIcon(c.event, false), c.icon);
        EXPECT_EQ(MacroRowIcon(c.event, true), c.selectedIcon);
    }
}

TEST_F(MacroListTest, LoadingShowsOneRowPerEventAndKeepsKeysWithoutName) {
    // Virtual key 0 with scan 0x7F has no key name, so it gets no row. The four events therefore
    // show three rows, and row 2 maps to event 3.
    const MacroEvent nameless = Key(0, 0x7F, true);
    ASSERT_TRUE(KeyNameText(0x7F, false).empty());
    EXPECT_TRUE(list->LoadEvents({kADown, nameless, Delay(100), kAUp}));
    EXPECT_EQ(list->GetItemCount(), 3);
    EXPECT_EQ(list->SelectedRow(), 2) << "the last row ends selected";
    EXPECT_EQ(list->EventIndexOfRow(2), 3);
    // Copying the list back into the macro must not lose what has no row.
    EXPECT_EQ(list->Events(), (std::vector<MacroEvent>{kADown, nameless, Delay(100), kAUp}));
    // Loading only a key without a name returns false, yet the event is still kept.
    EXPECT_FALSE(list->LoadEvents({nameless}));
    EXPECT_EQ(list->Events().size(), 1u);

    list->LoadEvents({kADown, kAUp});
    list->SelectFirstRow();
    EXPECT_EQ(list->SelectedRow(), 0);
    // Replaces by row index, sends one change message, and refuses a row past the end or a
    // read-only list.
    EXPECT_TRUE(list->ReplaceEvent(0, kBDown));
    EXPECT_EQ(list->Events(), (std::vector<MacroEvent>{kBDown, kAUp}));
    EXPECT_EQ(Heard(WM_MACRO_EVENTS_CHANGED), 1);
    EXPECT_FALSE(list->ReplaceEvent(2, kBDown)) << "no such row";
    preview->LoadEvents({kADown});
    EXPECT_FALSE(preview->ReplaceEvent(0, kBDown)) << "read-only";
    list->Clear();
    // After Clear there is no row to select, so the selection stays at -1.
    list->SelectLastRow();
    EXPECT_EQ(list->SelectedRow(), -1);
    EXPECT_TRUE(list->Events().empty());
}

// ---- Drawing ----

TEST_F(MacroListTest, EmptyListShowsOnlyItsBackground) {
    // Corners and centre of the empty client all show the back colour; one pixel left of the
    // client is the panel border.
    const Rect client = list->GetClientRect();
    for (const Point p : {Point{1, 1}, Point{client.Width() / 2, client.Height() / 2},
                          Point{client.right - 2, client.bottom - 2}})
        EXPECT_EQ(At(*list, p), kBack) << p.x << "," << p.y;
    EXPECT_EQ(At(*list, {-1, 5}), kBorder) << "the panel's border around it";
}

// LoadEvents selects the last row, so each case selects its own row first. A key row keeps the
// same picture when selected, while the clock and mouse switch to their lit pictures. The back is
// read near the cell's right edge, away from the text.
TEST_F(MacroListTest, SelectedRowsLightTheirIconAndColours) {
    list->LoadEvents({kADown, Delay(250), Click(MB_LEFT, true)});
    struct Case {
        const char* what;
        int selected;
        int row;
        COLORREF icon;
        COLORREF back;
        COLORREF text;
    };
    const Case cases[] = {
        {"delay selected", 1, 1, kClockLit, kBackLit, kTextLit},
        {"delay not selected", 0, 1, kClock, kBack, kText},
        {"key selected", 0, 0, kKeyDown, kBackLit, kTextLit},
        {"mouse selected", 2, 2, kMouseLit, kBackLit, kTextLit},
        {"mouse not selected", 1, 2, kMouse, kBack, kText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list->SelectItem(c.selected);
        Pump();
        EXPECT_EQ(At(*list, IconPoint(*list, c.row)), c.icon);
        Rect r;
        list->GetSubItemRect(c.row, 1, LVIR_BOUNDS, &r);
        EXPECT_EQ(At(*list, {r.right - 3, r.top + 1}), c.back);
        // The whole cell is scanned on the composed screen, because glyph pixels are smoothed and
        // may only come near the text colour.
        const Bitmap screen = m_screen->ComposeScreen();
        const Point origin = list->ClientToScreen(Point{r.left, r.top});
        int inked = 0;
        for (int y = 0; y < r.Height(); ++y)
            for (int x = 0; x < r.Width(); ++x)
                inked += Near(ColorFromPixel(screen.PixelAt(origin.x + x, origin.y + y)), c.text);
        EXPECT_GT(inked, 0) << "the text in its colour";
    }
}

TEST_F(MacroListTest, BorderColourRecoloursThePanel) {
    // The border pixel left of the client takes the new colour after one pump.
    list->SetBorderColor(RGB(0, 255, 0));
    Pump();
    EXPECT_EQ(At(*list, {-1, 5}), RGB(0, 255, 0));
}

// ---- Keys and the wheel ----

TEST_F(MacroListTest, KeysTheKeyCaptureSwallowsDoNotMoveTheList) {
    // Ten delay rows with row 5 selected. The arrows, Home and Space leave the selection at 5, but
    // End moves it to the last row, 9.
    std::vector<MacroEvent> events;
    for (int i = 0; i < 10; ++i)
        events.push_back(Delay(100 + i));
    struct Case {
        const char* what;
        std::uint16_t key;
        int selectedAfter;
    };
    const Case cases[] = {
        {"down arrow", VK_DOWN, 5}, {"up arrow", VK_UP, 5}, {"home", VK_HOME, 5},
        {"space", VK_SPACE, 5},     {"end", VK_END, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list->LoadEvents(events);
        list->SelectItem(5);
        list->SetFocus();
        Pump();
        Tap(c.key);
        EXPECT_EQ(list->SelectedRow(), c.selectedAfter);
    }
}

// Thirty rows, so the list can scroll. One notch is 120: three notches down put row 3 at the top,
// and one notch up brings it back to 2.
TEST_F(MacroListTest, WheelScrollsOneRowPerNotch) {
    std::vector<MacroEvent> events;
    for (int i = 0; i < 30; ++i)
        events.push_back(Delay(100 + i));
    list->LoadEvents(events);
    list->SelectFirstRow();
    MoveTo(*list, {20, 20});
    m_screen->Wheel(-3 * 120);
    Pump();
    EXPECT_EQ(list->GetTopIndex(), 3);
    m_screen->Wheel(120);
    Pump();
    EXPECT_EQ(list->GetTopIndex(), 2);
}

// ---- Menus ----

TEST_F(MacroListTest, MenuEntriesActOnTheRowUnderThePointer) {
    struct Case {
        const char* what;
        int row;
        int entry;
        std::vector<MacroEvent> after;
        int selected;
        UINT heard; // 0: nothing
    };
    // Four events, each with a row, so row indexes equal event indexes in these cases.
    const std::vector<MacroEvent> start{kADown, Delay(300), kAUp, Click(MB_LEFT, true)};
    // With the default delay at 75, Insert adds Delay(75) after the clicked row and selects it.
    // Delete removes only that event, including either half of a key, and the upper-case entry
    // deletes too. Deleting the last row leaves nothing selected. Edit on a key only asks the
    // parent, and Edit on a click does nothing.
    const Case cases[] = {
        {"insert after a key",
         0,
         kInsert,
         {kADown, Delay(75), Delay(300), kAUp, Click(MB_LEFT, true)},
         1,
         WM_MACRO_EVENTS_CHANGED},
        {"delete a press keeps its release",
         0,
         kDeleteEntry,
         {Delay(300), kAUp, Click(MB_LEFT, true)},
         0,
         WM_MACRO_EVENTS_CHANGED},
        {"delete ignores case",
         1,
         kDeleteCaps,
         {kADown, kAUp, Click(MB_LEFT, true)},
         1,
         WM_MACRO_EVENTS_CHANGED},
        {"delete the last row clears the selection",
         3,
         kDeleteEntry,
         {kADown, Delay(300), kAUp},
         -1,
         WM_MACRO_EVENTS_CHANGED},
        {"edit a key asks the parent", 2, kEditEntry, start, 2, WM_MACRO_EDIT_KEY},
        {"edit a click does nothing", 3, kEditEntry, start, 3, 0},
        {"other entries do nothing", 0, kOther, start, 0, 0},
        {"no choice", 1, -1, start, 1, 0},
    };
    list->SetDefaultDelay(75);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list->LoadEvents(start);
        m_owner->log.clear();
        RightClickRow(*list, c.row, c.entry);
        EXPECT_EQ(list->Events(), c.after);
        EXPECT_EQ(list->SelectedRow(), c.selected);
        // Each of the two messages must be heard exactly once when it is the case's message, and
        // never otherwise.
        for (UINT message : {WM_MACRO_EVENTS_CHANGED, WM_MACRO_EDIT_KEY})
            EXPECT_EQ(Heard(message), message == c.heard ? 1 : 0) << message;
        EXPECT_FALSE(list->IsEditingDelay());
    }
}

// The preview, a recording list, and a list already editing a delay all show no menu. Only the
// right-click that opened the delay editor reaches the runner. Stopping the recording appends
// kAUp, because the loaded kADown had no release.
TEST_F(MacroListTest, NoMenuOnReadOnlyOrRecordingOrEditingLists) {
    preview->LoadEvents({kADown, kAUp});
    RightClickRow(*preview, 0, kDeleteEntry);
    list->LoadEvents({kADown, Delay(300)});
    ASSERT_TRUE(list->ToggleRecording());
    RightClickRow(*list, 0, kDeleteEntry);
    list->ToggleRecording();
    RightClickRow(*list, 1, kEditEntry);
    ASSERT_TRUE(list->IsEditingDelay());
    RightClickRow(*list, 0, kDeleteEntry);
    EXPECT_EQ(menusShown, 1) << "only the one that started editing";
    EXPECT_EQ(preview->GetItemCount(), 2);
    EXPECT_EQ(list->Events(), (std::vector<MacroEvent>{kADown, Delay(300), kAUp})) << "closed at the stop";
}

// ---- Delay editing ----

TEST_F(MacroListTest, DelayEditedInPlace) {
    struct Case {
        const char* what;
        std::u16string typed; // then Enter
        int32_t after;
    };
    // Zero and an empty field keep the old 250, and non-digits are dropped, so 4x5 gives 45. Input
    // stops at seven digits, so 123456789 gives 1234567. Every commit still sends one change
    // message.
    const Case cases[] = {
        {"a new duration", u"1200", 1200},
        {"zero keeps the old one", u"0", 250},
        {"empty keeps the old one", u"", 250},
        {"digits only", u"4x5", 45},
        {"seven digits at most", u"123456789", 1234567},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list->LoadEvents({kADown, Delay(250), kAUp});
        RightClickRow(*list, 1, kEditEntry);
        ASSERT_NE(list->DelayEditor(), nullptr);
        // While editing, the editor and the row's description cell both show the bare number of
        // milliseconds.
        EXPECT_EQ(list->DelayEditor()->GetWindowText(), u"250");
        EXPECT_EQ(list->GetItemText(1, 1), u"250");
        m_owner->log.clear();
        // A single backspace must empty the field for the typed value to stand alone, so the
        // editor's text has to be selected when it opens.
        Tap(VK_BACK);
        Type(c.typed);
        Tap(VK_RETURN);
        EXPECT_FALSE(list->IsEditingDelay());
        EXPECT_EQ(list->DelayEditor(), nullptr) << "the field is gone";
        EXPECT_EQ(list->Events()[1].value, c.after);
        EXPECT_EQ(list->GetItemText(1, 1), MacroDelayText(c.after));
        EXPECT_EQ(Heard(WM_MACRO_EVENTS_CHANGED), 1);
    }
}

// Clicking an already selected delay row opens the editor, while a first click only selects.
// Clicking a selected key row never edits, and Escape closes the editor without changing the
// value. The read-only preview never edits.
TEST_F(MacroListTest, SecondClickOnADelayEditsItButNotOnKeys) {
    list->LoadEvents({kADown, Delay(250), kAUp});
    ClickRow(*list, 0);
    ClickRow(*list, 0);
    EXPECT_FALSE(list->IsEditingDelay());
    ClickRow(*list, 1);
    EXPECT_FALSE(list->IsEditingDelay()) << "the first click only selects";
    ClickRow(*list, 1);
    EXPECT_TRUE(list->IsEditingDelay());
    Tap(VK_ESCAPE);
    EXPECT_EQ(list->Events()[1].value, 250);
    preview->LoadEvents({Delay(250)});
    ClickRow(*preview, 0);
    ClickRow(*preview, 0);
    EXPECT_FALSE(preview->IsEditingDelay());
}

// ---- Dragging rows ----

TEST_F(MacroListTest, DraggedRowMovesItsEventToWhereItIsDropped) {
    const MacroEvent nameless = Key(0, 0x7F, true);
    const std::vector<MacroEvent> four{kADown, Delay(300), kAUp, Click(MB_LEFT, true)};
    struct Case {
        const char* what;
        std::vector<MacroEvent> start;
        int row;
        int slot;
        std::vector<MacroEvent> after;
        int selected;
    };
    // A slot is the old row the dropped event will sit above, and slot 4 means after the last row.
    // Dropping on the row itself, or on the slot just below it, changes nothing. The selection
    // follows the moved row.
    const Case cases[] = {
        {"first row below the last", four, 0, 4, {Delay(300), kAUp, Click(MB_LEFT, true), kADown}, 3},
        {"last row to the top", four, 3, 0, {Click(MB_LEFT, true), kADown, Delay(300), kAUp}, 0},
        {"a press moved down past the delay",
         four,
         0,
         2,
         {Delay(300), kADown, kAUp, Click(MB_LEFT, true)},
         1},
        {"a delay between a press and its release",
         {kADown, kAUp, Delay(300)},
         2,
         1,
         {kADown, Delay(300), kAUp},
         1},
        {"a key without a name stays by its neighbour",
         {kADown, nameless, kAUp, Delay(300)},
         2,
         1,
         {kADown, nameless, Delay(300), kAUp},
         1},
        {"dropped on its own row", four, 1, 1, four, 1},
        {"dropped just below itself", four, 1, 2, four, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list->LoadEvents(c.start);
        list->SelectFirstRow();
        m_owner->log.clear();
        DragRow(*list, c.row, SlotPoint(*list, c.slot));
        EXPECT_FALSE(list->IsDraggingRow());
        EXPECT_EQ(list->Events(), c.after);
        EXPECT_EQ(list->SelectedRow(), c.selected);
        // After the move, each row's text still matches the event it maps to.
        for (int row = 0; row < list->GetItemCount(); ++row)
            EXPECT_EQ(list->GetItemText(row, 1), MacroRowText(list->Events()[list->EventIndexOfRow(row)]));
        // Exactly one change message arrives when the order changed, and none otherwise. It
        // carries the list's id in lParam.
        const auto changes = m_owner->Take(WM_MACRO_EVENTS_CHANGED, WM_MACRO_EVENTS_CHANGED);
        ASSERT_EQ(changes.size(), c.after == c.start ? 0u : 1u);
        if (!changes.empty()) {
            EXPECT_EQ(changes[0].lParam, static_cast<LPARAM>(list->Id()));
        }
        EXPECT_EQ(GetCapture(), nullptr) << "the capture is let go";
    }
}

TEST_F(MacroListTest, DragIsRefusedOrCancelledWithoutChange) {
    struct Case {
        const char* what;
        bool readOnly;
        bool recording;
        std::function<void()> midway; // with the row held past the drag distance
    };
    // A read-only or recording list never starts a drag. Escape, or another window taking the
    // capture, ends a started drag. Each case leaves the events, the selection and the message log
    // untouched.
    const Case cases[] = {
        {"read-only list", true, false, [] {}},
        {"recording list", false, true, [] {}},
        {"escape", false, false, [this] { Tap(VK_ESCAPE); }},
        {"capture taken", false, false,
         [this] {
             m_owner->SetCapture();
             Pump();
         }},
    };
    const std::vector<MacroEvent> start{kADown, Delay(300), kAUp};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CMacroDisplayItem& display = c.readOnly ? *preview : *list;
        display.LoadEvents(start);
        display.SelectFirstRow();
        if (c.recording) {
            ASSERT_TRUE(display.ToggleRecording());
        }
        m_owner->log.clear();
        // Holds row 0 over slot 3 without letting go, so the midway step runs while the drag is
        // live.
        DragRow(display, 0, SlotPoint(display, 3), false);
        EXPECT_EQ(display.IsDraggingRow(), !c.readOnly && !c.recording);
        c.midway();
        EXPECT_FALSE(display.IsDraggingRow());
        LetGo();
        // Frees the capture the owner took in the last case, so the next case starts without one.
        ReleaseCapture();
        Pump();
        if (c.recording)
            display.ToggleRecording();
        EXPECT_EQ(display.Events(), start);
        EXPECT_EQ(display.SelectedRow(), 0);
        EXPECT_EQ(Heard(WM_MACRO_EVENTS_CHANGED), 0);
    }
}

// A plain click selects row 1 without editing it.
TEST_F(MacroListTest, ClickWithoutADragStillSelectsAndEdits) {
    list->LoadEvents({kADown, Delay(250), kAUp});
    list->SelectFirstRow();
    m_owner->log.clear();
    ClickRow(*list, 1);
    EXPECT_EQ(list->SelectedRow(), 1);
    EXPECT_FALSE(list->IsEditingDelay());
    // A jiggle within the drag distance is still a click: the second one edits the delay.
    const Point centre = RowCentre(*list, 1);
    // A second press that moves one pixel stays within the drag distance, so it counts as a click
    // on the selected delay and opens its editor.
    DragRow(*list, 1, {centre.x + 1, centre.y + 1});
    EXPECT_TRUE(list->IsEditingDelay());
    Tap(VK_ESCAPE);
    EXPECT_EQ(list->Events(), (std::vector<MacroEvent>{kADown, Delay(250), kAUp}));
    EXPECT_EQ(list->SelectedRow(), 1);
}

// Row 2 is not selected, because loading selects row 3, so its edges show the plain back. While
// dragging to slot 2, a line in the lit colour covers the two pixels at landing.top - 1 and
// landing.top. Pixels 3 above or 2 below keep the back colour.
TEST_F(MacroListTest, InsertionLineShowsWhereTheRowWouldLand) {
    list->LoadEvents({kADown, Delay(300), kAUp, Click(MB_LEFT, true)});
    Rect landing;
    ASSERT_TRUE(list->GetItemRect(2, &landing, LVIR_BOUNDS));
    // Sampled 6 pixels in from the right edge, away from the description text.
    const int x = list->GetClientRect().right - 6;
    struct Probe {
        int y;
        bool line;
    };
    const Probe probes[] = {
        {landing.top - 1, true}, {landing.top, true}, {landing.top - 3, false}, {landing.top + 2, false}};
    const auto check = [&](bool dragging) {
        for (const Probe& p : probes)
            EXPECT_EQ(At(*list, {x, p.y}), p.line && dragging ? kBackLit : kBack) << p.y;
    };
    check(false);
    DragRow(*list, 0, SlotPoint(*list, 2), false);
    ASSERT_TRUE(list->IsDraggingRow());
    check(true);
    Tap(VK_ESCAPE);
    check(false);
    LetGo();
}

// Twelve rows. Holding the drag 10 pixels below the client scrolls one row each kDragScrollMs,
// reaching top 3 after three ticks.
TEST_F(MacroListTest, DragPastTheBottomScrollsOneRowPerTick) {
    std::vector<MacroEvent> events;
    for (int i = 0; i < 12; ++i)
        events.push_back(Delay(100 + i));
    list->LoadEvents(events);
    list->SelectFirstRow();
    const Rect client = list->GetClientRect();
    DragRow(*list, 0, {RowCentre(*list, 0).x, client.bottom + 10}, false);
    ASSERT_TRUE(list->IsDraggingRow());
    EXPECT_EQ(list->GetTopIndex(), 0);
    for (int tick = 1; tick <= 3; ++tick) {
        Wait(CMacroDisplayItem::kDragScrollMs);
        EXPECT_EQ(list->GetTopIndex(), tick);
    }
    // lastShown - 1 is the last row shown while row 3 is at the top. Moving the pointer onto it
    // puts the pointer back inside the client.
    const int lastShown = list->GetTopIndex() + list->GetCountPerPage();
    MoveTo(*list, SlotPoint(*list, lastShown - 1));
    Wait(5 * CMacroDisplayItem::kDragScrollMs);
    EXPECT_EQ(list->GetTopIndex(), 3) << "back inside, the scrolling stops";
    // The wheel moves the rows up one under the still pointer, so the drop lands above old row
    // lastShown. With row 0 taken out, the moved Delay(100) ends at row lastShown - 1, and
    // Delay(101) becomes first.
    m_screen->Wheel(-120);
    Pump();
    EXPECT_EQ(list->GetTopIndex(), 4) << "the wheel still scrolls";
    LetGo();
    EXPECT_EQ(list->Events()[list->EventIndexOfRow(lastShown - 1)], Delay(100))
        << "above the row under the pointer";
    EXPECT_EQ(list->Events().front(), Delay(101));
    EXPECT_EQ(Heard(WM_MACRO_EVENTS_CHANGED), 1);
}

// ---- Preview ----

TEST_F(MacroListTest, PreviewWaitsOnDelaysAndEndsEmpty) {
    struct Case {
        const char* what;
        std::vector<MacroEvent> events;
        std::vector<int> rowsAfter; // rows shown after each step of 500 ms, starting at once
        int finishedAfterStep;      // the step at which preview-finished was sent
    };
    // Counts are taken at once, then after each 500 ms. Keys appear one by one and a delay adds no
    // row of its own. The rows clear when the events run out, and a last delay is not waited for.
    // An empty macro finishes at once.
    const Case cases[] = {
        {"press, a second, release", {kADown, Delay(1000), kAUp}, {1, 1, 0}, 2},
        {"a last delay ends at once", {kADown, Delay(2000)}, {0}, 0},
        {"two waits", {kADown, Delay(500), kBDown, Delay(500), kBUp}, {1, 2, 0}, 2},
        {"nothing to show", {}, {0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_owner->log.clear();
        ASSERT_TRUE(preview->StartPreview(c.events));
        for (size_t step = 0; step < c.rowsAfter.size(); ++step) {
            if (step > 0)
                Wait(500);
            EXPECT_EQ(preview->GetItemCount(), c.rowsAfter[step]) << step;
            EXPECT_EQ(Heard(WM_MACRO_PREVIEW_FINISHED),
                      step >= static_cast<size_t>(c.finishedAfterStep) ? 1 : 0)
                << step;
        }
        EXPECT_FALSE(preview->IsPreviewing());
    }
    // The editable list refuses to preview, even with an event to show.
    EXPECT_FALSE(list->StartPreview({kADown})) << "only the read-only list previews";
}

// Stopping clears the rows at once. No pending delay later adds a row or sends the finished
// message.
TEST_F(MacroListTest, StoppedPreviewSendsNothingMore) {
    preview->StartPreview({kADown, Delay(1000), kAUp});
    preview->StopPreview();
    EXPECT_EQ(preview->GetItemCount(), 0);
    Wait(3000);
    EXPECT_EQ(preview->GetItemCount(), 0);
    EXPECT_EQ(Heard(WM_MACRO_PREVIEW_FINISHED), 0);
}

// ---- Recording ----

struct Input {
    // One injected input. msBefore is how long the manual clock moves before it arrives.
    enum Kind { KeyInput, Button } kind;
    std::uint32_t code; // Linux input code or X button number
    bool release;
    int msBefore;
};
// Press and Release build key inputs, and Button builds an X button number pressed or released.
constexpr Input Press(std::uint32_t key, int msBefore = 0) {
    return {Input::KeyInput, key, false, msBefore};
}
constexpr Input Release(std::uint32_t key, int msBefore = 0) {
    return {Input::KeyInput, key, true, msBefore};
}
constexpr Input Button(unsigned x, bool release, int msBefore = 0) {
    return {Input::Button, x, release, msBefore};
}

class MacroRecordingTest : public MacroListTest {
protected:
    // Moves the clock, delivers one raw input, and pumps before the next, so each input is handled
    // in order with its gap.
    void Feed(const std::vector<Input>& inputs) {
        for (const Input& in : inputs) {
            if (in.msBefore)
                m_clock.Advance(Milliseconds(in.msBefore));
            if (in.kind == Input::KeyInput)
                DeliverRawKey(in.code, in.release);
            else
                DeliverRawButton(in.code, in.release);
            Pump();
        }
    }
};

TEST_F(MacroRecordingTest, RecordsKeysClicksAndTheTimeBetween) {
    const MacroEvent ctrlDown = Key(VK_LCONTROL, 0x1D, true);
    const MacroEvent ctrlUp = Key(VK_LCONTROL, 0x1D, false);
    struct Case {
        const char* what;
        std::vector<Input> inputs;
        std::vector<MacroEvent> recorded; // after stopping
        bool ignoreDelays{false};
        bool defaultDelay{false};
    };
    // The time before the first event is dropped. Repeated presses make one press, with the delay
    // measured from the first press to the release. X buttons 1, 3, 2, 8 and 9 map to left, right,
    // wheel, button 4 and button 5. Delays are clamped to 1 through 16777215.
    const Case cases[] = {
        {"the first event has no delay before it",
         {Press(kA, 40), Release(kA, 120)},
         {kADown, Waited(120), kAUp}},
        {"a held key repeats once",
         {Press(kA), Press(kA, 30), Press(kA, 30), Release(kA, 30)},
         {kADown, Waited(90), kAUp}},
        {"extended keys keep their bit",
         {Press(kRightCtrl), Release(kRightCtrl, 5)},
         {Key(VK_RCONTROL, 0x1D, true, true), Waited(5), Key(VK_RCONTROL, 0x1D, false, true)}},
        {"buttons 1 to 5",
         {Button(1, false), Button(1, true), Button(3, false), Button(3, true), Button(2, false),
          Button(2, true), Button(8, false), Button(8, true), Button(9, false), Button(9, true)},
         {Click(MB_LEFT, true), Click(MB_LEFT, false), Click(MB_RIGHT, true), Click(MB_RIGHT, false),
          Click(MB_WHEEL, true), Click(MB_WHEEL, false), Click(MB_BUTTON4, true), Click(MB_BUTTON4, false),
          Click(MB_BUTTON5, true), Click(MB_BUTTON5, false)},
         true},
        {"a key held while clicking",
         {Press(kLeftCtrl), Button(1, false, 10), Button(1, true, 20), Release(kLeftCtrl, 30)},
         {ctrlDown, Waited(10), Click(MB_LEFT, true), Waited(20), Click(MB_LEFT, false), Waited(30), ctrlUp}},
        {"ignoring delays", {Press(kA, 40), Release(kA, 120)}, {kADown, kAUp}, true},
        {"the default delay",
         {Press(kA), Release(kA, 7), Press(kB, 300), Release(kB, 1)},
         {kADown, Waited(100), kAUp, Waited(100), kBDown, Waited(100), kBUp},
         false,
         true},
        {"the longest delay", {Press(kA), Release(kA, 16'800'000)}, {kADown, Waited(16'777'215), kAUp}},
        {"at least a millisecond", {Press(kA), Release(kA)}, {kADown, Waited(1), kAUp}},
        {"a press never released is closed at the stop",
         {Press(kLeftCtrl), Press(kA, 10), Release(kA, 10)},
         {ctrlDown, Waited(10), kADown, Waited(10), kAUp, ctrlUp}},
        {"the wheel, pause and unknown keys record nothing",
         {Button(4, false), Button(5, false), Press(kPause), Release(kPause), Press(kUnknown),
          Release(kUnknown)},
         {}},
    };
    // Every case shares the default of 100 and starts from a cleared list. Each case checks that
    // starting returns true and stopping returns false.
    list->SetDefaultDelay(100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list->Clear();
        list->SetIgnoreDelays(c.ignoreDelays);
        list->SetInsertDefaultDelay(c.defaultDelay);
        ASSERT_TRUE(list->ToggleRecording());
        Feed(c.inputs);
        EXPECT_FALSE(list->ToggleRecording());
        EXPECT_EQ(list->Events(), c.recorded);
        EXPECT_EQ(list->GetItemCount(), static_cast<int>(c.recorded.size()));
    }
}

TEST_F(MacroRecordingTest, RecordingOnlyBetweenStartAndStop) {
    // Input before the start and after the stop is ignored, and a read-only list cannot start.
    // LoadEvents is refused while recording. The A left down gets its release at the stop, with no
    // delay. The raw keyboard registration ends at the stop too.
    Feed({Press(kA), Release(kA)});
    EXPECT_TRUE(list->Events().empty()) << "not recording yet";
    EXPECT_FALSE(preview->ToggleRecording()) << "a read-only list never records";
    EXPECT_FALSE(preview->IsRecording());
    ASSERT_TRUE(list->ToggleRecording());
    EXPECT_FALSE(list->LoadEvents({kBDown})) << "a recording is not replaced";
    Feed({Press(kA)});
    list->ToggleRecording();
    Feed({Press(kB), Release(kB)});
    EXPECT_EQ(list->Events(), (std::vector<MacroEvent>{kADown, kAUp}));
    EXPECT_FALSE(CRawKeyboardRegistration::Stands()) << "input is let go at the stop";

    // A press left open by a macro shown before must not close inside a new recording.
    list->LoadEvents({kBDown});
    // Clear drops the loaded kBDown, so the stop appends no kBUp to the new recording.
    list->Clear();
    list->ToggleRecording();
    Feed({Press(kA), Release(kA, 10)});
    list->ToggleRecording();
    EXPECT_EQ(list->Events(), (std::vector<MacroEvent>{kADown, Waited(10), kAUp}));
}

TEST_F(MacroRecordingTest, StopButtonClickAndOwnKeysLeftOut) {
    // Clicks made while the excepted window holds the capture are left out. The two clicks after
    // ReleaseCapture are kept, with the one-millisecond minimum between them.
    RecordingWnd& stop = Child(*m_owner, {150, 100, 190, 115}, RGB(1, 2, 3));
    list->SetCaptureException(stop.GetSafeHwnd());
    ASSERT_TRUE(list->ToggleRecording());
    stop.SetCapture();
    Feed({Button(1, false), Button(1, true)});
    ReleaseCapture();
    Feed({Button(1, false), Button(1, true)});
    // The page's own windows hear none of the keys typed meanwhile.
    stop.SetFocus();
    stop.log.clear();
    Tap(VK_SPACE, u" ");
    EXPECT_EQ(stop.Count(WM_KEYDOWN) + stop.Count(WM_CHAR), 0);
    list->ToggleRecording();
    EXPECT_EQ(list->Events().size(), 3u) << "one click, with its delay";
    stop.SetFocus();
    Tap(VK_SPACE, u" ");
    EXPECT_EQ(stop.Count(WM_KEYDOWN), 1) << "keys reach the page again";
}

TEST_F(MacroRecordingTest, ClickOnTheStopButtonReportedBeforeItsCaptureIsLeftOut) {
    // The stop button spans 300 to 340 and 110 to 130 in the owner, so 310,120 lies on it and
    // 250,120 beside it.
    RecordingWnd& stop = Child(*m_owner, {300, 110, 340, 130}, RGB(1, 2, 3));
    list->SetCaptureException(stop.GetSafeHwnd());
    struct Case {
        const char* what;
        Point pointer; // where the clicks are made, in the owner
        bool stopShown;
        std::vector<MacroEvent> recorded;
    };
    // A click on the shown stop button is left out, together with the delay before it. A click
    // beside it, or where the hidden button would be, is kept.
    const Case cases[] = {
        {"on the stop button", {310, 120}, true, {kADown}},
        {"beside it",
         {250, 120},
         true,
         {kADown, Waited(10), Click(MB_LEFT, true), Waited(10), Click(MB_LEFT, false)}},
        {"where a hidden stop button would be",
         {310, 120},
         false,
         {kADown, Waited(10), Click(MB_LEFT, true), Waited(10), Click(MB_LEFT, false)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list->Clear();
        stop.ShowWindow(c.stopShown ? SW_SHOW : SW_HIDE);
        MoveTo(*m_owner, c.pointer);
        ASSERT_TRUE(list->ToggleRecording());
        Feed({Press(kA), Button(1, false, 10), Button(1, true, 10)});
        list->ToggleRecording();
        // The key's release comes at the stop: it was never let go while recording.
        std::vector<MacroEvent> expected = c.recorded;
        expected.push_back(kAUp);
        EXPECT_EQ(list->Events(), expected);
    }
}

// Another window already holds the raw keyboard, so recording starts but hears no keys. The click
// is the first event kept, so no delay comes before it. The button still down at the stop gets its
// release. The other registration is left in place.
TEST_F(MacroRecordingTest, KeyboardTakenElsewhereStillRecordsClicks) {
    RecordingWnd& field = Child(*m_owner, {150, 100, 190, 115}, std::nullopt);
    ASSERT_TRUE(CRawKeyboardRegistration::Register(field.GetSafeHwnd()));
    EXPECT_TRUE(list->ToggleRecording()) << "the page still shows recording";
    Feed({Press(kA), Release(kA), Button(1, false, 10)});
    list->ToggleRecording();
    EXPECT_EQ(list->Events(), (std::vector<MacroEvent>{Click(MB_LEFT, true), Click(MB_LEFT, false)}));
    EXPECT_EQ(CRawKeyboardRegistration::Target(), field.GetSafeHwnd()) << "the other registration stands";
    CRawKeyboardRegistration::Remove(field.GetSafeHwnd());
}

// Destroying the list while recording frees the raw keyboard and the legacy key hold at once.
// Clearing the items afterwards leaves them freed.
TEST_F(MacroRecordingTest, ClosingWhileRecordingLetsInputGo) {
    ASSERT_TRUE(list->ToggleRecording());
    ASSERT_TRUE(LegacyKeysHeld());
    list->DestroyWindow();
    EXPECT_FALSE(CRawKeyboardRegistration::Stands());
    EXPECT_FALSE(LegacyKeysHeld()) << "the program's windows take keys again";
    m_items.Clear();
    EXPECT_FALSE(LegacyKeysHeld());
}

TEST_F(MacroRecordingTest, ScrollBarHiddenWhileRecording) {
    // Reloads the skin with a vertical scroll bar and a border of 1, to check where the bar sits
    // and when it shows.
    m_items.Clear();
    WritePicture("thumb.png", Picture(10, 12, RGB(255, 255, 0)));
    ASSERT_TRUE(Load(Skin(Display("MACRO_DISPLAY", R"(bdrwidth="1")",
                                  std::string(R"(<VSCROLL><VSBMP_TMB>thumb.png</VSBMP_TMB></VSCROLL>)") +
                                      std::string(kTwoColumns)))));
    auto* display = Item<CMacroDisplayItem>(u"MACRO_DISPLAY", GUI_MACRODISPLAY);
    ASSERT_NE(display, nullptr);
    ASSERT_NE(display->ScrollBar(), nullptr);
    // The list's window ends where the scroll bar begins.
    EXPECT_EQ(display->GetWindowRect().right, display->ScrollBar()->GetWindowRect().left);
    display->ToggleRecording();
    // The scroll bar hides while recording and comes back at the stop. Hiding the display hides
    // both the panel and the bar.
    EXPECT_FALSE(display->ScrollBar()->IsWindowVisible());
    display->ToggleRecording();
    EXPECT_TRUE(display->ScrollBar()->IsWindowVisible());
    display->Show(false);
    EXPECT_FALSE(display->Panel()->IsWindowVisible());
    EXPECT_FALSE(display->ScrollBar()->IsWindowVisible());
}

} // namespace
