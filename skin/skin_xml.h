// Reading a skin file's bytes into the plain element tree. This is the only place that sees
// the XML library: any bytes either give the document element or nothing.
#pragma once

#include "skin/skin_element.h"

#include <cstdint>
#include <optional>
#include <span>

namespace skin {

// Skin files are small; anything larger is refused before parsing.
constexpr std::size_t kMaxSkinFileBytes = 16u << 20;
// Elements nested deeper below the document element than any item reads are dropped, so
// a hostile nesting costs neither stack nor memory.
constexpr int kMaxSkinDepth = 10;

// The document element of a well-formed document, or nothing.
std::optional<SkinElement> ParseSkinXml(std::span<const std::uint8_t> bytes);

} // namespace skin
