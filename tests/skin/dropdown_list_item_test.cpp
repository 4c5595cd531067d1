// Drop-down lists: the closed box's text with and without a label, selection limits, and
// the pop-up run under the box: opening told first, the choice after, nothing when closed.
#include "skin/dropdown_list_item.h"
#include "skin/gui_item_type.h"
#include "skin/list_panel.h"

#include "item_test_support.h"

#include "platform/gfx/image_codec.h"
#include "skin/state_images.h"

#include "platform/os/virtual_keys.h"

#include <functional>

namespace {

using namespace item_test;

// Runs a one-shot script when timer 77 fires. Open arms the timer just before pressing the box, so
// the script runs from the message loop once the list is up.
class ScriptOwner : public RecordingWnd {
public:
    std::function<void()> script;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_TIMER && wParam == 77) {
            // The timer is killed and the script taken out before it runs, so a script that pumps
            // messages cannot start itself a second time.
            KillTimer(77);
            if (auto run = std::exchange(script, {}))
                run();
            return 0;
        }
        return RecordingWnd::WindowProc(message, wParam, lParam);
    }
};

constexpr std::string_view kSkin = R"(<ITEMLIST><LISTLIST>
  <COMBO name="DROPDOWN_MOUSE_POPUP_COLOR" fontclr="WHITE" backclr="BLACK" backclrhi="BLUE" bdrclr="RED"
         bdrwidth="1" lmargin="3">
    <RECT left="0" top="0" right="1" bottom="1"/>
    <CBOX><RECT left="20" top="10" right="120" bottom="20"/></CBOX>
    <CLIST height="60" width="0"/>
    <COMBOITEMS><COMBOITEM> Slow </COMBOITEM><COMBOITEM>Fast</COMBOITEM></COMBOITEMS>
  </COMBO>
  <COMBO name="BUTTON_OK"><RECT left="0" top="0" right="50" bottom="20"/></COMBO>
</LISTLIST></ITEMLIST>)";

class DropdownTest : public ItemTest {
protected:
    void SetUp() override {
        ItemTest::SetUp();
        // A 300 by 200 page in the owner colour takes the place of the base owner, so the loaded
        // items and their messages belong to m_page.
        ASSERT_TRUE(
            m_page.CreateEx(0, kPlainClass, u"page", WS_POPUP | WS_VISIBLE, {0, 0, 300, 200}, nullptr));
        m_page.fill = kOwnerColor;
        m_owner = &m_page;
        ASSERT_TRUE(Load(kSkin));
        box = m_items.Find<CDropdownListItem>(skin::ItemIdFromName(u"DROPDOWN_MOUSE_POPUP_COLOR"), GUI_COMBO);
        ASSERT_NE(box, nullptr);
    }
    void TearDown() override {
        // Items are cleared first, while the page they were loaded onto still exists.
        m_items.Clear();
        m_page.DestroyWindow();
        ItemTest::TearDown();
    }
    // Presses the box; `steps` run once the list is up.
    void Open(std::function<void()> steps) {
        m_page.script = std::move(steps);
        m_page.SetTimer(77, 10);
        ClickAt(*box, {10, 10});
    }
    // Gives a point 10 pixels in and halfway down a row of the open list, in screen coordinates;
    // it only works inside a script, while OpenPopup has a list.
    static Point RowPoint(int row) {
        CListPanelList* list = CListPanelItem::OpenPopup()->List();
        Rect r;
        list->GetItemRect(row, &r, LVIR_BOUNDS);
        return list->ClientToScreen(Point{r.left + 10, r.top + r.Height() / 2});
    }

    ScriptOwner m_page;
    CDropdownListItem* box{nullptr};
};

TEST_F(DropdownTest, TheLoaderBuildsTheClosedBoxAndNeedsTheList) {
    // CBOX right 120 and bottom 20 act as width and height: 20+120 gives 140 and 10+20 gives 30.
    EXPECT_EQ(box->GetWindowRect(), (Rect{20, 10, 140, 30}));
    EXPECT_EQ(box->EntryCount(), 2);
    EXPECT_EQ(box->Choices().EntryText(0), u"Slow") << "entry texts are trimmed";
    // BUTTON_OK has neither CBOX nor CLIST and is not built.
    EXPECT_EQ(m_items.Find<CDropdownListItem>(skin::ItemIdFromName(u"BUTTON_OK"), GUI_COMBO), nullptr);
}

TEST_F(DropdownTest, ShownTextAndSelection) {
    EXPECT_EQ(box->ShownText(), u"");
    EXPECT_TRUE(box->Select(1));
    EXPECT_EQ(box->ShownText(), u"Fast");
    box->SetLabel(u"Speed");
    EXPECT_EQ(box->ShownText(), u"Speed: Fast");
    box->SetSelectionText(u"Ctrl+A");
    EXPECT_EQ(box->ShownText(), u"Speed: Ctrl+A");
    EXPECT_EQ(box->SelectedText(), u"Fast") << "the entry keeps its text";
    EXPECT_TRUE(box->Select(0));
    EXPECT_EQ(box->ShownText(), u"Speed: Slow") << "a new selection shows its entry again";
    EXPECT_FALSE(box->Select(2));
    EXPECT_FALSE(box->Select(-1));
    EXPECT_EQ(box->SelectedIndex(), 0) << "an index out of range changes nothing";
}

TEST_F(DropdownTest, PressOpensTheListUnderTheBox) {
    box->SetLabel(u"Speed");
    box->Select(0);
    Rect placed;
    bool markedOpen = false;
    Open([&] {
        placed = CListPanelItem::OpenPopup()->GetWindowRect();
        markedOpen = box->IsOpen();
        m_screen->MoveMouse(RowPoint(1));
        Pump();
        SavePng(CStateImages::Cut(m_screen->ComposeScreen(), {160, 100}),
                std::string(KAVOX_BUILD_DIR) + "/dropdown_open.png");
        m_screen->Click(RowPoint(1));
    });
    // CLIST width 0 takes the box's width of 120, and height 60 puts the list's bottom at
    // 30+60=90.
    EXPECT_EQ(placed, (Rect{20, 30, 140, 90})) << "under the box, as wide as it, as high as the list";
    EXPECT_TRUE(markedOpen);
    EXPECT_FALSE(box->IsOpen());
    EXPECT_EQ(box->SelectedIndex(), 1);
    // The page hears WM_DROPDOWN_OPENING first, then WM_DROPDOWN_SELECTED with the row in wParam
    // and the box's handle in lParam.
    const auto heard = m_page.Take(WM_DROPDOWN_SELECTED, WM_DROPDOWN_OPENING);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].message, WM_DROPDOWN_OPENING);
    EXPECT_EQ(heard[1].message, WM_DROPDOWN_SELECTED);
    EXPECT_EQ(heard[1].wParam, 1u);
    EXPECT_EQ(reinterpret_cast<HWND>(heard[1].lParam), box->GetSafeHwnd());
}

TEST_F(DropdownTest, EscapeAnEmptyListOrADisabledBoxChooseNothing) {
    box->Select(0);
    Open([this] {
        NativeKey escape;
        escape.virtualKey = VK_ESCAPE;
        m_screen->PressKey(escape);
        m_screen->ReleaseKey(escape);
    });
    EXPECT_EQ(box->SelectedIndex(), 0);
    box->Clear();
    bool opened = false;
    Open([&] {
        opened = CListPanelItem::OpenPopup() != nullptr;
        NativeKey escape;
        escape.virtualKey = VK_ESCAPE;
        m_screen->PressKey(escape);
        m_screen->ReleaseKey(escape);
    });
    EXPECT_TRUE(opened) << "an empty drop-down opens an empty list";
    // An empty list that is cancelled leaves no selection, -1, and sends no WM_DROPDOWN_SELECTED.
    EXPECT_EQ(box->SelectedIndex(), -1);
    EXPECT_TRUE(m_page.Take(WM_DROPDOWN_SELECTED, WM_DROPDOWN_SELECTED).empty());
    box->SetDisabled(true);
    m_page.log.clear();
    // The disabled press goes through ClickAt rather than Open, so no script is armed, and the
    // page must not hear WM_DROPDOWN_OPENING.
    ClickAt(*box, {10, 10});
    EXPECT_TRUE(m_page.Take(WM_DROPDOWN_OPENING, WM_DROPDOWN_OPENING).empty());
    m_page.KillTimer(77);
}

} // namespace
