/*
 * Scans text such as "a=1&b=2" into a map in one forward pass, skipping what does not form a pair
 * and giving up on a repeated key. Empty text gives an empty map, not a failure.
 */
#include "core/scenes/scene_params.h"

namespace pellomar {

namespace {
bool isWordByte(unsigned char c) {
    // Bytes of multi-byte UTF-8 sequences count as word characters: letters of other scripts are words too.
    return c >= 0x80 || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
} // namespace

std::optional<SceneParams> parseSceneParams(std::string_view text, std::string* duplicate) {
    SceneParams params;
    std::size_t p = 0;
    while (p < text.size()) {
        std::size_t keyStart = text[p] == '&' ? p + 1 : p;
        std::size_t keyEnd = keyStart;
        while (keyEnd < text.size() && isWordByte(static_cast<unsigned char>(text[keyEnd]))) ++keyEnd;
        const bool keyOk = keyEnd > keyStart && keyEnd < text.size() && text[keyEnd] == '=';
        std::size_t valueEnd = keyEnd + 1;
        if (keyOk)
            while (valueEnd < text.size() && text[valueEnd] != '&') ++valueEnd;
        if (!keyOk || valueEnd == keyEnd + 1) {
            // Retries one byte further on: "a-b=1" yields the key b, and "a=&b=2" drops a but
            // keeps b.
            ++p;
            continue;
        }
        std::string key(text.substr(keyStart, keyEnd - keyStart));
        if (!params.emplace(key, std::string(text.substr(keyEnd + 1, valueEnd - keyEnd - 1))).second) {
            if (duplicate) *duplicate = key;
            return std::nullopt;
        }
        p = valueEnd < text.size() ? valueEnd + 1 : valueEnd;
    }
    return params;
}

} // namespace pellomar
