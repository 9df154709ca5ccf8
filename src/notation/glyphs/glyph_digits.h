// A short text drawn glyph by glyph from a digit or letter set (fret numbers, measure numbers, time signatures, tempo
// and key marks, tuplet numbers, numbered-notation degrees): where each glyph goes, left-aligned or centred on a point.
#pragma once

#include <glm/vec2.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pellomar {

enum class GlyphAlign { Left = 0, Centre = 1 };

struct GlyphPlace {
    /// The glyph's key in its set: one character.
    std::string key;
    float x = 0;
    glm::vec2 pivot{0, 0};
};

struct GlyphRun {
    std::vector<GlyphPlace> glyphs;
    /// Sum of the glyphs' widths times the scale, and of the gaps between them.
    float width = 0;
};

/// The characters of a text, one UTF-8 sequence each.
std::vector<std::string> glyphKeys(std::string_view text);

/// Lays a text out from x. Left: each glyph's left edge (pivot (0, 0)) follows the ones before it. Centre: the run is
/// centred on x; for an odd count the middle glyph sits on x with pivot (0.5, 0.5), the others abut it with pivot
/// (0, 0.5). `widthOf` gives a glyph's unscaled width (0 for a key the set lacks). Glyphs whose pictures are cut to
/// their ink, as letters are, would touch: `gap` stands between neighbours.
GlyphRun layOutGlyphs(std::string_view text, const std::function<float(const std::string&)>& widthOf, float x,
                      GlyphAlign align, float scale, float gap = 0);

/// The decimal digits of a fret: one digit centred on x, two side by side about x (the first ending, the second
/// starting there), each as the centre of its glyph. Negative frets have none.
std::vector<GlyphPlace> fretDigits(int fret, const std::function<float(const std::string&)>& widthOf, float x);

} // namespace pellomar
