// The pictures the build renders from the SVG drawings into skins/: every window-shape mask
// is pure black and pure white (a grey edge pixel would count as inside and show a fringe),
// has an inside, and matches the size of the drawing it was rendered from; a picture the
// programs open under a fixed ".bmp" name holds the same pixels as its drawing.
#include "platform/gfx/image_codec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#ifdef KAVOX_RUNTIME_DIR
namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kRgb = 0x00FFFFFF;
constexpr std::uint32_t kWhite = 0x00FFFFFF;

std::vector<fs::path> Masks() {
    std::vector<fs::path> masks;
    const fs::path folder = fs::path(KAVOX_RUNTIME_DIR) / "skins";
    if (!fs::is_directory(folder))
        return masks;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with("_mask.png"))
            masks.push_back(entry.path());
    }
    return masks;
}

// "btn_dialog_mask.png" is drawn by "btn_dialog.png" or by one of its states "btn_dialog_n.png".
fs::path DrawingOf(const fs::path& mask) {
    std::string stem = mask.filename().string();
    stem.resize(stem.size() - std::string("_mask.png").size());
    for (const char* suffix : {".png", "_n.png"}) {
        const fs::path drawing = mask.parent_path() / (stem + suffix);
        if (fs::exists(drawing))
            return drawing;
    }
    return {};
}

TEST(SkinArt, MasksAreTwoToneShapesOfTheirDrawings) {
    const auto masks = Masks();
    if (masks.empty())
        GTEST_SKIP() << "no pictures were rendered (rsvg-convert is not installed)";
    for (const fs::path& path : masks) {
        const auto mask = plat::LoadImageFile(path.string());
        ASSERT_TRUE(mask.has_value()) << path;
        int inside = 0;
        int grey = 0;
        for (int y = 0; y < mask->Height(); ++y)
            for (int x = 0; x < mask->Width(); ++x) {
                const std::uint32_t rgb = mask->PixelAt(x, y) & kRgb;
                inside += rgb == 0 ? 1 : 0;
                grey += rgb != 0 && rgb != kWhite ? 1 : 0;
            }
        EXPECT_EQ(grey, 0) << path;
        EXPECT_GT(inside, 0) << path;
        const fs::path drawingPath = DrawingOf(path);
        ASSERT_FALSE(drawingPath.empty()) << "no drawing for " << path;
        const auto drawing = plat::LoadImageFile(drawingPath.string());
        ASSERT_TRUE(drawing.has_value()) << drawingPath;
        EXPECT_EQ(drawing->Width(), mask->Width()) << path;
        EXPECT_EQ(drawing->Height(), mask->Height()) << path;
    }
}

struct FixedName {
    const char* bmp;
    const char* drawing;
};

constexpr FixedName kFixedNames[] = {
    {"stageSelected.bmp", "stage_selected.png"}, // behind the selected DPI stage's values
};

TEST(SkinArt, PicturesUnderFixedBmpNamesMatchTheirDrawings) {
    const fs::path folder = fs::path(KAVOX_RUNTIME_DIR) / "skins";
    for (const FixedName& fixed : kFixedNames) {
        const auto drawing = plat::LoadImageFile((folder / fixed.drawing).string());
        if (!drawing)
            GTEST_SKIP() << "no pictures were rendered (rsvg-convert is not installed)";
        const auto bmp = plat::LoadImageFile((folder / fixed.bmp).string());
        ASSERT_TRUE(bmp.has_value()) << fixed.bmp;
        ASSERT_EQ(bmp->Width(), drawing->Width()) << fixed.bmp;
        ASSERT_EQ(bmp->Height(), drawing->Height()) << fixed.bmp;
        for (int y = 0; y < bmp->Height(); ++y)
            for (int x = 0; x < bmp->Width(); ++x)
                ASSERT_EQ(bmp->PixelAt(x, y) & kRgb, drawing->PixelAt(x, y) & kRgb)
                    << fixed.bmp << " at " << x << ", " << y;
    }
}

} // namespace
#endif
