// Language names.
#include "skin/language_list.h"

#include "platform/text/compare.h"
#include "skin/language_state.h"

namespace skin {
namespace {

// The index is the language identifier. Entries 10 to 14 repeat "English", so LanguageIdFromName
// never returns them.
constexpr std::u16string_view kNames[kLanguageCount] = {
    u"English", u"ChineseSimplified", u"ChineseTraditional",
    u"French",  u"FrenchCanadian",    u"German",
    u"Korean",  u"Russian",           u"Japanese",
    u"Spanish", u"English",           u"English",
    u"English", u"English",           u"English",
};

} // namespace

int LanguageIdFromName(std::u16string_view name) {
    // Scans from 0 upwards and returns the first match, so "english" gives 0.
    for (int id = 0; id < kLanguageCount; ++id)
        if (plat::EqualsNoCase(kNames[id], name))
            return id;
    return -1;
}

std::u16string_view LanguageName(int languageId) {
    return languageId >= 0 && languageId < kLanguageCount ? kNames[languageId] : std::u16string_view{};
}

bool SelectStoredLanguage(CLanguageState& languages, std::optional<std::u16string_view> storedName) {
    // With nothing stored, language 0 is used. An unknown name gives -1 and returns false without
    // touching the state. A known name whose table was never entered also returns false, and the
    // current table stays.
    const int id = storedName ? LanguageIdFromName(*storedName) : 0;
    return id >= 0 && languages.SelectLanguage(id);
}

} // namespace skin
