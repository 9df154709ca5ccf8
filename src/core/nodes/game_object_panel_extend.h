// The node toolbox of every renderer and of the Lua panels: find, show, parent, place, scale, rotate, clone from
// templates and named pools, and remove nodes back into their pools.
//
// Nodes that carry a sprite renderer are scaled by 100 relative to the caller's units.
#pragma once

#include "platform/base/color.h"
#include "platform/scene/node.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pellomar {

class Sprite;
class Text;
class Canvas;

enum class ImageType;
enum class FontStyle;
class Text;

/// Told of each node about to go back to its pool or be destroyed; false when it has dealt with the node itself.
using ExtendsHandle = std::function<bool(Node&)>;

class GameObjectPanelExtend {
public:
    /// The removal hook: a renderer with composite nodes of its own returns false for a node it has dealt with.
    static inline ExtendsHandle onRevemoFromParentHandle;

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

    /// UI nodes: the anchored position (z becomes 0 for the 2D forms). Sprite nodes: the local position (z kept).
    static glm::vec2 getPosition(const Node& node);
    static void setPosition(Node& node, float x, float y);
    static void setPosition(Node& node, glm::vec2 p) { setPosition(node, p.x, p.y); }
    static void setPosition(Node& node, glm::vec3 p);
    static void setPositionX(Node& node, float x);
    static void setPositionY(Node& node, float y);
    static void setPositionZ(Node& node, float z);
    /// UI nodes only; (0, 0) for sprite nodes.
    static glm::vec2 getContentSize(const Node& node);
    static glm::vec2 getContentRectSize(const Node& node);
    static void setContentSize(Node& node, glm::vec2 size);
    static void setContentSizeX(Node& node, float w);
    static void setContentSizeY(Node& node, float h);
    static void setAnchorPoint(Node& node, glm::vec2 pivot);
    static glm::vec2 getAnchorPoint(const Node& node);
    static void setAnchorsPoint(Node& node, glm::vec2 anchor);
    /// Margins from the anchors: min corner (left, bottom), max corner (-right, -top).
    static void setPositionOffset(Node& node, float top, float left, float bottom, float right);
    /// (max y, min x, min y, max x) as stored: top and right come back negated.
    static glm::vec4 getPositionOffset(const Node& node);
    static void setPositionOffsetTop(Node& node, float top);
    static void setPositionOffsetBottom(Node& node, float bottom);
    static void setPositionOffsetLeft(Node& node, float left);
    static void setPositionOffsetRight(Node& node, float right);

    /// The colour of the node's graphic; (0, 0, 0, 0) without one.
    static void setColor(Node& node, Color color);
    static Color getColor(const Node& node);
    static void setColorAll(Node& node, Color color);
    /// The colour and the image type of the node's picture, a skew image among them; nothing without one.
    static void setSkewImageColor(Node& node, Color color);
    static void setSkewImageType(Node& node, ImageType type);
    /// The vertex colours of the node's mesh: all one colour, keeping their count (a mesh without vertex colours stays
    /// without), or the given list.
    static void setBackMeshColor(Node& node, Color color);
    static void setBackMeshColors(Node& node, std::vector<Color> colors);
    static void setAlpha(Node& node, float alpha);
    static void setOpacity(Node& node, float alpha) { setAlpha(node, alpha); }
    static void setAlphaAll(Node& node, float alpha);
    static void setOpacityAll(Node& node, float alpha);
    /// The UI image's alpha; -1 without an image.
    static float getOpacity(const Node& node);
    /// The component of a type name on the child at a path; null, with an error line, when either is missing.
    static Component* getComponentByChildPath(Node& node, std::string_view childPath, std::string_view typeName);
    /// The UI image's sprite; setting it can size the image to the sprite's pixels.
    static Sprite* getSprite(const Node& node);
    static void setSprite(Node& node, std::shared_ptr<Sprite> sprite, bool setNativeSize = true);
    static void setSpriteWithoutChangeSize(Node& node, std::shared_ptr<Sprite> sprite);
    /// The fonts the app asks for by kind; each maps to an installed font.
    enum class FontType { empty = 0, Black = 1, BlackBold = 2, HAPPY = 3, YUYANG = 4, YUYANG4 = 5, LITTLEWEI = 6 };
    static std::string fontAssetName(FontType type);
    /// Font and size of the node's text; a size is first held inside the text's best-fit range.
    static void setFont(Node& node, const std::string& font = "", int fontSize = 0);
    static void setFontByType(Node& node, FontType type = FontType::empty, int fontSize = 0);
    /// The node's position on the screen in pixels, origin bottom left.
    static glm::vec2 getScreenPosition(const Node& node);
    static void setTransformSkew(Node& node, float skewAngle, float facingAngle, Node& childTransform,
                                 Node& contentTransform);
    /// The common copy's sizing of a sprite node: the scale that shows the sprite at a size, to one decimal.
    static void setScaleWithSize(Node& node, glm::vec2 size);
    /// The common copy's pivot: set on a UI node; a sprite node keeps its own.
    static void setPivot(Node& node, glm::vec2 pivot);
    /// A UI text's width for its content and the line height (35 with `scaleFlag`, else 30); (0, 0) without text.
    static glm::vec2 setText(Node& node, const std::string& text, bool scaleFlag = false);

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

    /// A node of the pool "imageNode" like the template, showing the sprite in opaque black at sorting order 0.
    static Node* createWithSprite(Node& templateNode, std::shared_ptr<Sprite> sprite);
    /// The text's rect as wide as its text wants, at its height.
    static void setTextPreferredWidth(Text& text);
    /// The node's scroll view scrolls sideways or not, and its horizontal scroll bar follows.
    static void setScrollHorizontalEnable(Node& node, bool enable);
    /// The horizontal scroll bar's value; 0 without a scroll view or bar.
    static float getScrollHorizontalValue(const Node& node);
    static void setScrollHorizontalValue(Node& node, float value);
    /// The world point on the canvas's plane under a screen point; the origin without a canvas.
    static glm::vec3 ScreenPointToWorldPointInRectangle(glm::vec3 screenPos, Canvas* canvas);
};

/// Whether a held node or component is gone.
struct TransformPanelExtend {
    template <class T>
    static bool IsNull(const Ref<T>& ref) {
        return !ref;
    }
    static bool IsNull(const Object* object) { return object == nullptr; }
};

/// Helpers that stand beside the toolbox.
namespace GameUIUtils {
/// A copy of the template under the parent, at scale 1, with every "(Clone)" removed from its name.
Node& InitNode(Node& templateNode, Node& parent);
/// The height of the message's first character in that font, size and style (0 for an empty message).
int GetTextStringHeight(const std::string& font, float fontSize, FontStyle fontStyle, const std::string& message);
/// The height the message takes in the text's box: its length over the box's width in lines, three lines more when
/// the last is not full, each as high as the first character.
int GetTextStringHeight(Text& text, const std::string& message);
/// What fills one child of a grid from one item.
template <class Item>
using UpdateItemUi = std::function<void(Node&, const Item&)>;
/// Fills the grid's children from the items: extra children are hidden, missing ones made from the template.
/// `update` is an `UpdateItemUi` of the items' type, or any callable of that shape.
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
/// The toolbox's extension class, which holds that one operation.
namespace ExtendClass {
using pellomar::GetChilds;
} // namespace ExtendClass

} // namespace pellomar
