// Loading and keeping resource files by kind.
#include "skin/resource_cache.h"

#include "platform/gfx/font_library.h"
#include "platform/gfx/image_codec.h"
#include "platform/os/user_folders.h"
#include "platform/text/compare.h"
#include "platform/text/utf.h"

#include <fstream>
#include <optional>

namespace {

// Picture, DibSection and both path-only kinds fall to the default and share skins/.
const char16_t* FolderOf(ResourceKind kind) {
    switch (kind) {
    case ResourceKind::FontFile:
        return u"fonts/";
    case ResourceKind::LangFile:
        return u"lang/";
    case ResourceKind::BinFile:
        return u"bin/";
    default:
        return u"skins/";
    }
}

// The size of a file by seeking to its end; 0 when it cannot be opened.
std::size_t FileSize(const std::string& path) {
    // Opened at its end, so tellg() gives the size; a failed tellg() returns -1, which the check
    // below turns into 0.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file)
        return 0;
    const std::streamoff end = file.tellg();
    return end > 0 ? static_cast<std::size_t>(end) : 0;
}

std::vector<std::uint8_t> ReadBytes(const std::string& path, std::size_t size) {
    // Zero-filled to the expected size, then trimmed to what was really read: a file that shrank
    // since FileSize gives a shorter vector, and one that cannot be opened gives an empty one.
    std::vector<std::uint8_t> bytes(size, 0);
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return {};
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    return bytes;
}

// Names come from skin files on disk: a name may reach into a subfolder of its data folder
// but never out of it. Backslashes, as Windows-made skins write them, separate folders too.
std::optional<std::u16string> RelativeName(std::u16string_view name) {
    // Backslashes become slashes before any check, so "a\..\b" is caught like "a/../b".
    std::u16string relative(name);
    for (char16_t& c : relative)
        if (c == u'\\')
            c = u'/';
    // An empty name or one starting with "/" is refused.
    if (relative.empty() || relative.front() == u'/')
        return std::nullopt;
    size_t start = 0;
    // Each piece between slashes is compared to "..": "a/../b" is refused, while "a/..b" and
    // "a/./b" pass. For "a/", the last piece is empty and start becomes 3, past the size of 2,
    // which ends the loop.
    while (start <= relative.size()) {
        size_t end = relative.find(u'/', start);
        if (end == std::u16string::npos)
            end = relative.size();
        if (relative.compare(start, end - start, u"..") == 0)
            return std::nullopt;
        start = end + 1;
    }
    return relative;
}

} // namespace

CResourceCache::CResourceCache(std::u16string baseDirectory) : m_base(std::move(baseDirectory)) {}

// Rooted at the program directory the first time it is asked for.
CResourceCache& CResourceCache::Global() {
    static CResourceCache cache(plat::ProgramDirectory());
    return cache;
}

void CResourceCache::SetBaseDirectory(std::u16string baseDirectory) {
    std::lock_guard lock(m_lock);
    m_base = std::move(baseDirectory);
}

// Names compare without case, but a record matches only for the same kind, so one name asked for
// as two kinds makes two records.
const ResourceRecord& CResourceCache::GetResource(std::u16string_view name, ResourceKind kind) {
    std::lock_guard lock(m_lock);
    for (const auto& record : m_records)
        if (record->kind == kind && plat::EqualsNoCase(record->name, name))
            return *record;
    // A name RelativeName refuses still gets a record, with no path and nothing loaded. That
    // record is then found by later requests instead of being refused again, and it still counts
    // in m_loads.
    auto record = std::make_unique<ResourceRecord>();
    record->name = name;
    record->kind = kind;
    if (const auto relative = RelativeName(name)) {
        // For example, base "/app/" and FontFile "a.ttf" give "/app/fonts/a.ttf", converted to
        // UTF-8 for the file functions.
        record->path = plat::Utf16ToUtf8(m_base + FolderOf(kind) + *relative);
        // Loading happens under the lock, so other requests wait while a file is read.
        Load(*record);
    }
    ++m_loads;
    // Records are held through unique_ptr, so references handed out earlier stay valid when the
    // vector grows.
    m_records.push_back(std::move(record));
    return *m_records.back();
}

void CResourceCache::Load(ResourceRecord& record) const {
    switch (record.kind) {
    case ResourceKind::Picture:
        if (auto bitmap = plat::LoadImageFile(record.path)) {
            record.bitmap = std::make_shared<const plat::Bitmap>(std::move(*bitmap));
            // A decoded picture records a size of 8, not its file size; a failed decode leaves
            // size 0 and no bitmap.
            record.size = 8;
        }
        break;
    case ResourceKind::DibSection:
        // The file size is recorded even when decoding then fails.
        record.size = FileSize(record.path);
        if (auto bitmap = plat::LoadImageFile(record.path))
            record.bitmap = std::make_shared<const plat::Bitmap>(std::move(*bitmap));
        break;
    case ResourceKind::FontFile: {
        record.size = FileSize(record.path);
        const int added = plat::FontLibrary::Instance().AddFontFile(record.path);
        // A negative count from the font library is stored as 0.
        record.fontsAdded = added > 0 ? added : 0;
        break;
    }
    case ResourceKind::LangFile:
    case ResourceKind::BinFile: {
        const std::size_t size = FileSize(record.path);
        // Empty files and files above kMaxFileBytes (64 << 20 = 67,108,864 bytes) are not read,
        // and size stays 0.
        if (size != 0 && size <= kMaxFileBytes) {
            record.data = ReadBytes(record.path, size);
            // The recorded size is what was read, which may be less than the size probed.
            record.size = record.data.size();
        }
        break;
    }
    // Only the path is kept; nothing is opened.
    case ResourceKind::SkinPath2:
    case ResourceKind::SkinPath3:
        break;
    }
}

// Unlike GetResource, kind is ignored here: the first record of that name in request order
// answers.
std::size_t CResourceCache::SizeOf(std::u16string_view name) const {
    std::lock_guard lock(m_lock);
    for (const auto& record : m_records)
        if (plat::EqualsNoCase(record->name, name))
            return record->size;
    return 0;
}

std::size_t CResourceCache::Count() const {
    std::lock_guard lock(m_lock);
    return m_records.size();
}

int CResourceCache::LoadCount() const {
    std::lock_guard lock(m_lock);
    return m_loads;
}

// References returned by GetResource dangle from here on. Bitmaps live on in any shared_ptr still
// holding them.
void CResourceCache::Release() {
    std::lock_guard lock(m_lock);
    // Font files stay known to the font machinery for the rest of the process: faces
    // already made from them may still be drawing on another thread.
    m_records.clear();
    // The load count starts again from 0, so a later request for a name read before counts as a
    // new load.
    m_loads = 0;
}
