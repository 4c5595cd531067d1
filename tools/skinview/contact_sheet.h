// CContactSheet: many renders tiled on one picture, each above its caption, so the whole
// product can be looked at at once. Drawn with our own painter and the skins' fonts.
#pragma once

#include "platform/gfx/bitmap.h"

#include <string>
#include <vector>

class CContactSheet {
public:
    // Tiles are laid out left to right, at most this many to a row.
    static constexpr int kColumns = 3;
    static constexpr int kGap = 16;
    static constexpr int kCaptionHeight = 26;

    void Add(std::u16string caption, plat::Bitmap render);
    bool Empty() const { return m_tiles.empty(); }
    // Every tile in a cell as large as the largest render, its caption underneath.
    plat::Bitmap Compose() const;

private:
    struct Tile {
        std::u16string caption;
        plat::Bitmap render;
    };

    plat::Size CellSize() const;

    std::vector<Tile> m_tiles;
};
