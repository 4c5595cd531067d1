// Lists of the skin on a real X server under xdotool: a drop-down pressed open and a row of
// its pop-up list picked with the pointer; a long skinned list scrolled by the wheel, by its
// scroll bar's arrow and by its thumb; the colour palette taking typed keys and closing on a
// click elsewhere. The open drop-down, the scrolled list and the open palette are kept as
// screenshots in the build folder to be looked at.
#include "platform/gfx/image_codec.h"
#include "platform/text/utf.h"
#include "platform/window/paint_dc.h"
#include "platform/window/window_class.h"
#include "skin/color_messages.h"
#include "skin/dropdown_color_button.h"
#include "skin/dropdown_list_item.h"
#include "skin/gui_item_type.h"
#include "skin/gui_items.h"
#include "skin/item_factory.h"
#include "skin/item_id_table.h"
#include "skin/keyboard_def.h"
#include "skin/language_state.h"
#include "skin/list_panel.h"
#include "skin/resource_cache.h"
#include "skin/skin_loader.h"
#include "skin/x_list_ctrl.h"
#include "tests/skin/skin_test_support.h"

// Xlib's macros (None among them) come after the skin's names that share them.
#include "tests/platform/x11/x11_test_support.h"
#include "tests/platform/x11/xvfb_server.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace plat::testing {
namespace {

using skin_test::ScratchFolder;

constexpr Rect kPageBounds{60, 40, 420, 320};
constexpr COLORREF kPageColor = RGB(30, 40, 50);
constexpr UINT_PTR kScriptTimer = 77;

// The owner of the items: it keeps what it hears and, once its timer fires, runs a script
// from inside whatever loop is running then (a pop-up's modal loop).
class Page : public CWnd {
public:
    std::vector<UINT> heard;
    std::function<void()> script;

    size_t Count(UINT message) const {
        return static_cast<size_t>(std::count(heard.begin(), heard.end(), message));
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        heard.push_back(message);
        if (message == WM_TIMER && wParam == kScriptTimer) {
            KillTimer(kScriptTimer);
            if (auto run = std::exchange(script, {}))
                run();
            return 0;
        }
        if (message == WM_PAINT) {
            CPaintDC dc(*this);
            dc->FillRect(GetClientRect(), kPageColor);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class ListItemsX11Test : public X11Fixture {
protected:
    bool Click(Point at) {
        return Xdotool({"mousemove", std::to_string(at.x), std::to_string(at.y), "click", "1"});
    }
    bool OpenPage(Page& page) {
        RegisterClass({0, u"KavoxListItemsPage", std::nullopt, CursorShape::Arrow});
        if (!page.CreateEx(0, u"KavoxListItemsPage", u"lists", WS_POPUP | WS_VISIBLE, kPageBounds, nullptr))
            return false;
        return PumpUntil([&] { return page.IsWindowVisible(); });
    }
    void Keep(const Rect& area, const char* name) {
        SyncOurs();
        SavePng(ScreenPixels(area), std::string(KAVOX_BUILD_DIR) + "/" + name);
    }

    ScratchFolder m_folder;
    CResourceCache m_cache{m_folder.Base()};
    CKeyboardDefinition m_keyboard;
};

TEST_F(ListItemsX11Test, ADropdownOpensAndTheRowClickedIsChosen) {
    if (!ProgramInstalled("xdotool"))
        GTEST_SKIP() << "xdotool is not installed";
    LendSystem();
    Page page;
    ASSERT_TRUE(OpenPage(page));
    CGUIItems items;
    const CSkinLoader loader(m_cache, CLanguageState::Global(), CItemFactory::Default(), m_keyboard);
    const std::string xml = R"(<ITEMLIST><LISTLIST>
      <COMBO name="DROPDOWN_MOUSE_COLOR" fontclr="WHITE" fontclrhi="BLACK2" backclr="BLACK2" backclrhi="TRON_TAB_SELECT"
             bdrclr="TRON_PANEL_BORDER" bdrwidth="1" lmargin="6">
        <RECT left="0" top="0" right="1" bottom="1"/>
        <CBOX><RECT left="20" top="20" right="180" bottom="26"/></CBOX>
        <CLIST height="120" width="0"/>
        <COMBOITEMS><COMBOITEM>Slow</COMBOITEM><COMBOITEM>Medium</COMBOITEM><COMBOITEM>Fast</COMBOITEM>
          <COMBOITEM>Faster</COMBOITEM><COMBOITEM>Fastest</COMBOITEM></COMBOITEMS>
      </COMBO></LISTLIST></ITEMLIST>)";
    ASSERT_TRUE(
        loader.LoadBytes(items, {reinterpret_cast<const std::uint8_t*>(xml.data()), xml.size()}, &page));
    auto* box = items.Find<CDropdownListItem>(skin::ItemIdFromName(u"DROPDOWN_MOUSE_COLOR"), GUI_COMBO);
    ASSERT_NE(box, nullptr);
    box->Select(0);
    Settle();

    Rect popupShown;
    page.script = [&] {
        CListPanel* popup = CListPanelItem::OpenPopup();
        if (!popup || !PumpUntil([&] { return popup->IsWindowVisible(); }))
            return;
        popupShown = popup->GetWindowRect();
        CListPanelList* list = popup->List();
        Rect row;
        list->GetItemRect(2, &row, LVIR_BOUNDS);
        const Point third = list->ClientToScreen(Point{row.left + 20, row.top + row.Height() / 2});
        Xdotool({"mousemove", std::to_string(third.x), std::to_string(third.y)});
        PumpUntil([] { return false; }, 200ms);
        Keep(kPageBounds, "x11-dropdown-open.png");
        Click(third);
    };
    page.SetTimer(kScriptTimer, 50);
    const Rect closed = box->GetWindowRect();
    ASSERT_TRUE(Click({closed.left + 30, closed.top + 12}));
    EXPECT_TRUE(PumpUntil([&] { return page.Count(WM_DROPDOWN_SELECTED) == 1; }));
    EXPECT_EQ(popupShown, (Rect{closed.left, closed.bottom, closed.right, closed.bottom + 120}))
        << "the list opened right under the box, as wide as it";
    EXPECT_EQ(box->SelectedIndex(), 2);
    EXPECT_EQ(box->SelectedText(), u"Fast");
    EXPECT_FALSE(box->IsOpen());
    EXPECT_EQ(CListPanelItem::OpenPopup(), nullptr);
    items.Clear();
    page.DestroyWindow();
}

TEST_F(ListItemsX11Test, ALongListScrollsByWheelArrowAndThumb) {
    if (!ProgramInstalled("xdotool"))
        GTEST_SKIP() << "xdotool is not installed";
    LendSystem();
    Page page;
    ASSERT_TRUE(OpenPage(page));
    VScrollLook look;
    look.up = look.down = std::make_shared<Bitmap>(14, 14, PixelFromColor(RGB(110, 110, 110)));
    look.top = look.bottom = std::make_shared<Bitmap>(14, 4, PixelFromColor(RGB(60, 60, 60)));
    look.middle = std::make_shared<Bitmap>(14, 1, PixelFromColor(RGB(35, 35, 35)));
    look.thumb = std::make_shared<Bitmap>(14, 24, PixelFromColor(RGB(111, 232, 237)));
    look.borderWidth = 1;
    look.border = RGB(11, 110, 129);
    CXListCtrl list(
        {RGB(220, 220, 220), RGB(12, 12, 12), RGB(0, 0, 0), RGB(111, 232, 237), RGB(11, 110, 129)}, 1);
    ASSERT_TRUE(
        list.CreateList({10, 10, 350, 250}, &page, &page, {RGB(0, 0, 0), RGB(255, 255, 255), {}, 1}, look));
    list.InsertColumn({skin::LCITEM_PROFILENAME, skin::LCTYPE_STATIC, 200, false, u"Profile", {}, {}, {}});
    list.InsertColumn({skin::LCITEM_PROFILEEXE, skin::LCTYPE_STATIC, 120, false, u"Program", {}, {}, {}});
    for (int i = 0; i < 60; ++i) {
        list.InsertRow(i);
        list.SetCellText(i, skin::LCITEM_PROFILENAME,
                         u"Profile " + std::u16string(1, char16_t(u'A' + i % 26)) + u" number " +
                             Utf8ToUtf16(std::to_string(i)));
        list.SetCellText(i, skin::LCITEM_PROFILEEXE, i % 3 ? u"game.exe" : u"");
    }
    CVScrollBar* bar = list.ScrollBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_GT(list.GetItemCount(), list.GetCountPerPage());
    PumpUntil([] { return false; }, 300ms);

    const Point inside = list.ClientToScreen(Point{60, 60});
    ASSERT_TRUE(Xdotool({"mousemove", std::to_string(inside.x), std::to_string(inside.y), "click", "--repeat",
                         "3", "--delay", "30", "5"}));
    EXPECT_TRUE(PumpUntil([&] { return list.GetTopIndex() == 3; })) << list.GetTopIndex();

    const Rect track = bar->GetWindowRect();
    ASSERT_TRUE(Click({(track.left + track.right) / 2, track.bottom - 5})); // the down arrow
    EXPECT_TRUE(PumpUntil([&] { return list.GetTopIndex() == 4; })) << list.GetTopIndex();
    const int thumbAfterArrow = bar->ThumbTop();
    EXPECT_TRUE(PumpUntil([&] { return bar->ThumbTop() > 0 && bar->ThumbTop() == thumbAfterArrow; }));

    const Rect thumb = bar->ClientToScreen(bar->ThumbRect());
    const Point grip{(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2};
    ASSERT_TRUE(Xdotool({"mousemove", std::to_string(grip.x), std::to_string(grip.y), "mousedown", "1"}));
    PumpUntil([] { return false; }, 100ms);
    for (int step = 1; step <= 4; ++step) {
        ASSERT_TRUE(Xdotool({"mousemove", std::to_string(grip.x), std::to_string(grip.y + step * 20)}));
        PumpUntil([] { return false; }, 50ms);
    }
    ASSERT_TRUE(Xdotool({"mouseup", "1"}));
    EXPECT_TRUE(PumpUntil([&] { return list.GetTopIndex() > 10; })) << list.GetTopIndex();
    EXPECT_TRUE(PumpUntil([&] { return bar->ThumbTop() > thumbAfterArrow + 60; })) << bar->ThumbTop();
    PumpUntil([] { return false; }, 200ms);
    Keep(kPageBounds, "x11-list-scrolled.png");
    list.DestroyWindow();
    page.DestroyWindow();
}

TEST_F(ListItemsX11Test, TheColourPaletteTakesKeysAndClosesOnAClickElsewhere) {
    if (!ProgramInstalled("xdotool"))
        GTEST_SKIP() << "xdotool is not installed";
    LendSystem();
    Page page;
    ASSERT_TRUE(OpenPage(page));
    CGUIItems items;
    const CSkinLoader loader(m_cache, CLanguageState::Global(), CItemFactory::Default(), m_keyboard);
    const std::string xml = R"(<ITEMLIST><LISTLIST>
      <COMBOCOLOR name="DROPDOWN_MOUSE_POPUP_COLOR" fontclr="WHITE" fontclrhi="TRON_TAB_SELECT" backclr="BLACK2"
                  backclrhi="TRON_PANEL_HIGHLIGHT" bdrclr="TRON_PANEL_BORDER" bdrwidth="1" lmargin="6">
        <RECT left="0" top="0" right="1" bottom="1"/>
        <CBOX><RECT left="20" top="20" right="120" bottom="26"/></CBOX>
        <CLIST height="150"/>
      </COMBOCOLOR></LISTLIST></ITEMLIST>)";
    ASSERT_TRUE(
        loader.LoadBytes(items, {reinterpret_cast<const std::uint8_t*>(xml.data()), xml.size()}, &page));
    auto* button =
        items.Find<CDropdownColorButton>(skin::ItemIdFromName(u"DROPDOWN_MOUSE_POPUP_COLOR"), GUI_COMBOCOLOR);
    ASSERT_NE(button, nullptr);
    button->SetColor(0xFFFFFF);
    Settle();

    const Rect box = button->GetWindowRect();
    ASSERT_TRUE(Click({box.left + 20, box.top + 12}));
    ASSERT_TRUE(PumpUntil([&] { return button->Palette() && button->Palette()->IsWindowVisible(); }));
    PumpUntil([] { return false; }, 200ms);
    Keep(Rect{kPageBounds.left, kPageBounds.top, kPageBounds.right, kPageBounds.bottom},
         "x11-color-palette.png");
    ASSERT_TRUE(Xdotool({"key", "Right", "Down", "Return"}));
    EXPECT_TRUE(PumpUntil([&] { return page.Count(WM_COLOR_CHANGED) == 1; }));
    EXPECT_EQ(button->GetColor(), plat::COLORREF{0x8080FF}) << "cell 9, one right and one down from white";
    EXPECT_FALSE(button->IsPaletteOpen());

    ASSERT_TRUE(Click({box.left + 20, box.top + 12}));
    ASSERT_TRUE(PumpUntil([&] { return button->Palette() && button->Palette()->IsWindowVisible(); }));
    PumpUntil([] { return false; }, 200ms);
    ASSERT_TRUE(Click({kPageBounds.right - 10, kPageBounds.top + 10})); // the page, beside the palette
    EXPECT_TRUE(PumpUntil([&] { return page.Count(WM_COLOR_CANCELLED) == 1; }));
    EXPECT_FALSE(button->IsPaletteOpen());
    EXPECT_EQ(button->GetColor(), plat::COLORREF{0x8080FF});
    items.Clear();
    page.DestroyWindow();
}

} // namespace
} // namespace plat::testing
