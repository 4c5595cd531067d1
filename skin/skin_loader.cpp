// Roots, sections and items of skin files.
#include "skin/skin_loader.h"

#include "platform/os/file_util.h"
#include "platform/text/utf.h"
#include "skin/gui_item_type.h"
#include "skin/gui_items.h"
#include "skin/panel_bitmap.h"
#include "skin/resource_cache.h"
#include "skin/skin_xml.h"
#include "skin/value_notation.h"

#include <memory>
#include <string>

CSkinLoader::CSkinLoader(CResourceCache& resources) : m_resources(resources) {}

bool CSkinLoader::LoadFile(CGUIItems& items, std::u16string_view fileName, plat::CWnd* owner) const {
    const std::u16string path =
        m_resources.BaseDirectory() + u"xml/" + std::u16string(skin::Trimmed(fileName));
    std::string bytes;
    if (!plat::ReadWholeFile(plat::Utf16ToUtf8(path), bytes))
        return false;
    return LoadBytes(items, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, owner);
}

bool CSkinLoader::LoadBytes(CGUIItems& items, std::span<const std::uint8_t> bytes, plat::CWnd* owner) const {
    const std::optional<SkinElement> root = skin::ParseSkinXml(bytes);
    return root && LoadDocument(items, *root, owner);
}

bool CSkinLoader::LoadDocument(CGUIItems& items, const SkinElement& root, plat::CWnd* owner) const {
    if (root.tag == u"GUIPANEL")
        return LoadPanel(items, root, owner);
    if (root.tag == u"ITEMLIST") {
        ReadSections(items, root, owner);
        return true;
    }
    return false;
}

bool CSkinLoader::LoadPanel(CGUIItems& items, const SkinElement& root, plat::CWnd* owner) const {
    if (!AddPanelBitmap(items, root.Child(u"BACKGROUND"), kBackgroundItemId, owner) ||
        !AddPanelBitmap(items, root.Child(u"MASK"), kMaskItemId, owner))
        return false;
    ReadSections(items, root, owner);
    return true;
}

bool CSkinLoader::AddPanelBitmap(CGUIItems& items, const SkinElement* element, int id,
                                 plat::CWnd* owner) const {
    if (!element)
        return false;
    const std::u16string_view file = skin::Trimmed(element->text);
    if (file.empty())
        return false;
    const ResourceRecord& record = m_resources.GetResource(file, ResourceKind::Picture);
    if (!record.bitmap)
        return false;
    items.Append(std::make_unique<CPanelBitmap>(id, record.bitmap, owner));
    return true;
}

void CSkinLoader::ReadSections(CGUIItems&, const SkinElement&, plat::CWnd*) const {}

bool LoadSkinFile(CGUIItems& items, std::u16string_view fileName, plat::CWnd* owner) {
    return CSkinLoader(CResourceCache::Global()).LoadFile(items, fileName, owner);
}
