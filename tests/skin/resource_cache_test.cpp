// The resource cache: each kind from its folder, a file read once per name and kind,
// names ignoring case, missing files remembered without retrying, sizes, and release.
#include "skin/resource_cache.h"

#include "skin_test_support.h"

namespace {

using skin_test::ScratchFolder;

class ResourceCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A 3 by 2 picture under skins/. Its Picture record reports a size of 8 below, while the
        // DibSection record reports the file's byte count.
        m_folder.WritePicture("skins/knob.png", plat::Bitmap(3, 2, 0xFF102030));
        // A byte-order mark followed by one UTF-16 character. The explicit length of 4 keeps the
        // embedded zero byte, which the string constructor would otherwise stop at.
        m_folder.Write("lang/English.lng", std::string("\xFF\xFE"
                                                       "a\0",
                                                       4));
        m_folder.Write("bin/keys.bin", std::string(10, '\x7F'));
        // An empty language file, used to show that an empty read is cached as empty data.
        m_folder.Write("lang/Empty.lng", "");
    }
    ScratchFolder m_folder;
    // Declared after m_folder, so members initialise in order and Base() is ready when the cache
    // takes it.
    CResourceCache m_cache{m_folder.Base()};
};

TEST_F(ResourceCacheTest, LoadsEachKindFromItsFolder) {
    const ResourceRecord& picture = m_cache.GetResource(u"knob.png", ResourceKind::Picture);
    ASSERT_TRUE(picture.bitmap);
    EXPECT_EQ(picture.bitmap->Width(), 3);
    EXPECT_EQ(picture.size, 8u);
    // The same name under another kind is a separate record. DibSection's size is the file's size
    // on disk.
    const ResourceRecord& dib = m_cache.GetResource(u"knob.png", ResourceKind::DibSection);
    ASSERT_TRUE(dib.bitmap);
    EXPECT_EQ(dib.size, std::filesystem::file_size(m_folder.Path("skins/knob.png")));
    const ResourceRecord& lang = m_cache.GetResource(u"English.lng", ResourceKind::LangFile);
    EXPECT_EQ(lang.data, (std::vector<std::uint8_t>{0xFF, 0xFE, 'a', 0}));
    const ResourceRecord& bin = m_cache.GetResource(u"keys.bin", ResourceKind::BinFile);
    EXPECT_EQ(bin.size, 10u);
    // SkinPath2 only resolves the name to its full path under skins/ and decodes nothing.
    const ResourceRecord& path = m_cache.GetResource(u"knob.png", ResourceKind::SkinPath2);
    EXPECT_FALSE(path.bitmap);
    EXPECT_EQ(path.path, m_folder.Path("skins/knob.png").string());
    // A language file is not found among the binaries, nor a binary among the skins.
    EXPECT_TRUE(m_cache.GetResource(u"English.lng", ResourceKind::BinFile).data.empty());
    EXPECT_FALSE(m_cache.GetResource(u"keys.bin", ResourceKind::Picture).bitmap);
}

TEST_F(ResourceCacheTest, ReadsOncePerNameAndKind) {
    const ResourceRecord& first = m_cache.GetResource(u"knob.png", ResourceKind::Picture);
    // The upper-case spelling returns the very same record, which proves no second entry was made.
    const ResourceRecord& again = m_cache.GetResource(u"KNOB.PNG", ResourceKind::Picture);
    EXPECT_EQ(&first, &again);
    // LoadCount counts reads from disk. The second lookup added none.
    EXPECT_EQ(m_cache.LoadCount(), 1);
    m_cache.GetResource(u"knob.png", ResourceKind::DibSection);
    EXPECT_EQ(m_cache.LoadCount(), 2);
    // The size answers for the first record of the name, whatever its kind.
    EXPECT_EQ(m_cache.SizeOf(u"Knob.png"), 8u);
    EXPECT_EQ(m_cache.SizeOf(u"other.png"), 0u);
}

TEST_F(ResourceCacheTest, FailuresStayCachedWithoutRetrying) {
    const ResourceRecord& missing = m_cache.GetResource(u"none.png", ResourceKind::Picture);
    EXPECT_FALSE(missing.bitmap);
    // The picture now exists on disk, yet the cached failure is returned without a new read, as
    // LoadCount shows.
    m_folder.WritePicture("skins/none.png", plat::Bitmap(1, 1));
    EXPECT_FALSE(m_cache.GetResource(u"none.png", ResourceKind::Picture).bitmap);
    EXPECT_EQ(m_cache.LoadCount(), 1);
    EXPECT_TRUE(m_cache.GetResource(u"Empty.lng", ResourceKind::LangFile).data.empty());
    // A font file that is missing registers no faces and gives 0 rather than failing the call.
    EXPECT_EQ(m_cache.GetResource(u"broken.ttf", ResourceKind::FontFile).fontsAdded, 0);
}

TEST_F(ResourceCacheTest, NamesNeverLeaveTheirDataFolder) {
    m_folder.Write("secret.bin", "secret");
    std::filesystem::create_directories(m_folder.Path("bin/sub"));
    m_folder.Write("bin/sub/keys.bin", "keys");
    // Subfolders below the kind's folder are reachable with either slash.
    EXPECT_EQ(m_cache.GetResource(u"sub/keys.bin", ResourceKind::BinFile).size, 4u);
    EXPECT_EQ(m_cache.GetResource(u"sub\\keys.bin", ResourceKind::BinFile).size, 4u);
    // Parent steps, a bare "..", and an empty name each give a record with no data and no path.
    for (const char16_t* name : {u"../secret.bin", u"..\\secret.bin", u"sub/../../secret.bin", u"..", u""}) {
        const ResourceRecord& record = m_cache.GetResource(name, ResourceKind::BinFile);
        EXPECT_TRUE(record.data.empty());
        EXPECT_TRUE(record.path.empty());
    }
    const std::string absolute = m_folder.Path("secret.bin").string();
    // An absolute path to a file that really exists is refused as well.
    EXPECT_TRUE(m_cache.GetResource(plat::Utf8ToUtf16(absolute), ResourceKind::BinFile).data.empty());
}

TEST_F(ResourceCacheTest, ReleaseEmptiesTheCacheButUsersKeepTheirPictures) {
    // This copy of the shared pointer keeps the bitmap alive after Release drops the cache's own
    // reference.
    std::shared_ptr<const plat::Bitmap> kept = m_cache.GetResource(u"knob.png", ResourceKind::Picture).bitmap;
    m_cache.Release();
    EXPECT_EQ(m_cache.Count(), 0u);
    EXPECT_EQ(kept->PixelAt(0, 0), 0xFF102030u);
    // The emptied cache loads the picture again on request. The count reads 1 afterwards, the same
    // as after the first load.
    EXPECT_TRUE(m_cache.GetResource(u"knob.png", ResourceKind::Picture).bitmap);
    EXPECT_EQ(m_cache.LoadCount(), 1);
}

} // namespace
