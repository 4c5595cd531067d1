// The registry profile table: its content, that stale profiles leave it, and that failures
// to write it are told.
#include "platform/os/registry.h"
#include "platform/text/utf.h"
#include "service/emulator.h"
#include "service/factory_state.h"
#include "service/registry_table.h"
#include "tests/platform/os/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sys/stat.h>

namespace {

class RegistryTableTest : public ::testing::Test {
protected:
    // Every test gets its own registry root: the store lives under the folder named by
    // KAVOX_REGISTRY, and the 1 replaces any value an earlier test left there.
    void SetUp() override { setenv("KAVOX_REGISTRY", m_folder.Path().c_str(), 1); }

    // The key returned here is the table the fixture's model is written under. The optional is
    // empty when the key cannot be opened, which the failure cases rely on when they break the
    // store.
    std::optional<plat::RegistryKey> Profiles() const {
        return plat::RegistryKey::Open(
            plat::RegistryHive::LocalMachine,
            u"SOFTWARE\\KAVOX\\0.01\\{E41D7B30-6A5C-4C92-8B7F-0D3E9A25C6B1}\\PROFILES");
    }

    TempFolder m_folder;
    // The dereference assumes FindModel finds kProductLegacy.
    const ModelDescriptor& m_model = *FindModel(kProductLegacy);
};

TEST_F(RegistryTableTest, HoldsEveryProfileAndTheActiveOne) {
    MouseMemory memory = MakeFactoryMemory(m_model);
    // Giving profile 2 an application and the application-link flag makes its key carry an AppPath
    // value.
    memory.profiles[2].application = u"/usr/bin/editor";
    memory.profiles[2].flags = kProfileFlagApplicationLink;
    memory.activeProfile = memory.profiles[2].id;
    ASSERT_TRUE(WriteRegistryTable(m_model, memory));

    const auto table = Profiles();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->ReadString(u"ActiveProfile"), plat::GuidToString(memory.profiles[2].id));
    // The factory memory holds three profiles, so PROFILES holds one subkey per profile, named by
    // its GUID.
    EXPECT_EQ(table->SubKeys().size(), 3u);
    const auto office = table->OpenSubKey(plat::GuidToString(memory.profiles[2].id));
    ASSERT_TRUE(office);
    EXPECT_EQ(office->ReadString(u"Name"), u"Office");
    const std::vector<uint8_t> app = *office->ReadBinary(u"AppPath");
    // AppPath is a 4-byte header followed by UTF-16 text. "/usr/bin/editor" is 15 units, plus a
    // zero terminator, so 16 units of 2 bytes: 4 + 32 = 36.
    ASSERT_EQ(app.size(), 4u + 2 * 16);
    // The header begins with the bytes 1 and 0. The text starts at offset 4, with the low byte of
    // '/' first.
    EXPECT_EQ(app[0], 1);
    EXPECT_EQ(app[1], 0);
    EXPECT_EQ(app[4], '/');
    // The OR of the last two bytes is zero only when both are, so the final UTF-16 unit is the
    // terminator.
    EXPECT_EQ(app[app.size() - 2] | app[app.size() - 1], 0) << "terminated";
    // ProfileOsd sits one level above PROFILES, on the model's own key.
    const auto model = plat::RegistryKey::Open(
        plat::RegistryHive::LocalMachine, u"SOFTWARE\\KAVOX\\0.01\\{E41D7B30-6A5C-4C92-8B7F-0D3E9A25C6B1}");
    EXPECT_EQ(model->ReadBinary(u"ProfileOsd"), std::vector<uint8_t>{0})
        << "the active profile hides its name";
}

TEST_F(RegistryTableTest, ForgetsProfilesTheMouseNoLongerHolds) {
    MouseMemory memory = MakeFactoryMemory(m_model);
    // The first write builds the full table, so the stale entries added below have a table to sit
    // in.
    ASSERT_TRUE(WriteRegistryTable(m_model, memory));
    auto table = Profiles();
    // No profile maps to a subkey whose name is not a GUID. The next write must remove it as well
    // as the erased profile's key, which brings four subkeys down to two.
    table->CreateSubKey(u"not a guid");
    // The GUID is copied out by value because the erase below destroys the element it comes from.
    const plat::GUID gone = memory.profiles[1].id;
    memory.profiles.erase(memory.profiles.begin() + 1);
    // What an earlier deletion could not remove is tried again.
    std::filesystem::create_directories(table->Folder() + "/.kavox-deleted-1-0/{X}");
    // A value file inside makes the leftover folder non-empty, and the next write must still
    // remove it whole.
    std::ofstream(table->Folder() + "/.kavox-deleted-1-0/{X}/Name.sz") << "left over";
    ASSERT_TRUE(WriteRegistryTable(m_model, memory));
    EXPECT_EQ(table->SubKeys().size(), 2u);
    EXPECT_FALSE(table->OpenSubKey(plat::GuidToString(gone)));
    EXPECT_FALSE(std::filesystem::exists(table->Folder() + "/.kavox-deleted-1-0"));
}

TEST_F(RegistryTableTest, LogsEachFailureOnceWithWhereAndWhy) {
    // Each case breaks the store in its own way after a good first write. The where text is the
    // place the error log must name.
    struct Case {
        const char* name;
        // A plain function pointer is enough because none of the lambdas captures anything.
        void (*breakStore)(const std::string& root, const std::string& table, const MouseMemory& memory);
        const char* where;
    };
    const Case cases[] = {
        {"root is a file",
         [](const std::string& root, const std::string&, const MouseMemory&) {
             // With a file in place of the root folder, nothing below it can be entered, so the
             // failure is reported at the HKLM key.
             std::filesystem::remove_all(root);
             std::ofstream(root) << "not a folder";
         },
         "key HKLM"},
        {"HKLM is a file",
         [](const std::string& root, const std::string&, const MouseMemory&) {
             // The same break one level down: the hive folder is a file, so the failure is again
             // reported at key HKLM.
             std::filesystem::remove_all(root + "/HKLM");
             std::ofstream(root + "/HKLM") << "not a folder";
         },
         "key HKLM"},
        {"value name is a folder",
         [](const std::string&, const std::string& table, const MouseMemory& memory) {
             // The profile's key folder is named by its GUID in UTF-8, the same name the writer
             // gave it.
             const std::string key =
                 table + "/" + plat::Utf16ToUtf8(plat::GuidToString(memory.profiles[0].id));
             std::filesystem::remove(key + "/Name.sz");
             // A folder with the value file's name cannot be replaced by the new Name value, so
             // the failure is reported with "/Name".
             std::filesystem::create_directory(key + "/Name.sz");
         },
         "/Name"},
        {"key is a symbolic link",
         [](const std::string& root, const std::string& table, const MouseMemory&) {
             // The key's contents stay reachable through the link. Yet the write fails and the
             // failure is reported at "/PROFILES", so a linked key is not written through.
             std::filesystem::rename(table, root + "/elsewhere");
             std::filesystem::create_directory_symlink(root + "/elsewhere", table);
         },
         "/PROFILES"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own root under the temporary folder, so a store broken by one case
        // cannot affect the next.
        const std::string root = m_folder.Path() + "/" + c.name;
        setenv("KAVOX_REGISTRY", root.c_str(), 1);
        MouseMemory memory = MakeFactoryMemory(m_model);
        ASSERT_TRUE(WriteRegistryTable(m_model, memory));
        // Profiles() is evaluated before breakStore runs. An empty path is passed only when the
        // key cannot be opened, and the cases that use the table path need it to exist.
        c.breakStore(root, Profiles() ? Profiles()->Folder() : std::string(), memory);
        // The changed name gives the next write a value to store, so the write has to reach the
        // broken Name value.
        memory.profiles[0].name = u"Changed";
        // stderr is captured to check that the log says the table cannot be written and names the
        // place.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(WriteRegistryTable(m_model, memory));
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("cannot be written"), std::string::npos) << log;
        EXPECT_NE(log.find(c.where), std::string::npos) << log;
        // A second write with the same failure must still return false but log nothing, so each
        // failure appears in the log once.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(WriteRegistryTable(m_model, memory));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the same failure again is not logged";
    }
}

TEST_F(RegistryTableTest, LeftoversOfKilledWritesLeaveTheTableAtStartUp) {
    ASSERT_TRUE(WriteRegistryTable(m_model, MakeFactoryMemory(m_model)));
    const std::string folder = Profiles()->Folder();
    // Both files sit beside ActiveProfile.sz with a temporary-file suffix; only their age tells
    // them apart.
    const std::string stale = folder + "/ActiveProfile.sz.tmpK1ll3d";
    const std::string fresh = folder + "/ActiveProfile.sz.tmpRunn1n";
    std::ofstream(stale) << "{";
    std::ofstream(fresh) << "{";
    // The first entry is the access time, which UTIME_OMIT leaves unchanged. The second sets the
    // modification time to an hour before now.
    const timespec hourAgo[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, stale.c_str(), hourAgo, 0), 0);

    // Only the hour-old file is removed. The fresh one could belong to a write still under way,
    // and the real ActiveProfile value stays readable.
    RemoveRegistryTableLeftovers();
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(fresh));
    EXPECT_TRUE(Profiles()->ReadString(u"ActiveProfile").has_value());
}

// The table's values are written without syncing them to disk: what a power loss took back
// (a value file left empty or missing) is put back by the next start from the state document.
TEST_F(RegistryTableTest, AStartPutsBackValuesAPowerLossTookBack) {
    CEmulator::Options options;
    options.stateFolder = m_folder.Path() + "/state/";
    // With the table writer set, starting the emulator writes the registry table as well as its
    // state.
    options.tableWriter = WriteRegistryTable;
    // The emulator's table lives under the refresh model's registry GUID, not under the key the
    // fixture's Profiles() opens.
    const std::u16string key = u"SOFTWARE\\KAVOX\\0.01\\" +
                               plat::GuidToString(FindModel(kProductRefresh)->registryKey) + u"\\PROFILES";
    // Creating an emulator and destroying it at once is one full start: afterwards the PROFILES
    // table exists.
    std::make_unique<CEmulator>(options).reset();
    const auto profiles = plat::RegistryKey::Open(plat::RegistryHive::LocalMachine, key);
    ASSERT_TRUE(profiles);
    const auto active = profiles->ReadString(u"ActiveProfile");
    ASSERT_TRUE(active);
    auto first = profiles->OpenSubKey(profiles->SubKeys().at(0));
    const auto name = first->ReadString(u"Name");
    // Truncating ActiveProfile.sz leaves an empty value file, and deleting Name leaves a missing
    // one: the two losses the comment above names.
    std::ofstream(profiles->Folder() + "/ActiveProfile.sz", std::ios::trunc).close();
    ASSERT_TRUE(first->DeleteValue(u"Name"));

    // The second start must rebuild both values from the state document, so they read back as
    // before.
    std::make_unique<CEmulator>(options).reset();
    EXPECT_EQ(profiles->ReadString(u"ActiveProfile"), active);
    EXPECT_EQ(first->ReadString(u"Name"), name);
}

} // namespace
