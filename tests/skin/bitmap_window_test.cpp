// Bitmap windows: the picture for each state, the black ground, the label line, an attached
// picture source centred and cut to the window, icon and caption centred as a pair and the
// caption shortened to fit; and clip buttons, which keep their file names and show a still.
#include "skin/avi_button.h"
#include "skin/bitmap_window.h"
#include "skin/gui_item_type.h"
#include "skin/item_text.h"

#include "item_test_support.h"

#include "platform/gfx/painter.h"

#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace item_test;

constexpr COLORREF kNormal = RGB(200, 0, 0);
constexpr COLORREF kOver = RGB(0, 200, 0);
constexpr COLORREF kDown = RGB(0, 0, 200);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kIcon = RGB(255, 255, 0);
constexpr COLORREF kSource = RGB(0, 255, 255);
constexpr COLORREF kSecond = RGB(255, 0, 255);

// 100 x 80 windows; the label line lies at y 80 - 37 = 43.
class BitmapWindowTest : public ItemTest {
protected:
    // Three 100 x 80 state pictures of one colour each, so a sampled pixel tells which was drawn,
    // and a 12 x 12 icon.
    void SetUp() override {
        ItemTest::SetUp();
        WritePicture("n.png", Picture(100, 80, kNormal));
        WritePicture("o.png", Picture(100, 80, kOver));
        WritePicture("d.png", Picture(100, 80, kDown));
        WritePicture("icon.png", Picture(12, 12, kIcon));
    }
    // Each call clears the list and loads a fresh window whose children default to the three state
    // pictures; two assigned pictures follow, type 5 with the icon and type 6 with a file that
    // does not exist.
    CBitmapWindow*
    LoadWindow(std::string_view children = "<SBMN>n.png</SBMN><SBMO>o.png</SBMO><SBMD>d.png</SBMD>") {
        m_items.Clear();
        const std::string xml =
            std::string(R"(<ITEMLIST><BITMAPLIST><BITMAPWINDOW name="BITMAP_SENSWINDOW1" fontclr="WHITE">)"
                        R"(<RECT left="10" top="10" right="100" bottom="80"/>)") +
            std::string(children) +
            R"(<BITMAPITEM assntype="5"><SBMN>icon.png</SBMN></BITMAPITEM>
               <BITMAPITEM assntype="6"><SBMN>missing.png</SBMN></BITMAPITEM>
            </BITMAPWINDOW></BITMAPLIST></ITEMLIST>)";
        // EXPECT rather than ASSERT, since gtest's ASSERT macros can only be used in functions
        // returning void.
        EXPECT_TRUE(Load(xml));
        return Item<CBitmapWindow>(u"BITMAP_SENSWINDOW1", GUI_BITMAPWINDOW);
    }
};

TEST_F(BitmapWindowTest, StateChoosesThePicture) {
    struct Case {
        const char* what;
        bool pressed;
        bool active;
        bool hovered;
        const char16_t* caption;
        COLORREF expected;
    };
    // A non-empty caption alone picks the hover picture; active or pressed picks the pressed
    // picture, ahead of hover and caption.
    const Case cases[] = {
        {"plain", false, false, false, u"", kNormal},
        {"hovered", false, false, true, u"", kOver},
        {"with a caption", false, false, false, u"Left", kOver},
        {"active", false, true, true, u"Left", kDown},
        {"pressed", true, false, true, u"", kDown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CBitmapWindow* window = LoadWindow();
        ASSERT_NE(window, nullptr);
        window->SetCaption(c.caption);
        window->SetPressed(c.pressed);
        window->SetActive(c.active);
        // Parking the mouse on the owner first clears any hover left from the previous case before
        // the optional move onto the window.
        MoveTo(*m_owner, {190, 110});
        if (c.hovered)
            MoveTo(*window, {50, 10});
        Pump();
        EXPECT_EQ(At(*window, {50, 5}), c.expected);
    }
}

TEST_F(BitmapWindowTest, BlackGroundAndALabelLineOnlyWithACaptionShown) {
    // With no state pictures the window paints black.
    CBitmapWindow* window = LoadWindow("");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(At(*window, {50, 43}), kBlack);
    window->SetCaption(u"Left");
    Pump();
    EXPECT_EQ(At(*window, {50, 43}), kBlack) << "the caption is not switched on";
    window->ShowCaption(true);
    Pump();
    // Once shown, a white line one pixel high crosses the full width at y 43; rows 42 and 44 stay
    // black.
    EXPECT_EQ(At(*window, {0, 43}), RGB(255, 255, 255));
    EXPECT_EQ(At(*window, {99, 43}), RGB(255, 255, 255));
    EXPECT_EQ(At(*window, {50, 42}), kBlack);
    EXPECT_EQ(At(*window, {50, 44}), kBlack);
}

TEST_F(BitmapWindowTest, AttachedSourceIsCentredAndCutToTheWindow) {
    CBitmapWindow* window = LoadWindow("");
    ASSERT_NE(window, nullptr);
    // A 200 x 20 picture is wider than the window: only its middle shows.
    Bitmap wide = Picture(200, 20, kSource);
    for (int y = 0; y < 20; ++y)
        wide.SetPixelAt(100, y, PixelFromColor(kNormal)); // the middle column
    // The source is given as the wide picture, a second 4 x 4 picture and an empty third part.
    window->AttachSource(
        {std::make_shared<Bitmap>(wide), std::make_shared<Bitmap>(Picture(4, 4, kSecond)), {}});
    Pump();
    EXPECT_EQ(At(*window, {0, 35}), kSource);
    EXPECT_EQ(At(*window, {99, 35}), kSource);
    // Centring offsets the picture by (200 - 100) / 2 = 50, so picture column 100 shows at window
    // column 50; its top row lands at y 30, as the black at y 29 shows.
    EXPECT_EQ(At(*window, {50, 30}), kNormal);
    // The 4 x 4 picture is centred too: (100 - 4) / 2 = 48, so it covers columns 48 to 51, drawn
    // over the wide one at row 39.
    EXPECT_EQ(At(*window, {48, 39}), kSecond);
    EXPECT_EQ(At(*window, {51, 39}), kSecond);
    EXPECT_EQ(At(*window, {50, 29}), kBlack);
    // (9, 45) on the owner is one pixel left of the window, which starts at x 10.
    EXPECT_EQ(At(*m_owner, {9, 45}), kOwnerColor) << "nothing drawn outside the window";

    window->DetachSource();
    Pump();
    EXPECT_EQ(At(*window, {0, 35}), kBlack);
}

TEST_F(BitmapWindowTest, IconAndCaptionAreCentredAsAPairAndTheCaptionShortenedToFit) {
    CBitmapWindow* window = LoadWindow("");
    ASSERT_NE(window, nullptr);
    // Assignment 5 matches the assntype of the icon child, so icon.png is drawn beside the
    // caption.
    window->SetAssignment(5);
    window->SetCaption(u"Ab");
    window->ShowCaption(true);
    Pump();
    // The icon's columns and the caption's ink columns in the strip below the line.
    const Bitmap screen = m_screen->ComposeScreen();
    // The strip runs from just below the line at 43 to the bottom, turned into screen coordinates
    // to read the composed screen.
    const Rect strip = window->ClientToScreen(Rect{0, 44, 100, 80});
    // Start values mean not found: 100 for the leftmost icon column and -1 for the rightmost ink;
    // the ASSERT below catches a missing icon.
    int iconLeft = 100, inkRight = -1, iconTop = 80, iconBottom = -1;
    for (int y = strip.top; y < strip.bottom; ++y)
        for (int x = strip.left; x < strip.right; ++x) {
            const COLORREF c = screen.ColorAt(x, y);
            if (c == kIcon) {
                iconLeft = std::min(iconLeft, x - strip.left);
                iconTop = std::min(iconTop, y - strip.top + 44);
                iconBottom = std::max(iconBottom, y - strip.top + 44);
            } else if (c != kBlack) {
                inkRight = std::max(inkRight, x - strip.left);
            }
        }
    ASSERT_LT(iconLeft, 100);
    // Centred as a pair, the gap left of the icon matches the gap right of the text, within 3
    // pixels.
    EXPECT_NEAR(iconLeft, 100 - 1 - inkRight, 3) << "the pair sits in the middle";
    // The icon is centred in the 37 rows from the line down: 43 + (37 - 12) / 2 = 55, and its 12
    // rows end at 66.
    EXPECT_EQ(iconTop, 43 + (37 - 12) / 2);
    EXPECT_EQ(iconBottom, iconTop + 11);

    window->SetCaption(u"A caption far too long for this window");
    // FittedCaption is handed a painter to measure with; this one draws on a one-pixel scratch
    // bitmap with the default item font.
    Bitmap scratch(1, 1);
    Painter painter(scratch);
    painter.SelectFont(skin::DefaultItemFont());
    const std::u16string fitted = window->FittedCaption(painter);
    EXPECT_TRUE(fitted.ends_with(u"..."));
    EXPECT_TRUE(std::u16string(u"A caption far too long").starts_with(fitted.substr(0, fitted.size() - 3)));
    // The fitted text must fit 100 - 12 = 88 pixels, the window's width less the icon's.
    EXPECT_LE(painter.GetTextExtent(fitted).cx, 100 - 12);
    EXPECT_GT(painter.GetTextExtent(fitted).cx, 100 - 12 - 20) << "shortened one character at a time";
}

TEST_F(BitmapWindowTest, LoaderBuildsTheWindowWithItsIcons) {
    CBitmapWindow* window = LoadWindow();
    ASSERT_NE(window, nullptr);
    // RECT right and bottom are width and height: 10 + 100 and 10 + 80.
    EXPECT_EQ(window->RectInParent(), (Rect{10, 10, 110, 90}));
    EXPECT_EQ(window->GetDlgCtrlID(), -1);
    EXPECT_EQ(window->Parent(), m_owner);
    m_owner->log.clear();
    // A command sent to the window, as a control inside it would send, is relayed to the owner.
    window->SendMessage(WM_COMMAND, MAKEWPARAM(3, 0), 0);
    Pump();
    EXPECT_EQ(m_owner->Take(WM_COMMAND, WM_COMMAND).size(), 1u) << "child commands reach the page";
}

// A GIF of frames the size of a clip window inside a 40 x 20 button, each frame's left half
// drawn in one colour and its right half in another. The picture codes restart the code
// table before every pixel, so each code stays three bits wide.
std::string ClipGif(const std::vector<std::tuple<int, COLORREF, COLORREF>>& frames) {
    // 38 x 18 matches the clip window, which sits one pixel inside the 40 x 20 button on each
    // side.
    constexpr int kWidth = 38;
    constexpr int kHeight = 18;
    std::string b = "GIF89a";
    auto put = [&b](std::initializer_list<int> bytes) {
        for (const int v : bytes)
            b.push_back(char(v));
    };
    // Logical screen: width and height as two little-endian bytes each, then no global colour
    // table.
    put({kWidth, 0, kHeight, 0, 0, 0, 0});
    for (const auto& [delay, left, right] : frames) {
        // Graphic control extension; the delay is in hundredths of a second, low byte first, so 10
        // means 100 ms.
        put({0x21, 0xF9, 4, 0, delay & 0xFF, delay >> 8, 0, 0});
        // Image descriptor at (0, 0) of the full size; 0x80 turns on a local colour table, whose
        // size field 0 means two entries.
        put({0x2C, 0, 0, 0, 0, kWidth, 0, kHeight, 0, 0x80});
        for (const COLORREF c : {left, right})
            put({GetRValue(c), GetGValue(c), GetBValue(c)});
        std::string codes;
        unsigned bits = 0;
        int count = 0;
        auto code = [&](unsigned value) {
            // Codes are packed least significant bit first, and whole bytes are flushed as they
            // fill.
            bits |= value << count;
            for (count += 3; count >= 8; count -= 8, bits >>= 8)
                codes.push_back(char(bits & 0xFF));
        };
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                code(4); // clear
                // Pixels with x below 19 take index 0, the left colour, and the rest index 1, the
                // right colour.
                code(x < kWidth / 2 ? 0 : 1);
            }
        code(5); // end
        if (count > 0)
            codes.push_back(char(bits & 0xFF));
        // Minimum code size 2, so clear is 4, end is 5 and codes start three bits wide.
        put({2});
        // Data goes out in sub-blocks of at most 255 bytes, each led by its length; the zero
        // length after them ends the frame's data.
        for (size_t at = 0; at < codes.size(); at += 255) {
            const std::string block = codes.substr(at, 255);
            put({int(block.size())});
            b += block;
        }
        put({0});
    }
    put({0x3B});
    return b;
}

class ClipButtonTest : public ItemTest {
protected:
    // Two clip buttons are written; the video name is padded with spaces, which the button drops,
    // and a failed load gives nullptr.
    CAVIButton* LoadButton(std::string_view video) {
        const std::string xml = std::string(R"(<ITEMLIST><BUTTONLIST>
          <AVIBUTTON name="BUTTON_HELP"><RECT left="10" top="10" right="40" bottom="20"/>
            <VIDEO> )") + std::string(video) +
                                R"( </VIDEO><SOUND>intro.wav</SOUND></AVIBUTTON>
          <AVIBUTTON name="BUTTON_EXIT"><RECT left="60" top="10" right="40" bottom="20"/></AVIBUTTON>
        </BUTTONLIST></ITEMLIST>)";
        if (!Load(xml))
            return nullptr;
        return Item<CAVIButton>(u"BUTTON_HELP", GUI_AVIBUTTON);
    }
    // Two clicks at one spot with no clock advance between them, so they count as a double click.
    void DoubleClick(CWnd& window) {
        m_screen->Click(window.ClientToScreen(Point{5, 5}));
        m_screen->Click(window.ClientToScreen(Point{5, 5}));
        Pump();
    }
    // Moves the test clock forward and pumps, so frame timers due by then fire.
    void Wait(int ms) {
        m_clock.Advance(Milliseconds(ms));
        Pump();
    }
};

TEST_F(ClipButtonTest, KeepsItsFilesAndShowsItsStillUntilPlayed) {
    CAVIButton* button = LoadButton("intro.gif");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(m_items.FindById(skin::ItemIdFromName(u"BUTTON_EXIT")), nullptr) << "only the first is read";
    EXPECT_EQ(button->VideoFile(), u"intro.gif");
    EXPECT_TRUE(button->VideoPath().ends_with("skins/intro.gif"));
    EXPECT_EQ(button->SoundFile(), u"intro.wav");
    // Clip buttons keep id 0, unlike the -1 of picture items.
    EXPECT_EQ(button->GetDlgCtrlID(), 0);
    EXPECT_EQ(At(*button, {5, 5}), kOwnerColor) << "no still picture yet: nothing drawn";

    // A 60 x 40 still whose pixel (x, y) is coloured (x, y, 0): the window shows it from
    // ((60 - 40) / 2 - 10, (40 - 20) / 2 - 5) = (0, 5).
    Bitmap still(60, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x)
            still.SetPixelAt(x, y, PixelFromColor(RGB(x, y, 0)));
    button->SetStillBitmap(still);
    Pump();
    EXPECT_EQ(At(*button, {0, 0}), RGB(0, 5, 0));
    // (39, 19) reads still pixel (39, 24), so the still is shown one to one, not scaled.
    EXPECT_EQ(At(*button, {39, 19}), RGB(39, 24, 0));

    m_owner->log.clear();
    ClickAt(*button, {5, 5});
    EXPECT_EQ(button->Animation(), nullptr) << "a single click plays nothing";
    EXPECT_EQ(At(*button, {0, 0}), RGB(0, 5, 0));
}

TEST_F(ClipButtonTest, DoubleClickPlaysTheClipOnceAtItsFrameDelays) {
    constexpr COLORREF kRed = RGB(200, 0, 0), kBlue = RGB(0, 0, 200), kGreen = RGB(0, 160, 0),
                       kGrey = RGB(90, 90, 90), kWhite = RGB(250, 250, 250), kNearBlack = RGB(5, 5, 5);
    m_folder.Write("skins/intro.gif",
                   ClipGif({{10, kRed, kBlue}, {30, kGreen, kGrey}, {10, kWhite, kNearBlack}}));
    CAVIButton* button = LoadButton("intro.gif");
    ASSERT_NE(button, nullptr);
    // A plain still first, so what the test samples after the double click comes from the clip.
    button->SetStillBitmap(Picture(40, 20, RGB(1, 2, 3)));
    Pump();
    m_owner->log.clear();

    DoubleClick(*button);
    const CGifAnimation* clip = button->Animation();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->RectInParent(), (Rect{1, 1, 39, 19})) << "one pixel inside the button";
    EXPECT_EQ(clip->FrameCount(), 3u);
    EXPECT_TRUE(button->IsPlaying());
    for (const Received& r : m_owner->Take(WM_COMMAND, WM_COMMAND))
        EXPECT_NE(HIWORD(r.wParam), BN_DOUBLECLICKED) << "the button keeps its double clicks";

    struct Step {
        int waitMs;
        COLORREF left, right;
        bool playing;
    };
    // Traced: red and blue from 0 to 99 ms, green and grey from 100 to 399, then the last frame at
    // 400, where playing stops; it is still shown 1000 ms later, so the clip plays once.
    const Step steps[] = {
        {0, kRed, kBlue, true},     {99, kRed, kBlue, true},        {1, kGreen, kGrey, true},
        {299, kGreen, kGrey, true}, {1, kWhite, kNearBlack, false}, {1000, kWhite, kNearBlack, false},
    };
    int elapsed = 0;
    for (const Step& step : steps) {
        Wait(step.waitMs);
        elapsed += step.waitMs;
        // Button pixel (1, 1) is frame pixel (0, 0), in the left half; (38, 18) is frame pixel
        // (37, 17), in the right half.
        EXPECT_EQ(At(*button, {1, 1}), step.left) << elapsed << " ms";
        EXPECT_EQ(At(*button, {38, 18}), step.right) << elapsed << " ms";
        EXPECT_EQ(button->IsPlaying(), step.playing) << elapsed << " ms";
    }

    Wait(1000); // not a double click with the one before
    DoubleClick(*button);
    EXPECT_EQ(button->Animation(), clip) << "the clip window is made once";
    EXPECT_TRUE(button->IsPlaying());
    EXPECT_EQ(At(*button, {1, 1}), kRed) << "played again from its first frame";
}

TEST_F(ClipButtonTest, ClipThatDoesNotDecodeLeavesAnEmptyClipWindow) {
    for (const char* file : {"missing.gif", "broken.gif"}) {
        SCOPED_TRACE(file);
        // The file holds a GIF header and two bytes, too short to decode; it is written on each
        // pass, though only the second names it.
        m_folder.Write("skins/broken.gif", "GIF89a\x02\x00");
        CAVIButton* button = LoadButton(file);
        ASSERT_NE(button, nullptr);
        DoubleClick(*button);
        ASSERT_NE(button->Animation(), nullptr);
        EXPECT_EQ(button->Animation()->FrameCount(), 0u);
        EXPECT_FALSE(button->IsPlaying());
        Wait(1000);
        // Clearing and pumping tears the button down before the next pass loads it again.
        m_items.Clear();
        Pump();
    }
}

} // namespace
