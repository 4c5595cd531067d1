// Column names and column types by word.
#include "skin/list_column_names.h"

#include "platform/text/compare.h"

#include <span>

namespace skin {
namespace {

// One spelling of a skin word and the enum value it stands for.
struct Word {
    const char16_t* name;
    int value;
};

constexpr Word kColumns[] = {
    {u"LCITEM_PROFILECURRENT", LCITEM_PROFILECURRENT},
    {u"LCITEM_PROFILEID", LCITEM_PROFILEID},
    {u"LCITEM_PROFILENAME", LCITEM_PROFILENAME},
    {u"LCITEM_PROFILEEXE", LCITEM_PROFILEEXE},
    {u"LCITEM_AUTOSWITCH", LCITEM_AUTOSWITCH},
    {u"LCITEM_MCREVENT_ICON", LCITEM_MCREVENT_ICON},
    {u"LCITEM_MCREVENT_DESCRIP", LCITEM_MCREVENT_DESCRIP},
};

constexpr Word kTypes[] = {
    {u"ICON", LCTYPE_ICON},   {u"STATIC", LCTYPE_STATIC},     {u"EDIT", LCTYPE_EDIT},
    {u"COMBO", LCTYPE_COMBO}, {u"CHECKBOX", LCTYPE_CHECKBOX}, {u"FILEDIALOG", LCTYPE_FILEDIALOG},
};

// Linear scan that ignores case and answers the first match, or -1 when no word matches.
int Lookup(std::span<const Word> words, std::u16string_view name) {
    for (const Word& word : words)
        if (plat::EqualsNoCase(name, word.name))
            return word.value;
    return -1;
}

} // namespace

int ListColumnFromName(std::u16string_view name) {
    return Lookup(kColumns, name);
}

int ListColumnTypeFromName(std::u16string_view name) {
    return Lookup(kTypes, name);
}

int MacroColumnTypeFromName(std::u16string_view name) {
    // Relies on ICON and STATIC being the first two entries of kTypes. Reordering that table
    // changes which types a macro display accepts.
    return Lookup(std::span<const Word>(kTypes).first(2), name);
}

} // namespace skin
