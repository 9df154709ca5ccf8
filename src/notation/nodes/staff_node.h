// What the staff node family shares: the glyph set and templates, the space height and scale, and the making of glyph
// objects. A glyph is a skew image from the pool "skimageNode" at its sprite's native size, placed by a pivot.
// Inside a node y = 0 is the bottom staff line and position p lies at p × sp / 2.
#pragma once

#include "notation/stave/cc_node.h"
#include "platform/base/color.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>

namespace pellomar {

class MNSpriteSet;
class Sprite;
struct QVTSize;

class StaffNode : public CCNode {
public:
    float spaceHeight = 16;
    float cursorOffsetWidth = 0;
    /// Template of glyph objects; the pools' own when unset.
    Ref<Node> spriteNode;
    MNSpriteSet* spriteSet = nullptr;
    float globalScale = 0.53f;

    /// Unscaled pixel size of a sprite; 0 for none.
    static float w(const std::shared_ptr<Sprite>& s);
    static float h(const std::shared_ptr<Sprite>& s);
    /// A sprite's size as glyphs are drawn: its pixel size in the score's glyph scale.
    static QVTSize scaled(const std::shared_ptr<Sprite>& s);

protected:
    /// The scale a node draws at: the given one when above 0, else the shared default.
    static float scaleOr(float scale);
    /// A glyph under the node's object: pivot, anchored position and uniform scale; null without a pool.
    Node* glyph(const std::shared_ptr<Sprite>& sprite, glm::vec2 pivot, float x, float y, float scale = 1,
                Node* parent = nullptr);
    /// The plain rectangle stretched to w × h.
    Node* bar(float width, float height, glm::vec2 pivot, float x, float y, Node* parent = nullptr);
    /// A line of `thickness` from (x, y) along (dx, dy), hanging from its top edge.
    Node* line(float x, float y, float dx, float dy, float thickness, Node* parent = nullptr);
    /// A text object from a text pool, with its text set; `width` receives its preferred width.
    Node* text(const std::string& pool, const std::string& value, glm::vec2 pivot, float x, float y, float height,
               float* width = nullptr, Node* parent = nullptr);
    /// A holder object from the "ccNode" pool under the node.
    Node* holder(glm::vec2 pivot, float x, float y);
};

/// Tints a glyph image (a text, its text).
void setStaffGlyphColor(Node& glyph, Color color);

} // namespace pellomar
