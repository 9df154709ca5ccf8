/*
 * Draws an image with its corners shifted, and prepares nodes that carry such an image. The
 * setters store an offset and mark the mesh dirty; populate then lets the plain image build its
 * vertices and adds the offsets by vertex index. The factory picks a pool, clones a node and
 * resets its look, so that nothing from an earlier use shows.
 */
#include "ui/effects/skew_image.h"

#include "core/nodes/game_object_panel_extend.h"
#include "core/nodes/object_pool.h"
#include "platform/base/log.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"

namespace pellomar {

void UISkewImage::describe(Type<UISkewImage>& type) {
    using S = UISkewImage;
    type.property("OffsetLeftBottom", static_cast<glm::vec3 (S::*)() const>(&S::OffsetLeftBottom),
                  static_cast<void (S::*)(glm::vec3)>(&S::OffsetLeftBottom))
        .property("OffsetLeftTop", static_cast<glm::vec3 (S::*)() const>(&S::OffsetLeftTop),
                  static_cast<void (S::*)(glm::vec3)>(&S::OffsetLeftTop))
        .property("OffsetRightTop", static_cast<glm::vec3 (S::*)() const>(&S::OffsetRightTop),
                  static_cast<void (S::*)(glm::vec3)>(&S::OffsetRightTop))
        .property("OffsetRightBottom", static_cast<glm::vec3 (S::*)() const>(&S::OffsetRightBottom),
                  static_cast<void (S::*)(glm::vec3)>(&S::OffsetRightBottom));
}

// Like the other three setters, marks the mesh dirty, since the offset takes effect only when
// populate runs again.
void UISkewImage::OffsetLeftBottom(glm::vec3 v) {
    offsetLeftBottom = v;
    setVerticesDirty();
}
void UISkewImage::OffsetLeftTop(glm::vec3 v) {
    offsetLeftTop = v;
    setVerticesDirty();
}
void UISkewImage::OffsetRightTop(glm::vec3 v) {
    offsetRightTop = v;
    setVerticesDirty();
}
void UISkewImage::OffsetRightBottom(glm::vec3 v) {
    offsetRightBottom = v;
    setVerticesDirty();
}

// The cases follow the order in which the plain image emits its corners: left bottom, left top,
// right top, right bottom.
glm::vec3 UISkewImage::GetOffsetVector(int index) const {
    switch (index) {
    case 0: return offsetLeftBottom;
    case 1: return offsetLeftTop;
    case 2: return offsetRightTop;
    default: return offsetRightBottom;
    }
}

void UISkewImage::populate(MeshData& out) {
    Image::populate(out);
    // An offset of (0, 20, 0) on both right corners lifts that end by 20 and gives a slanted bar
    // with upright ends.
    for (std::size_t i = 0; i < out.vertices.size(); ++i) {
        const glm::vec3 offset = GetOffsetVector(int(i));
        if (offset != glm::vec3(0)) out.vertices[i].position += offset;
    }
}

Node* SkewImageExtend::createSkewImageWithSprite(Node* gameObj, std::shared_ptr<Sprite> sprite,
                                                 const std::string& poolName, bool setNativeSize, Color col) {
    ObjectPool& pools = ObjectPool::getInstance();
    std::string pool = poolName;
    // An empty name skips this fallback: it asks for a plain clone of gameObj outside the pools.
    if (!pool.empty() && !pools.hasPool(pool) && pools.hasPool("imageNode")) pool = "imageNode";
    Node* node = nullptr;
    if (pool.empty()) {
        if (!gameObj) return nullptr;
        node = GameObjectPanelExtend::clone(*gameObj, true);
    } else {
        if (!pools.hasPool(pool)) {
            logError("SkewImageExtend: no pool named {} or imageNode", poolName);
            return nullptr;
        }
        // With a pool named, gameObj may be null; the pools' root object then stands in as the
        // source.
        Node* source = gameObj ? gameObj : &pools.getPoolRootObject();
        node = GameObjectPanelExtend::clone(*source, true, pool);
    }
    if (!node) return nullptr;
    if (auto* rect = RectTransform::of(*node)) rect->setAnchoredPosition({0, 0});
    // All zero is the default argument and means "no colour given". A caller who wants an
    // invisible image has to pass zero alpha with some other channel set.
    if (col == Color{0, 0, 0, 0}) col = Color{0, 0, 0, 1};

    Image* image = nullptr;
    if (auto* skew = node->get<UISkewImage>()) {
        skew->setColor(col);
        // A reused node may still carry the offsets of its last use.
        skew->OffsetLeftBottom(glm::vec3(0));
        skew->OffsetLeftTop(glm::vec3(0));
        skew->OffsetRightTop(glm::vec3(0));
        skew->OffsetRightBottom(glm::vec3(0));
        image = skew;
    } else {
        image = node->get<Image>();
        // A node without any image is still returned, with only its position reset.
        if (!image) return node;
    }
    image->setType(ImageType::Simple);
    image->setSprite(sprite);
    // Without a sprite there is no native size to take, so the node keeps its own.
    if (sprite && setNativeSize) image->setNativeSize();
    return node;
}

} // namespace pellomar
