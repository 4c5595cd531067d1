// The installer's settings: the language a desktop locale gives (named as the configurator
// reads it back), which locale variable counts, and what is written over what is stored.
#include "platform/os/registry.h"
#include "skin/language_list.h"
#include "tests/platform/os/temp_folder.h"
#include "tools/install_settings/install_settings.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace install_settings;

// The territory matters only where a language has variants: fr_CA gives FrenchCanadian, zh_TW and
// zh_HK give ChineseTraditional, and zh_CN gives ChineseSimplified. Encoding and @modifier
// suffixes are ignored, and unlisted languages, C, POSIX and the empty locale all fall back to
// English.
TEST(InstallSettingsTest, EachLocaleGivesALanguageTheConfiguratorKnows) {
    struct Case {
        const char* locale;
        const char16_t* language;
    };
    const Case cases[] = {
        {"de_DE.UTF-8", u"German"},
        {"de_AT@euro", u"German"},
        {"de", u"German"},
        {"fr_FR.UTF-8", u"French"},
        {"fr_CA.UTF-8", u"FrenchCanadian"},
        {"zh_CN.UTF-8", u"ChineseSimplified"},
        {"zh_TW.Big5", u"ChineseTraditional"},
        {"zh_HK.UTF-8", u"ChineseTraditional"},
        {"ko_KR.UTF-8", u"Korean"},
        {"ru_RU.KOI8-R", u"Russian"},
        {"ja_JP.eucJP", u"Japanese"},
        {"es_MX.UTF-8", u"Spanish"},
        {"en_GB.UTF-8", u"English"},
        {"nl_NL.UTF-8", u"English"},
        {"C.UTF-8", u"English"},
        {"POSIX", u"English"},
        {"", u"English"},
        {"dee_DE", u"English"}, // a language code is matched whole
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        const std::u16string language = LanguageForLocale(c.locale);
        EXPECT_EQ(language, c.language);
        // A negative id from skin::LanguageIdFromName counts as an unknown name here, so every
        // name the installer can produce must also be one the configurator's list accepts.
        EXPECT_GE(skin::LanguageIdFromName(language), 0) << "read back at start-up";
    }
}

// EffectiveLocale takes the variables in field order: LC_ALL first, then LC_MESSAGES, then the
// third. An empty string is skipped just like an unset one, and with none set the result is the
// empty locale, which the test above maps to English.
TEST(InstallSettingsTest, TheFirstSetLocaleVariableCounts) {
    struct Case {
        const char* what;
        LocaleEnvironment environment;
        const char* locale;
    };
    const Case cases[] = {
        {"LC_ALL first", {"de_DE", "fr_FR", "es_ES"}, "de_DE"},
        {"then LC_MESSAGES", {std::nullopt, "fr_FR", "es_ES"}, "fr_FR"},
        {"empty counts as unset", {"", "", "es_ES"}, "es_ES"},
        {"none", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(EffectiveLocale(c.environment), c.locale);
    }
}

// Each test points the registry variable at a registry folder inside its own fresh temporary
// folder, so every test starts from an empty store. The destructor clears the variable again.
class InstallSettingsStoreTest : public ::testing::Test {
protected:
    InstallSettingsStoreTest() { setenv("KAVOX_REGISTRY", (m_folder.Path() + "/registry").c_str(), 1); }
    ~InstallSettingsStoreTest() override { unsetenv("KAVOX_REGISTRY"); }

    // Gives nullopt both when the settings key does not exist yet and when the key exists but
    // lacks the value.
    static std::optional<std::u16string> Stored(std::u16string_view name) {
        const auto key =
            plat::RegistryKey::Open(plat::RegistryHive::LocalMachine, u"Software\\Kavox\\Corvantis");
        return key ? key->ReadString(name) : std::nullopt;
    }

    TempFolder m_folder;
};

TEST_F(InstallSettingsStoreTest, AFirstStartFillsInWhatIsMissingAndKeepsWhatIsStored) {
    Outcome outcome = WriteSettings(u"/opt/kavox/lib/kavox/", u"German", InstallDirMode::KeepStored);
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(Stored(u"Language"), u"German");
    EXPECT_EQ(Stored(u"InstallDir"), u"/opt/kavox/lib/kavox") << "stored without its trailing separator";

    // A later start from a build folder with KeepStored: both values are already stored, so the
    // call still succeeds but reports that neither the language nor the folder was written.
    outcome = WriteSettings(u"/home/user/build/bin", u"French", InstallDirMode::KeepStored);
    EXPECT_TRUE(outcome.ok);
    EXPECT_FALSE(outcome.languageWritten);
    EXPECT_FALSE(outcome.installDirWritten);
    EXPECT_EQ(Stored(u"Language"), u"German") << "the user's choice stays";
    EXPECT_EQ(Stored(u"InstallDir"), u"/opt/kavox/lib/kavox");
}

TEST_F(InstallSettingsStoreTest, AnInstallationMovesTheFolderButKeepsTheLanguage) {
    // The first call stores both values. Replace then overwrites the folder, while the language
    // keeps its stored German even though French is passed.
    WriteSettings(u"/home/user/build/bin", u"German", InstallDirMode::KeepStored);
    const Outcome outcome = WriteSettings(u"/usr/local/lib/kavox", u"French", InstallDirMode::Replace);
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(Stored(u"Language"), u"German");
    EXPECT_EQ(Stored(u"InstallDir"), u"/usr/local/lib/kavox");
}

TEST_F(InstallSettingsStoreTest, AnEmptyFolderOrAnUnwritableStoreIsAFailure) {
    EXPECT_FALSE(WriteSettings(u"", u"German", InstallDirMode::Replace).ok);
    // The empty folder is refused before anything is stored, so the language is not written
    // either.
    EXPECT_FALSE(Stored(u"Language")) << "nothing half-written";
    // Pointing the registry variable under /proc, where files cannot be created, makes the store
    // unwritable, and the write must then report failure.
    setenv("KAVOX_REGISTRY", "/proc/kavox-registry", 1);
    EXPECT_FALSE(WriteSettings(u"/usr/lib/kavox", u"German", InstallDirMode::Replace).ok);
}

} // namespace
