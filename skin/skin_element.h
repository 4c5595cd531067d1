// A skin file's XML as plain data: element names, attributes and character data already in
// UTF-16, with no tie to the XML library. Readers of items look only at this tree.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SkinAttribute {
    std::u16string name;
    std::u16string value;
};

struct SkinElement {
    std::u16string tag;
    std::vector<SkinAttribute> attributes; // in document order
    std::u16string text;                   // the first character data (text or CDATA) child
    std::vector<SkinElement> children;     // elements only, in document order

    // Names match exactly, as XML names do.
    std::optional<std::u16string_view> Attr(std::u16string_view name) const;
    std::u16string_view AttrOr(std::u16string_view name, std::u16string_view fallback = {}) const;
    bool HasAttr(std::u16string_view name) const { return Attr(name).has_value(); }
    // The first child element of that name, or null.
    const SkinElement* Child(std::u16string_view tag) const;
    // Every child element of that name, in document order.
    std::vector<const SkinElement*> ChildrenNamed(std::u16string_view tag) const;
};
