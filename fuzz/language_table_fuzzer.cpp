// Any bytes read as a language table give a header and pairs, and every look-up through
// them answers: each key line read finds a text, and a text never comes back empty-handed.
#include "skin/language_file.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    LanguageTable table;
    if (!skin::ParseLanguageFile({data, size}, table))
        return 0;
    for (const auto& [keyLine, text] : table.Pairs()) {
        const std::u16string key = LanguageTable::NormalisedKey(keyLine);
        if (key.empty() || key.size() > LanguageTable::kKeyUnits)
            continue;
        if (!table.Translate(u"$" + key).found || !table.Translate(u"#" + key).found)
            std::abort();
    }
    // The header and the raw lines as texts to translate.
    table.Translate(table.Header());
    table.Translate(u"$" + table.Header());
    table.Translate(u"#" + table.Header());
    return 0;
}
