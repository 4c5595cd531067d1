// Every bitmap, font file, language file and binary file the skins name is read once
// through this cache and kept until the program ends. A record whose loading failed stays,
// so a missing file is tried once, not at every request.
#pragma once

#include "platform/gfx/bitmap.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

enum class ResourceKind : int {
    Picture = 0,    // skins/: any picture the decoder reads
    DibSection = 1, // skins/: a bitmap file, its size recorded
    SkinPath2 = 2,  // skins/: only the path is recorded
    SkinPath3 = 3,
    FontFile = 4, // fonts/: registered with the font machinery
    LangFile = 5, // lang/: the whole file
    BinFile = 6,  // bin/: the whole file
};

struct ResourceRecord {
    std::u16string name; // as requested
    std::string path;
    ResourceKind kind{ResourceKind::Picture};
    std::shared_ptr<const plat::Bitmap> bitmap; // kinds 0 and 1
    int fontsAdded{0};                          // kind 4
    std::vector<std::uint8_t> data;             // kinds 5 and 6
    std::size_t size{0};
};

class CResourceCache {
public:
    // `baseDirectory` ends with a separator; the kinds' folders are found below it.
    explicit CResourceCache(std::u16string baseDirectory);
    CResourceCache(const CResourceCache&) = delete;
    CResourceCache& operator=(const CResourceCache&) = delete;

    // The program's cache, rooted at the executable's folder.
    static CResourceCache& Global();

    const std::u16string& BaseDirectory() const { return m_base; }
    // Only for a cache that holds nothing yet (tests, tools pointing at another tree).
    void SetBaseDirectory(std::u16string baseDirectory);

    // The record of that name and kind (names compare without regard to case), loaded on
    // the first request. The reference stays valid until Release.
    const ResourceRecord& GetResource(std::u16string_view name, ResourceKind kind);
    // The size of the first record with that name, whatever its kind; 0 when there is none.
    std::size_t SizeOf(std::u16string_view name) const;
    std::size_t Count() const;
    // How many files were actually read; a cache hit reads nothing.
    int LoadCount() const;
    // Drops every record: bitmaps and buffers are freed with their last user.
    void Release();

    // Larger files are not read into memory; no language table or definition comes near.
    static constexpr std::size_t kMaxFileBytes = 64u << 20;

private:
    void Load(ResourceRecord& record) const;

    mutable std::mutex m_lock;
    std::u16string m_base;
    std::vector<std::unique_ptr<ResourceRecord>> m_records;
    int m_loads{0};
};
