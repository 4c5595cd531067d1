// The skin loader: reads one skin file, builds the items it describes and appends them to a
// registry, which owns them from then on. What cannot be read is not created: a damaged file
// builds nothing, and a damaged element builds nothing of its own.
#pragma once

#include "skin/skin_element.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace plat {
class CWnd;
}
class CGUIItems;
class CResourceCache;

class CSkinLoader {
public:
    explicit CSkinLoader(CResourceCache& resources);

    // Reads base + "xml/" + fileName. True when the file was read and its root accepted;
    // items built before a later failure stay registered.
    bool LoadFile(CGUIItems& items, std::u16string_view fileName, plat::CWnd* owner) const;
    bool LoadBytes(CGUIItems& items, std::span<const std::uint8_t> bytes, plat::CWnd* owner) const;
    bool LoadDocument(CGUIItems& items, const SkinElement& root, plat::CWnd* owner) const;

private:
    bool LoadPanel(CGUIItems& items, const SkinElement& root, plat::CWnd* owner) const;
    bool AddPanelBitmap(CGUIItems& items, const SkinElement* element, int id, plat::CWnd* owner) const;
    void ReadSections(CGUIItems& items, const SkinElement& root, plat::CWnd* owner) const;

    CResourceCache& m_resources;
};

// Loads with the program's resource cache.
bool LoadSkinFile(CGUIItems& items, std::u16string_view fileName, plat::CWnd* owner);
