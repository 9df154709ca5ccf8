/*
 * Splits a short text into glyph keys and works out an x and a pivot for each, touching no sprite
 * or node. Both layouts take their keys from `glyphKeys` and ask the caller's `widthOf` for the
 * width of each key they need to measure, so the set behind that callback must use the same
 * one-character keys.
 */
#include "notation/glyphs/glyph_digits.h"

namespace pellomar {

std::vector<std::string> glyphKeys(std::string_view text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte tells the length: 0x41 gives 1, 0xC3 gives 2, 0xE2 gives 3, 0xF0 gives 4.
        // A stray continuation byte counts as 1, so the loop moves on.
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        // A sequence cut off by the end of the text becomes a shorter key.
        if (i + n > text.size()) n = text.size() - i;
        out.emplace_back(text.substr(i, n));
        i += n;
    }
    return out;
}

GlyphRun layOutGlyphs(std::string_view text, const std::function<float(const std::string&)>& widthOf, float x,
                      GlyphAlign align, float scale, float gap) {
    GlyphRun run;
    const std::vector<std::string> keys = glyphKeys(text);
    std::vector<float> w;
    w.reserve(keys.size());
    for (const std::string& k : keys) {
        w.push_back(widthOf(k) * scale);
        run.width += w.back();
    }
    const std::size_t n = keys.size();
    if (n > 1) run.width += gap * static_cast<float>(n - 1);
    if (align == GlyphAlign::Left) {
        float at = x;
        for (std::size_t i = 0; i < n; ++i) {
            run.glyphs.push_back({keys[i], at, {0, 0}});
            at += w[i] + gap;
        }
        return run;
    }
    if (n == 0) return run;
    // The glyph at `mid` starts the right half; with an odd count it is centred on x instead.
    const bool odd = n % 2 == 1;
    // The middle is chosen by count, not by width. Three glyphs 10 wide with a gap of 2 about x =
    // 0 give a half of 7: the middle at 0, the right one from 7 to 17, the left one from -17 to
    // -7.
    const std::size_t mid = n / 2;
    const float half = odd ? w[mid] / 2 + gap : gap / 2;
    run.glyphs.resize(n);
    if (odd) run.glyphs[mid] = {keys[mid], x, {0.5f, 0.5f}};
    float right = x + half;
    for (std::size_t i = odd ? mid + 1 : mid; i < n; ++i) {
        run.glyphs[i] = {keys[i], right, {0, 0.5f}};
        right += w[i] + gap;
    }
    float left = x - half;
    // Counts down from mid - 1 to 0 without wrapping the unsigned index. The width comes off
    // before placing, because x is the glyph's left edge.
    for (std::size_t i = mid; i-- > 0;) {
        left -= w[i];
        run.glyphs[i] = {keys[i], left, {0, 0.5f}};
        left -= gap;
    }
    return run;
}

std::vector<GlyphPlace> fretDigits(int fret, const std::function<float(const std::string&)>& widthOf, float x) {
    if (fret < 0) return {};
    const std::vector<std::string> keys = glyphKeys(std::to_string(fret));
    if (keys.size() == 1) return {{keys[0], x, {0.5f, 0.5f}}};
    // Frets of three digits do not occur on a fretboard; the last two stand for them.
    const std::string& a = keys[keys.size() - 2];
    const std::string& b = keys.back();
    // The seam between the digits lies on x: widths 6 and 10 about 0 put the centres at -3 and 5.
    return {{a, x - widthOf(a) / 2, {0.5f, 0.5f}}, {b, x + widthOf(b) / 2, {0.5f, 0.5f}}};
}

} // namespace pellomar
