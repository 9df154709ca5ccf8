// Fonts and glyphs: FreeType over the installed fonts, one glyph cache in the shared atlas, and the layout of text
// with rich-text tags, wrapping, alignment and best fit. Every font name maps to an installed font; characters a
// font lacks fall back to the CJK font, then colour emoji, then the music font.
#pragma once

#include "platform/base/color.h"
#include "platform/render/atlas.h"
#include "platform/ui/layout.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pellomar {

enum class FontStyle { Normal, Bold, Italic, BoldItalic };
enum class HorizontalOverflow { Wrap, Overflow };
enum class VerticalOverflow { Truncate, Overflow };

/// Decodes UTF-8, replacing bad bytes with U+FFFD; `bad` tells whether any were found.
std::u32string decodeUtf8(std::string_view text, bool* bad = nullptr);
std::string encodeUtf8(std::u32string_view text);

struct TextSettings {
    std::string font;
    float size = 24;
    FontStyle style = FontStyle::Normal;
    Color color = palette::ink;
    bool richText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
    float lineSpacing = 1;
    bool bestFit = false;
    float minSize = 10, maxSize = 40;
    /// The box the text is laid out in (width 0 or below: no wrapping).
    glm::vec2 box{0, 0};
};

/// One line of plain text, as text is measured: no tags, no wrapping, the default look otherwise.
TextSettings oneLineText(std::string font, float size, FontStyle style = FontStyle::Normal);

struct PlacedGlyph {
    glm::vec2 min, max; // in layout units, relative to the box's top-left, y up
    glm::vec4 uv;
    std::uint32_t color;
    Texture* texture;
    std::size_t character; // index in the decoded text
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    /// Advance of each visible character, in units (tags not counted).
    std::vector<float> advances;
    glm::vec2 size{0}; // the extent of the text
    int lines = 0;
    float usedSize = 0; // the font size after best fit
    bool cut = false;   // lines left out for want of height
};

/// Lays out text in a box whose top-left is at (0, 0), y going up (lines go to negative y).
TextLayout layoutText(std::string_view text, const TextSettings& settings);
/// The size text would take without wrapping (width) and wrapped at `width` (height).
glm::vec2 preferredTextSize(std::string_view text, const TextSettings& settings, float wrapWidth);

/// A single glyph as a sprite in the shared atlas: an emoji ("🐦"), a character, or a music-font glyph by name
/// ("clefs.G"; "music:p" for a music glyph named like a letter). Sized in pixels, counted `pixelsPerUnit` pixels a
/// unit; null when no installed font has it.
std::shared_ptr<Sprite> glyphSprite(std::string_view textOrName, float pixels, float pixelsPerUnit = 100);
/// A font name of the app's own whose code points stand for glyphs of the music font: each maps to a music glyph by
/// its name ("clefs.G"), or to a plain character of the text fonts where the music font has no such glyph. Text set
/// in that font draws them; every other character draws as usual.
struct GlyphAlias {
    std::string musicGlyph;
    char32_t character = 0;
};
void addGlyphAliases(const std::string& fontName, const std::vector<std::pair<char32_t, GlyphAlias>>& aliases);

/// The font file a name resolves to, for messages and tests.
std::string fontFileFor(std::string_view name);
/// Glyphs rasterised since start; a still screen adds none.
long glyphRasterCount();

} // namespace pellomar
