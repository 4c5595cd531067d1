/*
 * Reads an executable's version block from its ELF section named kVersionSectionName and offers it
 * through GetFileVersionInfoSize, GetFileVersionInfo and VerQueryValue. FixedFileInfo converts
 * between its thirteen 32-bit fields and their bytes, in one order both ways. The only sub-block
 * answered is the root "\\", which is the whole block when it begins with the fixed-info
 * signature. ReadFixedFileInfo chains these calls for one path.
 */
#include "platform/os/file_version_info.h"

#include "platform/os/elf_section.h"
#include "platform/text/byte_reader.h"
#include "platform/text/byte_writer.h"
#include "platform/text/utf.h"

namespace plat {
namespace {

// Version information is small; a larger section is not ours.
constexpr size_t kMaxInfoSize = 64 * 1024;

// An empty path, or a path that cannot be opened as a regular file, gives nullopt before any ELF
// parsing.
std::optional<std::vector<uint8_t>> ReadInfo(std::u16string_view path) {
    if (path.empty()) {
        return std::nullopt;
    }
    const FileByteSource file(Utf16ToUtf8(path));
    return file.IsOpen() ? ReadElfSection(file, kVersionSectionName, kMaxInfoSize) : std::nullopt;
}

// The first word of a version block, which names it.
std::optional<uint32_t> SignatureOf(std::span<const uint8_t> bytes) {
    // Fewer than four bytes give no word, and an empty optional never equals the signature.
    return ByteReader(bytes).U32();
}

} // namespace

std::array<uint8_t, kFixedFileInfoSize> FixedFileInfo::ToBytes() const {
    // Fields are written in declaration order, the same order FromBytes reads them, so the two
    // round-trip.
    std::array<uint8_t, kFixedFileInfoSize> bytes{};
    ByteWriter out(bytes);
    for (uint32_t word :
         {signature, structVersion, fileVersionMS, fileVersionLS, productVersionMS, productVersionLS,
          fileFlagsMask, fileFlags, fileOS, fileType, fileSubtype, fileDateMS, fileDateLS}) {
        out.U32(word);
    }
    return bytes;
}

std::optional<FixedFileInfo> FixedFileInfo::FromBytes(std::span<const uint8_t> bytes) {
    // The exact-size check guarantees every U32 in the loop below has four bytes to read.
    if (bytes.size() != kFixedFileInfoSize || SignatureOf(bytes) != kFixedFileInfoSignature) {
        return std::nullopt;
    }
    FixedFileInfo info;
    ByteReader in(bytes);
    for (uint32_t* field :
         {&info.signature, &info.structVersion, &info.fileVersionMS, &info.fileVersionLS,
          &info.productVersionMS, &info.productVersionLS, &info.fileFlagsMask, &info.fileFlags, &info.fileOS,
          &info.fileType, &info.fileSubtype, &info.fileDateMS, &info.fileDateLS}) {
        *field = *in.U32();
    }
    return info;
}

uint32_t GetFileVersionInfoSize(std::u16string_view path) {
    const auto info = ReadInfo(path);
    // The whole section is read just to learn its size; 0 means no version information.
    return info ? static_cast<uint32_t>(info->size()) : 0;
}

bool GetFileVersionInfo(std::u16string_view path, std::vector<uint8_t>& data) {
    auto info = ReadInfo(path);
    if (!info) {
        return false;
    }
    data = std::move(*info);
    return true;
}

bool VerQueryValue(std::span<const uint8_t> data, std::u16string_view subBlock,
                   std::span<const uint8_t>& block) {
    // block is set to a view of data itself, so data must outlive it.
    if (subBlock != u"\\" || SignatureOf(data) != kFixedFileInfoSignature) {
        return false;
    }
    block = data;
    return true;
}

std::optional<FixedFileInfo> ReadFixedFileInfo(std::u16string_view path) {
    std::vector<uint8_t> data;
    std::span<const uint8_t> block;
    if (!GetFileVersionInfo(path, data) || !VerQueryValue(data, u"\\", block)) {
        return std::nullopt;
    }
    // FromBytes copies the fields out while data, which block views, is still alive.
    return FixedFileInfo::FromBytes(block);
}

} // namespace plat
