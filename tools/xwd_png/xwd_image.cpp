// Decoding true-colour XWD pictures.
#include "tools/xwd_png/xwd_image.h"

#include <bit>

namespace xwd {
namespace {

// Only version 7 dumps are accepted.
constexpr std::uint32_t kVersion = 7;
constexpr std::uint32_t kZPixmap = 2;
constexpr std::uint32_t kTrueColor = 4;
constexpr std::uint32_t kLsbFirst = 0;
// 25 words of 4 bytes: a file shorter than 100 bytes has no full header.
constexpr std::size_t kHeaderFields = 25;
// Colour map entries between header and pixels are skipped, not read.
constexpr std::size_t kColorEntrySize = 12;

// The header's 25 fields, big-endian 32-bit words, in file order.
enum Field : std::size_t {
    // The enumerators count from 0, so field[X] is the word at byte offset X * 4; the header's
    // later fields are read but not named.
    HeaderSize,
    FileVersion,
    PixmapFormat,
    PixmapDepth,
    PixmapWidth,
    PixmapHeight,
    XOffset,
    ByteOrder,
    BitmapUnit,
    BitmapBitOrder,
    BitmapPad,
    BitsPerPixel,
    BytesPerLine,
    VisualClass,
    RedMask,
    GreenMask,
    BlueMask,
    BitsPerRgb,
    ColormapEntries,
    ColorCount,
};

// The caller guarantees offset + 3 is inside `bytes`; Decode checks the 100-byte header first.
std::uint32_t BigEndianWord(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return std::uint32_t(bytes[offset]) << 24 | std::uint32_t(bytes[offset + 1]) << 16 |
           std::uint32_t(bytes[offset + 2]) << 8 | std::uint32_t(bytes[offset + 3]);
}

// One channel's 8-bit value from a pixel, by its mask.
std::uint32_t Channel(std::uint32_t pixel, std::uint32_t mask) {
    // A zero mask gives 0 for that channel.
    if (mask == 0) {
        return 0;
    }
    const int shift = std::countr_zero(mask);
    const int width = std::popcount(mask);
    const std::uint32_t value = (pixel & mask) >> shift;
    // A mask of 8 or more bits keeps its top 8 bits; a narrower one is scaled to 0–255: a 5-bit
    // value of 31 gives 255 and 16 gives 131.
    return width >= 8 ? value >> (width - 8) : value * 255 / ((1u << width) - 1);
}

std::uint32_t ReadPixel(const std::uint8_t* at, std::uint32_t bytesPerPixel, bool lsbFirst) {
    std::uint32_t pixel = 0;
    for (std::uint32_t i = 0; i < bytesPerPixel; ++i) {
        // With least significant byte first, bytes 11 22 33 give 0x332211; otherwise they give
        // 0x112233.
        const std::uint32_t byte = at[lsbFirst ? i : bytesPerPixel - 1 - i];
        pixel |= byte << (8 * i);
    }
    return pixel;
}

} // namespace

std::optional<plat::Bitmap> Decode(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kHeaderFields * 4) {
        return std::nullopt;
    }
    std::uint32_t field[kHeaderFields];
    for (std::size_t i = 0; i < kHeaderFields; ++i) {
        field[i] = BigEndianWord(bytes, i * 4);
    }
    const std::uint32_t width = field[PixmapWidth];
    const std::uint32_t height = field[PixmapHeight];
    const std::uint32_t bitsPerPixel = field[BitsPerPixel];
    const std::uint32_t bytesPerPixel = bitsPerPixel / 8;
    const std::uint32_t bytesPerLine = field[BytesPerLine];
    // The 64-bit product keeps width * bytesPerPixel from wrapping before it is compared with the
    // line length.
    if (field[FileVersion] != kVersion || field[PixmapFormat] != kZPixmap ||
        field[VisualClass] != kTrueColor || (bitsPerPixel != 24 && bitsPerPixel != 32) ||
        field[HeaderSize] < kHeaderFields * 4 || width == 0 || height == 0 || width > kMaxSide ||
        height > kMaxSide || std::uint64_t(bytesPerLine) < std::uint64_t(width) * bytesPerPixel) {
        return std::nullopt;
    }
    // Pixels start after the header (HeaderSize bytes) and ColorCount colour entries; 64-bit sums
    // keep large counts from wrapping.
    const std::uint64_t dataStart =
        std::uint64_t(field[HeaderSize]) + std::uint64_t(field[ColorCount]) * kColorEntrySize;
    const std::uint64_t dataSize = std::uint64_t(bytesPerLine) * height;
    // Comparing with size - dataStart, after dataStart is known to fit, avoids an overflowing
    // addition.
    if (dataStart > bytes.size() || dataSize > bytes.size() - dataStart) {
        return std::nullopt;
    }
    // Any byte order other than 0 is read most significant byte first.
    const bool lsbFirst = field[ByteOrder] == kLsbFirst;
    plat::Bitmap picture(static_cast<int>(width), static_cast<int>(height));
    for (std::uint32_t y = 0; y < height; ++y) {
        // Lines are bytesPerLine apart; padding past width * bytesPerPixel is ignored.
        const std::uint8_t* line = bytes.data() + dataStart + std::uint64_t(y) * bytesPerLine;
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::uint32_t pixel =
                ReadPixel(line + std::uint64_t(x) * bytesPerPixel, bytesPerPixel, lsbFirst);
            const std::uint32_t red = Channel(pixel, field[RedMask]);
            const std::uint32_t green = Channel(pixel, field[GreenMask]);
            const std::uint32_t blue = Channel(pixel, field[BlueMask]);
            // Every pixel is stored opaque, as 0xAARRGGBB.
            picture.SetPixelAt(static_cast<int>(x), static_cast<int>(y),
                               0xFF000000u | red << 16 | green << 8 | blue);
        }
    }
    return picture;
}

} // namespace xwd
