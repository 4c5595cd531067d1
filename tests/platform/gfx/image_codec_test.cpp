// Picture decoding of each format from small hand-made files, PNG round trips, and
// damaged or oversized input failing cleanly.
#include "platform/gfx/image_codec.h"

#include "platform/gfx/stb_config.h"

#include <stb/stb_image_write.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace plat {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Little-endian, low byte first: 0x0136 is written as 36 01.
void Put16(Bytes& b, unsigned v) {
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}
// Low half first, so the whole value comes out little-endian as BMP requires.
void Put32(Bytes& b, unsigned v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// 14 bytes of file header plus a 40-byte info header give the 54-byte pixel offset. The file size
// is 54 + stride × h. Planes is 1, depth is 24, and six zero words follow. The header carries no
// rows, so it can stand alone as input that is too short.
Bytes BmpHeader(int w, int h) {
    const int stride = (w * 3 + 3) & ~3;
    Bytes b{'B', 'M'};
    Put32(b, unsigned(54 + stride * h));
    Put32(b, 0);
    Put32(b, 54);
    Put32(b, 40);
    Put32(b, unsigned(w));
    Put32(b, unsigned(h));
    Put16(b, 1);
    Put16(b, 24);
    for (int i = 0; i < 6; ++i)
        Put32(b, 0);
    return b;
}

// A 24-bit BMP, rows stored bottom-up and padded to four bytes.
Bytes Bmp24(int w, int h, const std::vector<std::uint32_t>& topDownPixels) {
    // Each row is padded to a multiple of four bytes: w = 3 gives 9 bytes, rounded to 12.
    const int stride = (w * 3 + 3) & ~3;
    Bytes b = BmpHeader(w, h);
    // The last top-down row is written first, because a positive height means the file stores rows
    // bottom-up.
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            // An empty pixel list gives an all-black picture, which is enough where only the size
            // matters.
            const std::uint32_t p = topDownPixels.empty() ? 0 : topDownPixels[size_t(y * w + x)];
            // 0xRRGGBB is stored as blue, green, red bytes.
            b.insert(b.end(), {std::uint8_t(p), std::uint8_t(p >> 8), std::uint8_t(p >> 16)});
        }
        // Adds stride − 3w zero bytes, for example 3 when w = 3.
        b.resize(b.size() + size_t(stride - w * 3), 0);
    }
    return b;
}

TEST(ImageCodecTest, DecodesBmpRowsTopDown) {
    const auto bitmap =
        DecodeImage(Bmp24(3, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0x102030, 0x405060, 0x708090}));
    ASSERT_TRUE(bitmap);
    ASSERT_EQ(bitmap->Width(), 3);
    ASSERT_EQ(bitmap->Height(), 2);
    // Pixels read back as 0xAARRGGBB with opaque alpha. The top-left pixel came from the last row
    // in the file, which shows that rows are flipped.
    EXPECT_EQ(bitmap->PixelAt(0, 0), 0xFFFF0000u);
    EXPECT_EQ(bitmap->PixelAt(2, 0), 0xFF0000FFu);
    EXPECT_EQ(bitmap->PixelAt(1, 1), 0xFF405060u);
}

TEST(ImageCodecTest, DecodesTheFirstGifFrame) {
    // 2 x 1 pixels, a two-colour table (red, blue), LZW codes clear, 0, 1, end.
    const Bytes gif = {'G',  'I',  'F', '8', '9', 'a', 2, 0, 1, 0, 0x80, 0, 0, 0xFF, 0,    0, 0,   0,
                       0xFF, 0x2C, 0,   0,   0,   0,   2, 0, 1, 0, 0,    2, 2, 0x44, 0x0A, 0, 0x3B};
    const auto bitmap = DecodeImage(gif);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->ColorAt(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(bitmap->ColorAt(1, 0), RGB(0, 0, 255));
}

// An animation of 2 x 1 frames: each frame carries its delay (in hundredths) and a
// two-colour table of its own, drawn as colour 0 then colour 1.
Bytes AnimatedGif(const std::vector<std::pair<int, std::pair<std::uint32_t, std::uint32_t>>>& frames) {
    // The header's packed byte 0x00 means no global colour table, so every frame must bring its
    // own.
    Bytes b = {'G', 'I', 'F', '8', '9', 'a', 2, 0, 1, 0, 0x00, 0, 0};
    for (const auto& [delay, colours] : frames) {
        // A graphic control extension: size 4, a packed byte of 0 (no disposal, no transparency),
        // a little-endian delay, transparent index 0 and a terminator. The packed byte sits at
        // offset 3 of each frame, where the later tests patch it.
        b.insert(b.end(), {0x21, 0xF9, 4, 0, std::uint8_t(delay), std::uint8_t(delay >> 8), 0, 0});
        // An image descriptor for a 2 × 1 frame whose 0x80 byte announces a local table of two
        // entries.
        b.insert(b.end(), {0x2C, 0, 0, 0, 0, 2, 0, 1, 0, 0x80});
        for (const std::uint32_t c : {colours.first, colours.second})
            b.insert(b.end(), {std::uint8_t(c >> 16), std::uint8_t(c >> 8), std::uint8_t(c)});
        // The same LZW data as the single-frame file: colour 0, then colour 1.
        b.insert(b.end(), {2, 2, 0x44, 0x0A, 0});
    }
    b.push_back(0x3B);
    return b;
}

// Delays are given in hundredths and read back in milliseconds: 5 becomes 50 and 20 becomes 200.
TEST(ImageCodecTest, DecodesEveryGifFrameWithItsDelay) {
    const auto frames = DecodeGifFrames(AnimatedGif({{5, {0xFF0000, 0x0000FF}}, {20, {0x00FF00, 0x102030}}}));
    ASSERT_TRUE(frames);
    ASSERT_EQ(frames->size(), 2u);
    EXPECT_EQ((*frames)[0].delayMs, 50);
    EXPECT_EQ((*frames)[1].delayMs, 200);
    EXPECT_EQ((*frames)[0].bitmap.ColorAt(0, 0), RGB(255, 0, 0));
    EXPECT_EQ((*frames)[0].bitmap.ColorAt(1, 0), RGB(0, 0, 255));
    EXPECT_EQ((*frames)[1].bitmap.ColorAt(0, 0), RGB(0, 255, 0));
    EXPECT_EQ((*frames)[1].bitmap.ColorAt(1, 0), RGB(0x10, 0x20, 0x30));
}

TEST(ImageCodecTest, FramesRestoringThePreviousOneStayInsideTheDecodedFrames) {
    // The reader found "the frame before" outside its buffer (caught by the fuzz target).
    Bytes gif =
        AnimatedGif({{1, {0xFF0000, 0x0000FF}}, {1, {0x00FF00, 0x00FF00}}, {1, {0x102030, 0x405060}}});
    // Each frame is 8 extension bytes, 10 descriptor bytes, 6 table bytes and 5 data bytes, 29 in
    // all. Past the 13-byte header, 13 + 29 + 3 is the second frame's packed byte.
    constexpr size_t kFrameBytes = 8 + 10 + 6 + 5;
    // Disposal method 3 goes in bits 2 to 4 of the packed byte.
    gif[13 + kFrameBytes + 3] = 3 << 2; // the second frame: restore to the previous
    const auto frames = DecodeGifFrames(gif);
    ASSERT_TRUE(frames);
    ASSERT_EQ(frames->size(), 3u);
    EXPECT_EQ((*frames)[2].bitmap.ColorAt(1, 0), RGB(0x40, 0x50, 0x60));
}

TEST(ImageCodecTest, AFrameRestoringThePreviousOneShowsTheFrameBeforeIt) {
    Bytes gif =
        AnimatedGif({{1, {0xFF0000, 0x0000FF}}, {1, {0x00FF00, 0x00FF00}}, {1, {0x102030, 0x405060}}});
    constexpr size_t kFrameBytes = 8 + 10 + 6 + 5;
    gif[13 + kFrameBytes + 3] = 3 << 2; // the second frame is taken away again afterwards
    // Bit 0 turns on transparency for index 0. Frame 2 is disposed back to frame 1, so the
    // transparent pixel shows frame 1's red.
    gif[13 + 2 * kFrameBytes + 3] = 1;  // the third frame leaves colour 0 transparent
    const auto frames = DecodeGifFrames(gif);
    ASSERT_TRUE(frames);
    ASSERT_EQ(frames->size(), 3u);
    EXPECT_EQ((*frames)[1].bitmap.ColorAt(0, 0), RGB(0, 255, 0));
    EXPECT_EQ((*frames)[2].bitmap.ColorAt(0, 0), RGB(255, 0, 0)) << "the first frame shows through";
    EXPECT_EQ((*frames)[2].bitmap.ColorAt(1, 0), RGB(0x40, 0x50, 0x60));
}

TEST(ImageCodecTest, RestoringFramesInAFileTheWalkAndTheReaderSeeDifferentlyStayInBounds) {
    // Found by the fuzz campaign: the reader went on past where a walk of the blocks stopped.
    const Bytes gif = {
        0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x02, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x21, 0xF9, 0x04, 0x00,
        0x05, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x01, 0x00, 0x80, 0xFF, 0x00, 0x00,
        0x00, 0x00, 0xFF, 0x02, 0x02, 0x44, 0x0A, 0x01, 0x7C, 0x00, 0x21, 0xF9, 0x04, 0x2E, 0x14, 0x00, 0x00,
        0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x01, 0x00, 0x80, 0x00, 0xFF, 0x00, 0x10, 0x05, 0x00,
        0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x01, 0x00, 0x80, 0xFF, 0x00, 0x00, 0x00, 0x00,
        0xFF, 0x02, 0x02, 0x44, 0x0A, 0x01, 0x7C, 0x00, 0x21, 0xF9, 0x2E, 0x04, 0x14, 0x00, 0x00, 0x00, 0x2C,
        0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x01, 0x00, 0x80, 0x00, 0xFF, 0x00, 0x10, 0x05, 0x00, 0x00, 0x00,
        0x2C, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x01, 0x00, 0x80, 0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x02,
        0x02, 0x44, 0x0A, 0x01, 0x7C, 0x00, 0x21, 0xF9, 0x04, 0x2E, 0x14, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00,
        0x00, 0x00, 0x02, 0x00, 0x01, 0x00, 0x80, 0x00, 0xFF, 0x00, 0x10, 0x20, 0x30, 0x02, 0x02, 0x44, 0xF5,
        0x20, 0x30, 0x02, 0x02, 0x44, 0xF5, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xFF, 0x02, 0x02,
        0x44, 0x0A, 0x01, 0x7C, 0x00, 0x21, 0xF9, 0x04, 0x2E, 0x14, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00,
        0x00, 0x02, 0x00, 0x01, 0x00, 0x80, 0x00, 0xFF, 0x00, 0x10, 0x20, 0x30, 0x02, 0x02, 0x44, 0xF5, 0x20,
        0x30, 0x02, 0x02, 0x44, 0xF5, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x0A, 0x00, 0x3B,
    };
    const auto frames = DecodeGifFrames(gif);
    // Only requires that any decoded frame has the file's width of 2; both success and refusal
    // pass.
    if (frames) {
        for (const GifFrame& frame : *frames)
            EXPECT_EQ(frame.bitmap.Width(), 2);
    }
}

TEST(ImageCodecTest, GifFramesBeyondTheLimitsOrDamagedAreRefused) {
    const Bytes three = AnimatedGif({{1, {0, 0}}, {1, {0, 0}}, {1, {0, 0}}});
    // Three 2 × 1 frames use 6 pixels together, so the limits {2, 6} and three frames are just
    // enough; each case below exceeds one bound by one.
    EXPECT_TRUE(DecodeGifFrames(three, {2, 6}, 3));
    struct Case {
        const char* name;
        Bytes bytes;
        ImageLimits limits;
        int maxFrames;
    };
    const Case cases[] = {
        {"more frames than allowed", three, {}, 2},
        {"frames' pixels together over the limit", three, {2, 5}, 3},
        {"frame wider than allowed", three, {1, 100}, 3},
        {"empty", {}, {}, 3},
        {"header only", Bytes(three.begin(), three.begin() + 13), {}, 3},
        {"a png", EncodePng(Bitmap(2, 1, 0xFF000000)), {}, 3},
        {"unknown block", Bytes{'G', 'I', 'F', '8', '9', 'a', 2, 0, 1, 0, 0, 0, 0, 0x77}, {}, 3},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(DecodeGifFrames(c.bytes, c.limits, c.maxFrames).has_value()) << c.name;
    // Every truncation must return without crashing and with at most three frames; whether a
    // prefix decodes is left open.
    for (size_t cut = 0; cut < three.size(); ++cut) {
        const auto frames = DecodeGifFrames(Bytes(three.begin(), three.begin() + std::ptrdiff_t(cut)));
        EXPECT_LE(frames ? frames->size() : 0u, 3u) << cut;
    }
    EXPECT_FALSE(LoadGifFile("/nonexistent-folder/clip.gif"));
    // A folder where a picture should be is refused, not thrown out of the reader.
    EXPECT_FALSE(LoadGifFile("/tmp"));
    EXPECT_FALSE(LoadImageFile("/tmp"));
}

// Write callback for stb's *_to_func writers: context is the Bytes vector, which grows by size
// bytes per call.
void Append(void* context, void* data, int size) {
    auto* out = static_cast<Bytes*>(context);
    out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
}

// A well-formed JPEG: no picture the programs read is one, so the reader is not built for it.
Bytes Jpeg() {
    // A flat 16 × 16 grey image at quality 95. DecodeImage is expected to refuse it below.
    const std::vector<std::uint8_t> rgb(16 * 16 * 3, 200);
    Bytes jpeg;
    EXPECT_TRUE(stbi_write_jpg_to_func(Append, &jpeg, 16, 16, 3, rgb.data(), 95));
    return jpeg;
}

// Fully transparent black and half-alpha magenta must come back exactly, so alpha is neither
// dropped nor folded into the colour.
TEST(ImageCodecTest, PngRoundTripKeepsColourAndAlpha) {
    Bitmap original(5, 3, 0xFF112233);
    original.SetPixelAt(4, 2, 0x80FF00FF);
    original.SetPixelAt(0, 1, 0x00000000);
    const Bytes png = EncodePng(original);
    ASSERT_FALSE(png.empty());
    EXPECT_EQ(DecodeImage(png), original);

    const std::filesystem::path file = std::filesystem::temp_directory_path() / "kavox_gfx_roundtrip.png";
    ASSERT_TRUE(SavePng(original, file.string()));
    EXPECT_EQ(LoadImageFile(file.string()), original);
    std::filesystem::remove(file);
    // An empty bitmap is refused, as is a path in a folder that does not exist.
    EXPECT_FALSE(SavePng(Bitmap(), file.string()));
    EXPECT_FALSE(SavePng(original, "/nonexistent-folder/x.png"));
}

TEST(ImageCodecTest, DamagedOrOversizedInputFailsCleanly) {
    const Bytes png = EncodePng(Bitmap(20, 20, 0xFF336699));
    const Bytes smallBmp = Bmp24(3, 2, {});
    Bytes hugeChunk = png;
    // 8 signature bytes plus the IHDR chunk (4 length, 4 type, 13 data, 4 CRC) end at 33, so byte
    // 33 is the high byte of the next chunk's big-endian length. 0x7F makes that length at least
    // 0x7F000000.
    hugeChunk[33] = 0x7F; // the length of the chunk after the header: now about 2 GB
    // IHDR width 0x000186A0 = 100000 and height 1, depth 8, colour type 6, zero CRC and no image
    // data after it.
    Bytes hugePng = {0x89, 'P',  'N',  'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0,
                     0x01, 0x86, 0xA0, 0,   0,    0,    1,    8,    6, 0, 0, 0,  0,   0,   0,   0};
    struct Case {
        const char* name;
        Bytes bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"signature only", Bytes(png.begin(), png.begin() + 8)},
        {"cut in half", Bytes(png.begin(), png.begin() + std::ptrdiff_t(png.size() / 2))},
        {"not a picture", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
        {"100000 pixels wide", hugePng},
        {"chunk longer than the file", hugeChunk},
        {"well-formed jpeg", Jpeg()},
        {"jpeg table declaring over 256 codes",
         Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xD8, 0xFF, 0xC4, 0x01, 0xA2, 0x00,
               0x00, 0x01, 0x05, 0xFF, 0xFF, 0xFF, 0xFF, 0x28, 0xFF, 0xD9}},
        {"bmp header of 256 million pixels", BmpHeader(16000, 16000)},
        {"bmp without its rows", BmpHeader(4, 4)},
        {"bmp one byte short", Bytes(smallBmp.begin(), smallBmp.end() - 1)},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(DecodeImage(c.bytes).has_value()) << c.name;
    EXPECT_FALSE(LoadImageFile("/nonexistent-folder/picture.png"));
}

// The limits are a side and a pixel total. A 20 × 10 picture passes {20, 200} exactly, but fails a
// side of 19 or a total of 199.
TEST(ImageCodecTest, LimitsOfTheCallerRefuseLargerPictures) {
    const Bytes png = EncodePng(Bitmap(20, 10, 0xFF336699));
    EXPECT_TRUE(DecodeImage(png, {20, 200}).has_value());
    EXPECT_FALSE(DecodeImage(png, {19, 200}).has_value());
    EXPECT_FALSE(DecodeImage(png, {20, 199}).has_value());
}

} // namespace
} // namespace plat
