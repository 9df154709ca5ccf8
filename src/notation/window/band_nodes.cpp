#include "notation/window/band_nodes.h"

#include "platform/scene/node.h"
#include "platform/ui/rect_transform.h"

namespace pellomar {

Node& uiChild(Node& parent, const std::string& name) {
    if (Node* n = parent.find(name)) return *n;
    Node& n = parent.addChild(name);
    n.add<RectTransform>();
    return n;
}

void placeRect(Node& node, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 size, glm::vec3 position) {
    auto* rt = RectTransform::of(node);
    if (!rt) rt = &node.add<RectTransform>();
    rt->setAnchors(anchor, anchor);
    rt->setPivot(pivot);
    rt->setSizeDelta(size);
    rt->setAnchoredPosition3D(position);
}

} // namespace pellomar
