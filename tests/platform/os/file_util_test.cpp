/*
 * Exercises the file helpers on a temporary folder. FindFiles must match wildcard patterns without
 * regard to case and skip folders. WriteFileAtomically must replace content whole and leave no
 * temporaries behind. RemoveStaleTemporaries must delete only aged regular files that match the
 * atomic-write temporary naming, in this folder or below it.
 */
#include "platform/os/file_util.h"
#include "platform/text/utf.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

using namespace plat;

// "*.kvp" matches "A.KVP" regardless of case, but not "d.kvp.bak" or the folder "folder.kvp". "?"
// matches exactly one character. A pattern inside a missing folder gives an empty list, not a
// failure.
TEST(FindFiles, MatchesPatternIgnoringCaseInNameOrder) {
    TempFolder dir;
    for (const char* name : {"b.kvp", "A.KVP", "c.kvm", "d.kvp.bak", "e.kvp"}) {
        ASSERT_TRUE(WriteFileAtomically(dir.Path() + "/" + name, "x"));
    }
    ASSERT_TRUE(CreateFolders(dir.Path() + "/folder.kvp"));
    const auto names = FindFiles(Utf8ToUtf16(dir.Path() + "/*.kvp"));
    EXPECT_EQ(names, (std::vector<std::u16string>{u"A.KVP", u"b.kvp", u"e.kvp"}));
    EXPECT_EQ(FindFiles(Utf8ToUtf16(dir.Path() + "/?.kvm")), std::vector<std::u16string>{u"c.kvm"});
    EXPECT_TRUE(FindFiles(Utf8ToUtf16(dir.Path() + "/missing/*.kvp")).empty());
}

// The shorter second write must leave exactly "second", with no tail of the first content. The
// write creates the missing "sub" folder. Only one entry remains there, so no temporary file is
// left over.
TEST(WriteFileAtomically, ReplacesWholeFileAndLeavesNoTemporaries) {
    TempFolder dir;
    const std::string path = dir.Path() + "/sub/f.txt";
    ASSERT_TRUE(WriteFileAtomically(path, "first, longer"));
    ASSERT_TRUE(WriteFileAtomically(path, "second"));
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(path, bytes));
    EXPECT_EQ(bytes, "second");
    EXPECT_EQ(FindFiles(Utf8ToUtf16(dir.Path() + "/sub/*")).size(), 1u);
    EXPECT_TRUE(DeleteFileAt(Utf8ToUtf16(path)));
    EXPECT_FALSE(ReadWholeFile(path, bytes));
}

// A temporary is a name ending in ".tmp" followed by exactly six letters or digits. Five
// characters, a '-' among the six, or a bare ".tmp" do not count. Only files aged an hour are
// removed, and the one in "key/" is removed only when subfolders are searched.
TEST(RemoveStaleTemporaries, RemovesOnlyOldLeftoversOfAtomicWrites) {
    const struct {
        const char* name;
        bool old;
        bool removedHere;
        bool removedWithSubFolders;
    } cases[] = {
        {"KV002F0001.json.tmpAb12Cd", true, true, true},
        {"attached.json.tmp000000", true, true, true},
        {"key/Name.sz.tmpZZZZZZ", true, false, true},
        {"KV002F0002.json.tmpAb12Cd", false, false, false}, // a write may still be running
        {"KV002F0001.json", true, false, false},
        {"notes.tmp", true, false, false},
        {"x.tmpAb12C", true, false, false},
        {"x.tmpAb12C-", true, false, false},
    };
    const auto setOld = [](const std::string& path) {
        // UTIME_OMIT leaves the access time as it is while the modification time moves an hour
        // back. AT_SYMLINK_NOFOLLOW ages the link itself rather than its target.
        const timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 3600, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
    };
    for (const FolderScope scope : {FolderScope::ThisFolder, FolderScope::WithSubFolders}) {
        TempFolder dir;
        for (const auto& c : cases) {
            ASSERT_TRUE(WriteFileAtomically(dir.Path() + "/" + c.name, "x"));
            if (c.old) {
                setOld(dir.Path() + "/" + c.name);
            }
        }
        // Neither a link nor a folder named like a temporary is removed.
        const std::string link = dir.Path() + "/l.tmpLLLLLL";
        const std::string folder = dir.Path() + "/d.tmpDDDDDD";
        ASSERT_EQ(::symlink((dir.Path() + "/KV002F0001.json").c_str(), link.c_str()), 0);
        ASSERT_TRUE(CreateFolders(folder));
        setOld(link);
        setOld(folder);

        // The expected return value is the number of cases marked as removed for this scope.
        size_t expected = 0;
        for (const auto& c : cases) {
            expected += scope == FolderScope::ThisFolder ? c.removedHere : c.removedWithSubFolders;
        }
        EXPECT_EQ(RemoveStaleTemporaries(dir.Path(), scope), expected);
        for (const auto& c : cases) {
            const bool removed = scope == FolderScope::ThisFolder ? c.removedHere : c.removedWithSubFolders;
            EXPECT_EQ(std::filesystem::exists(dir.Path() + "/" + c.name), !removed) << c.name;
        }
        EXPECT_TRUE(std::filesystem::is_symlink(link));
        EXPECT_TRUE(std::filesystem::is_directory(folder));
    }
}
