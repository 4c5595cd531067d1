// The fifteen sections of a skin file in the order they are read: fonts exist before the
// items that name them, bitmap items before the items they parent, tracks before sliders.
// Inside a list element the item tags are read one tag after the other, each in document
// order, whatever the interleaving in the file.
#pragma once

#include <span>
#include <string_view>

struct SkinSection {
    std::u16string_view list; // the list element below the root
    std::span<const std::u16string_view> tags;
    bool firstOnlyOfLastTag{false}; // of "AVIBUTTON" only the first element is read
};

namespace skin {

// The keyboard definition is the one section read directly below the root; its place in
// the order is given by this entry, whose list name is the element itself.
inline constexpr std::u16string_view kKeyboardDefTag = u"KEYBOARDDEF";

std::span<const SkinSection> SkinSections();

} // namespace skin
