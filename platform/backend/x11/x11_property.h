// Reading window properties, and owning what Xlib allocates for its answers (property
// data, window lists, class hints, names), which must go back with XFree on every path.
#pragma once

#include "platform/backend/x11/x11_xlib.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plat::x11 {

struct XFreeDeleter {
    void operator()(void* memory) const {
        if (memory)
            XFree(memory);
    }
};

template <class T> using XlibPtr = std::unique_ptr<T, XFreeDeleter>;

struct X11Property {
    Atom type{None};
    int format{0};          // 8, 16 or 32
    unsigned long count{0}; // items of `format` bits
    XlibPtr<unsigned char> data;

    // The items of a 32-bit property (Xlib hands each one over as a long); empty for any
    // other format.
    std::vector<unsigned long> Items32() const;
    // The bytes of an 8-bit property; empty for any other format.
    std::string Bytes() const;
};

enum class AfterRead { Keep, Delete };

// The property `name` of `window` when it exists and has type `type` (AnyPropertyType:
// whatever it has), at most `length` 32-bit units of it.
std::optional<X11Property> ReadProperty(Display* display, Window window, Atom name, Atom type, long length,
                                        AfterRead after = AfterRead::Keep);

// The items of a 32-bit property, at most `maxItems`; empty when it is missing.
std::vector<unsigned long> ReadProperty32(Display* display, Window window, Atom name, Atom type,
                                          long maxItems = 4096);

} // namespace plat::x11
