// The nesting scan follows the JSON string rules (a quote opens and closes, a backslash
// escapes the next character), so for any text the parser accepts it counts exactly the
// depth the parser would build.
#include "service/json_document.h"

bool IsNestingWithin(std::string_view text, size_t limit) {
    size_t depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) {
                return false;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return true;
}

std::optional<nlohmann::json> ParseJsonDocument(std::string_view text) {
    if (!IsNestingWithin(text, kMaxJsonNesting)) {
        return std::nullopt;
    }
    try {
        nlohmann::json document = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
        if (document.is_discarded()) {
            return std::nullopt;
        }
        return document;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
