// A named image of a glyph set drawn by the program instead of read from a file: a music-font glyph, a character or
// emoji, or a plain shape. The glyph-set templates put one on each named child.
#pragma once

#include "platform/scene/behaviour.h"

#include <memory>
#include <string>

namespace pellomar {

template <class T>
class Type;
class Sprite;

class StaveGlyph final : public Component {
public:
    static void describe(Type<StaveGlyph>& type);

    /// The sprite, made on first use and shared by the copies of the node.
    std::shared_ptr<Sprite> sprite();
    /// The same picture drawn with `detail` times the pixels and counted as many more pixels a unit: it has the same
    /// size in units, and stays sharp where it is shown that much larger. Shared like `sprite()`.
    std::shared_ptr<Sprite> sprite(float detail);

    /// A music-font glyph name ("rests.2"), a character or emoji, or a shape: "shape:rect", "shape:disc",
    /// "shape:ring", "shape:line", "shape:clear".
    std::string glyph;
    /// The glyph's size in pixels (shapes: their width).
    float pixels = 40;
    /// Shapes only: the height in pixels (0: as wide as high).
    float height = 0;

private:
    std::shared_ptr<Sprite> made;
};

/// The sprite of a program-drawn shape, white on clear; null for an unknown shape. `detail` pixels stand for one
/// pixel of the shape's plain size (lines keep their width in units) and the sprite counts 100 × `detail` a unit.
std::shared_ptr<Sprite> drawnShape(const std::string& shape, int width, int height, float detail = 1);

} // namespace pellomar
