/*
 * Fills one picture of the crocodile game and hands its motion to the sliding picture it holds.
 * For each note the fields are refilled first, then initBeatNode takes a pooled node and starts
 * the slide, then drawBeatNode hangs the note's image and its hidden key markers on that node. The
 * order matters, because without a node there is nothing to draw on. Images and markers share one
 * pool, so what an earlier use may have left on a node is set back when it is taken.
 */
#include "games/pitch/small_crocodile_picture_node.h"

#include "core/nodes/object_pool.h"
#include "games/pitch/crocodile_rules.h"
#include "notation/birdstaff/bg_sprite_set.h"
#include "platform/base/color.h"
#include "platform/render/graphic.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/ui/rect_transform.h"

#include <stdexcept>

namespace pellomar {

namespace {
constexpr glm::vec2 kArrivingNoteSize{61, 71};
constexpr glm::vec2 kMarkerSize{36.8f, 52}, kSmallMarkerSize{21, 30};
constexpr float kSlideFrom = 1000;
/// How far a picture sinks while it leaves: it goes down to the crocodile rather than along under the top bar's
/// buttons.
constexpr float kLeaveDrop = 160;
} // namespace

// A pooled node is preferred, then a clone placed beside the template; with neither, it throws.
// The node is left black, so the callers here paint it white afterwards.
Node& SmallCrocodilePictureNode::createWithSpriteFrame(Node* templateNode, std::shared_ptr<Sprite> sprite,
                                                         bool setNativeSize) {
    ObjectPool& pools = ObjectPool::getInstance();
    Node* n = pools.hasPool(kImagePool) ? pools.take(kImagePool) : nullptr;
    if (!n && templateNode) n = &clone(*templateNode, templateNode->parent());
    if (!n) throw std::runtime_error("no picture to draw on");
    n->setName(kImagePool);
    n->setActive(true);
    n->transform().setLocalScale({1, 1, 1});
    n->transform().setLocalEulerAngles({0, 0, 0});
    if (!RectTransform::of(*n)) n->add<RectTransform>();
    Image* img = n->get<Image>();
    if (!img) img = &n->add<Image>();
    img->setColor(Color::rgb(0x000000));
    img->setType(ImageType::Simple);
    // Noted before the move below, which leaves `sprite` empty.
    const bool had = sprite != nullptr;
    img->setSprite(std::move(sprite));
    if (had && setNativeSize) img->setNativeSize();
    return *n;
}

Node& SmallCrocodilePictureNode::initBeatNode(Trackable& owner, Node& parent, Callback<void()> arrived) {
    x = posX + birdSpace * static_cast<float>(i);
    noteSize = kArrivingNoteSize;
    image_.reset();
    SlidingPicture::Motion motion;
    // 1000 units of the screen to the right, whatever the band's own scale: the picture comes from beyond the edge.
    const float bandScale = parent.transform().localScale().x;
    // In a band scaled by 0.5 the start is 1000 / 0.5 = 2000 of its own units. A scale of 0 or
    // less is not divided by.
    motion.from = {bandScale > 0 ? kSlideFrom / bandScale : kSlideFrom, 0};
    motion.to = {0, 0};
    motion.leaveTo = {-kSlideFrom, bandScale > 0 ? -kLeaveDrop / bandScale : -kLeaveDrop};
    Node& n = picture.take(parent, kNodePool, i, motion);
    picture.slideIn(owner, std::move(arrived));
    return n;
}

Image* SmallCrocodilePictureNode::drawBeatNode() {
    Node* holder = picture.gameObject.get();
    // A rest gets no image, and image_ stays empty as initBeatNode left it.
    if (!holder || beatRender.isEmpty == 1) return nullptr;
    if (!spriteSet) spriteSet = BGSpriteSet::Instance();
    effectSprite = spriteSet ? spriteSet->flyIcon : nullptr;
    effectNum = 2;
    effectPosX = 50;
    effectPosY = 10;
    Node& n = createWithSpriteFrame(spriteNode.get(), birdSprite, true);
    n.setParent(holder, false);
    RectTransform* rt = RectTransform::of(n);
    rt->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->setPivot({0.5f, 0.5f});
    rt->setAnchoredPosition({0, kRaised});
    Image* img = n.get<Image>();
    img->setColor(palette::white);
    img->raycastTarget = true;
    if (birdSprite) img->setNativeSize();
    image_.reset(img);
    DrawNumber(*img);
    return img;
}

void SmallCrocodilePictureNode::DrawNumber(Image& image) {
    if (lineNum > 2) return;
    const crocodile::MarkerPlace place =
        crocodile::markerPlace(keyData.keyGroupType, pictureType, curHandFlag, beatRender.duration);
    firstNumberX = place.firstNumberX;
    const std::vector<float> xs = crocodile::markerXs(place, keyData);
    for (std::size_t k = 0; k < xs.size(); ++k) {
        Node& marker = createWithSpriteFrame(spriteNode.get(), effectSprite, true);
        marker.setName(std::string(kImagePool) + std::to_string(k));
        marker.setParent(&image.node(), false);
        RectTransform* rt = RectTransform::of(marker);
        // Pivot and anchors lie on the left edge, so xs[k] is counted from the picture's left
        // side.
        rt->setPivot({0, 0.5f});
        rt->setSizeDelta(pictureType == 2 ? kSmallMarkerSize : kMarkerSize);
        rt->setAnchors({0, 0.5f}, {0, 0.5f});
        rt->setAnchoredPosition({xs[k], place.y});
        if (Image* img = marker.get<Image>()) {
            img->setColor(palette::white);
            // A marker lies on the picture and must not take the touches meant for it.
            img->raycastTarget = false;
        }
        marker.setActive(false);
    }
}

Image* SmallCrocodilePictureNode::imageNodeImg() const { return image_.get(); }

} // namespace pellomar
