// Helpers of the skin tests: a scratch program folder with the data folders the toolkit
// reads (xml/, skins/, fonts/, lang/, bin/), pictures written into it, and the program's
// resource cache pointed at it for the length of a test.
#pragma once

#include "platform/gfx/bitmap.h"
#include "platform/gfx/image_codec.h"
#include "platform/text/utf.h"
#include "skin/resource_cache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace skin_test {

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kavox_skin_XXXXXX").string();
        EXPECT_NE(mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        for (const char* folder : {"xml", "skins", "fonts", "lang", "bin"})
            std::filesystem::create_directories(m_root / folder);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::u16string Base() const { return plat::Utf8ToUtf16(m_root.string() + "/"); }
    std::filesystem::path Path(std::string_view relative) const { return m_root / relative; }

    void Write(std::string_view relative, std::string_view bytes) const {
        std::ofstream file(Path(relative), std::ios::binary);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    void WritePicture(std::string_view relative, const plat::Bitmap& picture) const {
        EXPECT_TRUE(plat::SavePng(picture, Path(relative).string()));
    }

private:
    std::filesystem::path m_root;
};

// Points the program's resource cache at a data folder and empties it afterwards.
class GlobalCacheScope {
public:
    explicit GlobalCacheScope(const ScratchFolder& folder) : GlobalCacheScope(folder.Base()) {}
    explicit GlobalCacheScope(const std::u16string& base)
        : m_previous(CResourceCache::Global().BaseDirectory()) {
        CResourceCache::Global().Release();
        CResourceCache::Global().SetBaseDirectory(base);
    }
    ~GlobalCacheScope() {
        CResourceCache::Global().Release();
        CResourceCache::Global().SetBaseDirectory(m_previous);
    }
    GlobalCacheScope(const GlobalCacheScope&) = delete;
    GlobalCacheScope& operator=(const GlobalCacheScope&) = delete;

private:
    std::u16string m_previous;
};

} // namespace skin_test
