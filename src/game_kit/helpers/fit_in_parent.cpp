/*
 * Compares the node's rectangle with its parent's on enabling and again every frame, and writes
 * the smaller ratio as the local scale.
 */
#include "game_kit/helpers/fit_in_parent.h"

#include "platform/scene/node.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>

namespace pellomar {

void FitInParent::describe(Type<FitInParent>& type) { type.method("fit", &FitInParent::fit); }

float FitInParent::fitScale(float width, float height, float parentWidth, float parentHeight) {
    // An empty rectangle has no usable ratio, so the scale stays 1.
    if (width <= 0 || height <= 0 || parentWidth <= 0 || parentHeight <= 0) return 1;
    // A 1000 by 500 field in an 800 by 450 parent gives min(1, 0.8, 0.9) = 0.8.
    return std::min({1.0f, parentWidth / width, parentHeight / height});
}

void FitInParent::fit() {
    auto* own = RectTransform::of(node());
    Node* parent = node().parent();
    auto* outer = parent ? RectTransform::of(*parent) : nullptr;
    if (!own || !outer) return;
    const Rect mine = own->rect(), room = outer->rect();
    const float s = fitScale(mine.width, mine.height, room.width, room.height);
    // Written only on a change, so a settled transform is left alone.
    if (node().transform().localScale().x != s) node().transform().setLocalScale({s, s, 1});
}

void FitInParent::onEnabled() { fit(); }

// The screen can turn while the game is open.
void FitInParent::onFrame() { fit(); }

} // namespace pellomar
