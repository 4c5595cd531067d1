// Picture decoding and PNG encoding over stb_image and stb_image_write.
#include "platform/gfx/image_codec.h"

#include "platform/gfx/stb_config.h"
#include "platform/gfx/stb_gif_frames.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>

namespace plat {

namespace {

struct StbFree {
    void operator()(void* p) const { stbi_image_free(p); }
};

void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

std::uint32_t ReadLe(std::span<const std::uint8_t> b, size_t at, int size) {
    std::uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i)
        v = (v << 8) | b[at + size_t(i)];
    return v;
}

// The BMP reader would paint the missing rows of a cut-off file black; a picture whose
// rows are not all there is refused instead, as any damaged picture is.
bool IsTruncatedBmp(std::span<const std::uint8_t> b) {
    if (b.size() < 2 || b[0] != 'B' || b[1] != 'M')
        return false;
    if (b.size() < 34)
        return true;
    const std::uint32_t offset = ReadLe(b, 10, 4);
    const std::uint32_t headerSize = ReadLe(b, 14, 4);
    if (headerSize < 40)
        return false; // the old core header: leave it to the reader
    const long long width = std::int32_t(ReadLe(b, 18, 4));
    const long long height = std::int32_t(ReadLe(b, 22, 4));
    const std::uint32_t bitsPerPixel = ReadLe(b, 28, 2);
    const std::uint32_t compression = ReadLe(b, 30, 4);
    if (compression != 0 && compression != 3)
        return false; // run-length data has no fixed size
    if (std::llabs(width) > kMaxImageSide || std::llabs(height) > kMaxImageSide || bitsPerPixel > 64)
        return false; // refused by size later on
    const long long stride = ((std::llabs(width) * bitsPerPixel + 31) / 32) * 4;
    return (long long)b.size() < (long long)offset + stride * std::llabs(height);
}

std::uint32_t ReadBe32(std::span<const std::uint8_t> b, size_t at) {
    return (std::uint32_t(b[at]) << 24) | (std::uint32_t(b[at + 1]) << 16) | (std::uint32_t(b[at + 2]) << 8) |
           b[at + 3];
}

// The PNG reader trusts each chunk's length and grows its buffer to hold it before it
// reads, so a damaged length asks for gigabytes. Every chunk must lie inside the file,
// up to the end chunk.
bool IsTruncatedPng(std::span<const std::uint8_t> b) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (b.size() < 8 || !std::equal(std::begin(kSignature), std::end(kSignature), b.begin()))
        return false;
    size_t at = 8;
    while (b.size() - at >= 12) {
        const std::uint64_t length = ReadBe32(b, at);
        if (length > b.size() - at - 12)
            return true;
        if (std::equal(b.begin() + std::ptrdiff_t(at) + 4, b.begin() + std::ptrdiff_t(at) + 8, "IEND"))
            return false;
        at += 12 + size_t(length);
    }
    return true;
}

void CopyRgba(const stbi_uc* p, Bitmap& bitmap) {
    for (int y = 0; y < bitmap.Height(); ++y) {
        std::uint32_t* row = bitmap.Row(y);
        for (int x = 0; x < bitmap.Width(); ++x, p += 4)
            row[x] =
                (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
    }
}

// Skips a run of GIF data sub-blocks; false when the file ends inside them.
bool SkipSubBlocks(std::span<const std::uint8_t> b, size_t& at) {
    while (at < b.size()) {
        const size_t length = b[at++];
        if (length == 0)
            return true;
        if (length > b.size() - at)
            return false;
        at += length;
    }
    return false;
}

size_t ColorTableBytes(std::uint8_t packed) {
    return (packed & 0x80) ? 3u * (2u << (packed & 7)) : 0;
}

// The GIF reader keeps every frame it decodes in one growing buffer, so the frames are
// counted from the file's block structure before it runs. The count covers every image
// block up to the trailer or the first damaged block, where the reader stops as well.
long long CountGifFrames(std::span<const std::uint8_t> b) {
    if (b.size() < 13)
        return 0;
    size_t at = 13 + ColorTableBytes(b[10]);
    long long frames = 0;
    while (at < b.size()) {
        const std::uint8_t block = b[at++];
        if (block == 0x21) {
            if (at >= b.size())
                return frames;
            if (!SkipSubBlocks(b, ++at))
                return frames;
        } else if (block == 0x2C) {
            ++frames;
            if (b.size() - at < 10)
                return frames;
            at += 9 + ColorTableBytes(b[at + 8]) + 1; // descriptor, local table, code size
            if (at > b.size() || !SkipSubBlocks(b, at))
                return frames;
        } else {
            return frames; // the trailer or a damaged block
        }
    }
    return frames;
}

bool IsGif(std::span<const std::uint8_t> b) {
    return b.size() >= 6 && b[0] == 'G' && b[1] == 'I' && b[2] == 'F' && b[3] == '8' &&
           (b[4] == '7' || b[4] == '9') && b[5] == 'a';
}

bool FramesFit(long long width, long long height, long long frames, const ImageLimits& limits,
               int maxFrames) {
    return width > 0 && height > 0 && width <= limits.maxSide && height <= limits.maxSide && frames > 0 &&
           frames <= maxFrames && width * height * frames <= limits.maxPixels;
}

// Reads through istream::read, which turns the stream buffer's errors into a bad stream:
// a name that is a folder throws out of a stream buffer iterator instead.
std::vector<std::uint8_t> ReadFile(const std::string& path, bool& ok) {
    constexpr size_t kMaxFileBytes = size_t(128) << 20;
    std::ifstream in(path, std::ios::binary);
    ok = bool(in);
    if (!ok)
        return {};
    std::vector<std::uint8_t> bytes;
    char chunk[1 << 16];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        bytes.insert(bytes.end(), chunk, chunk + in.gcount());
        if (bytes.size() > kMaxFileBytes)
            break;
    }
    ok = !in.bad() && bytes.size() <= kMaxFileBytes;
    if (!ok)
        bytes.clear();
    return bytes;
}

} // namespace

std::optional<Bitmap> DecodeImage(std::span<const std::uint8_t> bytes, ImageLimits limits) {
    if (bytes.empty() || bytes.size() > size_t(std::numeric_limits<int>::max()) || IsTruncatedBmp(bytes) ||
        IsTruncatedPng(bytes))
        return std::nullopt;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = int(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels))
        return std::nullopt;
    if (width <= 0 || height <= 0 || width > limits.maxSide || height > limits.maxSide ||
        (long long)width * height > limits.maxPixels)
        return std::nullopt;
    std::unique_ptr<stbi_uc, StbFree> rgba(
        stbi_load_from_memory(data, length, &width, &height, &channels, 4));
    if (!rgba || width <= 0 || height <= 0 || width > limits.maxSide || height > limits.maxSide ||
        (long long)width * height > limits.maxPixels)
        return std::nullopt;
    Bitmap bitmap(width, height);
    CopyRgba(rgba.get(), bitmap);
    return bitmap;
}

std::optional<Bitmap> LoadImageFile(const std::string& path) {
    bool ok = false;
    const std::vector<std::uint8_t> bytes = ReadFile(path, ok);
    if (!ok)
        return std::nullopt;
    return DecodeImage(bytes);
}

std::optional<std::vector<GifFrame>> DecodeGifFrames(std::span<const std::uint8_t> bytes, ImageLimits limits,
                                                     int maxFrames) {
    if (!IsGif(bytes) || bytes.size() > size_t(std::numeric_limits<int>::max()))
        return std::nullopt;
    const long long counted = CountGifFrames(bytes);
    const auto* data = bytes.data();
    const int length = int(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels) ||
        !FramesFit(width, height, counted, limits, maxFrames))
        return std::nullopt;
    StbGifFrames decoded;
    if (!LoadStbGifFrames(bytes, maxFrames, limits.maxPixels, decoded))
        return std::nullopt;
    const int frames = int(decoded.delays.size());
    if (!FramesFit(decoded.width, decoded.height, frames, limits, maxFrames))
        return std::nullopt;
    std::vector<GifFrame> out;
    out.reserve(size_t(frames));
    const size_t frameBytes = size_t(decoded.width) * size_t(decoded.height) * 4;
    for (int i = 0; i < frames; ++i) {
        Bitmap bitmap(decoded.width, decoded.height);
        CopyRgba(decoded.pixels.data() + frameBytes * size_t(i), bitmap);
        out.push_back({std::move(bitmap), std::max(decoded.delays[size_t(i)], 0)});
    }
    return out;
}

std::optional<std::vector<GifFrame>> LoadGifFile(const std::string& path) {
    bool ok = false;
    const std::vector<std::uint8_t> bytes = ReadFile(path, ok);
    if (!ok)
        return std::nullopt;
    return DecodeGifFrames(bytes);
}

std::vector<std::uint8_t> EncodePng(const Bitmap& bitmap) {
    std::vector<std::uint8_t> out;
    if (bitmap.IsEmpty())
        return out;
    std::vector<std::uint8_t> rgba(size_t(bitmap.Width()) * size_t(bitmap.Height()) * 4);
    std::uint8_t* p = rgba.data();
    for (int y = 0; y < bitmap.Height(); ++y)
        for (const std::uint32_t pixel : std::span(bitmap.Row(y), size_t(bitmap.Width()))) {
            *p++ = std::uint8_t(pixel >> 16);
            *p++ = std::uint8_t(pixel >> 8);
            *p++ = std::uint8_t(pixel);
            *p++ = std::uint8_t(pixel >> 24);
        }
    if (!stbi_write_png_to_func(AppendBytes, &out, bitmap.Width(), bitmap.Height(), 4, rgba.data(),
                                bitmap.Width() * 4))
        out.clear();
    return out;
}

bool SavePng(const Bitmap& bitmap, const std::string& path) {
    const std::vector<std::uint8_t> png = EncodePng(bitmap);
    if (png.empty())
        return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    out.close();
    return bool(out);
}

} // namespace plat
