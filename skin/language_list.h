// The names under which the language setting is stored, by language identifier. Names
// compare without regard to case; a name finds the lowest identifier that bears it, so
// "English" is language 0 although 10 to 14 are stored under it too.
#pragma once

#include <optional>
#include <string_view>

class CLanguageState;

namespace skin {

constexpr int kLanguageCount = 15;

// -1 for a name that is not in the list.
int LanguageIdFromName(std::u16string_view name);
// An empty view for an identifier outside 0 to 14.
std::u16string_view LanguageName(int languageId);
// Start-up's choice: an unreadable setting (nothing stored) counts as language 0, an
// unknown name selects no table. True when a table became current.
bool SelectStoredLanguage(CLanguageState& languages, std::optional<std::u16string_view> storedName);

} // namespace skin
