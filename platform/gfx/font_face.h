// FontFace: one FreeType face of a font file, shared by every font made from that file and
// face index, so that a skin's many sizes of one typeface map and parse the file once. Each
// font keeps its own size object on the face; the face's glyph slot is shared, so glyphs
// are loaded and rendered with the face's lock held.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H

#include <memory>
#include <mutex>
#include <string>

namespace plat {

class FontFace {
public:
    // The face of `file` and `index`, opened on first use and shared while anyone holds it;
    // null when the file does not open as a font.
    static std::shared_ptr<FontFace> Open(const std::string& file, int index);

    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    FT_Face Face() const { return m_face; }
    // Held around everything that uses the face's glyph slot or changes its active size.
    std::mutex& Lock() { return m_lock; }

    // A size object of its own for one font; 0 when FreeType refuses. Freed with the face,
    // or earlier by DoneSize.
    FT_Size NewSize(FT_F26Dot6 emX, FT_F26Dot6 emY);
    void DoneSize(FT_Size size);

private:
    explicit FontFace(FT_Face face) : m_face(face) {}

    FT_Face m_face;
    std::mutex m_lock;
};

} // namespace plat
