// Look-ups in the plain element tree.
#include "skin/skin_element.h"

// The view points into the attribute's own string and holds only while the element lives
// unchanged. With duplicate names, the first wins.
std::optional<std::u16string_view> SkinElement::Attr(std::u16string_view name) const {
    for (const SkinAttribute& attribute : attributes)
        if (attribute.name == name)
            return std::u16string_view(attribute.value);
    return std::nullopt;
}

// Only a missing attribute gives the fallback; one present but empty yields the empty value.
std::u16string_view SkinElement::AttrOr(std::u16string_view name, std::u16string_view fallback) const {
    return Attr(name).value_or(fallback);
}

// The pointer is into children and becomes invalid if that vector is changed.
const SkinElement* SkinElement::Child(std::u16string_view name) const {
    for (const SkinElement& child : children)
        if (child.tag == name)
            return &child;
    return nullptr;
}

// Same exact-name match as Child(), but keeping every hit in document order; none gives an empty
// vector.
std::vector<const SkinElement*> SkinElement::ChildrenNamed(std::u16string_view name) const {
    std::vector<const SkinElement*> found;
    for (const SkinElement& child : children)
        if (child.tag == name)
            found.push_back(&child);
    return found;
}
