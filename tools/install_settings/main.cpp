// kavox-install-settings: records where the programs are installed and the user's language
// (from the desktop's locale) for the configurator, as an installer would. The install step
// runs it with --replace-install-dir; ./run runs it before a first start from the build tree.
//
//   kavox-install-settings [--replace-install-dir] FOLDER
#include "platform/text/utf.h"
#include "tools/install_settings/install_settings.h"

#include <cstdio>
#include <string_view>

namespace {

int Usage() {
    std::fputs("usage: kavox-install-settings [--replace-install-dir] FOLDER\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    using namespace install_settings;
    InstallDirMode mode = InstallDirMode::KeepStored;
    std::string_view folder;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--replace-install-dir") {
            mode = InstallDirMode::Replace;
        } else if (folder.empty() && !argument.starts_with("-")) {
            folder = argument;
        } else {
            return Usage();
        }
    }
    if (folder.empty()) {
        return Usage();
    }
    const std::u16string language = LanguageForLocale(EffectiveLocale(LocaleEnvironment::FromProcess()));
    const Outcome outcome = WriteSettings(plat::Utf8ToUtf16(folder), language, mode);
    if (!outcome.ok) {
        std::fputs("kavox-install-settings: the settings could not be written\n", stderr);
        return 1;
    }
    if (outcome.languageWritten) {
        std::printf("Language: %s\n", plat::Utf16ToUtf8(language).c_str());
    }
    if (outcome.installDirWritten) {
        std::printf("InstallDir: %.*s\n", static_cast<int>(folder.size()), folder.data());
    }
    return 0;
}
