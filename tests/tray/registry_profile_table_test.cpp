// Reading the service's registry table: whatever it holds, the tray reads what is sound and
// takes the rest as missing, and never crashes; and which linked profile the foreground
// application calls for.
#include "platform/os/registry.h"
#include "tests/platform/os/temp_folder.h"
#include "tray/active_profile.h"
#include "tray/profile_switcher.h"
#include "tray/registry_profile_table.h"
#include "tray/tray_constants.h"
#include "tray/tray_log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

namespace {

using plat::RegistryKey;

// Builds the value as the table stores it: a four-byte header of link flag, DPI flag and two zero
// bytes, then the path in UTF-16 low byte first, then a two-byte zero terminator. For example,
// link 1, DPI 1 and `vi` give 1,1,0,0,0x76,0,0x69,0,0,0.
std::vector<uint8_t> AppPath(uint8_t link, uint8_t dpi, const std::u16string& path) {
    std::vector<uint8_t> bytes = {link, dpi, 0, 0};
    for (const char16_t unit : path) {
        bytes.push_back(static_cast<uint8_t>(unit));
        bytes.push_back(static_cast<uint8_t>(unit >> 8));
    }
    bytes.insert(bytes.end(), {0, 0});
    return bytes;
}

class TrayRegistryTableTest : public ::testing::Test {
protected:
    // The registry is pointed at a folder inside the fixture's temporary folder. The constructor
    // body runs after m_folder is built, and the destructor unsets the variable before m_folder
    // goes away.
    TrayRegistryTableTest() { setenv("KAVOX_REGISTRY", (m_folder.Path() + "/registry").c_str(), 1); }
    ~TrayRegistryTableTest() override { unsetenv("KAVOX_REGISTRY"); }

public: // for the arrangements of the case tables
    // Creates the refresh model's key, or opens it if it already exists. The case tables call this
    // again and again.
    RegistryKey Model() {
        return *RegistryKey::Create(plat::RegistryHive::LocalMachine,
                                    CRegistryProfileTable::ModelKeyPath(kProductRefresh));
    }
    RegistryKey Profiles() { return *Model().CreateSubKey(u"PROFILES"); }

    // A profile key with a name and a program.
    void AddProfile(const std::u16string& id, const std::u16string& name, const std::u16string& program = u"",
                    uint8_t link = 1) {
        RegistryKey key = *Profiles().CreateSubKey(id);
        ASSERT_TRUE(key.WriteString(u"Name", name));
        ASSERT_TRUE(key.WriteBinary(u"AppPath", AppPath(link, 1, program)));
    }

    // Writes a value file as it lies on disk, whatever it holds.
    void WriteRawValue(const RegistryKey& key, const std::string& fileName, const std::string& content) {
        // A value is one file inside the key's folder. Writing the file directly bypasses the
        // typed writers, so malformed content can be stored.
        std::ofstream(key.Folder() + "/" + fileName, std::ios::binary) << content;
    }

protected:
    CRegistryProfileTable m_table{kProductRefresh, tray::kRefreshProfileLimit};
    TempFolder m_folder;
};

// Each model has its own key path. An unknown device type such as 0 gives an empty path.
TEST(TrayRegistryKeyTest, EachModelsTableIsUnderItsKeyGuid) {
    const struct {
        uint32_t deviceType;
        std::u16string path;
    } cases[] = {
        {kProductRefresh, u"SOFTWARE\\KAVOX\\0.01\\{2C7E1A95-B3D4-4F08-96A1-5E0B8C7D3F26}"},
        {kProductLegacy, u"SOFTWARE\\KAVOX\\0.01\\{E41D7B30-6A5C-4C92-8B7F-0D3E9A25C6B1}"},
        {0, u""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CRegistryProfileTable::ModelKeyPath(c.deviceType), c.path) << c.deviceType;
    }
}

// The application is the file name after the last separator, whether that is `\` or `/`. A link
// byte of 0 reads as false.
TEST_F(TrayRegistryTableTest, ASoundTableIsReadWithFileNamesAndFlags) {
    AddProfile(u"{A}", u"Work", u"C:\\Tools\\editor.exe");
    AddProfile(u"{B}", u"Play", u"/usr/games/quake", 0);
    ASSERT_TRUE(Profiles().WriteString(u"ActiveProfile", u"{B}"));
    ASSERT_TRUE(Model().WriteBinary(u"ProfileOsd", {1}));

    const auto table = m_table.ReadTable();
    ASSERT_TRUE(table);
    ASSERT_EQ(table->size(), 2u);
    EXPECT_EQ((*table)[0].name, u"Work");
    EXPECT_EQ((*table)[0].application, u"editor.exe");
    EXPECT_TRUE((*table)[0].linkFlag);
    EXPECT_TRUE((*table)[0].dpiDisplayFlag);
    EXPECT_EQ((*table)[0].id, u"{A}");
    EXPECT_EQ((*table)[1].application, u"quake");
    EXPECT_FALSE((*table)[1].linkFlag);
    EXPECT_EQ(m_table.ReadActiveProfile(), u"{B}");
    EXPECT_EQ(m_table.ReadProfileOsd(), true);
}

TEST_F(TrayRegistryTableTest, GarbageInTheTableIsTakenAsMissing) {
    struct Case {
        const char* name;
        std::function<void(TrayRegistryTableTest&)> arrange;
        std::vector<std::u16string> names; // of the table read
        std::u16string application;        // of the first profile
    };
    // This name is kMaxTextBytes/2 units of two bytes each, exactly kMaxTextBytes. That leaves no
    // room for a terminator, so `{A}` is dropped, while `{B}`, one unit shorter, is kept.
    const std::u16string longName(CRegistryProfileTable::kMaxTextBytes / 2,
                                  u'x'); // no room for the terminator
    const Case cases[] = {
        {"a name that is a number",
         [](TrayRegistryTableTest& t) {
             t.AddProfile(u"{A}", u"Work");
             // A name stored as a number drops the whole profile, just as a missing name does.
             ASSERT_TRUE(t.Profiles().OpenSubKey(u"{A}")->DeleteValue(u"Name"));
             ASSERT_TRUE(t.Profiles().OpenSubKey(u"{A}")->WriteDword(u"Name", 7));
         },
         {},
         u""},
        {"a name over its limit",
         [&](TrayRegistryTableTest& t) {
             t.AddProfile(u"{A}", longName);
             t.AddProfile(u"{B}", longName.substr(1));
         },
         {longName.substr(1)},
         u""},
        {"no name",
         [](TrayRegistryTableTest& t) { ASSERT_TRUE(t.Profiles().CreateSubKey(u"{A}")); },
         {},
         u""},
        {"no program",
         [](TrayRegistryTableTest& t) {
             ASSERT_TRUE(t.Profiles().CreateSubKey(u"{A}")->WriteString(u"Name", u"Work"));
         },
         {u"Work"},
         u""},
        {"a program path cut short without its terminator",
         [](TrayRegistryTableTest& t) {
             t.AddProfile(u"{A}", u"Work");
             std::vector<uint8_t> bytes = AppPath(1, 1, u"/bin/vim");
             // The 22 bytes of header, `/bin/vim` and terminator become 19. The 15 bytes after the
             // header hold seven whole units, `/bin/vi`, plus one stray byte, which is dropped,
             // leaving the file name `vi`.
             bytes.resize(bytes.size() - 3); // the terminator and half of the last unit
             ASSERT_TRUE(t.Profiles().OpenSubKey(u"{A}")->WriteBinary(u"AppPath", bytes));
         },
         {u"Work"},
         u"vi"},
        {"a program value of one byte",
         [](TrayRegistryTableTest& t) {
             t.AddProfile(u"{A}", u"Work");
             // A value shorter than the four-byte header keeps the profile but gives it no
             // application.
             ASSERT_TRUE(t.Profiles().OpenSubKey(u"{A}")->WriteBinary(u"AppPath", {1}));
         },
         {u"Work"},
         u""},
        {"a number value that is not a number",
         [](TrayRegistryTableTest& t) {
             t.AddProfile(u"{A}", u"Work", u"/bin/vim");
             ASSERT_TRUE(t.Profiles().OpenSubKey(u"{A}")->DeleteValue(u"AppPath"));
             // A number value whose file text does not parse counts as missing, both for AppPath
             // and for ProfileOsd.
             t.WriteRawValue(*t.Profiles().OpenSubKey(u"{A}"), "AppPath.dword", "not a number");
             t.WriteRawValue(t.Model(), "ProfileOsd.dword", "1x");
         },
         {u"Work"},
         u""},
        {"an eighth profile",
         [](TrayRegistryTableTest& t) {
             // Under kRefreshProfileLimit only seven of these eight profiles are read.
             for (char16_t c = u'1'; c <= u'8'; ++c) {
                 t.AddProfile(std::u16string(u"{") + c + u"}", std::u16string(u"P") + c);
             }
         },
         {u"P1", u"P2", u"P3", u"P4", u"P5", u"P6", u"P7"},
         u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from an empty table with no ProfileOsd value, since the arrangements
        // add to the same key.
        Model().DeleteSubKeyTree(u"PROFILES");
        Model().DeleteValue(u"ProfileOsd");
        c.arrange(*this);
        const auto table = m_table.ReadTable();
        ASSERT_TRUE(table);
        std::vector<std::u16string> names;
        for (const auto& entry : *table) {
            names.push_back(entry.name);
        }
        EXPECT_EQ(names, c.names);
        if (!table->empty()) {
            EXPECT_EQ(table->front().application, c.application);
        }
        // The results are ignored; these reads only have to come through the case without
        // crashing.
        m_table.ReadProfileOsd();
        m_table.ReadActiveProfile();
    }
}

TEST_F(TrayRegistryTableTest, MissingOrMalformedActiveProfileLeavesTheActiveOneAsItWas) {
    AddProfile(u"{AB}", u"Work");
    AddProfile(u"{CD}", u"Play");
    ASSERT_TRUE(Profiles().WriteString(u"ActiveProfile", u"{AB}"));
    CActiveProfile profile;
    profile.ReadRegistryState(m_table);
    ASSERT_EQ(profile.Active().name, u"Work");

    // The spoilers are applied one after another without any reset. Each leaves nothing readable,
    // so ReadRegistryState returns false and Work stays active.
    const std::function<void()> spoilers[] = {
        [&] { ASSERT_TRUE(Profiles().WriteString(u"ActiveProfile", u"{cd}")); }, // case differs
        [&] {
            ASSERT_TRUE(Profiles().WriteBinary(u"ActiveProfile", {0x7B, 0, 0x43, 0}));
        },
        [&] { ASSERT_TRUE(Profiles().DeleteValue(u"ActiveProfile")); },
        [&] { ASSERT_TRUE(Model().DeleteSubKeyTree(u"PROFILES")); },
    };
    for (const auto& spoil : spoilers) {
        spoil();
        EXPECT_FALSE(profile.ReadRegistryState(m_table));
        EXPECT_EQ(profile.Active().name, u"Work");
    }
    // Deleting PROFILES leaves the last table read in place instead of clearing it.
    EXPECT_EQ(profile.Table().size(), 2u) << "a missing table keeps the last one read";
}

TEST_F(TrayRegistryTableTest, KeysRemovedWhileTheTableIsReadAreSkipped) {
    std::atomic<bool> done{false};
    // Another thread keeps creating and deleting the keys while this one reads. The reads may find
    // no table at all, but any entry they do return must carry one of the two names written.
    std::thread churn([&] {
        while (!done) {
            AddProfile(u"{A}", u"Work");
            AddProfile(u"{B}", u"Play");
            Profiles().DeleteSubKeyTree(u"{A}");
            Model().DeleteSubKeyTree(u"PROFILES");
        }
    });
    for (int i = 0; i < 500; ++i) {
        if (const auto table = m_table.ReadTable()) {
            for (const auto& entry : *table) {
                EXPECT_TRUE(entry.name == u"Work" || entry.name == u"Play");
            }
        }
        m_table.ReadActiveProfile();
    }
    // The loop flag is atomic, so the churn thread sees it and ends before the join.
    done = true;
    churn.join();
}

// The first linked profile whose application matches the foreground program, ignoring case, is
// chosen. No choice is made if that profile is already active, if nothing matches, or if the
// program is empty. The linked profile with an empty application does not match an empty program.
TEST(TrayProfileSwitchTest, TheFirstLinkedProfileOfTheProgramIsChosen) {
    const std::vector<_Profile_Setting_> table = {
        {u"Unlinked", u"game", false, false, false, u"{1}"},
        {u"First", u"game", true, false, false, u"{2}"},
        {u"Second", u"game", true, false, false, u"{3}"},
        {u"Editor", u"editor", true, false, false, u"{4}"},
        {u"Nothing", u"", true, false, false, u"{5}"},
    };
    struct Case {
        const char* name;
        std::u16string active;
        std::u16string foreground;
        std::optional<std::u16string> chosen;
    };
    const Case cases[] = {
        {"two linked to one program: the first", u"Editor", u"game", u"First"},
        {"already active: nothing", u"First", u"game", std::nullopt},
        {"program name in capitals", u"Editor", u"GAME", u"First"},
        {"a program no profile is linked to", u"Editor", u"shell", std::nullopt},
        {"no program", u"Editor", u"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProfileToActivate(table, c.active, c.foreground), c.chosen) << c.name;
    }
}

TEST(TrayLogTest, LinesAreAppendedUnderTheStateFolder) {
    TempFolder folder;
    // The log lands under XDG_STATE_HOME, so that is pointed at a temporary folder first.
    setenv("XDG_STATE_HOME", folder.Path().c_str(), 1);
    const CTrayLog log;
    EXPECT_EQ(log.Path(), folder.Path() + "/kavox/CR2Systray.log");
    // Lines are appended exactly as given, so the `\n` and `\r\n` endings both survive.
    log.Write("one\n");
    log.Write("two\r\n");
    std::ifstream file(log.Path(), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_EQ(text.str(), "one\ntwo\r\n");
    // The parent of this path is a file, so the log's folder cannot be created. Write must then
    // return without an error escaping.
    CTrayLog(log.Path() + "/below-a-file.log").Write("ignored"); // a path that cannot be made is ignored
}

} // namespace
