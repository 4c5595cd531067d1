// Roots, sections and items of skin files.
#include "skin/skin_loader.h"

#include "platform/os/file_util.h"
#include "platform/text/utf.h"
#include "skin/gui_item_type.h"
#include "skin/gui_items.h"
#include "skin/item_build_context.h"
#include "skin/item_def_reader.h"
#include "skin/item_factory.h"
#include "skin/keyboard_def.h"
#include "skin/language_state.h"
#include "skin/panel_bitmap.h"
#include "skin/resource_cache.h"
#include "skin/skin_sections.h"
#include "skin/skin_xml.h"
#include "skin/value_notation.h"

#include <memory>
#include <string>

// Holds only references: the cache, languages, factory and keyboard definition must outlive the
// loader.
CSkinLoader::CSkinLoader(CResourceCache& resources, CLanguageState& languages, const CItemFactory& factory,
                         CKeyboardDefinition& keyboard)
    : m_resources(resources), m_languages(languages), m_factory(factory), m_keyboard(keyboard) {}

bool CSkinLoader::LoadFile(CGUIItems& items, std::u16string_view fileName, plat::CWnd* owner) const {
    // For example, base "/app/" and " main.xml " give "/app/xml/main.xml", since the name is
    // trimmed first.
    const std::u16string path =
        m_resources.BaseDirectory() + u"xml/" + std::u16string(skin::Trimmed(fileName));
    std::string bytes;
    if (!plat::ReadWholeFile(plat::Utf16ToUtf8(path), bytes))
        return false;
    // The bytes are only reinterpreted as unsigned, not copied.
    return LoadBytes(items, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, owner);
}

bool CSkinLoader::LoadBytes(CGUIItems& items, std::span<const std::uint8_t> bytes, plat::CWnd* owner) const {
    // XML that does not parse builds nothing and returns false.
    const std::optional<SkinElement> root = skin::ParseSkinXml(bytes);
    return root && LoadDocument(items, *root, owner);
}

bool CSkinLoader::LoadDocument(CGUIItems& items, const SkinElement& root, plat::CWnd* owner) const {
    // One build context per document; every item of the file is appended through it to the same
    // registry and owner.
    CItemBuildContext context(items, owner, m_resources, m_languages);
    context.SetKeyboard(&m_keyboard);
    // The root tag selects the loader; any other root builds nothing and returns false.
    if (root.tag == u"KEYBOARD")
        return LoadKeyboard(context, root);
    if (root.tag == u"GUIPANEL")
        return LoadPanel(context, root);
    if (root.tag == u"ITEMLIST") {
        ReadSections(context, root);
        // An ITEMLIST root is accepted even when none of its elements builds an item.
        return true;
    }
    return false;
}

bool CSkinLoader::LoadKeyboard(CItemBuildContext& context, const SkinElement& root) const {
    // A KEYBOARD root with no valid definition builds nothing. Once accepted, the definition is
    // read again if the section list comes to its tag.
    if (!ReadKeyboardDef(root))
        return false;
    ReadSections(context, root);
    return true;
}

bool CSkinLoader::LoadPanel(CItemBuildContext& context, const SkinElement& root) const {
    // A panel needs both a background and a mask. A missing mask fails the load after the
    // background item has already been appended.
    if (!AddPanelBitmap(context, root.Child(u"BACKGROUND"), kBackgroundItemId) ||
        !AddPanelBitmap(context, root.Child(u"MASK"), kMaskItemId))
        return false;
    ReadSections(context, root);
    return true;
}

bool CSkinLoader::AddPanelBitmap(CItemBuildContext& context, const SkinElement* element, int id) const {
    if (!element)
        return false;
    // The picture name is the element's trimmed character data; a picture that cannot be had fails
    // the panel.
    auto bitmap = context.Picture(skin::Trimmed(element->text));
    if (!bitmap)
        return false;
    // From here the registry owns the bitmap item.
    context.Items().Append(std::make_unique<CPanelBitmap>(id, std::move(bitmap), context.Owner()));
    return true;
}

bool CSkinLoader::ReadKeyboardDef(const SkinElement& root) const {
    const SkinElement* element = root.Child(skin::kKeyboardDefTag);
    // Without the element, CKeyboardDef::Read is not called at all.
    return element && CKeyboardDef::Read(*element, m_resources, m_keyboard);
}

void CSkinLoader::ReadSections(CItemBuildContext& context, const SkinElement& root) const {
    // Items are appended in the order of skin::SkinSections() and, within a section, tag by tag. A
    // look-up made while building an item, such as a progress panel's font, can only find items
    // from earlier sections or tags.
    for (const SkinSection& section : skin::SkinSections()) {
        if (section.list == skin::kKeyboardDefTag) {
            // The result is ignored here; a bad definition skips only this section.
            ReadKeyboardDef(root);
            continue;
        }
        const SkinElement* list = root.Child(section.list);
        if (!list)
            continue;
        // Keys cut their images from the list's shared keyboard pictures; without them
        // there is no key to make.
        if (section.list == u"KBDKEYLIST" && !list->Child(u"BUTTONBITMAPS"))
            continue;
        for (size_t i = 0; i < section.tags.size(); ++i) {
            // In a section flagged firstOnlyOfLastTag, only the first element of its last tag is
            // built. For example, with tags {A, B}, every A and the first B are built.
            const bool firstOnly = section.firstOnlyOfLastTag && i + 1 == section.tags.size();
            if (firstOnly) {
                if (const SkinElement* first = list->Child(section.tags[i]))
                    ReadItem(context, *first, *list);
            } else {
                ReadList(context, *list, section.tags[i]);
            }
        }
    }
}

void CSkinLoader::ReadList(CItemBuildContext& context, const SkinElement& list,
                           std::u16string_view tag) const {
    // One pass per tag, so list children A, B, A with tags {A, B} build A, A, then B.
    for (const SkinElement& element : list.children)
        if (element.tag == tag)
            ReadItem(context, element, list);
}

void CSkinLoader::ReadItem(CItemBuildContext& context, const SkinElement& element,
                           const SkinElement& list) const {
    // Tags the factory does not know are skipped without a word.
    const ItemFactoryRow* row = m_factory.Find(element.tag);
    if (!row)
        return;
    const auto language = m_languages.Current();
    // The current language is taken afresh for each item.
    const std::optional<ItemDef> def = skin::ReadItemDef(element, &list, *row, language.get());
    // A definition that fails its checks builds nothing; a row without a create function has its
    // definition read but builds nothing either.
    if (!def || !row->create)
        return;
    context.Items().Append(row->create(*def, context));
}

bool LoadSkinFile(CGUIItems& items, std::u16string_view fileName, plat::CWnd* owner) {
    // Each call builds a fresh loader over the program-wide singletons; only the loader itself is
    // new.
    const CSkinLoader loader(CResourceCache::Global(), CLanguageState::Global(), CItemFactory::Default(),
                             CKeyboardDef::Global());
    return loader.LoadFile(items, fileName, owner);
}
