// kavox-skinview renders a skin file of any data folder headless into a screenshot the size
// of the panel, with the background inside the mask's outline.
#include "skin_test_support.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#ifdef KAVOX_SKINVIEW
namespace {

using skin_test::ScratchFolder;

// The mask is opaque black except for one white pixel at (0,0). The shot must show the background
// at the centre but not at (0,0), so in this mask white lies outside the outline and black inside.
// The tool must exit with 0, and the screenshot must be exactly the 30 x 20 panel.
TEST(SkinView, WritesTheShapedPanelAsPng) {
    ScratchFolder folder;
    folder.WritePicture("skins/back.png", plat::Bitmap(30, 20, plat::PixelFromColor(plat::RGB(0, 128, 255))));
    // 0xFF000000 is opaque black, the part of the mask that keeps the background.
    plat::Bitmap mask(30, 20, 0xFF000000);
    mask.SetPixelAt(0, 0, 0xFFFFFFFF);
    folder.WritePicture("skins/mask.png", mask);
    folder.Write("xml/View.xml",
                 "<GUIPANEL><BACKGROUND>back.png</BACKGROUND><MASK>mask.png</MASK></GUIPANEL>");
    const std::string out = folder.Path("view.png").string();
    // The standard error stream goes to /dev/null, so only the exit status and the written picture
    // are checked. --lang chooses the language the panel is rendered in.
    const std::string command = std::string(KAVOX_SKINVIEW) + " " + folder.Path("xml/View.xml").string() +
                                " --lang German --out " + out + " 2>/dev/null";
    // std::system returns the shell's status, which is 0 only when the tool exits with 0; ASSERT
    // stops the test before it loads a picture that was never written.
    ASSERT_EQ(std::system(command.c_str()), 0);
    const auto shot = plat::LoadImageFile(out);
    ASSERT_TRUE(shot.has_value());
    EXPECT_EQ(shot->Width(), 30);
    EXPECT_EQ(shot->Height(), 20);
    EXPECT_EQ(shot->ColorAt(15, 10), plat::RGB(0, 128, 255));
    // The pixel the mask's white corner covers must not show the background.
    EXPECT_NE(shot->ColorAt(0, 0), plat::RGB(0, 128, 255)); // outside the outline
}

// In RECT, right and bottom act as width and height. The button left=70 top=30 right=40 bottom=20
// spans x 70..110 and y 30..50, so (90,40) shows its face and (60,40), left of it, the panel. The
// text item covers x 0..60 and y 0..20, and its key "MMMM" must leave more than 20 pixels that
// differ from the background there.
TEST(SkinView, DrawsTheButtonsAndTextsOfThePanel) {
    ScratchFolder folder;
    const plat::COLORREF back = plat::RGB(0, 40, 60);
    const plat::COLORREF face = plat::RGB(200, 100, 0);
    folder.WritePicture("skins/back.png", plat::Bitmap(120, 60, plat::PixelFromColor(back)));
    folder.WritePicture("skins/mask.png", plat::Bitmap(120, 60, 0xFF000000));
    folder.WritePicture("skins/face.png", plat::Bitmap(40, 20, plat::PixelFromColor(face)));
    folder.Write("xml/View.xml", R"(<GUIPANEL><BACKGROUND>back.png</BACKGROUND><MASK>mask.png</MASK>
      <BUTTONLIST><BUTTON name="BUTTON_OK"><RECT left="70" top="30" right="40" bottom="20"/>
        <SBMN>face.png</SBMN></BUTTON></BUTTONLIST>
      <TEXTLIST><TEXTITEM name="TEXT_DPI1" textkey="MMMM"><RECT left="0" top="0" right="60" bottom="20"/>
      </TEXTITEM></TEXTLIST></GUIPANEL>)");
    const std::string out = folder.Path("view.png").string();
    const std::string command = std::string(KAVOX_SKINVIEW) + " " + folder.Path("xml/View.xml").string() +
                                " --out " + out + " 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const auto shot = plat::LoadImageFile(out);
    ASSERT_TRUE(shot.has_value());
    EXPECT_EQ(shot->ColorAt(90, 40), face);
    EXPECT_EQ(shot->ColorAt(60, 40), back);
    // Counts the pixels of the text rectangle that differ from the panel's background.
    int ink = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x)
            ink += shot->ColorAt(x, y) != back;
    EXPECT_GT(ink, 20) << "the text is drawn";
}

// The track's RECT 20,10,20,100 spans x 20..40 and y 10..110, so (30,30) lies on the bar. A thumb
// with no value set stands at its lowest position, at the bottom of the track, where it covers
// (30,100).
TEST(SkinView, DrawsASliderTrackWithItsThumb) {
    ScratchFolder folder;
    folder.WritePicture("skins/back.png", plat::Bitmap(60, 120, plat::PixelFromColor(plat::RGB(20, 20, 20))));
    folder.WritePicture("skins/mask.png", plat::Bitmap(60, 120, 0xFF000000));
    folder.WritePicture("skins/bar.png", plat::Bitmap(20, 100, plat::PixelFromColor(plat::RGB(90, 90, 90))));
    folder.WritePicture("skins/thumb.png", plat::Bitmap(16, 10, plat::PixelFromColor(plat::RGB(220, 60, 0))));
    folder.Write("xml/Slider.xml", R"(<GUIPANEL><BACKGROUND>back.png</BACKGROUND><MASK>mask.png</MASK>
      <BITMAPLIST><SLIDERTRACK name="BITMAP_SLACCLTRK"><RECT left="20" top="10" right="20" bottom="100"/>
        <SBMN>bar.png</SBMN></SLIDERTRACK></BITMAPLIST>
      <SLIDERLIST><VSLIDER name="SLIDER_LED_BRIGHTNESS" trackid="BITMAP_SLACCLTRK">
        <RECT left="2" top="10" right="16" bottom="80"/><SBMN>thumb.png</SBMN></VSLIDER></SLIDERLIST>
    </GUIPANEL>)");
    const std::string out = folder.Path("slider.png").string();
    const std::string command = std::string(KAVOX_SKINVIEW) + " " + folder.Path("xml/Slider.xml").string() +
                                " --out " + out + " 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const auto shot = plat::LoadImageFile(out);
    ASSERT_TRUE(shot.has_value());
    EXPECT_EQ(shot->ColorAt(5, 5), plat::RGB(20, 20, 20));    // the panel
    EXPECT_EQ(shot->ColorAt(30, 30), plat::RGB(90, 90, 90));  // the bar
    EXPECT_EQ(shot->ColorAt(30, 100), plat::RGB(220, 60, 0)); // the thumb on it, at its lowest
}

// A push button and a check box, each picture of its own colour per state.
void WriteStatePanel(const ScratchFolder& folder) {
    folder.WritePicture("skins/back.png", plat::Bitmap(100, 40, plat::PixelFromColor(plat::RGB(0, 0, 0))));
    folder.WritePicture("skins/mask.png", plat::Bitmap(100, 40, 0xFF000000));
    // Each state's picture gets its own level: n(ormal) 40, o(ver) 80, d(own) 120, ds (disabled)
    // 160. Push pictures vary in red and check-box pictures in green, so one pixel of each button
    // tells which picture is shown.
    const std::pair<const char*, int> pictures[] = {{"n", 40}, {"o", 80}, {"d", 120}, {"ds", 160}};
    for (const auto& [suffix, level] : pictures) {
        folder.WritePicture(std::string("skins/push_") + suffix + ".png",
                            plat::Bitmap(20, 20, plat::PixelFromColor(plat::RGB(level, 0, 0))));
        folder.WritePicture(std::string("skins/box_") + suffix + ".png",
                            plat::Bitmap(20, 20, plat::PixelFromColor(plat::RGB(0, level, 0))));
    }
    // The push button covers x 10..30 and the check box x 50..70, both at y 10..30, so ExpectLook
    // samples their centres (20,20) and (60,20).
    folder.Write("xml/States.xml", R"(<GUIPANEL><BACKGROUND>back.png</BACKGROUND><MASK>mask.png</MASK>
      <BUTTONLIST><BUTTON name="BUTTON_OK"><RECT left="10" top="10" right="20" bottom="20"/>
        <SBMN>push_n.png</SBMN><SBMO>push_o.png</SBMO><SBMD>push_d.png</SBMD><SBMDS>push_ds.png</SBMDS></BUTTON>
      <BUTTON name="BUTTON_ENABLEXY" ischeckbox="1"><RECT left="50" top="10" right="20" bottom="20"/>
        <SBMN>box_n.png</SBMN><SBMO>box_o.png</SBMO><SBMD>box_d.png</SBMD><SBMDS>box_ds.png</SBMDS></BUTTON>
      </BUTTONLIST></GUIPANEL>)");
}

struct StateLook {
    const char* state;
    int push; // red level of the push button's picture
    int box;  // green level of the check box's picture
};

// In "down" only the push button shows its down picture, while the check box keeps its normal one
// (40). In "checked" the check box shows its down picture (120) and the push button its normal
// one.
constexpr StateLook kLooks[] = {
    {"normal", 40, 40}, {"over", 80, 80}, {"down", 120, 40}, {"disabled", 160, 160}, {"checked", 40, 120},
};

void ExpectLook(const std::string& png, const StateLook& look) {
    // Labels every failure below with the state's name, so the loops show which state went wrong.
    SCOPED_TRACE(look.state);
    const auto shot = plat::LoadImageFile(png);
    ASSERT_TRUE(shot.has_value());
    EXPECT_EQ(shot->ColorAt(20, 20), plat::RGB(look.push, 0, 0));
    EXPECT_EQ(shot->ColorAt(60, 20), plat::RGB(0, look.box, 0));
}

// Every state is rendered once with --state into its own file and then all together with --states
// into a folder of "<state>.png" files. Both ways must give the same looks.
TEST(SkinView, PutsEveryButtonIntoTheStateAsked) {
    ScratchFolder folder;
    WriteStatePanel(folder);
    const std::string skin = std::string(KAVOX_SKINVIEW) + " " + folder.Path("xml/States.xml").string();
    for (const StateLook& look : kLooks) {
        const std::string out = folder.Path(std::string(look.state) + "-one.png").string();
        ASSERT_EQ(std::system((skin + " --state " + look.state + " --out " + out + " 2>/dev/null").c_str()),
                  0);
        ExpectLook(out, look);
    }
    // A state name the tool does not know must make it exit with a non-zero status.
    EXPECT_NE(std::system((skin + " --state pressed --out x.png 2>/dev/null").c_str()), 0);

    const std::string states = folder.Path("states").string();
    ASSERT_EQ(std::system((skin + " --states " + states + " 2>/dev/null").c_str()), 0);
    for (const StateLook& look : kLooks)
        ExpectLook(states + "/" + look.state + ".png", look);
}

// Runs the gallery of a data folder into `out`; true when the program reports success.
bool RunGallery(const ScratchFolder& folder, const std::string& out, const std::string& language = "German") {
    const std::string command = std::string(KAVOX_SKINVIEW) + " --gallery " + language + " " + out +
                                " --base " + folder.Path("").string() + " 2>/dev/null";
    return std::system(command.c_str()) == 0;
}

// The language file and tables the build placed beside the programs; the language file is
// no skin, so the gallery leaves it out.
void CopyLanguages(const ScratchFolder& folder) {
    // KAVOX_RUNTIME_DIR is joined to the literal by string-literal concatenation, so it must be a
    // string literal that ends in a separator.
    std::filesystem::copy(KAVOX_RUNTIME_DIR "xml/Language.xml", folder.Path("xml/Language.xml"));
    // The lang folder made by ScratchFolder already exists, and the copy adds the tables into it.
    std::filesystem::copy(KAVOX_RUNTIME_DIR "lang", folder.Path("lang"));
}

// Writes a panel named NAME: an opaque black mask of the same size, so the whole background stays
// inside the outline, and xml/NAME.xml naming both pictures.
void WritePanel(const ScratchFolder& folder, const std::string& name, int width, int height,
                plat::COLORREF color) {
    folder.WritePicture("skins/" + name + ".png", plat::Bitmap(width, height, plat::PixelFromColor(color)));
    folder.WritePicture("skins/" + name + "_mask.png", plat::Bitmap(width, height, 0xFF000000));
    folder.Write("xml/" + name + ".xml", "<GUIPANEL><BACKGROUND>" + name + ".png</BACKGROUND><MASK>" + name +
                                             "_mask.png</MASK></GUIPANEL>");
}

// The contact sheet's first tile sits this far in from its top-left corner.
constexpr int kSheetMargin = 16;

// Alpha is 80 x 50 and Beta 40 x 70, so each cell is 80 wide and 70 high. Alpha's centre is
// sampled at margin+40, margin+25. Beta's cell starts one cell and one margin further right, at
// 16+80+16, and its centre is sampled 20 and 35 in. The sheet must also leave at least 20 pixels
// below the tallest render for captions.
TEST(SkinView, GalleryRendersEverySkinAndTilesThemWithCaptions) {
    ScratchFolder folder;
    const plat::COLORREF first = plat::RGB(0, 128, 255);
    const plat::COLORREF second = plat::RGB(255, 64, 0);
    WritePanel(folder, "Alpha", 80, 50, first);
    WritePanel(folder, "Beta", 40, 70, second);
    CopyLanguages(folder);
    // An unfinished document must not stop the gallery: the run still succeeds, and no render of
    // it appears.
    folder.Write("xml/Broken.xml", "<GUIPANEL><BACKGROUND>"); // not a document
    const std::string out = folder.Path("gallery").string();
    ASSERT_TRUE(RunGallery(folder, out));

    const auto alpha = plat::LoadImageFile(out + "/Alpha.png");
    const auto beta = plat::LoadImageFile(out + "/Beta.png");
    ASSERT_TRUE(alpha && beta);
    EXPECT_EQ(alpha->Width(), 80);
    EXPECT_EQ(beta->Height(), 70);
    EXPECT_EQ(beta->ColorAt(20, 35), second);
    EXPECT_FALSE(std::filesystem::exists(out + "/Language.png"));
    EXPECT_FALSE(std::filesystem::exists(out + "/Broken.png"));

    const auto sheet = plat::LoadImageFile(out + "/contact.png");
    ASSERT_TRUE(sheet.has_value());
    // Side by side in cells as large as the largest render, in the order of their names.
    EXPECT_EQ(sheet->ColorAt(kSheetMargin + 40, kSheetMargin + 25), first);
    EXPECT_EQ(sheet->ColorAt(kSheetMargin + (80 + kSheetMargin) + 20, kSheetMargin + 35), second);
    EXPECT_GE(sheet->Height(), kSheetMargin + 70 + 20);
    // The corner pixel (1,1) is taken as the sheet's background.
    const plat::COLORREF background = sheet->ColorAt(1, 1);
    int caption = 0;
    // Starts two pixels below Alpha's 50-pixel render and scans its 80-pixel width. More than 30
    // pixels unlike the background count as a caption.
    for (int y = kSheetMargin + 50 + 2; y < sheet->Height(); ++y) // below the first render's frame
        for (int x = kSheetMargin; x < kSheetMargin + 80; ++x)
            caption += sheet->ColorAt(x, y) != background;
    EXPECT_GT(caption, 30) << "the file name is written under its render";
}

// A page or picture set that a window adds to itself is seen inside its host: "NAME_PART"
// inside the panel "NAME", any other inside the main window; the language file is no page.
TEST(SkinView, GalleryRendersItemSetsInsideTheirHostPanel) {
    // Page.xml has no "_" in its name, so it goes into the main window MainPage (80 wide, blue).
    // Preview_Mouse.xml goes into Preview (60 wide, grey). The same dot set is used for both, so
    // only the host differs.
    ScratchFolder folder;
    const plat::COLORREF main = plat::RGB(0, 128, 255);
    const plat::COLORREF popup = plat::RGB(40, 40, 40);
    const plat::COLORREF dot = plat::RGB(255, 64, 0);
    WritePanel(folder, "MainPage", 80, 50, main);
    WritePanel(folder, "Preview", 60, 40, popup);
    CopyLanguages(folder);
    folder.WritePicture("skins/dot.png", plat::Bitmap(8, 8, plat::PixelFromColor(dot)));
    // The dot covers x 10..18 and y 10..18, so (13,13) lies on it and (30,30) on the host's
    // background.
    const std::string dotSet = R"(<ITEMLIST><BITMAPLIST><BITMAPITEM name="BITMAP_MOUSE_TOPVIEW">
        <RECT left="10" top="10" right="8" bottom="8"/><SBMN>dot.png</SBMN></BITMAPITEM></BITMAPLIST></ITEMLIST>)";
    folder.Write("xml/Page.xml", dotSet);
    folder.Write("xml/Preview_Mouse.xml", dotSet);
    const std::string out = folder.Path("gallery").string();
    ASSERT_TRUE(RunGallery(folder, out));

    struct Case {
        const char* render;
        plat::COLORREF host;
        int width;
    };
    for (const Case& c : {Case{"Page", main, 80}, Case{"Preview_Mouse", popup, 60}}) {
        const auto render = plat::LoadImageFile(out + "/" + c.render + ".png");
        ASSERT_TRUE(render.has_value()) << c.render;
        EXPECT_EQ(render->Width(), c.width) << c.render;
        EXPECT_EQ(render->ColorAt(13, 13), dot) << c.render;
        EXPECT_EQ(render->ColorAt(30, 30), c.host) << c.render;
    }
    EXPECT_FALSE(std::filesystem::exists(out + "/Language.png"));
}

// Only the language file is there, and it is no skin, so there is nothing to render and the run
// must fail.
TEST(SkinView, GalleryOfAFolderWithoutSkinsFails) {
    ScratchFolder folder;
    CopyLanguages(folder);
    EXPECT_FALSE(RunGallery(folder, folder.Path("gallery").string()));
}

// The run must fail when the language has no table, and it must fail before any render is written.
TEST(SkinView, GalleryRefusesALanguageWithoutTable) {
    ScratchFolder folder;
    WritePanel(folder, "Alpha", 80, 50, plat::RGB(0, 128, 255));
    CopyLanguages(folder);
    EXPECT_FALSE(RunGallery(folder, folder.Path("gallery").string(), "Klingon"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path("gallery/Alpha.png")));
}

// A window composed as the main window composes it: a page loaded into the panel, a button
// checked, an item hidden and a text written by name. A name or page that is not there fails
// the screenshot rather than leaving a picture that quietly lacks it.
TEST(SkinView, ComposesAPanelWithItsPageCheckedHiddenAndWrittenItems) {
    // Main alone is a bare 160 x 60 panel, and Page.xml brings the two buttons and the text.
    // BUTTON_OK covers x 0..40 and BUTTON_RATE1 covers x 50..90 at y 0..20, so (20,10) and (70,10)
    // sample them. The text item's key is empty, so any ink in x 0..100 and y 30..50 comes from
    // the --text value.
    ScratchFolder folder;
    const plat::COLORREF back = plat::RGB(20, 20, 20);
    const plat::COLORREF face = plat::RGB(200, 100, 0);
    const plat::COLORREF checked = plat::RGB(0, 200, 100);
    WritePanel(folder, "Main", 160, 60, back);
    folder.WritePicture("skins/face.png", plat::Bitmap(40, 20, plat::PixelFromColor(face)));
    folder.WritePicture("skins/checked.png", plat::Bitmap(40, 20, plat::PixelFromColor(checked)));
    folder.Write("xml/Page.xml", R"(<ITEMLIST><BUTTONLIST>
        <BUTTON name="BUTTON_OK"><RECT left="0" top="0" right="40" bottom="20"/><SBMN>face.png</SBMN></BUTTON>
        <BUTTON name="BUTTON_RATE1" ischeckbox="1"><RECT left="50" top="0" right="40" bottom="20"/>
          <SBMN>face.png</SBMN><SBMD>checked.png</SBMD></BUTTON></BUTTONLIST>
      <TEXTLIST><TEXTITEM name="TEXT_DPI1" textkey=""><RECT left="0" top="30" right="100" bottom="20"/>
      </TEXTITEM></TEXTLIST></ITEMLIST>)");
    const std::string skin = std::string(KAVOX_SKINVIEW) + " " + folder.Path("xml/Main.xml").string();
    const std::string out = folder.Path("main.png").string();
    // Returns the raw system status, so callers compare it with 0 themselves. Every run writes the
    // same output file.
    const auto run = [&](const std::string& options) {
        return std::system((skin + " " + options + " --out " + out + " 2>/dev/null").c_str());
    };

    // A checked check box shows its SBMD picture, and a hidden button leaves the panel's
    // background where it stands.
    ASSERT_EQ(run("--with Page.xml --check BUTTON_RATE1 --hide BUTTON_OK --text TEXT_DPI1=8888"), 0);
    auto shot = plat::LoadImageFile(out);
    ASSERT_TRUE(shot.has_value());
    EXPECT_EQ(shot->ColorAt(20, 10), back) << "hidden";
    EXPECT_EQ(shot->ColorAt(70, 10), checked);
    int ink = 0;
    for (int y = 30; y < 50; ++y)
        for (int x = 0; x < 100; ++x)
            ink += shot->ColorAt(x, y) != back;
    EXPECT_GT(ink, 20) << "the text is drawn";

    // Without --check or --hide, both buttons show their normal face.
    ASSERT_EQ(run("--with Page.xml"), 0);
    shot = plat::LoadImageFile(out);
    ASSERT_TRUE(shot.has_value());
    EXPECT_EQ(shot->ColorAt(20, 10), face);
    EXPECT_EQ(shot->ColorAt(70, 10), face) << "not checked unless asked";

    // Each of these must exit with a non-zero status: a page file that is not there, a name the
    // page lacks, a name used without the page that holds it, and a --text with no "=value".
    for (const char* broken : {"--with Missing.xml", "--with Page.xml --check BUTTON_NOSUCHNAME",
                               "--hide BUTTON_OK", "--text TEXT_DPI1"})
        EXPECT_NE(run(broken), 0) << broken;
}

// With only --out given there is no skin file to render, so the tool must exit with a non-zero
// status.
TEST(SkinView, RefusesAMissingFileArgument) {
    EXPECT_NE(std::system((std::string(KAVOX_SKINVIEW) + " --out x.png 2>/dev/null").c_str()), 0);
}

} // namespace
#endif
