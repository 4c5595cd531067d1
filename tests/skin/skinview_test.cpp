// kavox-skinview renders a skin file of any data folder headless into a screenshot the size
// of the panel, with the background inside the mask's outline.
#include "skin_test_support.h"

#include <cstdlib>
#include <string>

#ifdef KAVOX_SKINVIEW
namespace {

using skin_test::ScratchFolder;

TEST(SkinView, WritesTheShapedPanelAsPng) {
    ScratchFolder folder;
    folder.WritePicture("skins/back.png", plat::Bitmap(30, 20, plat::PixelFromColor(plat::RGB(0, 128, 255))));
    plat::Bitmap mask(30, 20, 0xFF000000);
    mask.SetPixelAt(0, 0, 0xFFFFFFFF);
    folder.WritePicture("skins/mask.png", mask);
    folder.Write("xml/View.xml",
                 "<GUIPANEL><BACKGROUND>back.png</BACKGROUND><MASK>mask.png</MASK></GUIPANEL>");
    const std::string out = folder.Path("view.png").string();
    const std::string command = std::string(KAVOX_SKINVIEW) + " " + folder.Path("xml/View.xml").string() +
                                " --lang German --out " + out + " 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const auto shot = plat::LoadImageFile(out);
    ASSERT_TRUE(shot.has_value());
    EXPECT_EQ(shot->Width(), 30);
    EXPECT_EQ(shot->Height(), 20);
    EXPECT_EQ(shot->ColorAt(15, 10), plat::RGB(0, 128, 255));
    EXPECT_NE(shot->ColorAt(0, 0), plat::RGB(0, 128, 255)); // outside the outline
}

TEST(SkinView, RefusesAMissingFileArgument) {
    EXPECT_NE(std::system((std::string(KAVOX_SKINVIEW) + " --out x.png 2>/dev/null").c_str()), 0);
}

} // namespace
#endif
