// kavox-gif-frames OUT.gif DELAY_MS FRAME...
//   Joins pictures of one size (PNG, BMP) into an animated GIF that plays them once, each
//   frame shown DELAY_MS milliseconds; the build draws the frames in SVG.
#include "platform/gfx/image_codec.h"
#include "tools/gif_writer/gif_writer.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s OUT.gif DELAY_MS FRAME...\n", argv[0]);
        return 2;
    }
    const int delayMs = std::atoi(argv[2]);
    std::vector<CGifWriter::Frame> frames;
    for (int i = 3; i < argc; ++i) {
        auto picture = plat::LoadImageFile(argv[i]);
        if (!picture) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            return 1;
        }
        frames.push_back({std::move(*picture), delayMs});
    }
    const auto bytes = CGifWriter::Encode(frames);
    if (!bytes) {
        std::fprintf(stderr, "the frames differ in size or are too large for a GIF\n");
        return 1;
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes->data()), std::streamsize(bytes->size()));
    if (!out.good()) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
