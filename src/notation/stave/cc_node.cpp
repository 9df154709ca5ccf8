/*
 * Hands score-node drawers their scene nodes from the object pools, under names that begin with
 * the pool's name. takeNode supplies the root that becomes gameObject, addPooledChild the parts
 * hung under a parent, and getSpriteNode one template shared by the whole process.
 */
#include "notation/stave/cc_node.h"

#include "core/nodes/game_object_panel_extend.h"
#include "core/nodes/object_pool.h"
#include "platform/base/log.h"
#include "platform/script/template.h"
#include "platform/ui/rect_transform.h"

#include <exception>

namespace pellomar {

bool CCNode::isColorMarked(const std::string& name) { return name.ends_with("doColor"); }

Node* CCNode::_SpriteNode::getSpriteNode() {
    // The holder is registered before the load, so a load that throws is logged once and later
    // calls return null without trying again.
    if (!node) {
        static _SpriteNode holder;
        node = &holder;
        try {
            const Template& t = TemplateLibrary::global().get("prefabs/spritenode.lua");
            holder.spriteNode.reset(const_cast<Node*>(&t.prototype()));
        } catch (const std::exception& e) { logError("CCNode: no sprite template: {}", e.what()); }
    }
    return node->spriteNode.get();
}

Node& CCNode::takeNode(int index, float x, float cursorOffset) {
    const std::string name = "ccNode-" + std::to_string(index);
    Node* n = ObjectPool::getInstance().take("ccNode");
    if (!n) n = new Node(name);
    // Score nodes are UI rectangles, pivoted at their lower left; a template copy may come without one.
    if (!RectTransform::of(*n)) n->add<RectTransform>();
    // Needed for pooled nodes, since only a new one got this name from its constructor.
    n->setName(name);
    if (auto* rt = RectTransform::of(*n)) {
        rt->setAnchors({0, 0}, {0, 0});
        rt->setPivot({0, 0});
    }
    GameObjectPanelExtend::setPosition(*n, x + cursorOffset, 0);
    gameObject.reset(n);
    return *n;
}

// templateNode counts only when the pool name is empty. A named pool with nothing to give yields
// null, so callers must check the result.
Node* CCNode::addPooledChild(Node& parent, const std::string& pool, bool clear, const std::string& suffix,
                             Node* templateNode) {
    Node* child = nullptr;
    if (pool.empty()) {
        if (!templateNode) return nullptr;
        child = GameObjectPanelExtend::clone(*templateNode, clear);
    } else if (Node* taken = ObjectPool::getInstance().take(pool)) {
        child = taken;
        if (clear) {
            child->transform().setLocalEulerAngles({0, 0, 0});
            child->transform().setLocalScale({1, 1, 1});
            child->transform().setLocalPosition({0, 0, 0});
        }
    } else {
        return nullptr;
    }
    // A copy keeps its own name in front of the suffix; with "-doColor" either form ends in what
    // isColorMarked looks for.
    child->setName(pool.empty() ? child->name() + suffix : pool + suffix);
    child->setParent(&parent, false);
    return child;
}

} // namespace pellomar
