/*
 * Finds a node's canvas group to fade it or set its alpha at once; a node without one is left as
 * it is.
 */
#include "practice/stave/stave_page_parts.h"

#include "platform/render/canvas.h"

namespace pellomar::stave_page {

Tween fadeGroup(Node& node, float alpha, float seconds) {
    auto* group = node.get<CanvasGroup>();
    return group ? tween::fade(*group, alpha, seconds) : Tween();
}

void setGroupAlpha(Node& node, float alpha) {
    if (auto* group = node.get<CanvasGroup>()) group->alpha = alpha;
}

} // namespace pellomar::stave_page
