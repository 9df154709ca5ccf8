/*
 * Re-encodes text between UTF-8, UTF-16 and UTF-32, and cuts UTF-8 to a byte limit. UTF-16 is the
 * hub: the UTF-32 functions go through it, so decoding and encoding of UTF-8 bytes each exist
 * once. The functions keep no state.
 */
#include "utils/text/utf.h"

#include <cstdint>

namespace pellomar {

std::u16string toUtf16(std::string_view text) {
    std::u16string out;
    // Enough for any input: one to three bytes give one unit, four bytes give two.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        auto byte = static_cast<uint8_t>(text[i]);
        // Counts the continuation bytes that the lead byte announces. 4 marks a byte that can't
        // lead, such as a stray continuation byte.
        size_t extra = byte < 0x80 ? 0 : (byte >> 5) == 0x6 ? 1 : (byte >> 4) == 0xE ? 2 : (byte >> 3) == 0x1E ? 3 : 4;
        uint32_t cp = 0xFFFD;
        // These defaults stand for a bad sequence: one byte is replaced and reading resumes at the
        // next, so E2 41 gives U+FFFD and then "A".
        size_t used = 1;
        if (extra == 0) {
            cp = byte;
        } else if (extra <= 3) {
            // The mask keeps the lead byte's payload bits. E2 82 AC has two extra bytes: E2 & 0x0F
            // is 2, then 82 and AC add six bits each, giving 0x20AC.
            uint32_t value = byte & (0x3F >> extra);
            bool ok = true;
            for (size_t n = 1; ok && n <= extra; ++n) {
                if (i + n >= text.size() || (static_cast<uint8_t>(text[i + n]) & 0xC0) != 0x80) ok = false;
                else value = (value << 6) | (static_cast<uint8_t>(text[i + n]) & 0x3F);
            }
            if (ok) {
                cp = value;
                used = extra + 1;
            }
        }
        i += used;
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600, whose upper ten bits give D83D and lower ten DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string toUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t cp = text[i];
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            // The low surrogate is used up here; without this step the loop would meet it again as
            // unpaired.
            ++i;
        } else if (cp >= 0xD800 && cp < 0xE000) {
            cp = 0xFFFD;
        }
        if (cp < 0x80) out += static_cast<char>(cp);
        else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

std::u32string toUtf32(std::string_view text) {
    std::u16string units = toUtf16(text);
    std::u32string out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t cp = units[i];
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        }
        out += cp;
    }
    return out;
}

std::string fromUtf32(std::u32string_view text) {
    std::u16string units;
    units.reserve(text.size());
    for (char32_t cp : text) {
        if (cp >= 0x10000) {
            cp -= 0x10000;
            units += static_cast<char16_t>(0xD800 + (cp >> 10));
            units += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            units += static_cast<char16_t>(cp);
        }
    }
    return toUtf8(units);
}

// The result views the caller's bytes, so it lives no longer than they do. With "aé" (61 C3 A9)
// and limit 2, index 2 is a continuation byte, so the cut moves back to 1 and leaves "a".
std::string_view cutUtf8(std::string_view text, size_t limit) {
    if (text.size() <= limit) return text;
    size_t end = limit;
    // Step back over continuation bytes so that the cut falls before a character's first byte.
    while (end > 0 && (static_cast<uint8_t>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

} // namespace pellomar
