// Choosing and writing the configurator's installation settings.
#include "tools/install_settings/install_settings.h"

#include "platform/os/registry.h"
#include "skin/language_list.h"

#include <cstdlib>

namespace install_settings {
namespace {

// Both values below live under this key in the local machine hive.
constexpr char16_t kSettingsKey[] = u"Software\\Kavox\\Corvantis";
constexpr char16_t kLanguageValue[] = u"Language";
constexpr char16_t kInstallDirValue[] = u"InstallDir";
constexpr int kEnglish = 0;

// A locale's language (and, where it decides, its territory) to a language identifier of
// the language list. Rows with a territory come before the row of their language alone.
struct LocaleRow {
    std::string_view language;
    std::string_view territory; // empty: any
    int languageId;
};
// The first matching row wins, so "fr_BE.UTF-8" skips the "CA" row and takes 3, while "zh_HK"
// takes 2 before reaching the plain "zh" row.
constexpr LocaleRow kLocales[] = {
    {"zh", "TW", 2}, {"zh", "HK", 2}, {"zh", "MO", 2}, {"zh", "", 1}, {"fr", "CA", 4}, {"fr", "", 3},
    {"de", "", 5},   {"ko", "", 6},   {"ru", "", 7},   {"ja", "", 8}, {"es", "", 9},
};

// An unset variable gives no value, but a variable set to an empty string gives an empty string,
// which EffectiveLocale then passes over.
std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

// "de_AT.UTF-8@euro" -> language "de", territory "AT".
void SplitLocale(std::string_view locale, std::string_view& language, std::string_view& territory) {
    // With neither '.' nor '@' the whole string is kept, so "C" gives language "C" and no
    // territory, which matches no row.
    const std::string_view head = locale.substr(0, locale.find_first_of(".@"));
    const size_t underscore = head.find('_');
    language = head.substr(0, underscore);
    territory = underscore == std::string_view::npos ? std::string_view() : head.substr(underscore + 1);
}

std::u16string WithoutTrailingSeparators(std::u16string_view folder) {
    // The size check keeps a lone "/" as the root instead of emptying it.
    while (folder.size() > 1 && (folder.back() == u'/' || folder.back() == u'\\')) {
        folder.remove_suffix(1);
    }
    return std::u16string(folder);
}

} // namespace

LocaleEnvironment LocaleEnvironment::FromProcess() {
    return {Variable("LC_ALL"), Variable("LC_MESSAGES"), Variable("LANG")};
}

std::string EffectiveLocale(const LocaleEnvironment& environment) {
    // LC_ALL wins over LC_MESSAGES, which wins over LANG, and an empty value counts as unset; with
    // none set the empty result falls through to the kEnglish row in LanguageForLocale.
    for (const auto* value : {&environment.lcAll, &environment.lcMessages, &environment.lang}) {
        if (*value && !(*value)->empty()) {
            return **value;
        }
    }
    return {};
}

std::u16string LanguageForLocale(std::string_view locale) {
    std::string_view language;
    std::string_view territory;
    SplitLocale(locale, language, territory);
    for (const LocaleRow& row : kLocales) {
        if (row.language == language && (row.territory.empty() || row.territory == territory)) {
            return std::u16string(skin::LanguageName(row.languageId));
        }
    }
    return std::u16string(skin::LanguageName(kEnglish));
}

// An empty folder or a key that cannot be opened returns the Outcome unchanged with ok left unset.
// Otherwise ok turns false only if a write it attempted failed.
Outcome WriteSettings(std::u16string_view installDir, std::u16string_view language, InstallDirMode mode) {
    Outcome outcome;
    const std::u16string folder = WithoutTrailingSeparators(installDir);
    auto key = plat::RegistryKey::Create(plat::RegistryHive::LocalMachine, kSettingsKey);
    if (folder.empty() || !key) {
        return outcome;
    }
    outcome.ok = true;
    // An existing language is kept, so a choice already made survives a later run.
    if (!key->ReadString(kLanguageValue)) {
        outcome.languageWritten = key->WriteString(kLanguageValue, language);
        outcome.ok = outcome.languageWritten;
    }
    // An existing folder is overwritten only in Replace mode.
    if (mode == InstallDirMode::Replace || !key->ReadString(kInstallDirValue)) {
        outcome.installDirWritten = key->WriteString(kInstallDirValue, folder);
        outcome.ok = outcome.ok && outcome.installDirWritten;
    }
    return outcome;
}

} // namespace install_settings
