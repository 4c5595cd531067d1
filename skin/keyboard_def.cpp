// The keyboard definition of skins.
#include "skin/keyboard_def.h"

#include "model/key_name_list.h"
#include "skin/item_id_table.h"
#include "skin/resource_cache.h"
#include "skin/skin_element.h"
#include "skin/value_notation.h"

// There is one definition for the whole program, built on the first call as a function-local
// static.
CKeyboardDefinition& CKeyboardDef::Global() {
    static CKeyboardDefinition definition;
    return definition;
}

bool CKeyboardDef::Read(const SkinElement& element, CResourceCache& resources,
                        CKeyboardDefinition& definition) {
    // An element whose name is not a known item identifier is refused before any file is looked
    // up.
    if (skin::ItemIdFromName(element.AttrOr(u"name")) == skin::kUnknownItemId)
        return false;
    const std::u16string_view file = skin::Trimmed(element.AttrOr(u"file"));
    if (file.empty())
        return false;
    // The definition file is fetched from the resource cache as a binary file. If ReadDefinition
    // fails, Read returns false without reading the defaults.
    const ResourceRecord& contents = resources.GetResource(file, ResourceKind::BinFile);
    if (!definition.ReadDefinition(contents.data))
        return false;
    const std::u16string_view defaults = skin::Trimmed(element.AttrOr(u"kbddefaults"));
    // The defaults file is optional and its result is ignored, so a failure here still leaves Read
    // returning true.
    if (!defaults.empty())
        definition.ReadDefaults(resources.GetResource(defaults, ResourceKind::BinFile).data);
    return true;
}

const KeyDefinitionRecord* CKeyboardDef::FindKey(const CKeyboardDefinition& definition,
                                                 std::u16string_view name) {
    // Lookup goes by KeyNameHash(name), so names with equal hashes find the same record.
    return definition.RecordByHash(KeyNameHash(name));
}
