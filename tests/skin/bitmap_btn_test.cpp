// Skin buttons: which picture shows in which state, the mask mixing picture and background
// bit by bit, captions (default colour, line break, wrapped block centred), check-box
// clicks, hover by capture, blinking on the manual clock, and what the loader builds.
#include "skin/bitmap_btn.h"
#include "skin/gui_item_type.h"
#include "skin/item_text.h"

#include "item_test_support.h"

#include "platform/window/tool_tip_ctrl.h"

#include <vector>

namespace {

using namespace item_test;

// Each state picture is one plain colour, so a single pixel tells which picture is drawn.
constexpr COLORREF kNormal = RGB(200, 0, 0);
constexpr COLORREF kOver = RGB(0, 200, 0);
constexpr COLORREF kDown = RGB(0, 0, 200);
constexpr COLORREF kDisabled = RGB(90, 90, 90);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Disabled wins over checked and hover. A disabled check box that is checked still shows SBMD, and
// a pressed check box that is not checked shows SBMN. A blink picture overrides every other state,
// disabled included.
TEST(BitmapBtnImageChoice, StateDecidesThePicture) {
    using C = CBitmapBtn::ImageChoice;
    struct Case {
        const char* what;
        C choice;
        StateImage expected;
    };
    const Case cases[] = {
        {"plain", C{}, SBMN},
        {"hover", C{.hover = true}, SBMO},
        {"highlighted, not hovered", C{.highlighted = true}, SBMO},
        {"pressed", C{.pressed = true, .hover = true}, SBMD},
        {"checked", C{.checked = true}, SBMD},
        {"disabled wins over checked", C{.checked = true, .disabled = true}, SBMDS},
        {"disabled wins over hover", C{.disabled = true, .hover = true}, SBMDS},
        {"check box checked and disabled", C{.checkBox = true, .checked = true, .disabled = true}, SBMD},
        {"check box disabled", C{.checkBox = true, .disabled = true, .highlighted = true}, SBMDS},
        {"check box highlighted", C{.checkBox = true, .highlighted = true}, SBMO},
        {"check box pressed, not checked", C{.checkBox = true, .pressed = true}, SBMN},
        {"blink normal over checked", C{.checked = true, .blink = BlinkImage::Normal}, SBMN},
        {"blink down over disabled", C{.disabled = true, .blink = BlinkImage::Down}, SBMD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CBitmapBtn::ChooseImage(c.choice), c.expected);
    }
}

TEST(BitmapBtnText, CaptionsBreakTheirLineAndTipsStayOnOne) {
    // Upper case must not turn the escape into a backslash-N.
    EXPECT_EQ(skin::CaptionText(u"Two\\nlines", skin::Caps::Upper), u"TWO\r\nLINES");
    // Only the first escape becomes CR LF; later ones stay as typed.
    EXPECT_EQ(skin::CaptionText(u"a\\nb\\nc", skin::Caps::Unchanged), u"a\r\nb\\nc"); // the first only
    // A tooltip stays on one line: every escape becomes a space.
    EXPECT_EQ(skin::TooltipText(u"a\\nb\\nc"), u"a b c");
}

class BitmapBtnTest : public ItemTest {
protected:
    void SetUp() override {
        ItemTest::SetUp();
        // Four 20 x 10 pictures, one per state, plus a 120 x 40 black one for the caption tests.
        WritePicture("n.png", Picture(20, 10, kNormal));
        WritePicture("o.png", Picture(20, 10, kOver));
        WritePicture("d.png", Picture(20, 10, kDown));
        WritePicture("ds.png", Picture(20, 10, kDisabled));
        WritePicture("black.png", Picture(120, 40, kBlack));
    }

    // Each call clears the items and loads a one-button list named BUTTON_OK. By default the
    // button has all four state pictures and sits at 10,10, 20 x 10 in size.
    CBitmapBtn* LoadButton(std::string_view attributes, std::string_view children = kStateChildren,
                           std::string_view rect = R"(<RECT left="10" top="10" right="20" bottom="10"/>)") {
        m_items.Clear();
        const std::string xml = std::string(R"(<ITEMLIST><BUTTONLIST><BUTTON name="BUTTON_OK" )") +
                                std::string(attributes) + ">" + std::string(rect) + std::string(children) +
                                "</BUTTON></BUTTONLIST></ITEMLIST>";
        EXPECT_TRUE(Load(xml));
        return Item<CBitmapBtn>(u"BUTTON_OK", GUI_BUTTON);
    }

    static constexpr std::string_view kStateChildren =
        "<SBMN>n.png</SBMN><SBMO>o.png</SBMO><SBMD>d.png</SBMD><SBMDS>ds.png</SBMDS>";
};

TEST_F(BitmapBtnTest, ShowsThePictureOfItsState) {
    struct Case {
        const char* what;
        bool checkBox;
        bool checked;
        bool disabled;
        bool highlighted;
        COLORREF expected;
    };
    const Case cases[] = {
        {"normal", false, false, false, false, kNormal},
        {"highlighted, not hovered", false, false, false, true, kOver},
        {"checked", false, true, false, false, kDown},
        {"disabled", false, false, true, false, kDisabled},
        {"check box checked and disabled", true, true, true, false, kDown},
        {"check box disabled", true, false, true, false, kDisabled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // ischeckbox is added only for the check-box cases, and EnableWindow below turns the
        // disabled flag into the window's enabled state.
        CBitmapBtn* button = LoadButton(c.checkBox ? R"(ischeckbox="1")" : "");
        ASSERT_NE(button, nullptr);
        button->SetCheck(c.checked);
        button->SetHighlighted(c.highlighted);
        button->EnableWindow(!c.disabled);
        Pump();
        EXPECT_EQ(At(*button, {5, 5}), c.expected);
    }
}

TEST_F(BitmapBtnTest, AMissingPictureLeavesItsStateUnpainted) {
    // Only the normal picture is given. In the over state nothing is drawn, so the owner's colour
    // shows through.
    CBitmapBtn* button = LoadButton("", "<SBMN>n.png</SBMN>");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(At(*button, {5, 5}), kNormal);
    button->SetHighlighted(true);
    Pump();
    EXPECT_EQ(At(*button, {5, 5}), kOwnerColor);
}

TEST_F(BitmapBtnTest, MaskMixesPictureAndBackgroundBitByBit) {
    // Black on the left: the picture; white on the right: outside the outline; a light
    // grey column in between keeps only the high bits of the background behind it.
    Bitmap mask = Picture(20, 10, RGB(255, 255, 255));
    // Columns 0..7 are black, column 8 is light grey and columns 9..19 stay white.
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 8; ++x)
            mask.SetPixelAt(x, y, PixelFromColor(kBlack));
        mask.SetPixelAt(8, y, PixelFromColor(RGB(0xF0, 0xF0, 0xF0)));
    }
    WritePicture("mask.png", mask);
    CBitmapBtn* button = LoadButton("", "<SBMN>n.png</SBMN><SBMM>mask.png</SBMM>");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->GetWindowRgn().has_value());
    // The window region covers columns 0..8. The grey column counts as inside the outline; the
    // white ones do not.
    EXPECT_EQ(*button->GetWindowRgn(), Region(Rect{0, 0, 9, 10}));
    EXPECT_EQ(At(*button, {3, 3}), kNormal);
    EXPECT_EQ(At(*button, {12, 3}), kOwnerColor);
    // ((background ^ picture) & mask) ^ picture, channel by channel: owner (10, 20, 30),
    // picture (200, 0, 0), mask 0xF0.
    const auto mix = [](int b, int p) { return static_cast<std::uint8_t>(((b ^ p) & 0xF0) ^ p); };
    // For the red channel, 10 ^ 200 = 194; 194 & 0xF0 = 192; 192 ^ 200 = 8. Green and blue give 20
    // & 0xF0 = 16 and 30 & 0xF0 = 16, so the result is RGB(8, 16, 16).
    EXPECT_EQ(At(*button, {8, 3}), RGB(mix(10, 200), mix(20, 0), mix(30, 0)));
}

// The brightest colour drawn in a window area and the rows holding any pixel of it.
struct Ink {
    COLORREF brightest{0};
    std::vector<int> rows;
};

// The first pass picks the pixel with the largest R + G + B; with the strict > test, the first one
// found wins a tie. The second pass records, relative to the area's top, each row holding at least
// one pixel of exactly that colour. An empty area leaves the colour 0 and no rows.
Ink InkIn(const Bitmap& screen, const Rect& area) {
    Ink ink;
    int best = -1;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            const COLORREF c = screen.ColorAt(x, y);
            const int sum = GetRValue(c) + GetGValue(c) + GetBValue(c);
            if (sum > best) {
                best = sum;
                ink.brightest = c;
            }
        }
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (screen.ColorAt(x, y) == ink.brightest) {
                ink.rows.push_back(y - area.top);
                break;
            }
    return ink;
}

// Groups of neighbouring rows.
int Bands(const std::vector<int>& rows) {
    int bands = 0;
    for (size_t i = 0; i < rows.size(); ++i)
        bands += i == 0 || rows[i] != rows[i - 1] + 1;
    return bands;
}

TEST_F(BitmapBtnTest, CaptionColourZeroIsDrawnAlmostWhite) {
    // fontclr BLACK asks for colour 0 on a black picture. The brightest ink drawn is the default
    // text colour, so a zero colour is replaced by it.
    CBitmapBtn* button =
        LoadButton(R"(caption="MMM" justify="C")", R"(<SBMN fontclr="BLACK">black.png</SBMN>)",
                   R"(<RECT left="10" top="10" right="120" bottom="40"/>)");
    ASSERT_NE(button, nullptr);
    const Ink ink = InkIn(m_screen->ComposeScreen(), button->GetWindowRect());
    EXPECT_EQ(ink.brightest, skin::kDefaultTextColor);
}

TEST_F(BitmapBtnTest, BackslashNInACaptionGivesTwoLinesAndInATipASpace) {
    CBitmapBtn* button =
        LoadButton(R"(caption="AB\nCD" tooltip="AB\nCD" multiline="1" justify="C")", "<SBMN>black.png</SBMN>",
                   R"(<RECT left="10" top="10" right="120" bottom="40"/>)");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Caption(), u"AB\r\nCD");
    const Ink ink = InkIn(m_screen->ComposeScreen(), button->GetWindowRect());
    // Two separate bands of text rows show the caption really drew two lines.
    EXPECT_EQ(Bands(ink.rows), 2);

    CToolTipCtrl* tip = button->Tooltip().Control();
    ASSERT_NE(tip, nullptr);
    MoveTo(*button, {5, 5});
    // 600 ms on the manual clock is enough for the tip to appear while the pointer rests on the
    // button.
    m_clock.Advance(Milliseconds(600));
    Pump();
    EXPECT_TRUE(tip->IsTipShown());
    EXPECT_EQ(tip->CurrentText(), u"AB CD");
}

TEST_F(BitmapBtnTest, WrappedCaptionIsCentredAsABlockAndALeftMarginMovesTheText) {
    // The first and last columns of a window area holding anything but black.
    const auto inkColumns = [&](CBitmapBtn& button) {
        const Bitmap screen = m_screen->ComposeScreen();
        const Rect area = button.GetWindowRect();
        // first starts at the width and last at -1, so an area with no ink gives last < first,
        // which the check below catches.
        int first = area.Width(), last = -1;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                if (screen.ColorAt(x, y) != kBlack) {
                    first = std::min(first, x - area.left);
                    last = std::max(last, x - area.left);
                }
        return std::pair{first, last};
    };
    const std::string_view rect = R"(<RECT left="10" top="10" right="120" bottom="40"/>)";
    CBitmapBtn* button = LoadButton(R"(caption="II" multiline="1")", "<SBMN>black.png</SBMN>", rect);
    ASSERT_NE(button, nullptr);
    const auto [first, last] = inkColumns(*button);
    ASSERT_GE(last, first);
    // The gap on the left must match the gap on the right within 2 pixels, although no justify is
    // given.
    EXPECT_NEAR(first, 120 - 1 - last, 2) << "left-aligned wrapped text still sits in the middle";

    button = LoadButton(R"(caption="II")", "<SBMN>black.png</SBMN>", rect);
    ASSERT_NE(button, nullptr);
    const int flush = inkColumns(*button).first;
    // Without multiline the same caption starts within 5 pixels of the left edge, and lmargin="10"
    // moves it exactly 10 pixels further.
    EXPECT_LT(flush, 5);
    button = LoadButton(R"(caption="II" lmargin="10")", "<SBMN>black.png</SBMN>", rect);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(inkColumns(*button).first, flush + 10);
}

TEST_F(BitmapBtnTest, CheckBoxFlipsOnPressAndTellsTheParentWithItsHandle) {
    CBitmapBtn* box = LoadButton(R"(ischeckbox="1")");
    ASSERT_NE(box, nullptr);
    m_owner->log.clear();
    ClickAt(*box, {5, 5});
    // The press alone flips the check and shows the down picture.
    EXPECT_TRUE(box->GetCheck());
    EXPECT_EQ(At(*box, {5, 5}), kDown);
    auto commands = m_owner->Take(WM_COMMAND, WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u) << "the release sends nothing";
    // The low word of wParam is the control id, and lParam is the button's own window handle.
    EXPECT_EQ(LOWORD(commands[0].wParam), box->GetDlgCtrlID());
    EXPECT_EQ(commands[0].lParam, reinterpret_cast<LPARAM>(box->GetSafeHwnd()));

    box->SetToggleOnClick(false);
    // The second click comes 1000 ms later, so it is not taken as a double click. With toggling
    // off, the check stays set, yet one command is still sent.
    m_clock.Advance(Milliseconds(1000)); // not a double click
    ClickAt(*box, {5, 5});
    EXPECT_TRUE(box->GetCheck());
    EXPECT_EQ(m_owner->Take(WM_COMMAND, WM_COMMAND).size(), 1u);
}

TEST_F(BitmapBtnTest, PushButtonClicksAsThePlatformButtonDoes) {
    CBitmapBtn* button = LoadButton("");
    ASSERT_NE(button, nullptr);
    m_owner->log.clear();
    ClickAt(*button, {5, 5});
    EXPECT_FALSE(button->GetCheck());
    const auto commands = m_owner->Take(WM_COMMAND, WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    // The loader gives the button id 0, so wParam is 0 in the low word and BN_CLICKED in the high
    // word.
    EXPECT_EQ(commands[0].wParam, MAKEWPARAM(0, BN_CLICKED));
    EXPECT_EQ(commands[0].lParam, reinterpret_cast<LPARAM>(button->GetSafeHwnd()));
}

TEST_F(BitmapBtnTest, ClickOnATransparentCornerDoesNotPressTheButton) {
    // White 3 x 3 corners lie outside the outline.
    Bitmap mask = Picture(20, 10, kBlack);
    // The white corners at (0,0), (17,0), (0,7) and (17,7) cover columns 0..2 and 17..19 of rows
    // 0..2 and 7..9. So (1,1) and (19,9) fall in corners, while (3,1) is just beside one, in the
    // body.
    for (const Point corner : {Point{0, 0}, Point{17, 0}, Point{0, 7}, Point{17, 7}})
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x)
                mask.SetPixelAt(corner.x + x, corner.y + y, PixelFromColor(RGB(255, 255, 255)));
    WritePicture("mask.png", mask);
    struct Case {
        const char* what;
        std::vector<Point> path; // button client points the pointer moves through
        Point click;
        bool pressed;
    };
    const Case cases[] = {
        {"top left corner", {}, {1, 1}, false},
        {"bottom right corner", {}, {19, 9}, false},
        {"corner reached from the body", {{10, 5}, {4, 4}, {1, 1}}, {1, 1}, false},
        {"body next to a corner", {}, {3, 1}, true},
        {"middle", {}, {10, 5}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CBitmapBtn* button = LoadButton("", "<SBMN>n.png</SBMN><SBMD>d.png</SBMD><SBMM>mask.png</SBMM>");
        ASSERT_NE(button, nullptr);
        // Moving the pointer far onto the owner ends any hover left over from the previous case.
        MoveTo(*m_owner, {150, 100});
        m_clock.Advance(Milliseconds(1000)); // no double click with the case before
        for (const Point p : c.path)
            MoveTo(*button, p);
        m_owner->log.clear();
        m_screen->MoveMouse(button->ClientToScreen(c.click));
        m_screen->PressButton(MouseButton::Left);
        Pump();
        EXPECT_EQ(At(*button, {10, 5}), c.pressed ? kDown : kNormal);
        // A press the button does not take reaches the owner as its own WM_LBUTTONDOWN.
        EXPECT_EQ(m_owner->Take(WM_LBUTTONDOWN, WM_LBUTTONDOWN).size(), c.pressed ? 0u : 1u)
            << "the press falls through to the page";
        m_screen->ReleaseButton(MouseButton::Left);
        Pump();
        EXPECT_EQ(m_owner->Take(WM_COMMAND, WM_COMMAND).size(), c.pressed ? 1u : 0u);
        // Even when the pointer was over the body first, a corner must end the hover.
        EXPECT_FALSE(!c.pressed && button->IsHovered()) << "a corner is not over the button";
    }
}

TEST_F(BitmapBtnTest, HoverTakesTheCaptureAndShowsTheOverPicture) {
    CBitmapBtn* button = LoadButton("");
    ASSERT_NE(button, nullptr);
    MoveTo(*button, {5, 5});
    EXPECT_TRUE(button->IsHovered());
    // Hover holds the mouse capture so that leaving the button is seen; moving onto the owner
    // releases it.
    EXPECT_EQ(GetCapture(), button->GetSafeHwnd());
    EXPECT_EQ(At(*button, {5, 5}), kOver);

    MoveTo(*m_owner, {150, 100});
    EXPECT_FALSE(button->IsHovered());
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(At(*button, {5, 5}), kNormal);
}

TEST_F(BitmapBtnTest, BlinksBetweenNormalAndDownOnItsTimer) {
    CBitmapBtn* button = LoadButton("");
    ASSERT_NE(button, nullptr);
    button->SetCheck(true);
    // Although the button is checked, blinking starts on the normal picture and switches to the
    // down one every 500 ms.
    button->StartBlinking(500, BlinkImage::Normal);
    Pump();
    EXPECT_EQ(At(*button, {5, 5}), kNormal);
    m_clock.Advance(Milliseconds(500));
    Pump();
    EXPECT_EQ(At(*button, {5, 5}), kDown);
    m_clock.Advance(Milliseconds(500));
    Pump();
    EXPECT_EQ(At(*button, {5, 5}), kNormal);
    button->SetCheck(false);
    button->StopBlinking();
    m_clock.Advance(Milliseconds(500));
    Pump();
    // After StopBlinking the blink state is None, and the button, unchecked by then, shows its
    // normal picture.
    EXPECT_EQ(button->Blink(), BlinkImage::None);
    EXPECT_EQ(At(*button, {5, 5}), kNormal);
}

TEST_F(BitmapBtnTest, LoaderBuildsTheButtonItsElementDescribes) {
    CBitmapBtn* button = LoadButton(R"(caption="Go" caps="U" justify="R" lmargin="4" ischeckbox="y")",
                                    R"(<SBMN fontclr="RED">n.png</SBMN><SBMO fontclr="GREEN">o.png</SBMO>
                                       <SBMD>d.png</SBMD><SBMDS fontclr="nonsense">ds.png</SBMDS>)");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Type(), GUI_BUTTON);
    EXPECT_EQ(button->Window(), button->GetSafeHwnd());
    EXPECT_EQ(button->Parent(), m_owner);
    EXPECT_EQ(button->RectInParent(), (Rect{10, 10, 30, 20}));
    EXPECT_EQ(button->GetDlgCtrlID(), 0);
    EXPECT_TRUE(button->IsCheckBox());
    // caps="U" upper-cases the caption, and ischeckbox="y" counts as set.
    EXPECT_EQ(button->Caption(), u"GO");
    // justify="R" adds DT_RIGHT to the format the other attributes give.
    EXPECT_EQ(button->TextFormat(), 0x12034u | DT_RIGHT);
    // Plain state 0 takes SBMN's RED. The selected state reads the default text colour, and the
    // disabled state, whose element has an unreadable fontclr, reads 0xFFFFFFFF.
    EXPECT_EQ(button->CaptionColorFor(0), RGB(255, 0, 0));
    EXPECT_EQ(button->CaptionColorFor(ODS_SELECTED), skin::kDefaultTextColor);
    EXPECT_EQ(button->CaptionColorFor(ODS_DISABLED), 0xFFFFFFFFu);
    EXPECT_EQ(SizeOf(button->Images().Get(SBMO)), (Size{20, 10}));
    EXPECT_EQ(button->GetStyle() & 0x0F00u, 0x0F00u & (0x0C00u | 0x0200u));
}

} // namespace
