// Reading an executable's version block.
#include "config/file_versions.h"

#include "platform/os/file_version_info.h"
#include "platform/text/utf.h"

#include <unistd.h>

#include <climits>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace {

// Each 32-bit half holds two 16-bit parts, high word first: most = 0x00020005 and least =
// 0x00010000 give {"2", "5", "1", "0"}.
CFileVersions::Parts PartsOf(uint32_t most, uint32_t least) {
    auto text = [](uint32_t v) { return plat::Utf8ToUtf16(std::to_string(v)); };
    return {text(most >> 16), text(most & 0xFFFF), text(least >> 16), text(least & 0xFFFF)};
}

std::u16string Joined(const CFileVersions::Parts& parts) {
    return parts[0] + u"." + parts[1] + u"." + parts[2] + u"." + parts[3];
}

} // namespace

void CFileVersions::SetPathToRunningExecutable() {
    char buffer[PATH_MAX];
    // One byte of the buffer is held back. A failed readlink (n is -1) or an empty result leaves
    // m_path empty, so a later Read returns false.
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    m_path = n > 0 ? plat::Utf8ToUtf16(std::string(buffer, static_cast<size_t>(n))) : std::u16string{};
}

bool CFileVersions::Read() {
    if (m_path.empty() || plat::GetFileVersionInfoSize(m_path) == 0)
        return false;
    std::vector<uint8_t> data;
    std::span<const uint8_t> block;
    // The "\\" query asks for the fixed root block, and a block of any other size is refused
    // before FromBytes sees it.
    if (!plat::GetFileVersionInfo(m_path, data) || !plat::VerQueryValue(data, u"\\", block) ||
        block.size() != plat::kFixedFileInfoSize)
        return false;
    const auto info = plat::FixedFileInfo::FromBytes(block);
    if (!info)
        return false;
    // The members change only after every check has passed, so a failed Read keeps the earlier or
    // default values.
    m_file = PartsOf(info->fileVersionMS, info->fileVersionLS);
    m_product = PartsOf(info->productVersionMS, info->productVersionLS);
    m_fileText = Joined(m_file);
    m_productText = Joined(m_product);
    return true;
}
