// An image whose four corners move by offsets of their own, so that one sprite draws as any quadrilateral (slanted
// beams, slurs and wedges of the score renderers); and the factory that hands such images out of a pool.
#pragma once

#include "platform/base/color.h"
#include "platform/render/graphic.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string>

namespace pellomar {

class Node;
class Sprite;

class UISkewImage : public Image {
public:
    static void describe(Type<UISkewImage>& type);

    glm::vec3 OffsetLeftBottom() const { return offsetLeftBottom; }
    glm::vec3 OffsetLeftTop() const { return offsetLeftTop; }
    glm::vec3 OffsetRightTop() const { return offsetRightTop; }
    glm::vec3 OffsetRightBottom() const { return offsetRightBottom; }
    void OffsetLeftBottom(glm::vec3 v);
    void OffsetLeftTop(glm::vec3 v);
    void OffsetRightTop(glm::vec3 v);
    void OffsetRightBottom(glm::vec3 v);
    /// The offset of a vertex: the four corners of a simple quad, and the right-bottom one for every vertex after.
    glm::vec3 GetOffsetVector(int index) const;

protected:
    void populate(MeshData& out) override;

private:
    glm::vec3 offsetLeftBottom{0}, offsetLeftTop{0}, offsetRightTop{0}, offsetRightBottom{0};
};

class SkewImageExtend {
public:
    /// A node from the pool `poolName` (or "imageNode" when that pool is missing) showing `sprite` as a simple
    /// image of colour `col` (opaque black when all zero), with its skew cleared. Null when neither pool exists.
    static Node* createSkewImageWithSprite(Node* gameObj, std::shared_ptr<Sprite> sprite,
                                           const std::string& poolName = "skimageNode", bool setNativeSize = true,
                                           Color col = Color{0, 0, 0, 0});
};

/// The names the score renderers use for these.
namespace MyUI {
using ::pellomar::SkewImageExtend;
using ::pellomar::UISkewImage;
} // namespace MyUI

} // namespace pellomar
