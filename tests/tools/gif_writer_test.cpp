// The GIF writer read back through the programs' own GIF decoder: every frame, pixel and delay
// survives, including pictures long enough to fill the code table, pictures of one colour,
// and pictures of more than 256 colours (then each pixel is near its own colour: within the
// even colour cube's diagonal half step, 25 a channel).
#include "platform/gfx/image_codec.h"
#include "tools/gif_writer/gif_writer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using Frame = CGifWriter::Frame;

std::uint32_t Opaque(std::uint32_t rgb) {
    return 0xFF000000 | rgb;
}

// A few colours in a pattern that does not repeat in short runs, so the code table fills.
plat::Bitmap Noise(int width, int height, int colours, unsigned seed) {
    plat::Bitmap picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            seed = seed * 1103515245u + 12345u;
            const unsigned pick = (seed >> 16) % unsigned(colours);
            picture.SetPixelAt(x, y, Opaque(pick * 0x010305u + 0x102030u));
        }
    return picture;
}

// Every colour of the cube's 32 steps a channel, far more than a palette holds.
plat::Bitmap Gradient(int width, int height) {
    plat::Bitmap picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.SetPixelAt(x, y, Opaque(std::uint32_t(x * 8) << 16 | std::uint32_t(y * 8) << 8 | 0x40));
    return picture;
}

int Difference(std::uint32_t a, std::uint32_t b) {
    int most = 0;
    for (int shift : {0, 8, 16})
        most = std::max(most, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return most;
}

struct RoundTrip {
    const char* name;
    std::vector<Frame> frames;
    int tolerance; // largest channel difference a pixel may come back with
};

TEST(GifWriter, FramesComeBackThroughOurDecoder) {
    const RoundTrip cases[] = {
        {"one pixel", {{plat::Bitmap(1, 1, Opaque(0x6FE8ED)), 100}}, 0},
        {"one colour, long runs", {{plat::Bitmap(300, 200, Opaque(0x0B0B0B)), 40}}, 0},
        {"code table fills and starts again", {{Noise(256, 256, 200, 7), 80}}, 0},
        {"three frames, own delays",
         {{Noise(40, 30, 5, 1), 50},
          {Noise(40, 30, 5, 2), 120},
          {plat::Bitmap(40, 30, Opaque(0xFF7E00)), 2000}},
         0},
        {"more colours than a palette", {{Gradient(32, 32), 100}}, 44},
    };
    for (const RoundTrip& trip : cases) {
        SCOPED_TRACE(trip.name);
        const auto bytes = CGifWriter::Encode(trip.frames);
        ASSERT_TRUE(bytes.has_value());
        const auto decoded = plat::DecodeGifFrames(*bytes);
        ASSERT_TRUE(decoded.has_value());
        ASSERT_EQ(decoded->size(), trip.frames.size());
        for (size_t f = 0; f < trip.frames.size(); ++f) {
            const plat::Bitmap& sent = trip.frames[f].picture;
            const plat::Bitmap& back = (*decoded)[f].bitmap;
            EXPECT_EQ((*decoded)[f].delayMs, trip.frames[f].delayMs);
            ASSERT_EQ(back.Width(), sent.Width());
            ASSERT_EQ(back.Height(), sent.Height());
            int worst = 0;
            for (int y = 0; y < sent.Height(); ++y)
                for (int x = 0; x < sent.Width(); ++x)
                    worst = std::max(worst, Difference(back.PixelAt(x, y), sent.PixelAt(x, y)));
            EXPECT_LE(worst, trip.tolerance) << "frame " << f;
        }
    }
}

TEST(GifWriter, RefusesWhatAGifCannotHold) {
    EXPECT_FALSE(CGifWriter::Encode({}).has_value());
    EXPECT_FALSE(CGifWriter::Encode({{plat::Bitmap(4, 4), 100}, {plat::Bitmap(4, 5), 100}}).has_value());
    EXPECT_FALSE(CGifWriter::Encode({{plat::Bitmap(0, 0), 100}}).has_value());
    EXPECT_FALSE(CGifWriter::Encode({{plat::Bitmap(CGifWriter::kMaxSide + 1, 1), 100}}).has_value());
}

} // namespace
