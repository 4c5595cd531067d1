// CMouseMatList: the mouse mats the configurator knows, read from "xml/MouseMats.xml" and
// kept by type. The first entry of a type wins; entries whose type is unknown are skipped.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>

struct MouseMat {
    std::u16string caption;
    int type{-1};     // GlacierExt 1, SteelVane 2, Vespera 3, Tessel 4, Corlin 5
    int colour{-1};   // black 0, white 1; -1 when not in the vocabulary
    int material{-1}; // hard 0, soft 1; -1 when not in the vocabulary
    friend bool operator==(const MouseMat&, const MouseMat&) = default;
};

class CMouseMatList {
public:
    // Reads base + "xml/MouseMats.xml"; false, with the list left empty, when the file is
    // missing or not a mouse-mat list.
    bool Load(std::u16string_view baseDirectory);
    bool LoadBytes(std::span<const std::uint8_t> bytes);

    const std::map<int, MouseMat>& Mats() const { return m_mats; }
    const MouseMat* Find(int type) const;

    static int TypeFromName(std::u16string_view name);
    static int ColourFromName(std::u16string_view name);
    static int MaterialFromName(std::u16string_view name);

private:
    std::map<int, MouseMat> m_mats;
};
