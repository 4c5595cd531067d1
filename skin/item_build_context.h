// What an item's creator may use while a skin file is loading: the registry built so far
// (for the fonts, parent bitmaps and tracks an item names), the owner window, the resource
// cache and the languages.
#pragma once

#include "platform/gfx/bitmap.h"
#include "platform/gfx/font.h"
#include "skin/item_def.h"

#include <memory>
#include <string_view>

namespace plat {
class CWnd;
}
class CGUIItems;
class CKeyboardDefinition;
class CLanguageState;
class CResourceCache;
class LanguageTable;

class CItemBuildContext {
public:
    CItemBuildContext(CGUIItems& items, plat::CWnd* owner, CResourceCache& resources,
                      CLanguageState& languages)
        : m_items(items), m_owner(owner), m_resources(resources), m_languages(languages) {}

    CGUIItems& Items() const { return m_items; }
    plat::CWnd* Owner() const { return m_owner; }
    CResourceCache& Resources() const { return m_resources; }
    CLanguageState& Languages() const { return m_languages; }
    // The keyboard definition keys bind to; null when the loader has none.
    const CKeyboardDefinition* Keyboard() const { return m_keyboard; }
    void SetKeyboard(const CKeyboardDefinition* keyboard) { m_keyboard = keyboard; }

    // The window of the registered bitmap item "windowid" names, else the owner.
    plat::CWnd* ParentFor(const ItemDef& def) const;
    // The font item the def's font identifier names; null when it is not a font.
    std::shared_ptr<const plat::Font> FontFor(const ItemDef& def) const;
    // A picture from skins/ through the cache; null when the file does not load.
    std::shared_ptr<const plat::Bitmap> Picture(std::u16string_view file) const;
    // A bitmap file from skins/ as the caller's own copy (slider thumbs change theirs).
    std::unique_ptr<plat::Bitmap> BitmapCopy(std::u16string_view file) const;

private:
    CGUIItems& m_items;
    plat::CWnd* m_owner;
    CResourceCache& m_resources;
    CLanguageState& m_languages;
    const CKeyboardDefinition* m_keyboard{nullptr};
};
