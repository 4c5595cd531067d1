// X window dumps to pictures: the byte orders and pixel sizes a private Xvfb and xwd write,
// and dumps whose header does not add up.
#include "tools/xwd_png/xwd_image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// The defaults describe a 2×2, 32-bit, version-7 dump with no colour map and an 8-byte window name
// after the fixed fields; each case changes only what it needs.
struct DumpShape {
    std::uint32_t bitsPerPixel{32};
    std::uint32_t byteOrder{0}; // 0: least significant byte first
    std::uint32_t version{7};
    std::uint32_t width{2};
    std::uint32_t height{2};
    std::uint32_t colors{0};
    std::uint32_t extraHeader{8}; // the window name that follows the fields
};

// Header words are always written most significant byte first, whatever shape.byteOrder says; only
// the pixel bytes follow byteOrder.
void PutWord(std::vector<std::uint8_t>& out, std::uint32_t word) {
    for (int shift : {24, 16, 8, 0}) {
        out.push_back(static_cast<std::uint8_t>(word >> shift));
    }
}

// A dump of `pixels` (0xRRGGBB, row by row) in the given shape; without pixels, the header
// alone.
std::vector<std::uint8_t> Dump(const DumpShape& shape, const std::vector<std::uint32_t>& pixels) {
    const std::uint32_t bytesPerPixel = shape.bitsPerPixel / 8;
    // Each line is padded to a multiple of 4 bytes: at 24 bits and width 2, the 6 bytes of pixels
    // become 8.
    const std::uint32_t bytesPerLine = (shape.width * bytesPerPixel + 3) / 4 * 4;
    // There are 25 fixed words of 4 bytes, 100 bytes in all, so the header size is 100 plus the
    // name. The byte order goes into two words, the masks make a pixel value read as 0xRRGGBB, and
    // the colour count sits in word 19.
    const std::uint32_t fields[25] = {100 + shape.extraHeader,
                                      shape.version,
                                      2,
                                      24,
                                      shape.width,
                                      shape.height,
                                      0,
                                      shape.byteOrder,
                                      32,
                                      shape.byteOrder,
                                      32,
                                      shape.bitsPerPixel,
                                      bytesPerLine,
                                      4,
                                      0xFF0000,
                                      0x00FF00,
                                      0x0000FF,
                                      8,
                                      256,
                                      shape.colors,
                                      shape.width,
                                      shape.height,
                                      0,
                                      0,
                                      0};
    std::vector<std::uint8_t> out;
    for (std::uint32_t word : fields) {
        PutWord(out, word);
    }
    // The name area is zero bytes. A decoder finds where it ends only from the header size in the
    // first word.
    out.resize(out.size() + shape.extraHeader, 0);
    // Without pixels the colour map is left out too, so tests can claim huge sizes without
    // building huge buffers.
    if (pixels.empty()) {
        return out;
    }
    // Each colour map entry takes 12 bytes and is left zero. The colour-map case only passes if
    // the decoder skips these entries to reach the pixels.
    out.resize(out.size() + shape.colors * 12, 0);
    for (std::uint32_t y = 0; y < shape.height; ++y) {
        std::vector<std::uint8_t> line(bytesPerLine, 0);
        // Pixels beyond the end of the list are left zero, so a short list still gives full lines.
        for (std::uint32_t x = 0; x < shape.width && y * shape.width + x < pixels.size(); ++x) {
            const std::uint32_t pixel = pixels[y * shape.width + x];
            for (std::uint32_t i = 0; i < bytesPerPixel; ++i) {
                // Byte i, counted from the least significant end, lands at position i for order 0
                // and at the mirrored position otherwise. For example, 0x6FE8ED at 24 bits with
                // order 0 becomes ED E8 6F.
                const std::uint32_t byte = shape.byteOrder == 0 ? i : bytesPerPixel - 1 - i;
                line[x * bytesPerPixel + byte] = static_cast<std::uint8_t>(pixel >> (8 * i));
            }
        }
        out.insert(out.end(), line.begin(), line.end());
    }
    return out;
}

// The four values fill the default 2×2 shape row by row.
const std::vector<std::uint32_t> kPixels = {0xFF0000, 0x00FF00, 0x0000FF, 0x6FE8ED};

TEST(XwdImageTest, EachPixelFormAndByteOrderGivesTheSamePicture) {
    struct Case {
        const char* what;
        DumpShape shape;
    };
    // {32, 1} sets bits per pixel and byte order. The designated initializer sets only the colour
    // count and keeps every other default.
    const Case cases[] = {
        {"32 bits, least significant first (Xvfb)", {32, 0}},
        {"32 bits, most significant first", {32, 1}},
        {"24 bits, lines padded", {24, 0}},
        {"with a colour map before the pixels", {.colors = 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto picture = xwd::Decode(Dump(c.shape, kPixels));
        ASSERT_TRUE(picture);
        ASSERT_EQ(picture->Width(), 2);
        ASSERT_EQ(picture->Height(), 2);
        for (int i = 0; i < 4; ++i) {
            // The decoder gives opaque 0xAARRGGBB pixels, so each expected value gains an 0xFF
            // alpha; i % 2 is the column and i / 2 the row.
            EXPECT_EQ(picture->PixelAt(i % 2, i / 2), 0xFF000000u | kPixels[i]) << i;
        }
    }
}

TEST(XwdImageTest, ADumpThatDoesNotAddUpGivesNoPicture) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<std::uint8_t> truncated = Dump({}, kPixels);
    // Dropping the last byte leaves the final line one byte short of its padded length.
    truncated.pop_back();
    std::vector<std::uint8_t> shortHeader = Dump({}, kPixels);
    // Byte 3 is the low byte of the big-endian header-size word, so the size becomes 20, below the
    // 100 bytes of fixed fields.
    shortHeader[3] = 20; // a header size below its own fields
    // The last three dumps carry no pixels at all, so the header's sizes claim far more than the
    // bytes present. With 0x20000000 colours the map alone would be 0x20000000 × 12 = 0x180000000
    // bytes, a size that does not fit in 32 bits.
    const Case cases[] = {
        {"empty", {}},
        {"pixels cut short", truncated},
        {"header size too small", shortHeader},
        {"another version", Dump({.version = 6}, kPixels)},
        {"16 bits per pixel", Dump({.bitsPerPixel = 16}, kPixels)},
        {"no pixels", Dump({.width = 0}, {})},
        {"wider than any screen, with the data missing", Dump({.width = 0xFFFFFFF, .height = 1}, {})},
        {"a colour map that runs past the end", Dump({.colors = 0x20000000}, {})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(xwd::Decode(c.bytes));
    }
}

} // namespace
