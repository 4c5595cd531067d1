// XGetWindowProperty behind one call whose answer frees itself.
#include "platform/backend/x11/x11_property.h"

namespace plat::x11 {

// Xlib hands back format-32 data as an array of long, whatever the platform's width, so the items
// are read as unsigned long. Any other format gives an empty vector.
std::vector<unsigned long> X11Property::Items32() const {
    if (format != 32 || !data)
        return {};
    const auto* items = reinterpret_cast<const unsigned long*>(data.get());
    return {items, items + count};
}

// The count bytes of format-8 data are copied; other formats give an empty string.
std::string X11Property::Bytes() const {
    if (format != 8 || !data)
        return {};
    return {reinterpret_cast<const char*>(data.get()), count};
}

// length is counted in 32-bit units from offset 0. Anything beyond it is left unread.
std::optional<X11Property> ReadProperty(Display* display, Window window, Atom name, Atom type, long length,
                                        AfterRead after) {
    X11Property property;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    const int status =
        XGetWindowProperty(display, window, name, 0, length, after == AfterRead::Delete ? True : False, type,
                           &property.type, &property.format, &property.count, &remaining, &data);
    // Ownership of the buffer is taken before any return, so it is released on the failure path
    // too.
    property.data.reset(data);
    // A property of another type comes back without data (and one that is missing with
    // type None).
    if (status != Success || !property.data)
        return std::nullopt;
    return property;
}

// In format 32 one unit is one item, so maxItems bounds the result. A failure, a type mismatch or
// another format gives an empty vector.
std::vector<unsigned long> ReadProperty32(Display* display, Window window, Atom name, Atom type,
                                          long maxItems) {
    const auto property = ReadProperty(display, window, name, type, maxItems);
    return property ? property->Items32() : std::vector<unsigned long>{};
}

} // namespace plat::x11
