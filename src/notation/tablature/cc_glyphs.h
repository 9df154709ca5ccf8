// Drawing helpers of the tablature node family: images from the named pools placed by their centres (sprites carry
// centred pivots, 100 pixels a unit), the same on UI images with a pivot, and glyph runs from a digit or letter map.
#pragma once

#include "notation/glyphs/glyph_digits.h"
#include "platform/base/color.h"

#include <glm/vec2.hpp>

#include <map>
#include <memory>
#include <string>

namespace pellomar {

class Node;
class Sprite;
class MeshRenderer;

/// The node's mesh renderer, added (tinted, at 100 layout pixels a unit) when the node has none.
MeshRenderer* meshOn(Node& node, Color tint);

namespace tabglyph {

inline const Color kInk{0, 0, 0, 1};
inline const Color kGrey{0.5f, 0.5f, 0.5f, 1};
/// The cursor's ball, as wide as it is high. It rests on the first bar's left edge until the score moves.
constexpr float kCursorBallSize = 48;

float width(const std::shared_ptr<Sprite>& s);
float height(const std::shared_ptr<Sprite>& s);

/// An image child from the pool `pool` (a copy of `templateNode`, or a bare sprite node, when the pool has none
/// left or does not exist), its centre at (x, y), scaled in sprite pixels and tinted. A null `sprite` keeps the
/// pool's own image. A UI image is placed by `pivot` instead.
Node& addImage(Node& parent, const std::string& pool, const std::shared_ptr<Sprite>& sprite, float x, float y,
               glm::vec2 scale, Color color, Node* templateNode = nullptr, glm::vec2 pivot = {0.5f, 0.5f});
inline Node& addImage(Node& parent, const std::string& pool, const std::shared_ptr<Sprite>& sprite, float x, float y,
                      float scale, Color color, Node* templateNode = nullptr) {
    return addImage(parent, pool, sprite, x, y, {scale, scale}, color, templateNode);
}

/// A child from the pool, named after it, with its transform reset; null when the pool has none.
Node* pooledChild(Node& parent, const std::string& pool);
/// Tints an image, a sprite or a text.
void setImageColor(Node& node, Color color);

/// Draws a text from a map of glyphs, each on a "spriteNode" child, and returns its width. Left-aligned runs start
/// at x; centred ones are centred on it; y is the glyphs' middle; `gap` stands between neighbours. Characters the
/// map lacks are left out.
float drawRun(Node& parent, const std::string& text, float x, float y, Color color,
              const std::map<std::string, std::shared_ptr<Sprite>>* map, GlyphAlign align, float scale,
              Node* templateNode = nullptr, float gap = 0);
/// The width `drawRun` would give the text, drawing nothing.
float runWidth(const std::string& text, const std::map<std::string, std::shared_ptr<Sprite>>* map, float scale,
               float gap = 0);

/// Where a band's opening marks end (the first measure's key, tempo and time signature, drawn before its bar line):
/// clear of the ball that rests on that bar line before play, so that the band's cursor never meets them as the
/// score scrolls on to the left.
constexpr float kOpeningMarksEnd = -(kCursorBallSize / 2 + 8);

} // namespace tabglyph
} // namespace pellomar
