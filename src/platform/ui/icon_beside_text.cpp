/*
 * Places a picture beside the words of its parent text node. After each frame onAfterFrame reads
 * the box width, the laid-out width of the words and their alignment, lets leftEdge or
 * leftEdgeAfter work out the picture's left edge, and writes it only if it differs.
 */
#include "platform/ui/icon_beside_text.h"

#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>

namespace pellomar {

namespace {
/// Where the words sit across their box: 0 at the left, 1 at the right.
float across(TextAnchor a) {
    switch (a) {
    case TextAnchor::UpperLeft:
    case TextAnchor::MiddleLeft:
    case TextAnchor::LowerLeft: return 0;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight: return 1;
    default: return 0.5f;
    }
}
} // namespace

void IconBesideText::describe(Type<IconBesideText>& type) {
    type.field("gap", &IconBesideText::gap).field("after", &IconBesideText::after);
}

float IconBesideText::leftEdge(float boxWidth, float wordsWidth, float alignment, float pictureWidth, float gap) {
    // Words wider than the box count as filling it, which leaves no free space to share out; the
    // inner max keeps the clamp's bounds in order.
    const float words = std::clamp(wordsWidth, 0.0f, std::max(boxWidth, 0.0f));
    // In a box 400 wide, centred words 100 wide start at 150; a picture 40 wide with gap 10 gets
    // 100 and ends at 140. Left-aligned words give -50, outside the box.
    return (boxWidth - words) * alignment - gap - pictureWidth;
}

float IconBesideText::leftEdgeAfter(float boxWidth, float wordsWidth, float alignment, float gap) {
    const float words = std::clamp(wordsWidth, 0.0f, std::max(boxWidth, 0.0f));
    return (boxWidth - words) * alignment + words + gap;
}

void IconBesideText::onAfterFrame() {
    Node* parent = node().parent();
    Text* text = parent ? parent->get<Text>() : nullptr;
    RectTransform* own = RectTransform::of(node());
    RectTransform* box = parent ? RectTransform::of(*parent) : nullptr;
    if (!text || !own || !box) return;
    const float width = box->rect().width;
    const float words = text->layout().size.x, alignment = across(text->alignment());
    const float x = after ? leftEdgeAfter(width, words, alignment, gap)
                          : leftEdge(width, words, alignment, own->rect().width, gap);
    // Hung at the box's left with its pivot at its own left, so that x is its left edge.
    const glm::vec2 left{0, 0.5f};
    if (own->anchorMin() != left || own->anchorMax() != left || own->pivot() != left) {
        own->setAnchors(left, left);
        own->setPivot(left);
    }
    // Done after the anchors and pivot, because the position is measured from them. The y is left
    // as it was.
    if (own->anchoredPosition().x != x) own->setAnchoredPosition({x, own->anchoredPosition().y});
}

} // namespace pellomar
