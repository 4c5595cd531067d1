// Parsing JSON the service did not write itself (state documents it finds on disk, files
// programs import): no exceptions, and a nesting limit checked before the library builds
// anything, so millions of brackets are refused in one pass instead of becoming millions of
// nested values. No document of ours nests deeper than a handful of levels.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string_view>

constexpr size_t kMaxJsonNesting = 64;

// True when no array or object in `text` opens deeper than `limit` levels. Brackets inside
// strings do not count.
bool IsNestingWithin(std::string_view text, size_t limit);

// The document, or nullopt when `text` is not JSON or nests deeper than kMaxJsonNesting.
std::optional<nlohmann::json> ParseJsonDocument(std::string_view text);
