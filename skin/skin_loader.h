// The skin loader: reads one skin file, builds the items it describes and appends them to a
// registry, which owns them from then on. What cannot be read is not created: a damaged file
// builds nothing, and a damaged element builds nothing of its own.
//
// The file is first read whole into plain data (skin_xml.h); then, section by section and
// tag by tag, each element's shared attributes are read and checked (item_def_reader.h)
// and the element's row of the item factory builds the item.
#pragma once

#include "skin/skin_element.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace plat {
class CWnd;
}
class CGUIItems;
class CItemBuildContext;
class CItemFactory;
class CKeyboardDefinition;
class CLanguageState;
class CResourceCache;

class CSkinLoader {
public:
    CSkinLoader(CResourceCache& resources, CLanguageState& languages, const CItemFactory& factory,
                CKeyboardDefinition& keyboard);

    // Reads base + "xml/" + fileName. True when the file was read and its root accepted;
    // items built before a later failure stay registered.
    bool LoadFile(CGUIItems& items, std::u16string_view fileName, plat::CWnd* owner) const;
    bool LoadBytes(CGUIItems& items, std::span<const std::uint8_t> bytes, plat::CWnd* owner) const;
    bool LoadDocument(CGUIItems& items, const SkinElement& root, plat::CWnd* owner) const;

private:
    bool LoadKeyboard(CItemBuildContext& context, const SkinElement& root) const;
    bool LoadPanel(CItemBuildContext& context, const SkinElement& root) const;
    bool AddPanelBitmap(CItemBuildContext& context, const SkinElement* element, int id) const;
    bool ReadKeyboardDef(const SkinElement& root) const;
    void ReadSections(CItemBuildContext& context, const SkinElement& root) const;
    void ReadList(CItemBuildContext& context, const SkinElement& list, std::u16string_view tag) const;
    void ReadItem(CItemBuildContext& context, const SkinElement& element, const SkinElement& list) const;

    CResourceCache& m_resources;
    CLanguageState& m_languages;
    const CItemFactory& m_factory;
    CKeyboardDefinition& m_keyboard;
};

// Loads with the program's resource cache, languages, item factory and keyboard definition.
bool LoadSkinFile(CGUIItems& items, std::u16string_view fileName, plat::CWnd* owner);
