// The two settings the configurator reads at start, written the way an installer records
// them: "Language" (the user's language, named as the language list names it, chosen from
// the desktop's locale) and "InstallDir" (the folder of the programs, where the
// configurator finds the tray companion). A value already stored is the user's, and is kept.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace install_settings {

// The locale variables that choose the language of messages, in the order they count.
struct LocaleEnvironment {
    std::optional<std::string> lcAll;
    std::optional<std::string> lcMessages;
    std::optional<std::string> lang;

    static LocaleEnvironment FromProcess();
};

// The locale in force: the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty.
std::string EffectiveLocale(const LocaleEnvironment& environment);

// The language name for a locale such as "de_DE.UTF-8", "fr_CA" or "zh_TW.Big5"; English
// for every locale without a table of its own ("C", "POSIX", "en_GB", "nl_NL", ...).
std::u16string LanguageForLocale(std::string_view locale);

enum class InstallDirMode {
    KeepStored, // a first start from the build tree: only fill in what is missing
    Replace,    // an installation: the programs now live in `installDir`
};

struct Outcome {
    bool ok{false};
    bool languageWritten{false};
    bool installDirWritten{false};
};

// Writes what is missing (and "InstallDir" again when told to replace it) under
// HKEY_LOCAL_MACHINE "Software\Kavox\Corvantis". `installDir` is stored without a trailing
// separator. Not ok when the store cannot be written or the folder name is empty.
Outcome WriteSettings(std::u16string_view installDir, std::u16string_view language, InstallDirMode mode);

} // namespace install_settings
