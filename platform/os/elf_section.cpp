/*
 * Finds one named section in a 64-bit little-endian ELF image read through a ByteSource.
 * ReadLayout checks the file header and works out where the section table lies, its entry size,
 * its entry count and the name table's index, taking the count or index from section 0 when the
 * header defers to it. ReadElfSection then reads each section header with ReadSection and compares
 * its name in the name table with HasName. The first section with that name decides the result:
 * its contents, or nullopt. FitsInImage checks every offset and size against the source's size,
 * and both ByteSource implementations call it before copying.
 */
#include "platform/os/elf_section.h"

#include "platform/text/byte_reader.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {
namespace {

// The ELF64 file header, and the part of a section header read here; a table's entries may be
// longer than this.
constexpr size_t kFileHeaderSize = 64;
constexpr size_t kSectionHeaderSize = 64;
// Section type whose contents take no room in the file, so its offset and size point at nothing to
// read.
constexpr uint32_t kSectionNoBits = 8;
constexpr uint16_t kExtendedIndex = 0xFFFF;
constexpr uint16_t kFirstReservedIndex = 0xFF00;

// A reader of a header's field at its offset.
ByteReader At(std::span<const uint8_t> header, size_t offset) {
    // Callers dereference the field at once; every offset used, plus its width, lies inside the
    // 64-byte buffers, at most 62 + 2 in the file header and 40 + 4 in a section header.
    ByteReader in(header);
    in.Skip(offset);
    return in;
}

// Only what the search needs: the name's offset in the name table, the type, where the contents
// lie in the file, and link, which section 0 uses for the extended name-table index.
struct Section {
    uint32_t name = 0;
    uint32_t type = 0;
    uint64_t offset = 0;
    uint64_t size = 0;
    uint32_t link = 0;
};

// Where the section table starts and how to walk it, with count and namesIndex already resolved
// for extended numbering.
struct Layout {
    uint64_t tableOffset = 0;
    uint64_t entrySize = 0;
    uint64_t count = 0;
    uint64_t namesIndex = 0;
};

// Only the first 64 bytes of an entry are read. Because ReadLayout caps count at the entries that
// fit after tableOffset, index * entrySize stays below the image size and cannot overflow.
bool ReadSection(const ByteSource& image, const Layout& layout, uint64_t index, Section& section) {
    uint8_t raw[kSectionHeaderSize];
    if (index >= layout.count ||
        !image.ReadAt(layout.tableOffset + index * layout.entrySize, raw, sizeof raw)) {
        return false;
    }
    section.name = *At(raw, 0).U32();
    section.type = *At(raw, 4).U32();
    section.offset = *At(raw, 24).U64();
    section.size = *At(raw, 32).U64();
    section.link = *At(raw, 40).U32();
    return true;
}

bool FitsInImage(const ByteSource& image, uint64_t offset, uint64_t size) {
    // Written as a subtraction so offset + size never wraps: an offset near 2^64 fails the first
    // test instead of summing to a small value.
    return offset <= image.Size() && size <= image.Size() - offset;
}

std::optional<Layout> ReadLayout(const ByteSource& image) {
    uint8_t header[kFileHeaderSize];
    if (!image.ReadAt(0, header, sizeof header) ||
        std::memcmp(header,
                    "\x7F"
                    "ELF",
                    4) != 0 ||
        header[4] != 2 /* 64-bit */ || header[5] != 1 /* little-endian */) {
        return std::nullopt;
    }
    Layout layout;
    // e_shoff, e_shentsize, e_shnum and e_shstrndx of the ELF64 header.
    layout.tableOffset = *At(header, 40).U64();
    layout.entrySize = *At(header, 58).U16();
    layout.count = *At(header, 60).U16();
    layout.namesIndex = *At(header, 62).U16();
    // A zero table offset means there is no section table, and an entry shorter than 64 bytes
    // could not hold the fields ReadSection takes.
    if (layout.tableOffset == 0 || layout.entrySize < kSectionHeaderSize) {
        return std::nullopt;
    }
    // With many sections the real count and name-table index live in section 0.
    if (layout.count == 0 || layout.namesIndex == kExtendedIndex) {
        Section first;
        // A one-entry layout lets ReadSection read entry 0 before the real count is known.
        const Layout probe{layout.tableOffset, layout.entrySize, 1, 0};
        if (!ReadSection(image, probe, 0, first)) {
            return std::nullopt;
        }
        if (layout.count == 0) {
            layout.count = first.size;
        }
        if (layout.namesIndex == kExtendedIndex) {
            layout.namesIndex = first.link;
        }
    } else if (layout.namesIndex >= kFirstReservedIndex) {
        return std::nullopt;
    }
    // Example: a table at 1000 in a 5000-byte file with 64-byte entries allows 4000 / 64 = 62
    // entries at most. A count still zero after the fallback is refused here too.
    const uint64_t available = image.Size() > layout.tableOffset ? image.Size() - layout.tableOffset : 0;
    if (layout.count == 0 || layout.count > available / layout.entrySize ||
        layout.namesIndex >= layout.count) {
        return std::nullopt;
    }
    return layout;
}

// Reads the name plus one byte and requires that byte to be the terminator, so a stored name that
// only begins with `wanted` does not match.
bool HasName(const ByteSource& image, const Section& names, uint32_t nameOffset, std::string_view wanted) {
    // The name and its terminator must lie inside the name table.
    if (nameOffset > names.size || wanted.size() + 1 > names.size - nameOffset) {
        return false;
    }
    std::string found(wanted.size() + 1, '\xFF');
    return image.ReadAt(names.offset + nameOffset, found.data(), found.size()) && found.back() == '\0' &&
           std::string_view(found).substr(0, wanted.size()) == wanted;
}

} // namespace

// A count of zero succeeds at any offset up to Size() and copies nothing.
bool MemoryByteSource::ReadAt(uint64_t offset, void* out, size_t count) const {
    if (!FitsInImage(*this, offset, count)) {
        return false;
    }
    if (count > 0) {
        std::memcpy(out, m_bytes.data() + offset, count);
    }
    return true;
}

// The file's size is taken from fstat when it is opened. A descriptor is kept only when fstat
// succeeds and reports a regular file; otherwise Size() is 0 and every read fails.
FileByteSource::FileByteSource(const std::string& path) {
    m_fd.Reset(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info {};
    if (m_fd && (::fstat(m_fd.Get(), &info) != 0 || !S_ISREG(info.st_mode))) {
        m_fd.Reset();
    }
    m_size = m_fd ? static_cast<uint64_t>(info.st_size) : 0;
}

bool FileByteSource::ReadAt(uint64_t offset, void* out, size_t count) const {
    if (!m_fd || !FitsInImage(*this, offset, count)) {
        return false;
    }
    auto* cursor = static_cast<uint8_t*>(out);
    // pread may return fewer bytes than asked, so the loop continues from where it stopped. A
    // return of 0 means the file now ends before the size recorded at open.
    while (count > 0) {
        const ssize_t n = ::pread(m_fd.Get(), cursor, count, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false; // shrunk under us
        }
        cursor += n;
        offset += static_cast<uint64_t>(n);
        count -= static_cast<size_t>(n);
    }
    return true;
}

std::optional<std::vector<uint8_t>> ReadElfSection(const ByteSource& image, std::string_view name,
                                                   size_t maxSize) {
    const auto layout = ReadLayout(image);
    Section names;
    // The name table must hold stored contents inside the image before any name is compared
    // against it.
    if (!layout || !ReadSection(image, *layout, layout->namesIndex, names) || names.type == kSectionNoBits ||
        !FitsInImage(image, names.offset, names.size)) {
        return std::nullopt;
    }
    // Index 0 is the reserved entry that carries the extended count and index, so the search
    // starts at 1.
    for (uint64_t index = 1; index < layout->count; ++index) {
        Section section;
        if (!ReadSection(image, *layout, index, section)) {
            return std::nullopt;
        }
        if (!HasName(image, names, section.name, name)) {
            continue;
        }
        // A matching section that is unstored, empty, too large or outside the image ends the
        // search with nullopt; later sections of the same name are not tried.
        if (section.type == kSectionNoBits || section.size == 0 || section.size > maxSize ||
            !FitsInImage(image, section.offset, section.size)) {
            return std::nullopt;
        }
        std::vector<uint8_t> contents(static_cast<size_t>(section.size));
        if (!image.ReadAt(section.offset, contents.data(), contents.size())) {
            return std::nullopt;
        }
        return contents;
    }
    return std::nullopt;
}

} // namespace plat
