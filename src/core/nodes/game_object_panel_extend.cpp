#include "core/nodes/game_object_panel_extend.h"

#include "core/nodes/object_pool.h"
#include "platform/base/log.h"

namespace pellomar {

namespace {
float spriteFactor(const Node& node) { return GameObjectPanelExtend::hasSpriteRenderer(node) ? 100.0f : 1.0f; }
} // namespace

Node* GameObjectPanelExtend::getChildByName(Node& node, std::string_view name) { return node.find(name); }

std::vector<Node*> GameObjectPanelExtend::getChildren(Node& node) { return GetChilds(node); }

void GameObjectPanelExtend::addChild(Node& parent, Node& child) {
    const Transform& t = child.transform();
    const glm::vec3 position = t.localPosition(), scale = t.localScale();
    const glm::quat rotation = t.localRotation();
    child.setParent(&parent, false);
    child.transform().setLocalRotation(rotation);
    child.transform().setLocalScale(scale);
    child.transform().setLocalPosition(position);
}

bool GameObjectPanelExtend::hasSpriteRenderer(const Node& node) {
    for (auto& c : node.components())
        if (c->alive() && c->typeName() == "SpriteRenderer") return true;
    return false;
}

void GameObjectPanelExtend::setScale(Node& node, float s) { setScale(node, s, s); }

void GameObjectPanelExtend::setScale(Node& node, float sx, float sy) {
    const float k = spriteFactor(node);
    node.transform().setLocalScale({sx * k, sy * k, 1});
}

void GameObjectPanelExtend::setScaleX(Node& node, float sx) {
    node.transform().setLocalScale({sx * spriteFactor(node), node.transform().localScale().y, 1});
}

void GameObjectPanelExtend::setScaleY(Node& node, float sy) {
    node.transform().setLocalScale({node.transform().localScale().x, sy * spriteFactor(node), 1});
}

void GameObjectPanelExtend::setScale1(Node& node, float s) { node.transform().setLocalScale({s, s, 1}); }

void GameObjectPanelExtend::setChildrenScale(Node& node, float s) {
    for (Node* child : getChildren(node)) setScale(*child, s);
}

void GameObjectPanelExtend::setRotation(Node& node, float angle) { node.transform().setLocalEulerAngles({0, 0, angle}); }

void GameObjectPanelExtend::setRotation(Node& node, glm::vec3 euler) { node.transform().setLocalEulerAngles(euler); }

float GameObjectPanelExtend::getRotation(const Node& node) { return node.transform().localEulerAngles().z; }

void GameObjectPanelExtend::setPosition(Node& node, float x, float y) {
    node.transform().setLocalPosition({x, y, node.transform().localPosition().z});
}

void GameObjectPanelExtend::setPosition(Node& node, glm::vec3 p) { node.transform().setLocalPosition(p); }

Node* GameObjectPanelExtend::clone(Node& obj, bool clear, const std::string& objName) {
    Node* copy = nullptr;
    if (!objName.empty()) {
        copy = ObjectPool::getInstance().take(objName);
        if (!copy) {
            logError("GameObjectPanelExtend.clone: no pool named {}", objName);
            return nullptr;
        }
    } else {
        copy = &pellomar::clone(obj, obj.parent(), false);
    }
    copy->setName(objName.empty() ? obj.name() : objName);
    if (clear) {
        copy->transform().setLocalEulerAngles({0, 0, 0});
        copy->transform().setLocalScale({1, 1, 1});
        copy->transform().setLocalPosition({0, 0, 0});
    }
    return copy;
}

std::string GameObjectPanelExtend::poolNameOf(std::string_view name) {
    for (std::string_view prefix : {"ccNode", "imageNode", "skimageNode"})
        if (name.rfind(prefix, 0) == 0) return std::string(prefix);
    return std::string(name);
}

void GameObjectPanelExtend::removeFromParent(Node& node) {
    if (onRevemoFromParentHandle && !onRevemoFromParentHandle(node)) return;
    removeAllChildren(node);
    const std::string pool = poolNameOf(node.name());
    ObjectPool& pools = ObjectPool::getInstance();
    if (pools.hasPool(pool)) {
        node.setParent(&pools.getPoolRootObject(), false);
        pools.put(pool, node);
    } else {
        destroyNow(node);
    }
}

void GameObjectPanelExtend::removeAllChildren(Node& node) {
    const std::size_t count = node.childCount();
    for (std::size_t i = 0; i < count && node.childCount() > 0; ++i) {
        Node& first = node.child(0);
        const std::size_t before = node.childCount();
        removeFromParent(first);
        // A hook that kept the node where it is would make this loop take it again; move past it.
        if (node.childCount() == before) break;
    }
}

void GameObjectPanelExtend::removeChildByName(Node& node, std::string_view name) {
    for (Node* child : getChildren(node))
        if (child->name() == name) {
            if (name.rfind("lineNode", 0) != 0) removeAllChildren(*child);
            removeFromParent(*child);
            return;
        }
}

void GameObjectPanelExtend::removeChildByTag(Node& node, std::string_view tag) {
    std::vector<Ref<Node>> snapshot;
    for (Node* child : getChildren(node)) snapshot.emplace_back(child);
    for (auto& child : snapshot)
        if (child && child->tag() == tag) removeFromParent(*child);
}

Node& GameUIUtils::InitNode(Node& templateNode, Node& parent) {
    Node& copy = pellomar::clone(templateNode, &parent, false);
    copy.transform().setLocalScale({1, 1, 1});
    std::string name = copy.name();
    for (auto at = name.find("(Clone)"); at != std::string::npos; at = name.find("(Clone)")) name.erase(at, 7);
    copy.setName(name);
    return copy;
}

std::vector<Node*> GetChilds(Node& node, std::size_t startIndex) {
    std::vector<Node*> out;
    for (std::size_t i = startIndex; i < node.childCount(); ++i) out.push_back(&node.child(i));
    return out;
}

} // namespace pellomar
