/*
 * Tests `ByteReader` and `ByteWriter`, which read and write little-endian integers, counted UTF-16
 * text and fixed-width zero-terminated text fields. Once either class fails, it stays failed. The
 * reader's cases are checked for value, offset and `Ok()` together; the writer's cases run against
 * both a growing vector and a fixed span pre-filled with 0xEE. The last test checks the byte
 * layout of `GUID`.
 */
#include "platform/text/byte_reader.h"
#include "platform/text/byte_writer.h"
#include "platform/text/guid.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

using namespace plat;

namespace {

using Value = std::variant<uint64_t, int64_t, std::u16string>;

// Widens any read into one variant, so cases whose results have different types can share one
// table: signed into int64, unsigned into uint64, and text kept as it is.
template <class T> std::optional<Value> AsValue(const std::optional<T>& read) {
    if (!read) {
        return std::nullopt;
    }
    if constexpr (std::is_same_v<T, std::u16string>) {
        return Value(*read);
    } else if constexpr (std::is_signed_v<T>) {
        return Value(int64_t{*read});
    } else {
        return Value(uint64_t{*read});
    }
}

struct ReadCase {
    const char* name;
    std::vector<uint8_t> bytes;
    std::function<std::optional<Value>(ByteReader&)> read;
    std::optional<Value> expected; // nothing: the read fails
    // The cases expect a failed read to leave the offset unmoved.
    size_t offsetAfter;
};

} // namespace

TEST(ByteReader, ReadsLittleEndianAndStopsCleanlyAtTheEnd) {
    const auto u8 = [](ByteReader& r) { return AsValue(r.U8()); };
    const auto u16 = [](ByteReader& r) { return AsValue(r.U16()); };
    const auto u32 = [](ByteReader& r) { return AsValue(r.U32()); };
    const auto i32 = [](ByteReader& r) { return AsValue(r.I32()); };
    const auto u64 = [](ByteReader& r) { return AsValue(r.U64()); };
    // A counted read takes exactly `units` UTF-16 units of two bytes each, including zeros.
    const auto utf16 = [](size_t units) {
        return [units](ByteReader& r) { return AsValue(r.Utf16(units)); };
    };
    // A field always consumes all of its units, but its text ends at the first zero unit; with no
    // zero, the whole field is the text.
    const auto field = [](size_t units) {
        return [units](ByteReader& r) { return AsValue(r.Utf16Field(units)); };
    };
    const auto bytes = [](size_t count) {
        return [count](ByteReader& r) -> std::optional<Value> {
            const auto got = r.Bytes(count);
            return got ? std::optional<Value>(uint64_t{got->size()}) : std::nullopt;
        };
    };
    const auto skip = [](size_t count) {
        return [count](ByteReader& r) {
            return r.Skip(count) ? std::optional<Value>(uint64_t{1}) : std::nullopt;
        };
    };
    const ReadCase cases[] = {
        {"u8", {0xAB, 0xCD}, u8, uint64_t{0xAB}, 1},
        {"u16 low byte first", {0x34, 0x12}, u16, uint64_t{0x1234}, 2},
        {"u32 low byte first", {0x78, 0x56, 0x34, 0x12, 0x99}, u32, uint64_t{0x12345678}, 4},
        {"u32 top bit", {0x00, 0x00, 0x00, 0x80}, u32, uint64_t{0x80000000}, 4},
        {"i32 negative", {0xFE, 0xFF, 0xFF, 0xFF}, i32, int64_t{-2}, 4},
        {"u64 low byte first", {8, 7, 6, 5, 4, 3, 2, 0x81}, u64, uint64_t{0x8102030405060708}, 8},
        {"u8 of nothing", {}, u8, std::nullopt, 0},
        {"u16 of one byte", {0x01}, u16, std::nullopt, 0},
        {"u32 of three bytes", {0x01, 0x02, 0x03}, u32, std::nullopt, 0},
        {"i32 of three bytes", {0x01, 0x02, 0x03}, i32, std::nullopt, 0},
        {"u64 of seven bytes", {1, 2, 3, 4, 5, 6, 7}, u64, std::nullopt, 0},
        {"counted text", {'h', 0, 'i', 0}, utf16(2), std::u16string(u"hi"), 4},
        {"counted text keeps zero units", {'a', 0, 0, 0}, utf16(2), std::u16string(u"a\0", 2), 4},
        {"counted text beyond the bmp", {0x3D, 0xD8, 0xB1, 0xDD}, utf16(2), std::u16string(u"\U0001F5B1"), 4},
        {"counted text of an odd byte count", {'a', 0, 'b'}, utf16(2), std::nullopt, 0},
        {"counted text of an absurd length", {'a', 0}, utf16(SIZE_MAX), std::nullopt, 0},
        {"field ends at its first zero", {'a', 0, 0, 0, 'b', 0}, field(3), std::u16string(u"a"), 6},
        {"field without a zero is full", {0xAC, 0x20, 'b', 0, 'c', 0}, field(2), std::u16string(u"€b"), 4},
        {"field longer than the bytes", {'a', 0, 0, 0}, field(3), std::nullopt, 0},
        {"bytes in place", {1, 2, 3}, bytes(3), uint64_t{3}, 3},
        {"bytes past the end", {1, 2, 3}, bytes(4), std::nullopt, 0},
        {"bytes of an absurd count", {1}, bytes(SIZE_MAX), std::nullopt, 0},
        {"skip to the end", {1, 2}, skip(2), uint64_t{1}, 2},
        {"skip past the end", {1, 2}, skip(3), std::nullopt, 0},
    };
    // Each case gets a fresh reader, so a failure never carries over to the next case.
    for (const ReadCase& c : cases) {
        ByteReader reader(c.bytes);
        EXPECT_EQ(c.read(reader), c.expected) << c.name;
        EXPECT_EQ(reader.Offset(), c.offsetAfter) << c.name;
        EXPECT_EQ(reader.Ok(), c.expected.has_value()) << c.name;
    }
}

TEST(ByteReader, AFailedReadFailsEveryLaterRead) {
    const std::vector<uint8_t> bytes = {1, 2, 3};
    ByteReader reader(bytes);
    EXPECT_EQ(reader.U16(), 0x0201);
    // Only one byte remains when two are needed, so this read fails and sets the sticky failure.
    EXPECT_FALSE(reader.U16());
    EXPECT_FALSE(reader.U8()) << "the byte that is left is not read after a failure";
    EXPECT_FALSE(reader.Skip(0));
    EXPECT_FALSE(reader.Ok());
    // The refused reads consumed nothing, so the byte that was left is still counted as remaining.
    EXPECT_EQ(reader.Remaining(), 1u);
}

namespace {

struct WriteCase {
    const char* name;
    // With a fixed record, bytes that are never written keep their 0xEE fill, so anything left
    // untouched is visible.
    size_t fixedSize;              // 0: a growing buffer
    std::vector<uint8_t> expected; // a fixed record starts as 0xEE everywhere
    bool ok;
    std::function<void(ByteWriter&)> write;
};

} // namespace

TEST(ByteWriter, WritesLittleEndianAndNeverPastAFixedRecord) {
    // In the cut-field case, three units give six bytes, so `abc` loses `c` to keep its
    // terminator. A field of zero units has no room even for a terminator, so it fails.
    const WriteCase cases[] = {
        {"integers",
         0,
         {0xAB, 0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF},
         true,
         [](ByteWriter& w) { w.U8(0xAB).U16(0x1234).U32(0x12345678).I32(-2); }},
        {"u64", 0, {8, 7, 6, 5, 4, 3, 2, 0x81}, true, [](ByteWriter& w) { w.U64(0x8102030405060708); }},
        {"text without terminator", 0, {'a', 0, 0xAC, 0x20}, true, [](ByteWriter& w) { w.Utf16(u"a€"); }},
        {"field padded with zeros",
         0,
         {'a', 0, 'b', 0, 0, 0, 0, 0},
         true,
         [](ByteWriter& w) { w.Utf16Field(u"ab", 4); }},
        {"field cut to keep its terminator",
         0,
         {'a', 0, 'b', 0, 0, 0},
         true,
         [](ByteWriter& w) { w.Utf16Field(u"abc", 3); }},
        {"field of no units", 0, {}, false, [](ByteWriter& w) { w.Utf16Field(u"a", 0); }},
        {"bytes and zeros",
         0,
         {7, 8, 0, 0},
         true,
         [](ByteWriter& w) {
             w.Bytes(std::vector<uint8_t>{7, 8}).Zeros(2);
         }},
        {"fixed record filled exactly",
         4,
         {1, 2, 3, 4},
         true,
         [](ByteWriter& w) { w.U16(0x0201).U16(0x0403); }},
        {"fixed record keeps what is not written",
         4,
         {1, 0xEE, 0xEE, 0xEE},
         true,
         [](ByteWriter& w) { w.U8(1); }},
        {"u32 past a fixed record writes nothing",
         5,
         {1, 2, 0xEE, 0xEE, 0xEE},
         false,
         [](ByteWriter& w) { w.U16(0x0201).U32(0x06050403); }},
        {"nothing after a write that did not fit",
         4,
         {0, 0, 0, 0},
         false,
         [](ByteWriter& w) { w.U32(0).U8(0).Zeros(0); }},
        {"field past a fixed record",
         4,
         {0xEE, 0xEE, 0xEE, 0xEE},
         false,
         [](ByteWriter& w) { w.Utf16Field(u"a", 3); }},
        {"text past a fixed record", 3, {0xEE, 0xEE, 0xEE}, false, [](ByteWriter& w) { w.Utf16(u"ab"); }},
    };
    for (const WriteCase& c : cases) {
        std::vector<uint8_t> out(c.fixedSize, 0xEE);
        if (c.fixedSize == 0) {
            ByteWriter writer(out);
            c.write(writer);
            EXPECT_EQ(writer.Ok(), c.ok) << c.name;
            // The growing buffer starts empty, so the offset must equal the final size.
            EXPECT_EQ(writer.Offset(), out.size()) << c.name;
        } else {
            // Passing a span selects the fixed-size writer; passing the vector itself would append
            // to it.
            ByteWriter writer{std::span<uint8_t>(out)};
            c.write(writer);
            EXPECT_EQ(writer.Ok(), c.ok) << c.name;
        }
        EXPECT_EQ(out, c.expected) << c.name;
    }
}

TEST(ByteWriter, AppendsAfterWhatTheBufferHolds) {
    std::vector<uint8_t> out = {9};
    ByteWriter(out).U16(0x0201);
    EXPECT_EQ(out, (std::vector<uint8_t>{9, 1, 2}));
}

// The reader must end exactly at the end: 4+4+16+1 = 25 bytes.
TEST(ByteReader, ReadsBackWhatTheWriterWrote) {
    std::vector<uint8_t> out;
    ByteWriter(out).U32(0xDEADBEEF).I32(-7).Utf16Field(u"name", 8).U8(5);
    ByteReader in(out);
    EXPECT_EQ(in.U32(), 0xDEADBEEFu);
    EXPECT_EQ(in.I32(), -7);
    EXPECT_EQ(in.Utf16Field(8), u"name");
    EXPECT_EQ(in.U8(), 5);
    EXPECT_TRUE(in.AtEnd());
}

// `Data1` is stored as four little-endian bytes and `Data2` and `Data3` as two each, while the
// last eight bytes are copied as they are. `FromBytes` reverses this.
TEST(Guid, LiesInMemoryWithItsFirstThreeFieldsLittleEndian) {
    const GUID id{0x04030201, 0x0605, 0x0807, {9, 10, 11, 12, 13, 14, 15, 16}};
    std::array<uint8_t, 16> bytes{};
    id.ToBytes(bytes);
    EXPECT_EQ(bytes, (std::array<uint8_t, 16>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
    EXPECT_EQ(GUID::FromBytes(bytes), id);
}
