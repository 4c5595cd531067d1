// kavox-picture-bmp IN OUT.bmp
//   Writes a picture (PNG, BMP, GIF) as an uncompressed 24-bit BMP, for the few pictures the
//   programs open under a fixed ".bmp" name; the build draws them in SVG like all others.
#include "platform/gfx/image_codec.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

void Put16(std::vector<std::uint8_t>& bytes, unsigned value) {
    bytes.push_back(std::uint8_t(value));
    bytes.push_back(std::uint8_t(value >> 8));
}

void Put32(std::vector<std::uint8_t>& bytes, unsigned value) {
    Put16(bytes, value & 0xFFFF);
    Put16(bytes, value >> 16);
}

// File and info headers of a bottom-up, uncompressed 24-bit picture.
std::vector<std::uint8_t> Header(int width, int height, int stride) {
    constexpr unsigned kHeaderSize = 14 + 40;
    std::vector<std::uint8_t> bytes{'B', 'M'};
    Put32(bytes, kHeaderSize + unsigned(stride * height));
    Put32(bytes, 0);
    Put32(bytes, kHeaderSize);
    Put32(bytes, 40);
    Put32(bytes, unsigned(width));
    Put32(bytes, unsigned(height));
    Put16(bytes, 1);
    Put16(bytes, 24);
    for (int i = 0; i < 6; ++i)
        Put32(bytes, 0);
    return bytes;
}

std::vector<std::uint8_t> EncodeBmp(const plat::Bitmap& picture) {
    const int width = picture.Width();
    const int height = picture.Height();
    const int stride = (width * 3 + 3) & ~3;
    std::vector<std::uint8_t> bytes = Header(width, height, stride);
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = picture.PixelAt(x, y);
            bytes.insert(bytes.end(),
                         {std::uint8_t(pixel), std::uint8_t(pixel >> 8), std::uint8_t(pixel >> 16)});
        }
        bytes.resize(bytes.size() + size_t(stride - width * 3), 0);
    }
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s IN OUT.bmp\n", argv[0]);
        return 2;
    }
    const auto picture = plat::LoadImageFile(argv[1]);
    if (!picture) {
        std::fprintf(stderr, "cannot read the picture %s\n", argv[1]);
        return 1;
    }
    const std::vector<std::uint8_t> bytes = EncodeBmp(*picture);
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
