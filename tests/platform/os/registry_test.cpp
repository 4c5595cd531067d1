/*
 * Tests a registry kept on disk, where each key is a folder under a root folder taken from the
 * environment and each value is a file whose extension names its type, such as `.sz` or `.dword`.
 * The fixture points that root at a fresh temporary folder before it creates the test key, so
 * every test starts from an empty tree. The tests cover case-insensitive lookup, typed and raw
 * reads, name checks, symbolic links, deletion, readers running alongside a writer, and how the
 * root folder is chosen. The last group drives `RegistryWatch`: `Start` takes a key and a filter,
 * and `Wait` reports `Changed`, `TimedOut` or `Failed`.
 */
#include "platform/os/file_util.h"
#include "platform/os/registry.h"
#include "platform/text/utf.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <thread>

using namespace plat;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

class RegistryTest : public ::testing::Test {
protected:
    // The variable must be set before `Create`, because the root folder comes from the
    // environment. The overwrite flag replaces whatever an earlier test left there.
    void SetUp() override {
        ::setenv("KAVOX_REGISTRY", (m_dir.Path() + "/registry").c_str(), 1);
        // Backslash-separated parts become nested folders, as the `Folder()` check in the first
        // test shows.
        auto key = RegistryKey::Create(RegistryHive::LocalMachine, u"Software\\Kavox\\Corvantis");
        ASSERT_TRUE(key);
        // Kept in an optional because the key exists only after `Create` succeeds. `Key()` relies
        // on the assertion above, since a fatal failure in `SetUp` skips the test body.
        m_key.emplace(*key);
    }

    RegistryKey& Key() { return *m_key; }
    // Sorted because `directory_iterator` gives no particular order. `directory_iterator` throws
    // if the folder does not exist.
    std::vector<std::string> FilesOf(const std::string& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder m_dir;
    std::optional<RegistryKey> m_key;
};

// Takes plain ints so that byte literals such as 0xFF need no casts at each call. Values outside
// 0..255 wrap modulo 256.
std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<uint8_t> bytes;
    for (int v : values) {
        bytes.push_back(static_cast<uint8_t>(v));
    }
    return bytes;
}

} // namespace

// `Open` accepts either separator and any letter case, and resolves to the spelling already on
// disk.
TEST_F(RegistryTest, KeysLiveUnderTheHiveFolderAndOpenIgnoringCase) {
    EXPECT_EQ(Key().Folder(), m_dir.Path() + "/registry/HKLM/Software/Kavox/Corvantis");
    const auto again = RegistryKey::Open(RegistryHive::LocalMachine, u"SOFTWARE/kavox\\CORVANTIS");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Folder(), Key().Folder());
    ASSERT_TRUE(RegistryKey::Create(RegistryHive::LocalMachine, u"software\\KAVOX\\corvantis\\Extra"));
    // The differently cased `Create` reused the existing `Software` folder rather than adding a
    // second one beside it.
    EXPECT_EQ(FilesOf(m_dir.Path() + "/registry/HKLM"), std::vector<std::string>{"Software"});
    EXPECT_FALSE(RegistryKey::Open(RegistryHive::LocalMachine, u"Software\\Missing"));
    // The key exists only under the local-machine hive, so the same path under another hive is not
    // found.
    EXPECT_FALSE(RegistryKey::Open(RegistryHive::CurrentUser, u"Software"));
}

TEST_F(RegistryTest, ValuesReadBackByTheirTypeAndAsBytes) {
    ASSERT_TRUE(Key().WriteString(u"Language", u"Deutsch ü"));
    ASSERT_TRUE(Key().WriteDword(u"Count", 0x01020304));
    ASSERT_TRUE(Key().WriteBinary(u"AppPath", Bytes({1, 0, 0xFF, 0})));

    // Value names are looked up without regard to case.
    EXPECT_EQ(Key().ReadString(u"language"), u"Deutsch ü");
    EXPECT_EQ(Key().ReadDword(u"COUNT"), 0x01020304u);
    EXPECT_EQ(Key().ReadBinary(u"AppPath"), Bytes({1, 0, 0xFF, 0}));
    // Bytes of any type are what a typeless reader sees: UTF-16LE text with its terminator,
    // a little-endian dword.
    EXPECT_EQ(Key().ReadBinary(u"Count"), Bytes({4, 3, 2, 1}));
    ASSERT_TRUE(Key().WriteString(u"Short", u"ab"));
    // Two characters plus the terminator make three UTF-16 units, so six bytes.
    EXPECT_EQ(Key().ReadBinary(u"Short"), Bytes({'a', 0, 'b', 0, 0, 0}));
    // Typed readers refuse other types.
    EXPECT_FALSE(Key().ReadString(u"Count"));
    EXPECT_FALSE(Key().ReadDword(u"Language"));
    EXPECT_FALSE(Key().ReadString(u"Missing"));
}

// Writing under another casing replaces the old value's file, so the `.sz` file is gone and only
// the `.dword` file remains.
TEST_F(RegistryTest, RewritingKeepsTheFirstSpellingAndReplacesTheType) {
    ASSERT_TRUE(Key().WriteString(u"ProfileOsd", u"1"));
    ASSERT_TRUE(Key().WriteDword(u"PROFILEOSD", 0));
    EXPECT_EQ(Key().ValueNames(), std::vector<std::u16string>{u"ProfileOsd"});
    EXPECT_EQ(Key().ReadDword(u"profileosd"), 0u);
    EXPECT_FALSE(Key().ReadString(u"ProfileOsd"));
    EXPECT_EQ(FilesOf(Key().Folder()), std::vector<std::string>{"ProfileOsd.dword"});
    // Beyond ASCII too, among values whose names only look alike.
    ASSERT_TRUE(Key().WriteString(u"Ärger", u"found"));
    ASSERT_TRUE(Key().WriteString(u"Ärgerlich", u"other"));
    ASSERT_TRUE(Key().WriteString(u"Arger", u"other"));
    // The fold must match Ä with ä without dropping the diaeresis, and must compare whole names
    // rather than prefixes.
    EXPECT_EQ(Key().ReadString(u"äRGER"), u"found");
}

// The unnamed value is stored as `@` plus its type extension, and it is listed as the empty name.
TEST_F(RegistryTest, DefaultValueIsTheAtFile) {
    ASSERT_TRUE(Key().WriteString(u"", u"default"));
    EXPECT_EQ(FilesOf(Key().Folder()), std::vector<std::string>{"@.sz"});
    EXPECT_EQ(Key().ReadString(u""), u"default");
    EXPECT_EQ(Key().ValueNames(), std::vector<std::u16string>{u""});
}

// The same names serve as both sub-keys and values. `{` sorts after every letter, and `A` precedes
// `b` only because case is ignored.
TEST_F(RegistryTest, EnumerationIsSortedIgnoringCaseAndSkipsForeignFiles) {
    for (const char16_t* name : {u"b", u"{E41D}", u"A", u"c"}) {
        ASSERT_TRUE(Key().CreateSubKey(name));
        ASSERT_TRUE(Key().WriteDword(name, 1));
    }
    // These cover a leftover temporary suffix, an unknown extension, an empty stem and no
    // extension at all; none of them may appear in either list.
    for (const char* stray : {"x.sz.tmpAB12cd", "notes.txt", ".sz", "noextension"}) {
        // The file is written directly, bypassing the key's own API.
        ASSERT_TRUE(WriteFileAtomically(Key().Folder() + "/" + stray, "1"));
    }
    const std::vector<std::u16string> expected{u"A", u"b", u"c", u"{E41D}"};
    EXPECT_EQ(Key().SubKeys(), expected);
    EXPECT_EQ(Key().ValueNames(), expected);
}

TEST_F(RegistryTest, NamesThatCouldLeaveTheKeyAreRefused) {
    // The explicit length keeps the embedded NUL; the plain literal constructor would stop at it
    // and give just `a`.
    const std::u16string withNul(u"a\0b", 3);
    // The last name is refused for its prefix alone, since `.hidden` is accepted further down.
    for (const std::u16string& name :
         {std::u16string(u".."), std::u16string(u"."), std::u16string(u"a\\..\\..\\x"),
          std::u16string(u"a\\\\b"), std::u16string(u"\\a"), withNul, std::u16string(u".kavox-deleted-1")}) {
        SCOPED_TRACE(Utf16ToUtf8(name));
        EXPECT_FALSE(Key().CreateSubKey(name));
        // The same checks apply to a path opened directly under a hive.
        EXPECT_FALSE(RegistryKey::Create(RegistryHive::LocalMachine, name));
    }
    // For value names, `/` is refused because it would split the file path, while a backslash is
    // allowed.
    for (const std::u16string& name :
         {std::u16string(u".."), std::u16string(u"."), std::u16string(u"a/b"), withNul}) {
        SCOPED_TRACE(Utf16ToUtf8(name));
        EXPECT_FALSE(Key().WriteString(name, u"x"));
    }
    // A refused name must not leave any folder or file behind, either in the key or beside the
    // registry root.
    EXPECT_TRUE(FilesOf(Key().Folder()).empty());
    EXPECT_EQ(FilesOf(m_dir.Path()), std::vector<std::string>{"registry"});
    // A key name may be a single dot-leading or backslash-free name; value names may hold '\\'.
    EXPECT_TRUE(Key().CreateSubKey(u".hidden"));
    EXPECT_TRUE(Key().WriteString(u"a\\b", u"x"));
}

// `create_directory_symlink` and `create_symlink` throw on failure, which would end the test with
// an error.
TEST_F(RegistryTest, SymbolicLinksAreNeitherKeysNorValues) {
    const std::string outside = m_dir.Path() + "/outside";
    ASSERT_TRUE(CreateFolders(outside));
    ASSERT_TRUE(WriteFileAtomically(outside + "/secret.sz", "x"));
    fs::create_directory_symlink(outside, Key().Folder() + "/Link");
    fs::create_symlink(outside + "/secret.sz", Key().Folder() + "/Secret.sz");
    EXPECT_FALSE(Key().OpenSubKey(u"Link"));
    EXPECT_FALSE(Key().ReadString(u"Secret"));
    EXPECT_TRUE(Key().SubKeys().empty());
}

// The limit counts bytes including the terminator. Thirty-nine units give 39×2+2 = 80 bytes, which
// fits; forty units give 82 bytes, which does not.
TEST_F(RegistryTest, ReadStringWithLimitRefusesTextThatDoesNotFit) {
    ASSERT_TRUE(Key().WriteString(u"Language", std::u16string(39, u'x')));
    EXPECT_TRUE(Key().ReadString(u"Language", 80));
    ASSERT_TRUE(Key().WriteString(u"Language", std::u16string(40, u'x')));
    EXPECT_FALSE(Key().ReadString(u"Language", 80));
}

// Plain decimal only, with surrounding whitespace allowed and the full 32-bit range. Hex, a sign,
// empty text, and anything above 4294967295 are refused, including overflow beyond 64 bits.
TEST_F(RegistryTest, DwordFilesWrittenByHandParseStrictly) {
    const struct {
        const char* text;
        std::optional<uint32_t> value;
    } cases[] = {
        {"12\n", 12u},
        {" 4294967295 ", 0xFFFFFFFFu},
        {"4294967296", std::nullopt},
        {"", std::nullopt},
        {"0x10", std::nullopt},
        {"-1", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case overwrites the same file, so a result never depends on an earlier case.
        ASSERT_TRUE(WriteFileAtomically(Key().Folder() + "/V.dword", c.text));
        EXPECT_EQ(Key().ReadDword(u"V"), c.value);
    }
}

TEST_F(RegistryTest, DeletingValuesAndSubtrees) {
    // The nested path creates the intermediate `PROFILES` key too.
    auto profile = Key().CreateSubKey(u"PROFILES\\{1}");
    ASSERT_TRUE(profile);
    ASSERT_TRUE(profile->WriteString(u"Name", u"Game"));
    ASSERT_TRUE(Key().WriteString(u"Language", u"German"));

    EXPECT_TRUE(Key().DeleteValue(u"LANGUAGE"));
    // Deletion ignores case, so the first call removed the value and the second finds nothing.
    EXPECT_FALSE(Key().DeleteValue(u"Language"));
    // An empty name would mean the key itself, so it is refused.
    EXPECT_FALSE(Key().DeleteSubKeyTree(u""));
    EXPECT_TRUE(Key().DeleteSubKeyTree(u"profiles"));
    EXPECT_FALSE(Key().OpenSubKey(u"PROFILES"));
    EXPECT_TRUE(FilesOf(Key().Folder()).empty());
    // A key deleted under a holder stays deleted: writing through it fails.
    EXPECT_FALSE(profile->WriteString(u"Name", u"Again"));
    // The failed write did not recreate the folder.
    EXPECT_FALSE(fs::exists(profile->Folder()));
}

// The two texts differ in length, so a partly written file would read back as neither of them.
TEST_F(RegistryTest, ReadersNeverSeeHalfAValue) {
    const std::u16string a(4000, u'a'), b(6000, u'b');
    ASSERT_TRUE(Key().WriteString(u"Name", a));
    std::atomic<bool> done{false};
    // The thread captures its own copy of the key, so the two threads do not share one object.
    std::thread writer([&, key = Key()]() mutable {
        for (int i = 0; i < 60; ++i) {
            key.WriteString(u"Name", i % 2 ? a : b);
        }
        done = true;
    });
    int reads = 0, torn = 0;
    // The `reads == 0` test guarantees at least one read even if the writer finishes first.
    while (!done || reads == 0) {
        const auto value = Key().ReadString(u"Name");
        torn += !value || (*value != a && *value != b);
        ++reads;
    }
    writer.join();
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
}

// A non-empty variable wins, with its trailing slash dropped. If it is unset or empty, the root
// falls back to a folder under `XDG_CONFIG_HOME`, with a doubled slash collapsed.
TEST(RegistryRootFolder, ComesFromTheEnvironment) {
    const struct {
        const char* registry;
        const char* configHome;
        std::string expected;
    } cases[] = {
        {"/r/reg/", "/cfg", "/r/reg"},
        {nullptr, "/cfg", "/cfg/kavox/registry"},
        {"", "/cfg/", "/cfg/kavox/registry"},
    };
    for (const auto& c : cases) {
        c.registry ? ::setenv("KAVOX_REGISTRY", c.registry, 1) : ::unsetenv("KAVOX_REGISTRY");
        ::setenv("XDG_CONFIG_HOME", c.configHome, 1);
        EXPECT_EQ(RegistryRootFolder(), c.expected);
    }
}

// --- watching ---------------------------------------------------------------------------

namespace {

using Action = std::function<void(RegistryKey&)>;
using Filter = RegistryWatch::Filter;
using Result = RegistryWatch::Result;

} // namespace

// Values covers value writes and deletes at any depth, plus deleted subtrees. Names covers
// sub-keys created or deleted at any depth, but not value writes. An empty new sub-key is not a
// value change.
TEST_F(RegistryTest, WatchReportsOnlyWhatItsFilterAsksFor) {
    const struct {
        const char* what;
        Filter filter;
        Action action;
        Result expected;
    } cases[] = {
        {"value at the key", Filter::Values, [](RegistryKey& k) { k.WriteString(u"A", u"1"); },
         Result::Changed},
        {"value deep below", Filter::Values,
         [](RegistryKey& k) { k.OpenSubKey(u"PROFILES\\{1}")->WriteDword(u"N", 2); }, Result::Changed},
        {"value, names watched", Filter::Names, [](RegistryKey& k) { k.WriteString(u"A", u"1"); },
         Result::TimedOut},
        {"value deleted", Filter::Values, [](RegistryKey& k) { k.DeleteValue(u"Old"); }, Result::Changed},
        {"empty sub-key, values watched", Filter::Values, [](RegistryKey& k) { k.CreateSubKey(u"New"); },
         Result::TimedOut},
        {"sub-key deep below", Filter::Names, [](RegistryKey& k) { k.CreateSubKey(u"PROFILES\\{2}"); },
         Result::Changed},
        {"sub-key deleted", Filter::Names, [](RegistryKey& k) { k.DeleteSubKeyTree(u"PROFILES"); },
         Result::Changed},
        {"sub-key deleted, values watched", Filter::Values,
         [](RegistryKey& k) { k.DeleteSubKeyTree(u"PROFILES"); }, Result::Changed},
        {"both", Filter::NamesAndValues, [](RegistryKey& k) { k.CreateSubKey(u"New"); }, Result::Changed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case watches its own child key, seeded with `PROFILES\{1}` and the value `Old` so
        // that the deletes have something to remove.
        auto model = Key().CreateSubKey(Utf8ToUtf16(c.what));
        ASSERT_TRUE(model);
        ASSERT_TRUE(model->CreateSubKey(u"PROFILES\\{1}"));
        ASSERT_TRUE(model->WriteString(u"Old", u"x"));
        auto watch = RegistryWatch::Start(*model, c.filter);
        ASSERT_TRUE(watch);
        c.action(*model);
        // An expected change may take up to five seconds, while an expected silence costs only 100
        // ms.
        EXPECT_EQ(watch->Wait(c.expected == Result::Changed ? 5s : 100ms), c.expected);
    }
}

// The watch began before `A\B` existed, yet it still sees a value written there later. Creating
// the empty key alone is not a value change.
TEST_F(RegistryTest, WatchFollowsSubKeysCreatedAfterItStarted) {
    auto watch = RegistryWatch::Start(Key(), Filter::Values);
    ASSERT_TRUE(watch);
    auto created = Key().CreateSubKey(u"A\\B");
    ASSERT_TRUE(created);
    EXPECT_EQ(watch->Wait(100ms), Result::TimedOut);
    ASSERT_TRUE(created->WriteString(u"Name", u"x"));
    EXPECT_EQ(watch->Wait(5s), Result::Changed);
}

// A change made before `Wait` is kept for it. The second wait timing out shows that one write is
// reported once, not once per file event.
TEST_F(RegistryTest, ChangesBetweenWaitsAreKeptAndOneWriteWakesOnce) {
    auto watch = RegistryWatch::Start(Key(), Filter::NamesAndValues);
    ASSERT_TRUE(watch);
    ASSERT_TRUE(Key().WriteBinary(u"AppPath", Bytes({1, 2, 3})));
    EXPECT_EQ(watch->Wait(5s), Result::Changed);
    EXPECT_EQ(watch->Wait(100ms), Result::TimedOut);
}

TEST_F(RegistryTest, WatcherThreadWakesOnAWriteFromAnotherThread) {
    auto watch = RegistryWatch::Start(Key(), Filter::Values);
    ASSERT_TRUE(watch);
    // The wait has no limit and runs on its own thread; `wait_for` below bounds the test if it
    // never returns.
    auto result =
        std::async(std::launch::async, [&] { return watch->Wait(std::chrono::milliseconds::max()); });
    std::thread writer([key = Key()]() mutable {
        std::this_thread::sleep_for(50ms); // most likely the watcher is blocked by now
        key.CreateSubKey(u"PROFILES")->WriteString(u"ActiveProfile", u"{1}");
    });
    writer.join();
    ASSERT_EQ(result.wait_for(10s), std::future_status::ready);
    EXPECT_EQ(result.get(), Result::Changed);
}

TEST_F(RegistryTest, CancelEndsAWaitWithoutLimitAndEveryLaterOne) {
    auto watch = RegistryWatch::Start(Key(), Filter::NamesAndValues);
    ASSERT_TRUE(watch);
    auto result =
        std::async(std::launch::async, [&] { return watch->Wait(std::chrono::milliseconds::max()); });
    std::this_thread::sleep_for(20ms); // most likely the watcher is blocked by now
    // `Cancel` is called from another thread than the one blocked in `Wait`.
    watch->Cancel();
    ASSERT_EQ(result.wait_for(10s), std::future_status::ready);
    EXPECT_EQ(result.get(), Result::Failed);
    ASSERT_TRUE(Key().WriteString(u"ActiveProfile", u"{1}"));
    // After cancelling, even a real change yields `Failed`.
    EXPECT_EQ(watch->Wait(5s), Result::Failed);
}

TEST_F(RegistryTest, WatchOfADeletedKeyFailsAndKeepsFailing) {
    auto model = Key().CreateSubKey(u"Model\\PROFILES");
    ASSERT_TRUE(model);
    // The watch is on `Model`, the parent, while `model` holds `Model\PROFILES`.
    auto watch = RegistryWatch::Start(*Key().OpenSubKey(u"Model"), Filter::Names);
    ASSERT_TRUE(watch);
    ASSERT_TRUE(Key().DeleteSubKeyTree(u"Model"));
    EXPECT_EQ(watch->Wait(5s), Result::Failed);
    EXPECT_EQ(watch->Wait(5s), Result::Failed);
    // `model`'s folder was removed with the tree, so no watch can start on it.
    EXPECT_FALSE(RegistryWatch::Start(*model, Filter::Names));
}
