// The game notation node family: plain drawers that take a pooled node object and add one child per glyph. The
// caller fills a drawer's fields from the render records, calls its init and draw operations, and then parents the
// node object into its content. Inside a node y = 0 is the bottom staff line and position p lies at p × sp / 2.
#pragma once

#include "notation/glyphs/notation_colors.h"
#include "platform/scene/node.h"

#include <memory>
#include <string>

namespace pellomar {
class MNSpriteSet;
class Node;
class Sprite;
} // namespace pellomar

// The game layer's node family. A second family with the same class names draws for the other score layers; the two
// share their musical rules and differ in placement.
namespace pellomar::MusicalNotation {

class MNNode {
public:
    /// The asset folder of the game layer's templates and glyph set.
    static inline const std::string MNGamePrefabPath = "notation/";

    Node* getGameObject() const { return gameObject.get(); }

    Ref<Node> gameObject;
    MNSpriteSet* spriteSet = nullptr;
    float spaceHeight = 16;
    float cursorOffsetWidth = 0;

    /// Pixel size of a sprite; (0, 0) for none.
    static float w(const Sprite* s);
    static float h(const Sprite* s);
    static float w(const std::shared_ptr<Sprite>& s) { return w(s.get()); }
    static float h(const std::shared_ptr<Sprite>& s) { return h(s.get()); }

protected:
    /// Takes a node object from the pool "ccNode", names it and places it at (x, y) in its content.
    Node& takeNode(const std::string& name, float x, float y);
    /// A glyph object from the pool "imageNode": the sprite, tinted black, centred at its position; not yet parented.
    static Node& createGlyph(const std::shared_ptr<Sprite>& sprite);
    /// A glyph placed and scaled, as a child of `parent`.
    static Node& addGlyph(Node& parent, const std::shared_ptr<Sprite>& sprite, float x, float y, float scale,
                          Color color = mncolor::black);
    /// A filled rectangle of `unit44` stretched to w × h, centred at (x, y).
    Node& addBar(Node& parent, float x, float y, float width, float height, Color color = mncolor::black);
    /// A bar as `addBar` draws it, whose long edges are smoothed: one drawn sloped shows no steps.
    Node& addSmoothBar(Node& parent, float x, float y, float width, float height, Color color = mncolor::black);
    /// A glyph of size (w × sx, h × sy) placed as if by a pivot at (x, y): the sprite is centred, so its centre is
    /// moved from the pivot, turned over about x when `flip`, and rotated by `angle` degrees about z.
    static Node& placeGlyph(Node& parent, const std::shared_ptr<Sprite>& sprite, float px, float py, float x, float y,
                            float sx, float sy, float angle = 0, bool flip = false);
    /// A text object from a pool ("lyricsNode" or "mnChordNameNode") with its left (or centre) at x.
    static Node& addText(Node& parent, const std::string& pool, const std::string& text, float x, float y,
                         float fontSize, bool centred);
};

/// Tints a glyph's renderer (or a text's colour).
void setGlyphColor(Node& glyph, Color color);

} // namespace pellomar::MusicalNotation
