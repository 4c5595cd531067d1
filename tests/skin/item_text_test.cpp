// The bold cut the lists draw bold cells and macro rows with: it keeps the face and size of
// the font it is cut from, is made once while that face stays, and is made again when the
// skin's font changes face, so a re-skinned list does not draw in the old face.
#include "skin/item_text.h"

#include "platform/gfx/log_font.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<const plat::Font> Regular(const char16_t* face) {
    plat::LogFont request;
    request.faceName = face;
    request.height = 14;
    request.weight = plat::FW_NORMAL;
    return plat::Font::Create(request);
}

TEST(BoldCutTest, KeepsFaceAndSizeAndIsMadeAgainOnlyForANewFace) {
    const std::shared_ptr<const plat::Font> arial = Regular(u"Arial");
    ASSERT_TRUE(arial);
    std::shared_ptr<const plat::Font> made;
    const std::shared_ptr<const plat::Font> bold = skin::BoldCut(arial, made);
    ASSERT_TRUE(bold);
    EXPECT_EQ(bold->GetLogFont().weight, plat::FW_BOLD);
    EXPECT_EQ(bold->GetLogFont().faceName, u"Arial");
    EXPECT_EQ(bold->GetLogFont().height, 14);
    EXPECT_EQ(skin::BoldCut(arial, made), bold) << "made again for the same face";

    const std::shared_ptr<const plat::Font> other = skin::BoldCut(Regular(u"Tahoma"), made);
    EXPECT_EQ(other->GetLogFont().faceName, u"Tahoma");
    EXPECT_EQ(other->GetLogFont().weight, plat::FW_BOLD);
}

} // namespace
