// The node toolbox of every renderer and of the Lua panels: find, show, parent, place, scale, rotate, clone from
// templates and named pools, and remove nodes back into their pools.
//
// Nodes that carry a sprite renderer are scaled by 100 relative to the caller's units.
#pragma once

#include "platform/scene/node.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace pellomar {

class GameObjectPanelExtend {
public:
    /// The removal hook: a renderer with composite nodes of its own returns false for a node it has dealt with.
    static inline std::function<bool(Node&)> onRevemoFromParentHandle;

    static Node* getChildByName(Node& node, std::string_view name);
    static std::vector<Node*> getChildren(Node& node);
    static int getChildrenCount(const Node& node) { return static_cast<int>(node.childCount()); }
    static Node* getParent(const Node& node) { return node.parent(); }
    /// Keeps the node's local placement.
    static void setParent(Node& node, Node& parent) { node.setParent(&parent, false); }
    static void addChild(Node& parent, Node& child);
    static void setVisible(Node* node, bool visible) {
        if (node) node->setActive(visible);
    }
    static bool isVisible(const Node& node) { return node.activeSelf(); }

    /// Whether the node carries a sprite renderer, and so the factor 100 in its scale.
    static bool hasSpriteRenderer(const Node& node);
    static void setScale(Node& node, float s);
    static void setScale(Node& node, float sx, float sy);
    static void setScaleX(Node& node, float sx);
    static void setScaleY(Node& node, float sy);
    /// Writes the scale without the sprite factor.
    static void setScale1(Node& node, float s);
    static void setChildrenScale(Node& node, float s);
    static float getScaleX(const Node& node) { return node.transform().localScale().x; }
    static float getScaleY(const Node& node) { return node.transform().localScale().y; }
    static void setRotation(Node& node, float angle);
    static void setRotation(Node& node, glm::vec3 euler);
    static float getRotation(const Node& node);

    /// The local position of a sprite node (z kept).
    static void setPosition(Node& node, float x, float y);
    static void setPosition(Node& node, glm::vec3 p);

    /// A copy named `objName` (or the original's name): from the pool of that name when one is given. With `clear`
    /// the copy's local rotation, scale and position are reset.
    static Node* clone(Node& obj, bool clear = false, const std::string& objName = "");
    /// Returns the node's subtree to its pools, or destroys it when no pool takes it.
    static void removeFromParent(Node& node);
    static void removeAllChildren(Node& node);
    static void removeChildByName(Node& node, std::string_view name);
    static void removeChildByTag(Node& node, std::string_view tag);
    /// The pool a node's name returns it to.
    static std::string poolNameOf(std::string_view name);
};

/// Helpers that stand beside the toolbox.
namespace GameUIUtils {
/// A copy of the template under the parent, at scale 1, with every "(Clone)" removed from its name.
Node& InitNode(Node& templateNode, Node& parent);
/// Fills the grid's children from the items: extra children are hidden, missing ones made from the template.
template <class Item, class Update>
void InitUIPanel(Node& grid, const std::vector<Item>& items, Node& itemTemplate, Update update) {
    if (items.empty()) return;
    if (items.size() < grid.childCount()) {
        for (std::size_t i = 0; i < grid.childCount(); ++i) {
            if (i < items.size()) update(grid.child(i), items[i]);
            else grid.child(i).setActive(false);
        }
        return;
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i >= grid.childCount()) InitNode(itemTemplate, grid);
        update(grid.child(i), items[i]);
    }
}
} // namespace GameUIUtils

/// The direct children from an index on.
std::vector<Node*> GetChilds(Node& node, std::size_t startIndex = 0);

} // namespace pellomar
