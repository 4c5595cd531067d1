// Font faces, sizes and glyph rendering through FreeType. Sizes follow the sign
// convention of LogFont; metrics come from the face's Windows metrics (OS/2 table) when
// it has them, so line heights match what the same metric-compatible face gives there.
// A character the face lacks is drawn from the closest face that has it, at the same size.
#include "platform/gfx/font.h"

#include "platform/gfx/font_face.h"
#include "platform/gfx/font_library.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <array>
#include <atomic>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>
#include <unordered_map>

namespace plat {

namespace {

// The em size in pixels when a request gives a height of 0.
constexpr int kDefaultEmPixels = 16;

struct FaceMetrics {
    double ascent;  // font units
    double descent; // font units, positive
    double avgWidth;
    double units;
};

// Uses the OS/2 usWinAscent and usWinDescent when their sum is positive, else the face's ascender
// and the negated descender. With neither available it falls back to an 80/20 split of the em. For
// example, 2048 units gives 1638.4 and 409.6. A missing average width becomes half the em.
FaceMetrics MetricsOf(FT_Face face) {
    FaceMetrics m{double(face->ascender), double(-face->descender), 0.0, double(face->units_per_EM)};
    if (m.units <= 0)
        m.units = 1000;
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2)); os2 != nullptr) {
        if (os2->usWinAscent + os2->usWinDescent > 0) {
            m.ascent = os2->usWinAscent;
            m.descent = os2->usWinDescent;
        }
        m.avgWidth = os2->xAvgCharWidth;
    }
    if (m.ascent + m.descent <= 0) {
        m.ascent = m.units * 0.8;
        m.descent = m.units * 0.2;
    }
    if (m.avgWidth <= 0)
        m.avgWidth = m.units / 2;
    return m;
}

using CacheKey = std::tuple<std::u16string, int, int, int, bool, bool, int>;

// Requests equal in these fields share one cached Font; LogFont fields outside the key do not tell
// requests apart.
CacheKey KeyOf(const LogFont& f) {
    return {f.faceName, f.height, f.width, f.weight, f.italic, f.underline, f.pitchAndFamily};
}

} // namespace

// A shared face at one font's size, and how its outlines are changed to look as asked.
struct StyledFace {
    // The face may be shared with other fonts; the size belongs to this font and is released
    // through DoneSize in ~Impl. The flags are set from the resolved location when the found face
    // lacks the asked weight or slant.
    std::shared_ptr<FontFace> face;
    FT_Size size{nullptr};
    bool embolden{false};
    bool oblique{false};
};

struct Font::Impl {
    StyledFace primary;
    LogFont request;
    // Em size in 26.6 fixed point (1/64 pixel), kept so that fallback faces are sized exactly like
    // the primary.
    FT_F26Dot6 emX{0};
    FT_F26Dot6 emY{0};
    // Faces that stand in for characters the primary face lacks, by file and face index;
    // without a face when the file would not open.
    mutable std::map<std::pair<std::string, int>, StyledFace> fallbacks;
    mutable std::mutex lock;
    // Guarded by lock. unordered_map references survive rehashing, so the ascii pointers and the
    // references GetGlyph returns stay valid while the font lives.
    mutable std::unordered_map<char32_t, Glyph> glyphs;
    // Lock-free lookups for code points below 128, published once each glyph is in the map.
    mutable std::array<std::atomic<const Glyph*>, 128> ascii{};

    ~Impl() {
        if (primary.face)
            primary.face->DoneSize(primary.size);
        for (auto& [location, fallback] : fallbacks)
            if (fallback.face)
                fallback.face->DoneSize(fallback.size);
    }

    // Called with `lock` held, as Render is.
    const StyledFace* FallbackFor(char32_t codePoint) const {
        // Lookups are cached per file and face index, including failures. A file that would not
        // open is stored without a face and is never retried.
        const FaceLocation where = FontLibrary::Instance().ResolveForCharacter(request, codePoint);
        if (where.file.empty())
            return nullptr;
        const auto key = std::make_pair(where.file, where.index);
        auto it = fallbacks.find(key);
        if (it == fallbacks.end()) {
            StyledFace fallback{FontFace::Open(where.file, where.index), nullptr, where.needsEmbolden,
                                where.needsOblique};
            if (fallback.face)
                fallback.size = fallback.face->NewSize(emX, emY);
            // A face whose size cannot be made is dropped as well, so a listed fallback always has
            // both.
            if (!fallback.size)
                fallback.face.reset();
            it = fallbacks.emplace(key, std::move(fallback)).first;
        }
        return it->second.face ? &it->second : nullptr;
    }

    // 0 means the face has no glyph for the character.
    static FT_UInt CharIndex(const StyledFace& styled, char32_t codePoint) {
        std::lock_guard guard(styled.face->Lock());
        return FT_Get_Char_Index(styled.face->Face(), codePoint);
    }

    Glyph Render(char32_t codePoint) const {
        Glyph g;
        if (codePoint < 0x20 || codePoint == 0x7F)
            return g; // control characters take no room and show nothing
        const StyledFace* source = &primary;
        FT_UInt index = CharIndex(primary, codePoint);
        // With no fallback either, index 0 stays, and the primary face's missing-glyph shape is
        // drawn.
        if (index == 0) {
            if (const StyledFace* fallback = FallbackFor(codePoint)) {
                source = fallback;
                index = CharIndex(*fallback, codePoint);
            }
        }
        // The slot belongs to the face, which other fonts share.
        std::lock_guard faceGuard(source->face->Lock());
        FT_Face face = source->face->Face();
        // Another font may have activated its own size on this shared face. Activating under the
        // face lock keeps it in force through the load.
        FT_Activate_Size(source->size);
        if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) != 0)
            return g;
        FT_GlyphSlot slot = face->glyph;
        if (source->embolden)
            FT_GlyphSlot_Embolden(slot);
        if (source->oblique)
            FT_GlyphSlot_Oblique(slot);
        // The advance is rounded from 26.6 to the nearest pixel after emboldening. For example,
        // 600 (9.375 px) gives (600+32)>>6 = 9. It is set before rendering, so a glyph that fails
        // to render still takes room.
        g.advance = int((slot->advance.x + 32) >> 6);
        // Slots already in bitmap format, such as embedded bitmaps, need no rendering.
        if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
            return g;
        const FT_Bitmap& bm = slot->bitmap;
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.width = int(bm.width);
        g.rows = int(bm.rows);
        g.coverage.resize(size_t(g.width) * size_t(g.rows));
        // Copies into one byte per pixel, rows exactly width wide. Gray levels scale to 0..255,
        // and mono bits are read most significant bit first. Pitch is applied as a signed offset.
        for (int y = 0; y < g.rows; ++y) {
            const unsigned char* src = bm.buffer + std::ptrdiff_t(y) * bm.pitch;
            for (int x = 0; x < g.width; ++x) {
                std::uint8_t v = 0;
                if (bm.pixel_mode == FT_PIXEL_MODE_GRAY)
                    v = bm.num_grays > 1 ? std::uint8_t(src[x] * 255 / (bm.num_grays - 1)) : src[x];
                else if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
                    v = (src[x / 8] & (0x80 >> (x % 8))) ? 255 : 0;
                g.coverage[size_t(y) * size_t(g.width) + size_t(x)] = v;
            }
        }
        return g;
    }
};

Font::Font(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
Font::~Font() = default;

// Failed loads are not cached and are retried on each call. Clearing the cache on a new library
// generation does not affect Fonts that callers still hold.
std::shared_ptr<Font> Font::Create(const LogFont& request) {
    // Fonts live until the program ends; the cache is never torn down, so no exit order
    // can destroy a face after the library that made it.
    static std::mutex& cacheLock = *new std::mutex;
    static auto& cache = *new std::map<CacheKey, std::shared_ptr<Font>>;
    static unsigned cacheGeneration = 0;

    const unsigned generation = FontLibrary::Instance().Generation();
    std::lock_guard guard(cacheLock);
    if (generation != cacheGeneration) {
        cache.clear(); // an added font file may now answer requests differently
        cacheGeneration = generation;
    }
    const CacheKey key = KeyOf(request);
    if (auto it = cache.find(key); it != cache.end())
        return it->second;
    std::shared_ptr<Font> font = Load(request);
    if (font)
        cache.emplace(key, font);
    return font;
}

// Returns null when FreeType is unavailable, nothing resolves, the face will not open, or no size
// can be made.
std::shared_ptr<Font> Font::Load(const LogFont& request) {
    FontLibrary& library = FontLibrary::Instance();
    if (library.FreeTypeLibrary() == nullptr)
        return nullptr;
    const FaceLocation where = library.Resolve(request);
    if (where.file.empty())
        return nullptr;

    auto impl = std::make_unique<Impl>();
    impl->primary.face = FontFace::Open(where.file, where.index);
    if (!impl->primary.face)
        return nullptr;
    impl->primary.embolden = where.needsEmbolden;
    impl->primary.oblique = where.needsOblique;
    impl->request = request;
    FT_Face face = impl->primary.face->Face();
    FaceMetrics fm{};
    {
        std::lock_guard guard(impl->primary.face->Lock());
        fm = MetricsOf(face);
    }

    // A negative height is the em in pixels. A positive height is the cell height, so with 2048
    // units and ascent+descent 2400, height 20 gives emY = 20*2048/2400 ≈ 17.07. A positive width
    // scales the em so the average character has that width.
    double emY = kDefaultEmPixels;
    if (request.height < 0)
        emY = -double(request.height);
    else if (request.height > 0)
        emY = request.height * fm.units / (fm.ascent + fm.descent);
    double emX = emY;
    if (request.width > 0)
        emX = request.width * fm.units / fm.avgWidth;
    // For example, 17.07 px becomes lround(1092.3) = 1092 in 26.6.
    impl->emX = FT_F26Dot6(std::lround(emX * 64));
    impl->emY = FT_F26Dot6(std::lround(emY * 64));
    impl->primary.size = impl->primary.face->NewSize(impl->emX, impl->emY);
    if (!impl->primary.size)
        return nullptr;

    std::shared_ptr<Font> font(new Font(std::move(impl)));
    font->m_request = request;
    font->m_family = where.family;
    font->m_file = where.file;
    TextMetrics& tm = font->m_metrics;
    const double scaleY = emY / fm.units;
    const double scaleX = emX / fm.units;
    tm.ascent = int(std::lround(fm.ascent * scaleY));
    tm.descent = int(std::lround(fm.descent * scaleY));
    if (request.height > 0)
        tm.descent = request.height - tm.ascent; // a cell-height request gets exactly that height
    tm.height = tm.ascent + tm.descent;
    // The part of the cell above the em, never negative: for height 20 and emY ≈ 17.07 it is 20-17
    // = 3.
    tm.internalLeading = std::max(0, tm.height - int(std::lround(emY)));
    tm.aveCharWidth = request.width > 0 ? request.width : int(std::lround(fm.avgWidth * scaleX));
    tm.maxCharWidth = int(std::lround(double(face->max_advance_width) * scaleX));
    // FreeType gives the underline position in font units, negative below the baseline; negating
    // it makes a downward offset. Both values are at least one pixel.
    font->m_underlineOffset = std::max(1, int(std::lround(-double(face->underline_position) * scaleY)));
    font->m_underlineThickness = std::max(1, int(std::lround(double(face->underline_thickness) * scaleY)));
    return font;
}

// A cached ASCII glyph is returned without locking. Otherwise the glyph is rendered once under the
// font lock, which Render and FallbackFor rely on. The release store makes the finished glyph
// visible to the acquire load of the fast path.
const Font::Glyph& Font::GetGlyph(char32_t codePoint) const {
    const bool ascii = codePoint < m_impl->ascii.size();
    if (ascii) {
        if (const Glyph* g = m_impl->ascii[codePoint].load(std::memory_order_acquire))
            return *g;
    }
    std::lock_guard guard(m_impl->lock);
    auto it = m_impl->glyphs.find(codePoint);
    if (it == m_impl->glyphs.end())
        it = m_impl->glyphs.emplace(codePoint, m_impl->Render(codePoint)).first;
    if (ascii)
        m_impl->ascii[codePoint].store(&it->second, std::memory_order_release);
    return it->second;
}

Size Font::MeasureText(std::u16string_view text) const {
    int width = 0;
    // A surrogate pair counts as one code point and is measured once.
    for (size_t i = 0; i < text.size();)
        width += Advance(NextCodePoint(text, i));
    return {width, m_metrics.height};
}

// Requires index < text.size(). It advances by two for a valid pair: D83D DE00 gives 0x10000 +
// (0x3D<<10) + 0x200 = 0x1F600. A lone surrogate consumes one unit and yields U+FFFD.
char32_t NextCodePoint(std::u16string_view text, size_t& index) {
    const char16_t unit = text[index++];
    if (unit < 0xD800 || unit > 0xDFFF)
        return unit;
    if (unit <= 0xDBFF && index < text.size() && text[index] >= 0xDC00 && text[index] <= 0xDFFF) {
        const char16_t low = text[index++];
        return 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(low) - 0xDC00);
    }
    return 0xFFFD;
}

} // namespace plat
