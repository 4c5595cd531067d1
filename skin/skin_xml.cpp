// pugixml stays behind this file: the whole document is parsed, converted to UTF-16 plain
// data, and released before any item is built.
#include "skin/skin_xml.h"

#include "platform/text/utf.h"

#include <pugixml.hpp>

#include <utility>

namespace skin {
namespace {

std::u16string Wide(const pugi::char_t* text) {
    return plat::Utf8ToUtf16(text ? text : "");
}

// Iterative so that the depth of the document never reaches the stack.
SkinElement Convert(const pugi::xml_node& root) {
    struct Pending {
        pugi::xml_node node;
        SkinElement* element;
        int depth;
    };
    SkinElement top;
    std::vector<Pending> pending{{root, &top, 0}};
    while (!pending.empty()) {
        auto [node, element, depth] = pending.back();
        pending.pop_back();
        element->tag = Wide(node.name());
        for (const pugi::xml_attribute& attribute : node.attributes())
            element->attributes.push_back({Wide(attribute.name()), Wide(attribute.value())});
        element->text = Wide(node.text().get());
        if (depth >= kMaxSkinDepth)
            continue;
        std::size_t count = 0;
        for (const pugi::xml_node& child : node.children())
            count += child.type() == pugi::node_element;
        element->children.resize(count);
        std::size_t index = 0;
        for (const pugi::xml_node& child : node.children())
            if (child.type() == pugi::node_element)
                pending.push_back({child, &element->children[index++], depth + 1});
    }
    return top;
}

} // namespace

std::optional<SkinElement> ParseSkinXml(std::span<const std::uint8_t> bytes) {
    if (bytes.empty() || bytes.size() > kMaxSkinFileBytes)
        return std::nullopt;
    pugi::xml_document document;
    const pugi::xml_parse_result result =
        document.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_auto);
    if (!result)
        return std::nullopt;
    const pugi::xml_node root = document.document_element();
    if (!root)
        return std::nullopt;
    return Convert(root);
}

} // namespace skin
