// The colour drop-down and its palette on the headless screen: the loader builds the box, a
// press opens the palette under it (or above, or right-aligned, near the work area's
// edges), the drawn palette's pixels, choosing by mouse and by keys, previews and what
// cancelling (Escape, lost activation) puts back, the "$Custom" path through a scripted
// colour dialog, and what the page hears of each.
#include "skin/dropdown_color_button.h"

#include "platform/gfx/image_codec.h"
#include "platform/os/virtual_keys.h"
#include "platform/window/scripted_dialog_provider.h"
#include "platform/window/window_api.h"
#include "skin/color_messages.h"
#include "skin/gui_item_type.h"
#include "skin/state_images.h"

#include "item_test_support.h"

namespace {

using namespace item_test;

// The identifier the loader gives the COMBOCOLOR element; the tests compare it with the lParam
// that WM_COLOR_CHANGED and WM_COLOR_CANCELLED carry.
constexpr int kButtonId = 336; // DROPDOWN_MOUSE_COLOR

// Text, hover text, background, hover background, border from the skin.
constexpr std::string_view kSkin = R"(<ITEMLIST><LISTLIST>
  <COMBOCOLOR name="DROPDOWN_MOUSE_COLOR" fontclr="WHITE" fontclrhi="YELLOW" backclr="BLACK"
              backclrhi="BLUE" bdrclr="RED" bdrwidth="1" lmargin="3">
    <RECT left="0" top="0" right="1" bottom="1"/>
    <CBOX><RECT left="20" top="10" right="60" bottom="20"/></CBOX>
    <CLIST height="80"/>
  </COMBOCOLOR>
  <COMBOCOLOR name="DROPDOWN_MOUSE_POPUP_COLOR" hasarrow="no"><RECT left="100" top="10" right="40" bottom="20"/></COMBOCOLOR>
</LISTLIST></ITEMLIST>)";

// COLORREF keeps red in the low byte and blue in the high one, so red is 0x0000FF and blue
// 0xFF0000; these are the skin's RED border, YELLOW text highlight, BLUE background highlight and
// WHITE text.
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kYellow = 0x00FFFF;
constexpr COLORREF kBlue = 0xFF0000;
constexpr COLORREF kWhite = 0xFFFFFF;

// Each test starts with kSkin loaded, button pointing at the DROPDOWN_MOUSE_COLOR box, and a
// scripted dialog provider in place of the earlier one, which TearDown puts back.
class ColorButtonTest : public ItemTest {
protected:
    void SetUp() override {
        ItemTest::SetUp();
        ASSERT_TRUE(Load(kSkin));
        button = m_items.Find<CDropdownColorButton>(kButtonId, GUI_COMBOCOLOR);
        ASSERT_NE(button, nullptr);
        // Ownership of the new provider passes to InstallDialogProvider while the raw pointer
        // stays behind, so tests can queue answers and read requests; the provider it returns is
        // kept for TearDown.
        m_previousProvider =
            InstallDialogProvider(std::unique_ptr<DialogProvider>(provider = new ScriptedDialogProvider));
    }
    void TearDown() override {
        // The earlier provider goes back before the base tear-down, so the scripted one is not
        // left installed once the fixture ends.
        InstallDialogProvider(std::move(m_previousProvider));
        ItemTest::TearDown();
    }

    // Sets the colour the palette should open on, presses inside the box and returns the palette,
    // which is null when the press opened nothing, as for a disabled box.
    CFOPopupColorPaletteWnd* OpenWith(COLORREF current) {
        button->SetColor(current);
        ClickAt(*button, {10, 10});
        return button->Palette();
    }
    // The screen point of a palette cell's middle.
    Point CellPoint(int index) {
        CFOPopupColorPaletteWnd* palette = button->Palette();
        const CFOColorCellObj* cell = palette ? palette->Control().Cell(index) : nullptr;
        // With no open palette, or an index with no cell, the result is a default Point.
        if (!cell)
            return {};
        const Rect r = cell->Bounds();
        // Cell bounds are in palette client coordinates, so the middle is taken there and then
        // converted for the screen-level click; a cell spanning 10 to 22 across gives 16.
        return palette->ClientToScreen(Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    }
    // Presses and releases one virtual key with no text, then runs the loop so posted messages
    // reach the page before the caller checks.
    void Key(std::uint16_t virtualKey) {
        NativeKey key;
        key.virtualKey = virtualKey;
        m_screen->PressKey(key);
        m_screen->ReleaseKey(key);
        Pump();
    }
    // What the page heard of the colour messages, in order, and the log cleared. Sent
    // messages arrive at once, posted ones when the loop runs.
    std::vector<Received> Heard() { return m_owner->Take(WM_COLOR_SELECTED, WM_COLOR_CHANGED); }
    // Gives the first received message of that kind, or null when the page heard none.
    static const Received* Find(const std::vector<Received>& heard, UINT message) {
        const auto it =
            std::find_if(heard.begin(), heard.end(), [&](const Received& r) { return r.message == message; });
        return it == heard.end() ? nullptr : &*it;
    }

    CDropdownColorButton* button{nullptr};
    // Owned by the installed provider slot, not by the fixture; it stays valid until TearDown
    // installs the earlier provider again.
    ScriptedDialogProvider* provider{nullptr};
    std::unique_ptr<DialogProvider> m_previousProvider;
};

TEST_F(ColorButtonTest, TheLoaderBuildsTheBoxFromItsElement) {
    // CBOX's right and bottom act as width and height: left 20 plus 60 gives 80, top 10 plus 20
    // gives 30.
    EXPECT_EQ(button->GetWindowRect(), (Rect{20, 10, 80, 30}));
    EXPECT_TRUE(button->HasArrow());
    auto* plain = m_items.Find<CDropdownColorButton>(skin::ItemIdFromName(u"DROPDOWN_MOUSE_POPUP_COLOR"),
                                                     GUI_COMBOCOLOR);
    EXPECT_EQ(plain, nullptr) << "without CLIST nothing is built";
    // Reloading the second element with an empty CLIST is enough to build it, and hasarrow="no"
    // turns its arrow off.
    ASSERT_TRUE(Load(R"(<ITEMLIST><LISTLIST><COMBOCOLOR name="DROPDOWN_MOUSE_POPUP_COLOR" hasarrow="no">
      <RECT left="100" top="10" right="40" bottom="20"/><CLIST/></COMBOCOLOR></LISTLIST></ITEMLIST>)"));
    plain = m_items.Find<CDropdownColorButton>(skin::ItemIdFromName(u"DROPDOWN_MOUSE_POPUP_COLOR"),
                                               GUI_COMBOCOLOR);
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->HasArrow());
    EXPECT_EQ(plain->GetDlgCtrlID(), skin::ItemIdFromName(u"DROPDOWN_MOUSE_POPUP_COLOR"));
}

TEST_F(ColorButtonTest, TheBoxShowsItsColour) {
    button->SetColor(0x00C000);
    Pump();
    // Points are relative to the box: column 0 is the one-pixel border in RED, column 2 shows the
    // BLACK background, and the swatch is painted further in.
    EXPECT_EQ(At(*button, {20, 10}), COLORREF{0x00C000}) << "the swatch";
    EXPECT_EQ(At(*button, {0, 5}), kRed) << "the border";
    EXPECT_EQ(At(*button, {2, 10}), COLORREF{0}) << "the background";
}

TEST_F(ColorButtonTest, ThePaletteOpensUnderTheBoxAndTakesTheFocus) {
    CFOPopupColorPaletteWnd* palette = OpenWith(0x00FF00);
    ASSERT_NE(palette, nullptr);
    // The palette hangs from the box's bottom-left corner at (20, 30) and is 200 by 150, the size
    // the placement test uses.
    EXPECT_EQ(palette->GetWindowRect(), (Rect{20, 30, 220, 180}));
    EXPECT_EQ(palette->GetClassName(), u"CFODropColorPaletteWnd");
    EXPECT_EQ(GetFocus(), palette->GetSafeHwnd());
    // 0x00FF00 is the colour of cell 20, so opening on it selects that cell.
    EXPECT_EQ(palette->Control().Selected(), 20) << "the current colour's cell";
}

TEST_F(ColorButtonTest, ThePaletteStaysOnTheWorkArea) {
    struct Case {
        const char* what;
        Rect button;
        Rect placed;
    };
    const Rect work{0, 0, 1000, 800};
    // The work area is 1000 by 800 and the palette 200 by 150. A box ending at 650 gives
    // 650+150=800, which still fits below; ending at 720 gives 870, so the palette goes above with
    // its bottom at the box's top, 700. A box left at 900 gives 900+200=1100, so the palette's
    // right edge is set to the box's right, 960, and its left to 760.
    const Case cases[] = {
        {"room below", {100, 100, 160, 120}, {100, 120, 300, 270}},
        {"exactly fits below", {100, 630, 160, 650}, {100, 650, 300, 800}},
        {"near the bottom: above", {100, 700, 160, 720}, {100, 550, 300, 700}},
        {"near the right: right edges aligned", {900, 100, 960, 120}, {760, 120, 960, 270}},
        {"near both", {900, 700, 960, 720}, {760, 550, 960, 700}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CFOPopupColorPaletteWnd::Placement(c.button, {200, 150}, work), c.placed) << c.what;
}

TEST_F(ColorButtonTest, TheDrawnPalette) {
    CFOPopupColorPaletteWnd* palette = OpenWith(0x00FF00);
    ASSERT_NE(palette, nullptr);
    MoveTo(*palette, {30, 30}); // over cell 9
    // Writes the top-left 240 by 200 of the composed screen next to the build output for viewing;
    // none of the checks below read the file.
    SavePng(CStateImages::Cut(m_screen->ComposeScreen(), {240, 200}),
            std::string(KAVOX_BUILD_DIR) + "/color_palette_open.png");
    struct Case {
        const char* what;
        Point at;
        COLORREF color;
    };
    // Points are in palette client coordinates. Cells sit eight to a row, 24 pixels apart across,
    // so cell 20, in row 2 and column 4, has its middle at x 16+4*24=112, y 53. The selected cell
    // gets a two-pixel frame in the text highlight colour with one background line inside it (x
    // 100 and 101 yellow, 102 black); the hovered cell gets a frame in the background highlight.
    const Case cases[] = {
        {"background in the margin", {2, 2}, 0},
        {"background in a cell's gap", {4, 4}, 0},
        {"plain frame in the border colour", {5, 5}, kRed},
        {"first cell", {16, 13}, 0xFFFFFF},
        {"last cell of the first row", {184, 13}, 0xFFC0FF},
        {"cell 23", {184, 53}, 0xB469FF},
        {"last cell", {184, 112}, 0x400040},
        {"selected cell's colour", {112, 53}, 0x00FF00},
        {"selected frame, text highlight colour", {100, 43}, kYellow},
        {"selected frame, second pixel", {101, 44}, kYellow},
        {"selected cell, background line inside", {102, 45}, 0},
        {"hovered frame, background highlight", {29, 24}, kBlue},
        {"hovered cell's colour", {40, 33}, 0x8080FF},
        {"$Custom button's border", {4, 145}, kRed},
        {"$Custom button's background", {8, 125}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(At(*palette, c.at), c.color) << c.what;
}

TEST_F(ColorButtonTest, ACellClickedChoosesItsColour) {
    struct Case {
        const char* what;
        COLORREF current;
        int cell;
        bool changed;
    };
    // Cell 17 holds 0x0000FF, so the second case picks the colour already set and hears only
    // WM_COLOR_SELECTED; a real change adds WM_COLOR_CHANGED, which makes two messages.
    const Case cases[] = {
        {"another colour", kWhite, 17, true},
        {"the current colour", 0x0000FF, 17, false},
        {"from a colour of the user's own", 0x123456, 0, true},
    };
    for (const Case& c : cases) {
        ASSERT_NE(OpenWith(c.current), nullptr) << c.what;
        // Clears what opening the palette sent, so the counts below cover only the click.
        m_owner->log.clear();
        m_screen->Click(CellPoint(c.cell));
        Pump();
        const COLORREF chosen = CFODropColorPaletteControl::kColors[c.cell];
        EXPECT_FALSE(button->IsPaletteOpen()) << c.what;
        EXPECT_EQ(button->GetColor(), chosen) << c.what;
        const auto heard = Heard();
        const size_t expected = c.changed ? 2u : 1u;
        ASSERT_EQ(heard.size(), expected) << c.what;
        // WM_COLOR_SELECTED carries the code in wParam and the colour in lParam, while
        // WM_COLOR_CHANGED carries the colour in wParam and the sender's identifier in lParam.
        const Received* selected = Find(heard, WM_COLOR_SELECTED);
        ASSERT_NE(selected, nullptr) << c.what;
        EXPECT_EQ(selected->wParam, WPARAM(kColorChosen)) << "the code comes first";
        EXPECT_EQ(COLORREF(selected->lParam), chosen) << c.what;
        if (c.changed) {
            const auto changed = std::find_if(
                heard.begin(), heard.end(), [](const Received& r) { return r.message == WM_COLOR_CHANGED; });
            ASSERT_NE(changed, heard.end()) << c.what;
            EXPECT_EQ(COLORREF(changed->wParam), chosen) << c.what;
            EXPECT_EQ(changed->lParam, LPARAM(kButtonId)) << "the sender's control identifier";
        }
    }
}

TEST_F(ColorButtonTest, ArrowKeysPreviewAndEnterChooses) {
    ASSERT_NE(OpenWith(0x00FF00), nullptr); // cell 20
    m_owner->log.clear();
    // From cell 20, Right moves to 21 and Down adds a row of eight, giving 29. Each move sends a
    // kColorPreview selection and shows that colour on the box, while the palette stays open.
    Key(VK_RIGHT);
    Key(VK_DOWN);
    EXPECT_EQ(button->GetColor(), COLORREF{0xC0C000}) << "cell 29 is previewed on the box";
    EXPECT_TRUE(button->IsPaletteOpen());
    auto heard = Heard();
    ASSERT_EQ(heard.size(), 2u);
    for (const Received& r : heard) {
        EXPECT_EQ(r.message, WM_COLOR_SELECTED);
        EXPECT_EQ(r.wParam, WPARAM(kColorPreview));
    }
    EXPECT_EQ(COLORREF(heard[1].lParam), COLORREF{0xC0C000});
    // Enter closes the palette and sends a chosen selection plus WM_COLOR_CHANGED, even though the
    // box already showed the previewed colour.
    Key(VK_RETURN);
    EXPECT_FALSE(button->IsPaletteOpen());
    heard = Heard();
    ASSERT_EQ(heard.size(), 2u);
    const Received* changed = Find(heard, WM_COLOR_CHANGED);
    ASSERT_NE(changed, nullptr) << "a previewed colour taken with Enter still reaches the page";
    EXPECT_EQ(COLORREF(changed->wParam), COLORREF{0xC0C000});
    EXPECT_EQ(button->GetColor(), COLORREF{0xC0C000});
}

TEST_F(ColorButtonTest, CancellingPutsTheEarlierColourBack) {
    struct Case {
        const char* what;
        std::function<void()> cancel;
    };
    const Case cases[] = {
        {"Escape", [this] { Key(VK_ESCAPE); }},
        {"Ctrl+Break", [this] { Key(0x03); }},
        {"a click elsewhere",
         [this] {
             // A press on the page outside the palette, standing for the palette losing
             // activation.
             ClickAt(*m_owner, {5, 110});
         }},
        {"Shift+Tab",
         [this] {
             // Shift is held down across the Tab press and release, so the palette gets Tab with
             // Shift down; the last Pump delivers the Shift release.
             NativeKey shift;
             shift.virtualKey = VK_SHIFT;
             m_screen->PressKey(shift);
             Key(VK_TAB);
             m_screen->ReleaseKey(shift);
             Pump();
         }},
    };
    for (const Case& c : cases) {
        ASSERT_NE(OpenWith(kWhite), nullptr) << c.what;
        // Down from white's cell 0 previews cell 8, 0xE0E0E0, so each cancel has a preview to
        // undo.
        Key(VK_DOWN);
        ASSERT_EQ(button->GetColor(), COLORREF{0xE0E0E0}) << c.what;
        m_owner->log.clear();
        c.cancel();
        EXPECT_FALSE(button->IsPaletteOpen()) << c.what;
        EXPECT_EQ(button->GetColor(), kWhite) << c.what;
        const auto heard = Heard();
        // A cancel sends exactly one message: WM_COLOR_CANCELLED with the colour from before the
        // preview and the box's identifier, and no selection.
        ASSERT_EQ(heard.size(), 1u) << c.what;
        EXPECT_EQ(heard[0].message, WM_COLOR_CANCELLED) << c.what;
        EXPECT_EQ(COLORREF(heard[0].wParam), kWhite) << c.what;
        EXPECT_EQ(heard[0].lParam, LPARAM(kButtonId)) << c.what;
    }
}

TEST_F(ColorButtonTest, CustomColourThroughTheColourDialog) {
    struct Case {
        const char* what;
        bool byTab;
        std::optional<COLORREF> answer;
        COLORREF after;
        UINT last;
    };
    // A chosen answer above 24 bits keeps only its low three bytes: 0xFF0A0B0C becomes 0x0A0B0C. A
    // nullopt answer stands for a cancelled dialog, which puts white back and ends in
    // WM_COLOR_CANCELLED.
    const Case cases[] = {
        {"button, chosen", false, COLORREF{0x123456}, 0x123456, WM_COLOR_CHANGED},
        {"Tab, chosen", true, COLORREF{0x654321}, 0x654321, WM_COLOR_CHANGED},
        {"chosen with bits beyond a colour", false, COLORREF{0xFF0A0B0C}, 0x0A0B0C, WM_COLOR_CHANGED},
        {"cancelled", false, std::nullopt, kWhite, WM_COLOR_CANCELLED},
        {"Tab, cancelled after a preview", true, std::nullopt, kWhite, WM_COLOR_CANCELLED},
    };
    for (const Case& c : cases) {
        CFOPopupColorPaletteWnd* palette = OpenWith(kWhite);
        ASSERT_NE(palette, nullptr) << c.what;
        // One answer is queued per open, and the requests are cleared so that the count below sees
        // only this open's dialog.
        provider->colorAnswers.push_back(c.answer);
        provider->colorRequests.clear();
        m_owner->log.clear();
        if (c.byTab) {
            Key(VK_RIGHT);
            Key(VK_TAB);
        } else {
            const Rect custom = palette->Control().CustomButton();
            // Presses 20 right and 10 down from the $Custom button's top-left, in palette client
            // coordinates.
            m_screen->Click(palette->ClientToScreen(Point{custom.left + 20, custom.top + 10}));
            Pump();
        }
        ASSERT_EQ(provider->colorRequests.size(), 1u) << c.what;
        // After Right the box previews cell 1, 0xC0C0FF, so the dialog reached by Tab opens on
        // that colour, not on white.
        EXPECT_EQ(provider->colorRequests[0].initial, c.byTab ? 0xC0C0FF : kWhite)
            << "the dialog starts from the current colour: " << c.what;
        EXPECT_FALSE(button->IsPaletteOpen()) << c.what;
        EXPECT_EQ(button->GetColor(), c.after) << c.what;
        const auto heard = Heard();
        const Received* last = Find(heard, c.last);
        ASSERT_NE(last, nullptr) << c.what;
        EXPECT_EQ(COLORREF(last->wParam), c.after) << c.what;
        if (!c.answer) {
            EXPECT_EQ(Find(heard, WM_COLOR_CHANGED), nullptr)
                << "a cancelled dialog is no choice: " << c.what;
        }
    }
}

TEST_F(ColorButtonTest, ADisabledBoxOpensNothingAndASecondOpenReplacesTheFirst) {
    button->SetDisabled(true);
    EXPECT_EQ(OpenWith(kWhite), nullptr);
    button->SetDisabled(false);
    ASSERT_NE(OpenWith(kWhite), nullptr);
    Key(VK_DOWN);
    // A second open while one palette is up drops the first palette's preview, restoring white and
    // selecting its cell 0, and leaves only one window of the palette class.
    ASSERT_TRUE(button->OpenPalette());
    Pump();
    EXPECT_EQ(button->GetColor(), kWhite) << "the earlier palette's preview is dropped";
    CFOPopupColorPaletteWnd* palette = button->Palette();
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->Control().Selected(), 0);
    EXPECT_EQ(FindWindow(u"CFODropColorPaletteWnd", u""), palette->GetSafeHwnd());
    Key(VK_ESCAPE);
    EXPECT_EQ(FindWindow(u"CFODropColorPaletteWnd", u""), nullptr);
}

TEST_F(ColorButtonTest, ThePaletteGoesWithItsPage) {
    ASSERT_NE(OpenWith(kWhite), nullptr);
    Key(VK_DOWN);
    m_owner->log.clear();
    // Destroying the page closes its open palette without sending anything, even while a preview
    // is pending.
    m_owner->DestroyWindow();
    Pump();
    EXPECT_EQ(FindWindow(CFODropColorPaletteWnd::kClassName, u""), nullptr);
    EXPECT_FALSE(button->IsPaletteOpen());
    EXPECT_TRUE(Heard().empty()) << "a page that is gone hears nothing";
}

} // namespace
