// Error names by status code, and argument conversion.
#include "service/dbus/bus_errors.h"

#include "platform/text/utf.h"

#include <cstdio>

namespace {

// Pairs a status code with the name appended to the bus error prefix.
struct ErrorName {
    HRESULT hr;
    const char* name;
};

// Any code missing from this table maps to the generic name Failed.
constexpr ErrorName kErrorNames[] = {
    {E_ACCESSDENIED, "AccessDenied"},
    {E_INVALIDARG, "InvalidArgument"},
    {E_NOINTERFACE, "NoInterface"},
    {E_NO_MORE_ITEMS, "NoMoreItems"},
    {E_NOT_FOUND, "NotFound"},
    {E_FILE_NOT_FOUND, "FileNotFound"},
    {E_INVALID_DATA, "InvalidData"},
    {E_LIMIT_REACHED, "LimitReached"},
    {E_INSUFFICIENT_BUFFER, "BufferTooSmall"},
    {E_NO_CONNECTION, "NoConnection"},
    {E_POINTER, "InvalidPointer"},
    {E_NOTIMPL, "NotImplemented"},
};

} // namespace

// Scans the table for a matching code. The message is the code as eight uppercase hex digits, then
// a colon and the name.
sdbus::Error BusError(HRESULT hr) {
    const char* name = "Failed";
    for (const ErrorName& entry : kErrorNames) {
        if (entry.hr == hr) {
            name = entry.name;
        }
    }
    // 64 bytes fit the ten-character code, the separator and every name in the table; snprintf
    // truncates anything longer.
    char message[64];
    std::snprintf(message, sizeof message, "0x%08X: %s", static_cast<uint32_t>(hr), name);
    return sdbus::Error(std::string(bus::kErrorPrefix) + name, message);
}

// GuidFromWire yields nothing for a malformed byte array, and that is reported as an
// invalid-argument bus error.
plat::GUID GuidArgument(const std::vector<uint8_t>& bytes) {
    const std::optional<plat::GUID> id = GuidFromWire(bytes);
    if (!id) {
        throw BusError(E_INVALIDARG);
    }
    return *id;
}

std::u16string TextArgument(const std::string& utf8) {
    return plat::Utf8ToUtf16(utf8);
}

std::string TextResult(const std::u16string& text) {
    return plat::Utf16ToUtf8(text);
}

// Each byte of the GUID's wire form becomes two lowercase hex digits, so 16 bytes give a
// 32-character element. pair has three chars to leave room for snprintf's terminator.
std::string GuidPathElement(const plat::GUID& id) {
    std::string text;
    char pair[3];
    for (uint8_t byte : GuidToWire(id)) {
        std::snprintf(pair, sizeof pair, "%02x", byte);
        text += pair;
    }
    return text;
}
