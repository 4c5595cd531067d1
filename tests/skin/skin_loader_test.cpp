// The skin loader: roots, the fixed order of sections and of tags inside a list, what is
// skipped (unknown names, missing required children), the shared attributes with the
// current language's overrides, and the items built here (fonts, languages, layouts).
#include "skin/skin_loader.h"

#include "skin/font_item.h"
#include "skin/gui_item_type.h"
#include "skin/gui_items.h"
#include "skin/item_factory.h"
#include "skin/item_id_table.h"
#include "skin/keyboard_def.h"
#include "skin/keyboard_layout_setting.h"
#include "skin/lang_table.h"
#include "skin/language_state.h"
#include "skin/panel_bitmap.h"

#include "skin_test_support.h"

#include <string>
#include <vector>

namespace {

using skin_test::ScratchFolder;

// Views the characters as unsigned bytes without copying, so the span is valid only while the text
// it was made from lives; Load hands it straight to LoadBytes and keeps nothing.
std::span<const std::uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// A language file in the table's own form: UTF-16LE with CR LF line ends.
std::string LanguageFile(std::initializer_list<std::u16string_view> lines) {
    // Each UTF-16 unit is written low byte first, so u'E' (0x0045) becomes the bytes 0x45, 0x00.
    // Every line, the last one included, gets CR LF appended before it is split.
    std::string bytes;
    for (std::u16string_view line : lines) {
        for (char16_t c : std::u16string(line) + u"\r\n") {
            bytes += static_cast<char>(c & 0xFF);
            bytes += static_cast<char>(c >> 8);
        }
    }
    return bytes;
}

// Gives each test a scratch folder with two pictures and an English language file, plus a
// recording factory that builds no real items. m_folder is declared before m_cache because members
// are built in declaration order and the cache is constructed from m_folder.Base().
class SkinLoaderTest : public ::testing::Test {
protected:
    SkinLoaderTest() {
        // Both pictures are 8 by 6 and the mask is all black. These are the files the GUIPANEL
        // roots name, so a panel that uses them loads its background and mask.
        m_folder.WritePicture("skins/back.png", plat::Bitmap(8, 6, 0xFF336699));
        m_folder.WritePicture("skins/mask.png", plat::Bitmap(8, 6, 0xFF000000));
        // The first line, "English", is what Header() later reads back. Tests that borrow this
        // file under other language names all read these same lines.
        m_folder.Write("lang/English.lng", std::string(LanguageFile({u"English", u"-", u"Read from device",
                                                                     u"Read", u"END OF FILE"})));
        // Every element records its tag and identifier instead of building a real item.
        for (const ItemFactoryRow& row : CItemFactory::Default().Rows())
            m_recording = m_recording.WithCreator(row.tag, [this](const ItemDef& def, CItemBuildContext&) {
                // Records the element's tag and the name looked up from its id, for example
                // "BUTTON:BUTTON_OK". Tests compare this list to get the order in which the loader
                // called the creators.
                m_built.push_back(std::u16string(def.tag) + u":" +
                                  std::u16string(skin::ItemNameFromId(def.id)));
                // The stored copy has its element and list pointers cleared, so no kept def holds
                // a pointer past the load that made it. Tests read only the value fields.
                m_defs.push_back(def);
                m_defs.back().element = nullptr;
                m_defs.back().list = nullptr;
                // A bare item carrying the def's id and type is still returned, so m_items grows
                // by one for each recorded element and At(i)->Id() can be checked.
                auto item = std::make_unique<CGUIItem>();
                item->SetItemBase(def.id, def.type, nullptr, nullptr);
                return item;
            });
    }

    // A new loader is made on each call over the same cache, languages and keyboard. m_items is
    // not emptied here, so items from earlier calls in the same test stay unless Clear is called.
    bool Load(std::string_view xml, const CItemFactory& factory) {
        const CSkinLoader loader(m_cache, m_languages, factory, m_keyboard);
        return loader.LoadBytes(m_items, Bytes(xml), nullptr);
    }
    // Record goes through the recording factory and fills m_built and m_defs. Build goes through
    // the default factory, so fonts, languages and layouts are really made and m_languages fills.
    bool Record(std::string_view xml) { return Load(xml, m_recording); }
    bool Build(std::string_view xml) { return Load(xml, CItemFactory::Default()); }

    ScratchFolder m_folder;
    CResourceCache m_cache{m_folder.Base()};
    CLanguageState m_languages;
    CKeyboardDefinition m_keyboard;
    CGUIItems m_items;
    // Starts as a copy of the default factory. The constructor then swaps the creator of each of
    // its rows through WithCreator, which returns a factory with that tag replaced.
    CItemFactory m_recording{CItemFactory::Default()};
    std::vector<std::u16string> m_built;
    std::vector<ItemDef> m_defs;
};

// The document lists sections and tags in a deliberately scrambled order to show that reading
// follows the loader's own order, not the document's.
TEST_F(SkinLoaderTest, SectionsAndTagsAreReadInTheirFixedOrder) {
    ASSERT_TRUE(Record(R"(<ITEMLIST>
      <PROGRESSPANELLIST><PROGRESSPANELITEM name="PROG_PANEL_ITEM_POPUP"/></PROGRESSPANELLIST>
      <LISTLIST>
        <COMBO name="DROPDOWN_MOUSE_COLOR"><CLIST/></COMBO>
        <LISTCTRL name="LIST_PROFILELIST"/>
        <COMBOCOLOR name="DROPDOWN_MOUSE_POPUP_COLOR"><CLIST/></COMBOCOLOR>
        <LISTCTRL name="LIST_GLOBALMACROLIST"/>
      </LISTLIST>
      <BUTTONLIST>
        <AVIBUTTON name="BUTTON_HELP"/>
        <BUTTON name="BUTTON_OK"/>
        <AVIBUTTON name="BUTTON_EXIT"/>
        <BUTTON name="BUTTON_CANCEL"/>
      </BUTTONLIST>
      <BUTTONLIST><BUTTON name="BUTTON_APPLY"/></BUTTONLIST>
      <BITMAPLIST>
        <BITMAPWINDOW name="BITMAP_ICON_NULL"/>
        <SLIDERTRACK name="BITMAP_SLACCLTRK"/>
        <BITMAPITEM name="BITMAP_MOUSE_TOPVIEW"/>
      </BITMAPLIST>
      <FONTLIST><FONT name="FONT_ARIAL10"/></FONTLIST>
      <EDITCTRLLIST>
        <EDITCTRLSKMMO name="EDITCTRL_POPUP_SINGLEKEYENTRY"/>
        <EDITCTRL name="EDITCTRL_POPUP_NAMEENTRY"/>
        <EDITCTRLSK name="EDITCTRL_INSERT_DELAY"/>
      </EDITCTRLLIST>
      <SLIDERLIST>
        <DMARKER name="SLIDER_ID_LIFTOFF"/>
        <HSLIDERMAPM name="SLIDER_ID_ACCEL"/>
        <HSLIDERM name="SLIDER_DPI_MULTI"/>
        <VSLIDER name="SLIDER_LED_BRIGHTNESS"/>
      </SLIDERLIST>
      <TEXTLIST><TEXTITEM name="TEXT_DPI1"/></TEXTLIST>
      <KBLAYOUTLIST><KBLAYOUT name="KBDDEF_WINDOWS"/></KBLAYOUTLIST>
      <DPISTAGELIST><DPISTAGEWINDOW name="DPISTAGEWINDOW_01"/></DPISTAGELIST>
      <MACRODISPLAYLIST><MACRODISPLAY name="MACRO_DISPLAY"/></MACRODISPLAYLIST>
      <LISTPANELLIST><LISTPANEL name="LISTPANEL_PROFILEOPTIONS"/></LISTPANELLIST>
      <KBDKEYLIST><BUTTONBITMAPS/><KBDKEY name="BUTTON_FB"/></KBDKEYLIST>
      <LANGLIST><LANG name="LANGUAGE_DEFAULT" file="English.lng"/></LANGLIST>
    </ITEMLIST>)"));
    // Sections come in a fixed order: languages, layouts, fonts, bitmaps, buttons and so on.
    // Within a list the tags also keep a fixed order, so both BUTTONs come before AVIBUTTON and
    // the BITMAPLIST entries come out reversed. BUTTON_APPLY is missing because only the first
    // BUTTONLIST is read, and BUTTONBITMAPS builds nothing.
    const std::vector<std::u16string> expected{
        u"LANG:LANGUAGE_DEFAULT",
        u"KBLAYOUT:KBDDEF_WINDOWS",
        u"FONT:FONT_ARIAL10",
        u"BITMAPITEM:BITMAP_MOUSE_TOPVIEW",
        u"SLIDERTRACK:BITMAP_SLACCLTRK",
        u"BITMAPWINDOW:BITMAP_ICON_NULL",
        u"BUTTON:BUTTON_OK",
        u"BUTTON:BUTTON_CANCEL",
        u"AVIBUTTON:BUTTON_HELP", // only the first animated button; the second list is ignored
        u"VSLIDER:SLIDER_LED_BRIGHTNESS",
        u"HSLIDERM:SLIDER_DPI_MULTI",
        u"HSLIDERMAPM:SLIDER_ID_ACCEL",
        u"DMARKER:SLIDER_ID_LIFTOFF",
        u"TEXTITEM:TEXT_DPI1",
        u"DPISTAGEWINDOW:DPISTAGEWINDOW_01",
        u"MACRODISPLAY:MACRO_DISPLAY",
        u"LISTCTRL:LIST_PROFILELIST",
        u"LISTCTRL:LIST_GLOBALMACROLIST",
        u"COMBO:DROPDOWN_MOUSE_COLOR",
        u"COMBOCOLOR:DROPDOWN_MOUSE_POPUP_COLOR",
        u"LISTPANEL:LISTPANEL_PROFILEOPTIONS",
        u"EDITCTRL:EDITCTRL_POPUP_NAMEENTRY",
        u"EDITCTRLSK:EDITCTRL_INSERT_DELAY",
        u"EDITCTRLSKMMO:EDITCTRL_POPUP_SINGLEKEYENTRY",
        u"KBDKEY:BUTTON_FB",
        u"PROGRESSPANELITEM:PROG_PANEL_ITEM_POPUP",
    };
    // Each recorded creator call also added one item, so the item count equals the 26 expected
    // entries.
    EXPECT_EQ(m_built, expected);
    EXPECT_EQ(m_items.Size(), expected.size());
}

// Every element here fails for a different reason, which tests each skip rule without the others
// masking it.
TEST_F(SkinLoaderTest, ElementsThatCannotBeReadBuildNothing) {
    ASSERT_TRUE(Record(R"(<ITEMLIST>
      <BUTTONLIST>
        <BUTTON name="BUTTON_NOSUCH"/>
        <BUTTON/>
        <BUTTON name="LANGUAGE_ENGLISH"/>
        <BUTTON name="button_ok"/>
        <UNKNOWN name="BUTTON_APPLY"/>
        <BUTTON name="BUTTON_CANCEL"><RECT right="4097" bottom="10"/></BUTTON>
        <BUTTON name="BUTTON_APPLY"><RECT right="10" bottom="100000"/></BUTTON>
        <BUTTON name="BUTTON_HELP"><RECT left="-5000" right="4096" bottom="4096"/></BUTTON>
        <BUTTON name="BUTTON_EXIT"><RECT left="-2147483648" right="2147483647" bottom="1"/></BUTTON>
        <BUTTON name="BUTTON_RESET"><RECT left="2147483647" right="1" bottom="1"/></BUTTON>
      </BUTTONLIST>
      <LISTLIST><COMBO name="DROPDOWN_MOUSE_COLOR"/><COMBOCOLOR name="DROPDOWN_MOUSE_POPUP_COLOR"/></LISTLIST>
      <KBDKEYLIST><KBDKEY name="BUTTON_FB"/></KBDKEYLIST>
      <buttonlist><BUTTON name="BUTTON_CANCEL"/></buttonlist>
    </ITEMLIST>)"));
    // Only these two survive. The others are an unknown name, no name, a name the button list
    // refuses, wrongly cased "button_ok", an unknown tag, and rects with a size of 4097 or 100000
    // or with extreme int coordinates. COMBO without CLIST and KBDKEY without BUTTONBITMAPS are
    // also skipped, as is the lowercase "buttonlist" section. A left of -5000 with a size of 4096
    // is still accepted.
    EXPECT_EQ(m_built, (std::vector<std::u16string>{u"BUTTON:BUTTON_OK", u"BUTTON:BUTTON_HELP"}));
}

// The root decides both the return value and which items are built before any failure. Items added
// before a failure stay in m_items.
TEST_F(SkinLoaderTest, RootsDecideWhatIsRead) {
    struct Case {
        const char* what;
        std::string_view xml;
        bool result;
        std::vector<int> ids;
    };
    const std::string_view texts = R"(<TEXTLIST><TEXTITEM name="TEXT_DPI1"/></TEXTLIST>)";
    // The spaces around " mask.png " are trimmed, so this panel still finds its mask.
    const std::string panel = "<GUIPANEL><BACKGROUND>back.png</BACKGROUND><MASK> mask.png </MASK>" +
                              std::string(texts) + "</GUIPANEL>";
    // Without a mask the load fails, but the background item -2 is already added and stays. The
    // text list after it is not read, so 166 never appears.
    const std::string noMask =
        "<GUIPANEL><BACKGROUND>back.png</BACKGROUND>" + std::string(texts) + "</GUIPANEL>";
    const std::string badMask = "<GUIPANEL><BACKGROUND>back.png</BACKGROUND><MASK>none.png</MASK>" +
                                std::string(texts) + "</GUIPANEL>";
    const std::string noBackground = "<GUIPANEL><MASK>mask.png</MASK>" + std::string(texts) + "</GUIPANEL>";
    const std::string itemList = "<ITEMLIST>" + std::string(texts) + "</ITEMLIST>";
    const std::string keyboard = "<KEYBOARD>" + std::string(texts) + "</KEYBOARD>";
    const std::string keyboardBadDef = R"(<KEYBOARD><KEYBOARDDEF name="KBDDEF_WINDOWS" file="none.bin"/>)" +
                                       std::string(texts) + "</KEYBOARD>";
    const std::string other = "<SKIN>" + std::string(texts) + "</SKIN>";
    // A successful panel gives ids -2 and -3 before the text item 166. The KEYBOARD roots fail
    // whether their definition is missing or names a file that does not load. Empty, malformed and
    // non-XML input each return false with nothing built.
    const Case cases[] = {
        {"panel", panel, true, {-2, -3, 166}},
        {"panel without mask", noMask, false, {-2}},
        {"panel whose mask does not load", badMask, false, {-2}},
        {"panel without background", noBackground, false, {}},
        {"item list", itemList, true, {166}},
        {"keyboard without definition", keyboard, false, {}},
        {"keyboard whose definition does not load", keyboardBadDef, false, {}},
        {"unknown root", other, false, {}},
        {"not well-formed", "<ITEMLIST><TEXTLIST>", false, {}},
        {"empty", "", false, {}},
        {"not XML", "\xFF\xFE\x00\x01garbage", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clear is needed because Load never empties m_items, and each case checks only its own
        // ids.
        m_items.Clear();
        EXPECT_EQ(Record(c.xml), c.result);
        std::vector<int> ids;
        for (size_t i = 0; i < m_items.Size(); ++i)
            ids.push_back(m_items.At(i)->Id());
        EXPECT_EQ(ids, c.ids);
    }
}

// The first button sets nearly every shared attribute, and the second shows the defaults and the
// notations that count as "no".
TEST_F(SkinLoaderTest, SharedAttributesFollowTheirNotations) {
    ASSERT_TRUE(Record(R"(<ITEMLIST><BUTTONLIST>
      <BUTTON name="BUTTON_OK" justify="Centre" multiline="1" caps="Upper" fontid="FONT_ARIAL12"
              windowid="BITMAP_MOUSE_TOPVIEW" fontclr="red" backclr="255" bdrwidth="-3" lmargin="4"
              tooltip="$Tip" caption="$Ok" ttenabled="no">
        <RECT left="10" top="20" right="30" bottom="40"/>
        <SBMN> ok_n.png </SBMN><SBMM>ok_m.png</SBMM>
      </BUTTON>
      <BUTTON name="BUTTON_CANCEL" multiline="2" ttpos="Bottom"><RECT left="5"/></BUTTON>
    </BUTTONLIST></ITEMLIST>)"));
    ASSERT_EQ(m_defs.size(), 2u);
    const ItemDef& ok = m_defs[0];
    // right and bottom are read as width and height and added to left and top: 10 + 30 = 40 and 20
    // + 40 = 60. The image text " ok_n.png " is trimmed, and a slot that is not given yields
    // nullptr from Image.
    EXPECT_EQ(ok.rect, (plat::Rect{10, 20, 40, 60}));
    EXPECT_EQ(ok.images[SBMN], u"ok_n.png");
    EXPECT_EQ(ok.images[SBMM], u"ok_m.png");
    EXPECT_EQ(ok.Image(SBMO), nullptr);
    EXPECT_EQ(ok.justify, skin::Justify::Centre);
    EXPECT_TRUE(ok.multiline);
    EXPECT_EQ(ok.caps, skin::Caps::Upper);
    EXPECT_EQ(ok.fontId, 16);
    EXPECT_EQ(ok.windowId, 130);
    // "red" becomes 0x0000FF, with red in the lowest byte of the COLORREF.
    EXPECT_EQ(ok.colors.font, std::optional<plat::COLORREF>(0x0000FF));
    EXPECT_EQ(ok.colors.back, std::optional<plat::COLORREF>(0xFFFFFFFF)); // a number is no colour
    EXPECT_EQ(ok.colors.border, std::nullopt);
    // A negative border width of -3 is stored as 0.
    EXPECT_EQ(ok.borderWidth, 0);
    EXPECT_EQ(ok.leftMargin, 4);
    EXPECT_EQ(ok.tooltip, std::optional<std::u16string>(u"$Tip"));
    EXPECT_EQ(ok.caption, std::optional<std::u16string>(u"$Ok"));
    // "no" turns tooltips off. The second button shows that they are on when the attribute is left
    // out.
    EXPECT_FALSE(ok.tooltipEnabled);

    const ItemDef& cancel = m_defs[1];
    // With only left given, width and height are 0, so right and bottom equal left and top: {5, 0,
    // 5, 0}.
    EXPECT_EQ(cancel.rect, (plat::Rect{5, 0, 5, 0}));
    EXPECT_FALSE(cancel.multiline); // only 1 means yes
    EXPECT_EQ(cancel.tooltipSide, skin::TipSide::Bottom);
    EXPECT_TRUE(cancel.tooltipEnabled);
    EXPECT_EQ(cancel.fontId, -1);
    EXPECT_EQ(cancel.windowId, -1);
}

// Build makes the real language table and SelectLanguage makes it current. Only then does the
// later Record apply that language's font replacements and overrides to each def.
TEST_F(SkinLoaderTest, CurrentLanguageOverridesWin) {
    ASSERT_TRUE(Build(R"(<ITEMLIST><LANGLIST>
      <LANG name="LANGUAGE_DEFAULT" file=" English.lng ">
        <LANGFONT fontsearch="FONT_ARIAL12" fontreplace="FONT_ARIAL16"/>
        <LANGFONT fontsearch="FONT_ARIAL13" fontreplace="FONT_NOSUCH"/>
        <LANGOVERRIDE name="BUTTON_OK" caps="Lower"/>
        <LANGOVERRIDE name="BUTTON_OK" multiline="1"/>
        <LANGOVERRIDE name="BUTTON_OK"><RECT left="1" top="2" right="3" bottom="4"/></LANGOVERRIDE>
        <LANGOVERRIDE name="BUTTON_OK"><SBMN> ok_fr.png</SBMN></LANGOVERRIDE>
        <LANGOVERRIDE name="BUTTON_APPLY" fontid="FONT_ARIAL20B"/>
        <LANGOVERRIDE name="BUTTON_CANCEL" caps="Upper" multiline="1"/>
        <LANGOVERRIDE name="BUTTON_NOSUCH" caps="Upper"/>
        <LANGOVERRIDECOL name="LCITEM_PROFILENAME" width="120"/>
        <LANGOVERRIDECOL name="LCITEM_NOSUCH" width="80"/>
      </LANG>
    </LANGLIST></ITEMLIST>)"));
    ASSERT_TRUE(m_languages.SelectLanguage(0));
    const auto table = m_languages.Current();
    EXPECT_EQ(table->ColumnWidth(2), std::optional<std::u16string>(u"120"));
    // The six overrides are the four for BUTTON_OK and one each for BUTTON_APPLY and
    // BUTTON_CANCEL. BUTTON_NOSUCH is dropped, and the LANGOVERRIDECOL lines are kept as column
    // widths instead.
    EXPECT_EQ(table->Overrides().size(), 6u);

    ASSERT_TRUE(Record(R"(<ITEMLIST><BUTTONLIST>
      <BUTTON name="BUTTON_OK" caps="Upper" fontid="FONT_ARIAL12"><RECT left="50" top="50" right="9" bottom="9"/>
        <SBMN>ok.png</SBMN><SBMO>ok_o.png</SBMO></BUTTON>
      <BUTTON name="BUTTON_APPLY" fontid="FONT_ARIAL12"/>
      <BUTTON name="BUTTON_CANCEL" caps="Lower" fontid="FONT_ARIAL13"/>
    </BUTTONLIST></ITEMLIST>)"));
    ASSERT_EQ(m_defs.size(), 3u);
    EXPECT_EQ(m_defs[0].caps, skin::Caps::Lower);
    EXPECT_TRUE(m_defs[0].multiline);
    // The override rect is read like the element's own: 1 + 3 = 4 and 2 + 4 = 6. It replaces the
    // element's rect of {50, 50, 59, 59} completely.
    EXPECT_EQ(m_defs[0].rect, (plat::Rect{1, 2, 4, 6}));
    // The override names only SBMN, with its leading space trimmed, so SBMO keeps the element's
    // own "ok_o.png".
    EXPECT_EQ(m_defs[0].images[SBMN], u"ok_fr.png");
    EXPECT_EQ(m_defs[0].images[SBMO], u"ok_o.png");
    EXPECT_EQ(m_defs[0].fontId, 19); // replaced for this language
    EXPECT_EQ(m_defs[1].fontId, 24); // the item's own override beats the replacement
    // Three attributes make no override; an unresolved replacement is not kept.
    EXPECT_EQ(m_defs[2].caps, skin::Caps::Lower);
    EXPECT_FALSE(m_defs[2].multiline);
    EXPECT_EQ(m_defs[2].fontId, 17);
}

// Languages that only borrow another's file read it once; one that changes anything gets a
// table of its own, and its changes stay out of the others.
TEST_F(SkinLoaderTest, LanguagesBorrowingAFileShareItsTableUnlessTheyChangeIt) {
    // "english.lng" differs only in case from "English.lng", yet it shares the same table here.
    // Greek's column override gives it a table of its own.
    ASSERT_TRUE(Build(R"(<ITEMLIST><LANGLIST>
      <LANG name="LANGUAGE_DEFAULT" file="English.lng"/>
      <LANG name="LANGUAGE_UK" file="english.lng"/>
      <LANG name="LANGUAGE_GREEK" file="English.lng">
        <LANGOVERRIDECOL name="LCITEM_PROFILENAME" width="120"/>
      </LANG>
      <LANG name="LANGUAGE_TURKISH" file="English.lng"/>
    </LANGLIST></ITEMLIST>)"));
    // These are the ids the loader gives the named languages. LANGUAGE_DEFAULT is 0.
    constexpr int kUk = 12;
    constexpr int kTurkish = 13;
    constexpr int kGreek = 14;
    const auto english = m_languages.Find(0);
    ASSERT_NE(english, nullptr);
    EXPECT_EQ(m_languages.Find(kUk), english);
    EXPECT_EQ(m_languages.Find(kTurkish), english);
    const auto greek = m_languages.Find(kGreek);
    ASSERT_NE(greek, nullptr);
    // Greek holds a separate table, but its translated text still matches English because both
    // come from the same file.
    EXPECT_NE(greek, english);
    EXPECT_EQ(greek->ColumnWidth(2), std::optional<std::u16string>(u"120"));
    EXPECT_EQ(english->ColumnWidth(2), std::nullopt);
    EXPECT_EQ(greek->Translate(u"$RestoreDefaults").text, english->Translate(u"$RestoreDefaults").text);
    EXPECT_EQ(m_items.Size(), 4u) << "every language is still an item";
}

// One language name is unknown and one file is missing, which shows that neither becomes an item.
// The two fonts test face-name, pitch and file handling.
TEST_F(SkinLoaderTest, BuildsFontsLanguagesAndLayouts) {
    ASSERT_TRUE(Build(R"(<ITEMLIST>
      <LANGLIST>
        <LANG name="LANGUAGE_DEFAULT" file="English.lng"/>
        <LANG name="LANGUAGE_GERMAN" file="German.lng"/>
        <LANG name="LANGUAGE_NOSUCH" file="English.lng"/>
      </LANGLIST>
      <KBLAYOUTLIST><KBLAYOUT name="KBDDEF_WINDOWS" kbdlayout="US" kbditems="KeysUS.xml"/></KBLAYOUTLIST>
      <FONTLIST>
        <FONT name="FONT_ARIAL12B" typeface="Arial" pitch="-12" boldlevel="700" width="0"> </FONT>
        <FONT name="FONT_KAVOXREG14" typeface="ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789" pitch="0">missing.ttf</FONT>
      </FONTLIST>
    </ITEMLIST>)"));
    // The four items are English, the layout and the two fonts. German, with its missing file, and
    // LANGUAGE_NOSUCH add nothing.
    ASSERT_EQ(m_items.Size(), 4u);
    const auto* english = m_items.Find<CLangTable>(0, GUI_LANG);
    ASSERT_NE(english, nullptr);
    EXPECT_EQ(english->Table().Header(), u"English");
    EXPECT_EQ(m_languages.Find(0), english->Shared());
    EXPECT_EQ(m_languages.Find(5), nullptr); // its file is missing

    const auto* layout = m_items.Find<CKeyboardLayoutSetting>(319, GUI_KBLAYOUT);
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->Layout(), u"US");
    EXPECT_EQ(layout->KeyItems(), u"KeysUS.xml");

    const auto* bold = m_items.Find<CFontItem>(20, GUI_FONT);
    ASSERT_NE(bold, nullptr);
    // Arial is given FF_SWISS as its family. A real font is made without any window attached.
    EXPECT_EQ(bold->Request().faceName, u"Arial");
    EXPECT_EQ(bold->Request().height, 0); // negative pitch keeps the default height
    EXPECT_EQ(bold->Request().weight, 700);
    EXPECT_EQ(bold->Request().pitchAndFamily, plat::FF_SWISS);
    EXPECT_NE(bold->Font(), nullptr);
    EXPECT_EQ(bold->Window(), nullptr);
    const auto* longName = m_items.Find<CFontItem>(32, GUI_FONT);
    ASSERT_NE(longName, nullptr);
    // The 36-character typeface is cut to kMaxFaceName characters. Its pitch of 0 also leaves
    // height at 0.
    EXPECT_EQ(longName->Request().faceName.size(), CFontItem::kMaxFaceName);
    EXPECT_EQ(longName->Request().height, 0);
    // The missing font file was asked for once and is remembered.
    EXPECT_EQ(m_cache.GetResource(u"missing.ttf", ResourceKind::FontFile).fontsAdded, 0);
}

} // namespace
