// The vocabulary of list columns in skin files: the column names of lists and macro displays
// (also used by per-language column overrides) and the column types. Unknown words give -1.
#pragma once

#include <string_view>

namespace skin {

enum ListColumn : int {
    LCITEM_PROFILECURRENT = 0,
    LCITEM_PROFILEID = 1,
    LCITEM_PROFILENAME = 2,
    LCITEM_PROFILEEXE = 3,
    LCITEM_AUTOSWITCH = 4,
    LCITEM_MCREVENT_ICON = 5,
    LCITEM_MCREVENT_DESCRIP = 6,
};

enum ListColumnType : int {
    LCTYPE_ICON = 0,
    LCTYPE_STATIC = 1,
    LCTYPE_EDIT = 2,
    LCTYPE_COMBO = 3,
    LCTYPE_CHECKBOX = 4,
    LCTYPE_FILEDIALOG = 5,
};

int ListColumnFromName(std::u16string_view name);
// Column types of a list control: all six.
int ListColumnTypeFromName(std::u16string_view name);
// Column types of a macro display: only ICON and STATIC.
int MacroColumnTypeFromName(std::u16string_view name);

} // namespace skin
