// The palette is chosen once for all frames, then each frame is mapped to it and packed with
// GIF's variable-width LZW into data sub-blocks.
#include "tools/gif_writer/gif_writer.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace {

constexpr int kPaletteSize = 256;
constexpr int kMinCodeSize = 8;
constexpr int kMaxCodeSize = 12;
constexpr int kMaxCodes = 1 << kMaxCodeSize;
constexpr int kClearCode = 1 << kMinCodeSize;
constexpr int kEndCode = kClearCode + 1;
constexpr int kMaxSubBlock = 255;

using Palette = std::vector<std::uint32_t>; // 0x00RRGGBB

std::uint32_t Rgb(std::uint32_t pixel) {
    return pixel & 0xFFFFFF;
}

void Put16(std::vector<std::uint8_t>& out, int value) {
    out.push_back(std::uint8_t(value & 0xFF));
    out.push_back(std::uint8_t((value >> 8) & 0xFF));
}

// A 6 x 6 x 6 cube of even steps bounds how far any colour lands from its own; the
// rest of the palette goes to the most used 5-bit colour cells (each the mean of the colours
// that fell in it), so the flat colours of a drawing come back close to exact.
constexpr int kCubeSteps = 6;
constexpr int kCubeSize = kCubeSteps * kCubeSteps * kCubeSteps;

Palette PopularCellsAndCube(const std::vector<CGifWriter::Frame>& frames) {
    struct Cell {
        std::uint64_t r{0}, g{0}, b{0}, count{0};
    };
    std::vector<Cell> cells(1 << 15);
    for (const auto& frame : frames)
        for (int y = 0; y < frame.picture.Height(); ++y)
            for (int x = 0; x < frame.picture.Width(); ++x) {
                const std::uint32_t c = Rgb(frame.picture.Row(y)[x]);
                Cell& cell = cells[((c >> 9) & 0x7C00) | ((c >> 6) & 0x3E0) | ((c >> 3) & 0x1F)];
                cell.r += c >> 16;
                cell.g += (c >> 8) & 0xFF;
                cell.b += c & 0xFF;
                ++cell.count;
            }
    std::vector<const Cell*> used;
    for (const Cell& cell : cells)
        if (cell.count)
            used.push_back(&cell);
    const size_t keep = std::min<size_t>(used.size(), kPaletteSize - kCubeSize);
    std::partial_sort(used.begin(), used.begin() + long(keep), used.end(),
                      [](const Cell* a, const Cell* b) { return a->count > b->count; });
    Palette palette;
    for (size_t i = 0; i < keep; ++i) {
        const Cell& cell = *used[i];
        palette.push_back(std::uint32_t(cell.r / cell.count) << 16 | std::uint32_t(cell.g / cell.count) << 8 |
                          std::uint32_t(cell.b / cell.count));
    }
    constexpr std::uint32_t kStep = 255 / (kCubeSteps - 1);
    for (std::uint32_t r = 0; r < kCubeSteps; ++r)
        for (std::uint32_t g = 0; g < kCubeSteps; ++g)
            for (std::uint32_t b = 0; b < kCubeSteps; ++b)
                palette.push_back(r * kStep << 16 | g * kStep << 8 | b * kStep);
    return palette;
}

Palette ChoosePalette(const std::vector<CGifWriter::Frame>& frames) {
    Palette exact;
    std::unordered_map<std::uint32_t, int> seen;
    for (const auto& frame : frames)
        for (int y = 0; y < frame.picture.Height(); ++y)
            for (int x = 0; x < frame.picture.Width(); ++x) {
                const std::uint32_t c = Rgb(frame.picture.Row(y)[x]);
                if (seen.emplace(c, int(exact.size())).second) {
                    if (exact.size() == kPaletteSize)
                        return PopularCellsAndCube(frames);
                    exact.push_back(c);
                }
            }
    return exact;
}

int Distance(std::uint32_t a, std::uint32_t b) {
    const int dr = int(a >> 16) - int(b >> 16);
    const int dg = int((a >> 8) & 0xFF) - int((b >> 8) & 0xFF);
    const int db = int(a & 0xFF) - int(b & 0xFF);
    return dr * dr + dg * dg + db * db;
}

class ColorIndexer {
public:
    explicit ColorIndexer(const Palette& palette) : m_palette(palette) {}

    std::uint8_t IndexOf(std::uint32_t pixel) {
        const std::uint32_t c = Rgb(pixel);
        if (const auto found = m_known.find(c); found != m_known.end())
            return found->second;
        std::uint8_t best = 0;
        for (size_t i = 1; i < m_palette.size(); ++i)
            if (Distance(c, m_palette[i]) < Distance(c, m_palette[best]))
                best = std::uint8_t(i);
        m_known.emplace(c, best);
        return best;
    }

private:
    const Palette& m_palette;
    std::unordered_map<std::uint32_t, std::uint8_t> m_known;
};

// Codes packed least significant bit first, cut into sub-blocks of at most 255 bytes.
class CodeStream {
public:
    void Put(int code, int size) {
        m_bits |= std::uint32_t(code) << m_count;
        m_count += size;
        while (m_count >= 8) {
            m_bytes.push_back(std::uint8_t(m_bits & 0xFF));
            m_bits >>= 8;
            m_count -= 8;
        }
    }

    void WriteBlocks(std::vector<std::uint8_t>& out) {
        if (m_count > 0)
            m_bytes.push_back(std::uint8_t(m_bits & 0xFF));
        for (size_t at = 0; at < m_bytes.size(); at += kMaxSubBlock) {
            const size_t length = std::min<size_t>(kMaxSubBlock, m_bytes.size() - at);
            out.push_back(std::uint8_t(length));
            out.insert(out.end(), m_bytes.begin() + long(at), m_bytes.begin() + long(at + length));
        }
        out.push_back(0);
    }

private:
    std::vector<std::uint8_t> m_bytes;
    std::uint32_t m_bits{0};
    int m_count{0};
};

// The code table is started afresh when it is full; a reader one entry behind reads every
// code at the width the writer used, because the width grows only once a code of the wider
// width exists.
void CompressIndices(const std::vector<std::uint8_t>& indices, std::vector<std::uint8_t>& out) {
    CodeStream stream;
    std::unordered_map<std::uint32_t, int> table;
    int size = kMinCodeSize + 1;
    int next = kEndCode + 1;
    stream.Put(kClearCode, size);
    int prefix = indices.front();
    for (size_t i = 1; i < indices.size(); ++i) {
        const std::uint32_t key = std::uint32_t(prefix) << 8 | indices[i];
        if (const auto found = table.find(key); found != table.end()) {
            prefix = found->second;
            continue;
        }
        stream.Put(prefix, size);
        if (next < kMaxCodes) {
            table.emplace(key, next);
            if (next == (1 << size) && size < kMaxCodeSize)
                ++size;
            ++next;
        } else {
            stream.Put(kClearCode, size);
            table.clear();
            size = kMinCodeSize + 1;
            next = kEndCode + 1;
        }
        prefix = indices[i];
    }
    stream.Put(prefix, size);
    // The reader adds one more entry on reading the last code and may widen for the end code.
    if (next == (1 << size) && size < kMaxCodeSize)
        ++size;
    stream.Put(kEndCode, size);
    out.push_back(kMinCodeSize);
    stream.WriteBlocks(out);
}

void WriteHeader(std::vector<std::uint8_t>& out, int width, int height, const Palette& palette) {
    for (char c : std::string_view("GIF89a"))
        out.push_back(std::uint8_t(c));
    Put16(out, width);
    Put16(out, height);
    out.push_back(0xF7); // a global table of 256 entries, 8 bits a channel
    out.push_back(0);    // background colour
    out.push_back(0);    // no aspect ratio
    for (int i = 0; i < kPaletteSize; ++i) {
        const std::uint32_t c = i < int(palette.size()) ? palette[size_t(i)] : 0;
        out.push_back(std::uint8_t(c >> 16));
        out.push_back(std::uint8_t(c >> 8));
        out.push_back(std::uint8_t(c));
    }
}

void WriteFrame(std::vector<std::uint8_t>& out, const CGifWriter::Frame& frame, ColorIndexer& indexer) {
    const int delay =
        std::clamp((frame.delayMs + CGifWriter::kDelayUnitMs / 2) / CGifWriter::kDelayUnitMs, 0, 0xFFFF);
    // Graphic control: the frame stays in place (disposal 1) for its delay.
    out.insert(out.end(), {0x21, 0xF9, 0x04, 0x04});
    Put16(out, delay);
    out.insert(out.end(), {0x00, 0x00});
    const plat::Bitmap& picture = frame.picture;
    out.push_back(0x2C);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, picture.Width());
    Put16(out, picture.Height());
    out.push_back(0); // no local table, not interlaced
    std::vector<std::uint8_t> indices;
    indices.reserve(size_t(picture.Width()) * size_t(picture.Height()));
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            indices.push_back(indexer.IndexOf(picture.Row(y)[x]));
    CompressIndices(indices, out);
}

bool SameSizeInRange(const std::vector<CGifWriter::Frame>& frames) {
    if (frames.empty())
        return false;
    const int width = frames.front().picture.Width();
    const int height = frames.front().picture.Height();
    if (width < 1 || height < 1 || width > CGifWriter::kMaxSide || height > CGifWriter::kMaxSide)
        return false;
    return std::all_of(frames.begin(), frames.end(), [&](const CGifWriter::Frame& frame) {
        return frame.picture.Width() == width && frame.picture.Height() == height;
    });
}

} // namespace

std::optional<std::vector<std::uint8_t>> CGifWriter::Encode(const std::vector<Frame>& frames) {
    if (!SameSizeInRange(frames))
        return std::nullopt;
    const Palette palette = ChoosePalette(frames);
    ColorIndexer indexer(palette);
    std::vector<std::uint8_t> out;
    WriteHeader(out, frames.front().picture.Width(), frames.front().picture.Height(), palette);
    for (const Frame& frame : frames)
        WriteFrame(out, frame, indexer);
    out.push_back(0x3B);
    return out;
}
