// Skin texts: where each alignment puts the text, which colour shows in which state, how
// keys are translated and case-converted, and a text linked to a check box working the box.
#include "skin/bitmap_btn.h"
#include "skin/gui_item_type.h"
#include "skin/item_text.h"
#include "skin/text_item.h"

#include "item_test_support.h"

#include "platform/gfx/painter.h"

namespace {

using namespace item_test;

// The box's three pictures each have their own colour, so one pixel read with At tells which state
// the box is drawn in.
constexpr COLORREF kBoxNormal = RGB(200, 0, 0);
constexpr COLORREF kBoxOver = RGB(0, 200, 0);
constexpr COLORREF kBoxDown = RGB(0, 0, 200);

class TextItemTest : public ItemTest {
protected:
    // Every call clears the items, so each call's text replaces the one before. The RECT's right
    // and bottom act as width and height: the default 20,10,100,20 becomes the rectangle 20,10 to
    // 120,30, which is 100 x 20.
    CTextItem* LoadText(std::string_view attributes,
                        std::string_view rect = R"(<RECT left="20" top="10" right="100" bottom="20"/>)") {
        m_items.Clear();
        const std::string xml = std::string(R"(<ITEMLIST><TEXTLIST><TEXTITEM name="TEXT_DPI1" )") +
                                std::string(attributes) + ">" + std::string(rect) +
                                "</TEXTITEM></TEXTLIST></ITEMLIST>";
        // EXPECT rather than ASSERT because this helper returns a pointer; a failed load leaves
        // Item returning null, which each caller stops on with ASSERT_NE.
        EXPECT_TRUE(Load(xml));
        return Item<CTextItem>(u"TEXT_DPI1", GUI_TEXTITEM);
    }

    // The window's pixels as they are on the screen.
    Bitmap Shown(const CWnd& window) { return m_screen->ComposeScreen().Copy(window.GetWindowRect()); }
};

TEST_F(TextItemTest, EachAlignmentPutsTheTextWhereItsFormatSays) {
    using Draw = void (*)(Painter&, const Rect&);
    struct Case {
        const char* what;
        const char* attributes;
        unsigned format;
        Draw reference;
    };
    const Case cases[] = {
        {"left, one line: 5 pixels in, centred by the font's height", R"(textkey="Wg")", 0,
         [](Painter& p, const Rect& r) {
             // With format 0 the text starts 5 pixels in and is centred by the font's height: a
             // font 14 high in the 20-pixel item gives y = (20 - 14) / 2 = 3.
             p.TextOut(5, (r.Height() - p.GetTextMetrics().height) / 2, u"Wg");
         }},
        {"centred, one line", R"(textkey="Wg" justify="C")", DT_CENTER | DT_SINGLELINE | DT_VCENTER,
         [](Painter& p, const Rect& r) {
             Rect area = r;
             p.DrawText(u"Wg", area, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
         }},
        {"right, several lines", R"(textkey="Wg" justify="R" multiline="1")", DT_RIGHT | DT_WORDBREAK,
         [](Painter& p, const Rect& r) {
             Rect area = r;
             p.DrawText(u"Wg", area, DT_RIGHT | DT_WORDBREAK);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTextItem* text = LoadText(c.attributes);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->TextFormat(), c.format);

        // The reference is painted over the owner's colour with a transparent background and the
        // item's default colour and font, so it matches the item's pixels only if the item draws
        // the same glyphs in the same place.
        Bitmap expected = Picture(100, 20, kOwnerColor);
        Painter painter(expected);
        painter.SetBkMode(TRANSPARENT);
        painter.SetTextColor(skin::kDefaultTextColor);
        painter.SelectFont(skin::DefaultItemFont());
        c.reference(painter, expected.Bounds());
        EXPECT_TRUE(Shown(*text) == expected);
        // Stops the comparison from passing when the reference draws nothing, for example if the
        // text were clipped away.
        EXPECT_NE(expected, Picture(100, 20, kOwnerColor)) << "the reference draws something";
    }
}

TEST_F(TextItemTest, ColourFollowsInactiveThenHoverThenNormal) {
    constexpr COLORREF kNormal = RGB(1, 2, 3);
    constexpr COLORREF kHover = RGB(4, 5, 6);
    constexpr COLORREF kDisabled = RGB(7, 8, 9);
    struct Case {
        const char* what;
        CTextItem::Colors colors;
        bool inactive;
        bool hovered;
        COLORREF expected;
    };
    // Zero stands for an unset colour: an unset hover or disabled colour falls back to the normal
    // one, and an unset normal colour falls back to the default text colour.
    const Case cases[] = {
        {"normal", {kNormal, kHover, kDisabled}, false, false, kNormal},
        {"hovered", {kNormal, kHover, kDisabled}, false, true, kHover},
        {"hovered without a hover colour", {kNormal, 0, kDisabled}, false, true, kNormal},
        {"inactive", {kNormal, kHover, kDisabled}, true, false, kDisabled},
        {"inactive without a disabled colour", {kNormal, kHover, 0}, true, false, kNormal},
        {"normal colour unset", {0, 0, 0}, false, false, skin::kDefaultTextColor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // interactive="1" is what lets the text track the pointer; without it the item lacks
        // SS_NOTIFY.
        CTextItem* text = LoadText(R"(textkey="Text" interactive="1")");
        ASSERT_NE(text, nullptr);
        text->SetColors(c.colors);
        text->SetInactive(c.inactive);
        // The text covers 20..120 x 10..30 of the owner, so 5,100 is off it, and each case starts
        // with the pointer off the text.
        MoveTo(*m_owner, {5, 100});
        if (c.hovered)
            MoveTo(*text, {10, 10});
        EXPECT_EQ(text->IsHovered(), c.hovered);
        EXPECT_EQ(text->TextColor(), c.expected);
    }
}

TEST_F(TextItemTest, KeysAreTranslatedAndCaseConvertedOnlyWhenFound) {
    // The translation holds a backslash and n, which is shown as CR LF.
    const LanguageScope language{{u"Read from device", u"Read from\\nmouse"}};
    struct Case {
        const char* attributes;
        std::u16string_view shown;
    };
    // The third case shows that caps="U" is not applied to a key that is not found, though its \n
    // still becomes CR LF.
    const Case cases[] = {
        {R"(textkey="$readfromdevice")", u"Read from\r\nmouse"},
        {R"(textkey="$readfromdevice" caps="U")", u"READ FROM\r\nMOUSE"},
        {R"(textkey="$unknown\nkey" caps="U")", u"$unknown\r\nkey"},
        {R"(textkey="plain" caps="L")", u"plain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        CTextItem* text = LoadText(c.attributes);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetText(), c.shown);
    }
}

class LinkedTextTest : public TextItemTest {
protected:
    void SetUp() override {
        TextItemTest::SetUp();
        WritePicture("n.png", Picture(16, 16, kBoxNormal));
        WritePicture("o.png", Picture(16, 16, kBoxOver));
        WritePicture("d.png", Picture(16, 16, kBoxDown));
    }
    // boxAttributes decide whether the button is a check box; the text names the button through
    // checkboxid.
    void LoadPair(std::string_view boxAttributes) {
        m_items.Clear();
        const std::string xml =
            std::string(R"(<ITEMLIST><BUTTONLIST><BUTTON name="BUTTON_CHKBOX_SLCT_SHIFT" )") +
            std::string(boxAttributes) + R"(><RECT left="2" top="12" right="16" bottom="16"/>
            <SBMN>n.png</SBMN><SBMO>o.png</SBMO><SBMD>d.png</SBMD></BUTTON></BUTTONLIST>
            <TEXTLIST><TEXTITEM name="TEXT_SLCT_SHIFT" textkey="Shift" interactive="1"
              checkboxid="BUTTON_CHKBOX_SLCT_SHIFT"><RECT left="20" top="10" right="80" bottom="20"/>
            </TEXTITEM></TEXTLIST></ITEMLIST>)";
        ASSERT_TRUE(Load(xml));
        m_box = Item<CBitmapBtn>(u"BUTTON_CHKBOX_SLCT_SHIFT", GUI_BUTTON);
        m_text = Item<CTextItem>(u"TEXT_SLCT_SHIFT", GUI_TEXTITEM);
        ASSERT_NE(m_box, nullptr);
        ASSERT_NE(m_text, nullptr);
    }

    CBitmapBtn* m_box{nullptr};
    CTextItem* m_text{nullptr};
};

TEST_F(LinkedTextTest, ClickingTheTextWorksTheBoxAsAClickOnTheBoxWould) {
    LoadPair(R"(ischeckbox="1")");
    ASSERT_EQ(m_text->LinkedCheckBox(), m_box);
    m_owner->log.clear();
    // The box's own click gives the WM_COMMAND the text's click must match.
    ClickAt(*m_box, {5, 5});
    const auto fromBox = m_owner->Take(WM_COMMAND, WM_COMMAND);
    ASSERT_EQ(fromBox.size(), 1u);
    EXPECT_TRUE(m_box->GetCheck());

    m_clock.Advance(Milliseconds(1000));
    // The first move onto the text makes the box let go of the pointer; the second puts the
    // pointer at the click point.
    MoveTo(*m_text, {9, 5}); // the box lets go of the pointer
    MoveTo(*m_text, {10, 5});
    ClickAt(*m_text, {10, 5});
    EXPECT_FALSE(m_box->GetCheck());
    EXPECT_EQ(At(*m_box, {5, 5}), kBoxOver) << "unchecked, and highlighted while the text is hovered";
    const auto fromText = m_owner->Take(WM_COMMAND, WM_COMMAND);
    ASSERT_EQ(fromText.size(), 1u);
    // The command comes from the text, but its lParam is the box's handle, the same as for a click
    // on the box, while its low word of wParam is the text's control id.
    EXPECT_EQ(fromText[0].lParam, fromBox[0].lParam) << "the page finds the box by this handle";
    EXPECT_EQ(LOWORD(fromText[0].wParam), m_text->GetDlgCtrlID());
    EXPECT_EQ(m_text->GetDlgCtrlID(), m_text->Id());

    // Making the text inactive drops its hover, so the box goes back from the over picture to the
    // normal one.
    m_text->SetInactive(true);
    Pump();
    EXPECT_FALSE(m_text->IsHovered()) << "an inactive text lets go of the pointer";
    EXPECT_EQ(At(*m_box, {5, 5}), kBoxNormal);
}

TEST_F(LinkedTextTest, ABoxThatIsGoneIsNoLongerWorked) {
    LoadPair(R"(ischeckbox="1")");
    // The handle is kept before the box is destroyed so that, once the link is gone, no command
    // may still carry it.
    const LPARAM gone = reinterpret_cast<LPARAM>(m_box->GetSafeHwnd());
    m_box->DestroyWindow();
    EXPECT_EQ(m_text->LinkedCheckBox(), nullptr);
    m_owner->log.clear();
    MoveTo(*m_text, {10, 5});
    ClickAt(*m_text, {10, 5});
    for (const Received& r : m_owner->Take(WM_COMMAND, WM_COMMAND))
        EXPECT_NE(r.lParam, gone);
}

TEST_F(LinkedTextTest, InactiveTextsAndPlainButtonsAreNotLinked) {
    // Empty attributes make a plain push button, which the text does not link.
    LoadPair("");
    EXPECT_EQ(m_text->LinkedCheckBox(), nullptr) << "a push button is no check box";

    LoadPair(R"(ischeckbox="1")");
    // An inactive text neither hovers nor lights the box, and its click leaves the box unchecked.
    m_text->SetInactive(true);
    m_owner->log.clear();
    MoveTo(*m_text, {10, 5});
    EXPECT_FALSE(m_text->IsHovered());
    EXPECT_FALSE(m_box->IsHighlighted());
    ClickAt(*m_text, {10, 5});
    EXPECT_FALSE(m_box->GetCheck());
    for (const Received& r : m_owner->Take(WM_COMMAND, WM_COMMAND))
        EXPECT_NE(r.lParam, reinterpret_cast<LPARAM>(m_box->GetSafeHwnd()));
}

TEST_F(TextItemTest, LoaderGivesTheTextItsIdentifierAsControlId) {
    CTextItem* text = LoadText(R"(textkey="Hi" fontclr="RED" fontclrhi="GREEN" disbfontclr="BLUE")");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Type(), GUI_TEXTITEM);
    // 166 is the identifier the loader gives TEXT_DPI1, and it becomes the control id.
    EXPECT_EQ(text->GetDlgCtrlID(), 166);
    EXPECT_EQ(text->Parent(), m_owner);
    // The RECT's right and bottom act as width and height: 20 + 100 = 120 and 10 + 20 = 30.
    EXPECT_EQ(text->RectInParent(), (Rect{20, 10, 120, 30}));
    EXPECT_EQ(text->TextColor(), RGB(255, 0, 0));
    text->SetInactive(true);
    EXPECT_EQ(text->TextColor(), RGB(0, 0, 255));
    EXPECT_EQ(text->GetStyle() & SS_NOTIFY, 0u) << "not interactive unless asked";
}

} // namespace
