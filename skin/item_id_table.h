// The item identifier table: the symbolic names skin files give their items and the numbers
// program code finds them by. Names resolve without regard to case; where two rows share an
// identifier the later row's name is the one kept, so the earlier name no longer resolves.
#pragma once

#include <string_view>

namespace skin {

constexpr int kUnknownItemId = -1;

// The identifier of a name, or -1.
int ItemIdFromName(std::u16string_view name);
// The name of an identifier, or an empty view.
std::u16string_view ItemNameFromId(int id);
// The number of distinct identifiers in the table.
int ItemIdCount();

} // namespace skin
