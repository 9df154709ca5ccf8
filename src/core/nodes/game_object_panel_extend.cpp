/*
 * Works on scene nodes handed in by the caller: it finds, places, scales, colours and fills them,
 * and takes them from or returns them to named pools. Many helpers branch on what the node
 * carries: with a RectTransform they write anchored values, and without one they fall back to the
 * plain transform, a zero result or nothing. Scaling goes through one factor, so callers can use
 * the same numbers for sprite nodes and UI nodes. A pooled node's life runs from clone, which
 * names it after its pool, to removeFromParent, which reads the pool back from that name. Removal
 * works from the leaves up and first asks the static hook, the one piece of state kept by the
 * class itself.
 */
#include "core/nodes/game_object_panel_extend.h"

#include "core/nodes/node_text.h"
#include "core/nodes/object_pool.h"
#include "platform/base/log.h"
#include "platform/render/canvas.h"
#include "platform/render/graphic.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"
#include "platform/script/type.h"
#include "platform/ui/controls/scroll_view.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/rect_transform.h"
#include "utils/engine/ui_tools.h"

#include <cxxabi.h>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <cstdlib>

namespace pellomar {

namespace {
// A component with type information answers with its described name; otherwise the C++ name is
// demangled, with the raw typeid name as the fallback when demangling fails. The demangled buffer
// comes from malloc, so it is copied into the string before being freed, and freeing null on
// failure does nothing.
std::string readableTypeName(const Component& c) {
    if (c.typeInfo()) return c.typeName();
    int status = 0;
    char* text = abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && text ? text : typeid(c).name();
    std::free(text);
    return name;
}

// The factor is looked up anew on each call, so adding or removing a sprite renderer changes what
// the next scaling call writes but leaves the stored scale as it was.
float spriteFactor(const Node& node) { return GameObjectPanelExtend::hasSpriteRenderer(node) ? 100.0f : 1.0f; }
} // namespace

Node* GameObjectPanelExtend::getChildByName(Node& node, std::string_view name) { return node.find(name); }

std::vector<Node*> GameObjectPanelExtend::getChildren(Node& node) { return GetChilds(node); }

// The three local values are copied out before the node moves, because the transform reference
// shows the live state, and are then written back under the new parent. The child therefore keeps
// its numbers relative to its parent, not its place in the world.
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
    // Components that are no longer alive can still be in the list, so they are passed over and do
    // not bring in the factor of 100.
    for (auto& c : node.components())
        if (c->alive() && c->typeName() == "SpriteRenderer") return true;
    return false;
}

void GameObjectPanelExtend::setScale(Node& node, float s) { setScale(node, s, s); }

// The stored scale includes the factor: setScale(node, 2, 3) on a sprite node stores (200, 300,
// 1), and getScaleX then returns 200. Divide by the factor before passing a value read back to
// this method, or it is multiplied twice.
void GameObjectPanelExtend::setScale(Node& node, float sx, float sy) {
    const float k = spriteFactor(node);
    node.transform().setLocalScale({sx * k, sy * k, 1});
}

// Only the new x is multiplied, since the y read back already holds its factor. On a sprite node
// at (100, 100, 1), an sx of 2 gives (200, 100, 1).
void GameObjectPanelExtend::setScaleX(Node& node, float sx) {
    node.transform().setLocalScale({sx * spriteFactor(node), node.transform().localScale().y, 1});
}

void GameObjectPanelExtend::setScaleY(Node& node, float sy) {
    node.transform().setLocalScale({node.transform().localScale().x, sy * spriteFactor(node), 1});
}

void GameObjectPanelExtend::setScale1(Node& node, float s) { node.transform().setLocalScale({s, s, 1}); }

// Each direct child gets its own factor, so with s = 1 a sprite child is stored at 100 and a UI
// child beside it at 1. The node itself and deeper descendants keep their scale.
void GameObjectPanelExtend::setChildrenScale(Node& node, float s) {
    for (Node* child : getChildren(node)) setScale(*child, s);
}

// This form also sets the x and y angles to 0, so a node tilted through the vector form loses its
// tilt here.
void GameObjectPanelExtend::setRotation(Node& node, float angle) {
    node.transform().setLocalEulerAngles({0, 0, angle});
}

void GameObjectPanelExtend::setRotation(Node& node, glm::vec3 euler) { node.transform().setLocalEulerAngles(euler); }

float GameObjectPanelExtend::getRotation(const Node& node) { return node.transform().localEulerAngles().z; }

glm::vec2 GameObjectPanelExtend::getPosition(const Node& node) {
    if (auto* r = RectTransform::of(node)) return r->anchoredPosition();
    return {0, 0};
}

void GameObjectPanelExtend::setPosition(Node& node, float x, float y) {
    if (auto* r = RectTransform::of(node)) {
        r->setAnchoredPosition({x, y});
        r->setAnchoredPosition3D({x, y, 0});
        return;
    }
    node.transform().setLocalPosition({x, y, node.transform().localPosition().z});
}

void GameObjectPanelExtend::setPosition(Node& node, glm::vec3 p) {
    if (auto* r = RectTransform::of(node)) {
        r->setAnchoredPosition({p.x, p.y});
        r->setAnchoredPosition3D(p);
        return;
    }
    node.transform().setLocalPosition(p);
}

void GameObjectPanelExtend::setPositionX(Node& node, float x) {
    if (auto* r = RectTransform::of(node)) {
        const glm::vec2 p = r->anchoredPosition();
        r->setAnchoredPosition3D({x, p.y, 0});
        return;
    }
    glm::vec3 p = node.transform().localPosition();
    node.transform().setLocalPosition({x, p.y, p.z});
}

void GameObjectPanelExtend::setPositionY(Node& node, float y) {
    if (auto* r = RectTransform::of(node)) {
        const glm::vec3 p = r->anchoredPosition3D();
        r->setAnchoredPosition3D({p.x, y, p.z});
        return;
    }
    glm::vec3 p = node.transform().localPosition();
    node.transform().setLocalPosition({p.x, y, p.z});
}

void GameObjectPanelExtend::setPositionZ(Node& node, float z) {
    if (auto* r = RectTransform::of(node)) {
        const glm::vec3 p = r->anchoredPosition3D();
        r->setAnchoredPosition3D({p.x, p.y, z});
    }
}

glm::vec2 GameObjectPanelExtend::getContentSize(const Node& node) {
    if (auto* r = RectTransform::of(node)) return r->sizeDelta();
    return {0, 0};
}

glm::vec2 GameObjectPanelExtend::getContentRectSize(const Node& node) {
    if (auto* r = RectTransform::of(node)) return r->size();
    return {0, 0};
}

void GameObjectPanelExtend::setContentSize(Node& node, glm::vec2 size) {
    if (auto* r = RectTransform::of(node)) {
        r->setSizeDelta(size);
        return;
    }
    // A sprite node has no size of its own: the scale says it (without a sprite renderer, 1).
    node.transform().setLocalScale({1, 1, 1});
}

void GameObjectPanelExtend::setContentSizeX(Node& node, float w) {
    if (auto* r = RectTransform::of(node)) r->setSizeDelta({w, r->sizeDelta().y});
}

void GameObjectPanelExtend::setContentSizeY(Node& node, float h) {
    if (auto* r = RectTransform::of(node)) r->setSizeDelta({r->sizeDelta().x, h});
}

void GameObjectPanelExtend::setAnchorPoint(Node& node, glm::vec2 pivot) {
    if (auto* r = RectTransform::of(node)) r->setPivot(pivot);
}

glm::vec2 GameObjectPanelExtend::getAnchorPoint(const Node& node) {
    if (auto* r = RectTransform::of(node)) return r->pivot();
    return {0, 0};
}

void GameObjectPanelExtend::setAnchorsPoint(Node& node, glm::vec2 anchor) {
    if (auto* r = RectTransform::of(node)) r->setAnchors(anchor, anchor);
}

// The right and top margins are stored negated because the max corner moves inwards by going
// negative. Top 20, left 5, bottom 8, right 10 stores min (5, 8) and max (-10, -20).
void GameObjectPanelExtend::setPositionOffset(Node& node, float top, float left, float bottom, float right) {
    if (auto* r = RectTransform::of(node)) {
        r->setOffsetMin({left, bottom});
        r->setOffsetMax({-right, -top});
    }
}

// For the margins 20, 5, 8, 10 this returns (-20, 5, 8, -10). To pass the result back to
// setPositionOffset, negate the first and last values first.
glm::vec4 GameObjectPanelExtend::getPositionOffset(const Node& node) {
    if (auto* r = RectTransform::of(node))
        return {r->offsetMax().y, r->offsetMin().x, r->offsetMin().y, r->offsetMax().x};
    return {0, 0, 0, 0};
}

void GameObjectPanelExtend::setPositionOffsetTop(Node& node, float top) {
    if (auto* r = RectTransform::of(node)) r->setOffsetMax({r->offsetMax().x, -top});
}
void GameObjectPanelExtend::setPositionOffsetBottom(Node& node, float bottom) {
    if (auto* r = RectTransform::of(node)) r->setOffsetMin({r->offsetMin().x, bottom});
}
void GameObjectPanelExtend::setPositionOffsetLeft(Node& node, float left) {
    if (auto* r = RectTransform::of(node)) r->setOffsetMin({left, r->offsetMin().y});
}
void GameObjectPanelExtend::setPositionOffsetRight(Node& node, float right) {
    if (auto* r = RectTransform::of(node)) r->setOffsetMax({-right, r->offsetMax().y});
}

void GameObjectPanelExtend::setColor(Node& node, Color color) {
    if (auto* g = node.get<Graphic>()) g->setColor(color);
}

Color GameObjectPanelExtend::getColor(const Node& node) {
    if (auto* g = node.get<Graphic>()) return g->color();
    return Color{0, 0, 0, 0};
}

// Reaches the node and its direct children only, and those without a graphic are skipped by
// setColor.
void GameObjectPanelExtend::setColorAll(Node& node, Color color) {
    setColor(node, color);
    for (Node* child : getChildren(node)) setColor(*child, color);
}

void GameObjectPanelExtend::setSkewImageColor(Node& node, Color color) {
    if (auto* image = node.get<Image>()) image->setColor(color);
}

void GameObjectPanelExtend::setSkewImageType(Node& node, ImageType type) {
    if (auto* image = node.get<Image>()) image->setType(type);
}

void GameObjectPanelExtend::setBackMeshColor(Node& node, Color color) {
    auto* r = node.get<MeshRenderer>();
    if (!r || !r->mesh || r->mesh->colors.empty()) return;
    // Assigning by the current size keeps one entry for each existing colour. The size is read
    // before the vector is rewritten, and changed() must follow so that the mesh is told of the
    // edit.
    r->mesh->colors.assign(r->mesh->colors.size(), color);
    r->mesh->changed();
}

// The list replaces the old colours whatever its length, so the caller has to supply one that fits
// the mesh's vertices. An empty list leaves the mesh without vertex colours, after which
// setBackMeshColor does nothing.
void GameObjectPanelExtend::setBackMeshColors(Node& node, std::vector<Color> colors) {
    auto* r = node.get<MeshRenderer>();
    if (!r || !r->mesh) return;
    r->mesh->colors = std::move(colors);
    r->mesh->changed();
}

void GameObjectPanelExtend::setAlpha(Node& node, float alpha) {
    if (auto* image = node.get<Image>()) {
        Color c = image->color();
        c.a = alpha;
        image->setColor(c);
    }
}

// Goes through the colour of whatever Graphic each node has, while setOpacityAll changes Image
// components alone. A node with no graphic yields the zero colour from getColor, and setColor then
// drops the write.
void GameObjectPanelExtend::setAlphaAll(Node& node, float alpha) {
    auto one = [alpha](Node& n) {
        Color c = getColor(n);
        c.a = alpha;
        setColor(n, c);
    };
    one(node);
    for (Node* child : getChildren(node)) one(*child);
}

void GameObjectPanelExtend::setOpacityAll(Node& node, float alpha) {
    setOpacity(node, alpha);
    for (Node* child : getChildren(node)) setOpacity(*child, alpha);
}

float GameObjectPanelExtend::getOpacity(const Node& node) {
    if (auto* image = node.get<Image>()) return image->color().a;
    return -1;
}

Component* GameObjectPanelExtend::getComponentByChildPath(Node& node, std::string_view childPath,
                                                          std::string_view typeName) {
    Node* child = node.find(childPath);
    if (!child) {
        logError("path Error!---{}", childPath);
        return nullptr;
    }
    for (auto& c : child->components()) {
        if (!c->alive()) continue;
        // The first live match in component order wins. A C++ name such as "pellomar::Image"
        // matches "Image": 15 - 5 - 2 = 8 is where "::" starts. A class such as
        // "pellomar::MaskedImage" does not, because the two characters before the suffix are not
        // "::". The length test comes first so that the unsigned subtraction cannot wrap below
        // zero.
        const std::string name = readableTypeName(*c);
        // Described types go by their described name; others by their C++ name without the namespace.
        if (name == typeName || (name.size() > typeName.size() + 1 && name.ends_with(typeName) &&
                                 name.compare(name.size() - typeName.size() - 2, 2, "::") == 0))
            return c.get();
    }
    logError("getComponentByChildPath Error!!： 对象：{}  组件：{}", node.path(), typeName);
    return nullptr;
}

Sprite* GameObjectPanelExtend::getSprite(const Node& node) {
    if (auto* image = node.get<Image>()) return image->sprite();
    return nullptr;
}

void GameObjectPanelExtend::setSprite(Node& node, std::shared_ptr<Sprite> sprite, bool setNativeSize) {
    if (auto* image = node.get<Image>()) {
        // Has to be worked out before the move, which leaves the local pointer null. A null sprite
        // clears the picture and keeps the image's size.
        const bool sized = sprite && setNativeSize;
        image->setSprite(std::move(sprite));
        if (sized) image->setNativeSize();
    }
}

void GameObjectPanelExtend::setSpriteWithoutChangeSize(Node& node, std::shared_ptr<Sprite> sprite) {
    if (auto* image = node.get<Image>()) image->setSprite(std::move(sprite));
}

std::string GameObjectPanelExtend::fontAssetName(FontType type) {
    switch (type) {
    case FontType::Black: return "Font/Exclude/站酷高端黑修订151105";
    case FontType::BlackBold: return "Font/Exclude/站酷酷黑体";
    case FontType::HAPPY: return "Font/Exclude/站酷快乐体2016修订版";
    case FontType::YUYANG: return "Font/Exclude/站酷仓耳渔阳体-W01";
    case FontType::YUYANG4: return "Font/Exclude/站酷仓耳渔阳体-W04";
    case FontType::LITTLEWEI: return "Font/Exclude/站酷小薇LOGO体";
    // The empty kind yields an empty name, which setFont takes as leaving the font alone, so
    // setFontByType can change just the size.
    case FontType::empty: break;
    }
    return {};
}

// Works through described fields instead of a concrete class, so it suits any component that
// exposes a "text" field. An empty font or a size of 0 leaves that property as it is.
void GameObjectPanelExtend::setFont(Node& node, const std::string& font, int fontSize) {
    for (auto& c : node.components()) {
        const TypeInfo* info = c->alive() ? c->typeInfo() : nullptr;
        if (!info || !info->field("text")) continue;
        if (!font.empty() && info->field("font")) info->set(*c, "font", Value(font));
        if (fontSize != 0 && info->field("fontSize")) {
            // The size is limited only when best fit exists and is switched on. With a range of 18
            // to 40, a request for 60 becomes 40 and one for 10 becomes 18. The lower limit is
            // applied last, so it decides if the two limits ever cross, and a limit that is
            // missing or not a number is ignored.
            if (info->field("bestFit") && info->get(*c, "bestFit").kind() == Value::Kind::Bool &&
                info->get(*c, "bestFit").asBool()) {
                const Value most = info->field("maxSize") ? info->get(*c, "maxSize") : Value();
                const Value least = info->field("minSize") ? info->get(*c, "minSize") : Value();
                if (most.isNumber() && fontSize > most.asNumber()) fontSize = static_cast<int>(most.asNumber());
                if (least.isNumber() && fontSize < least.asNumber()) fontSize = static_cast<int>(least.asNumber());
            }
            info->set(*c, "fontSize", Value(fontSize));
        }
        // Stops after the first component with a text field, so any later one on the same node
        // keeps its font and size.
        return;
    }
}

void GameObjectPanelExtend::setFontByType(Node& node, FontType type, int fontSize) {
    setFont(node, fontAssetName(type), fontSize);
}

// Without a canvas above the node, the world x and y are returned unconverted.
glm::vec2 GameObjectPanelExtend::getScreenPosition(const Node& node) {
    if (auto* canvas = node.getInParent<Canvas>())
        return canvas->rootCanvas().worldToScreen(node.transform().position());
    const glm::vec3 p = node.transform().position();
    return {p.x, p.y};
}

// The skew comes from stretching the node along x by 1 / tan(skewAngle / 2) and then turning it.
// For 90 degrees the tangent is 1 and nothing stretches; for 60 the stretch is about 1.732. The
// angle has to stay above 0 and below 180, as at 0 the tangent is 0 and the division has no finite
// result.
void GameObjectPanelExtend::setTransformSkew(Node& node, float skewAngle, float facingAngle, Node& childTransform,
                                             Node& contentTransform) {
    const float t = std::tan(skewAngle * 3.14159265f / 180.0f * 0.5f);
    node.transform().setLocalScale({1 / t, 1, 1});
    // This is the length a unit vector at 45 degrees gets under the stretch, and dividing the
    // child's scale by it evens that out. For 60 degrees it is sqrt(3 * 0.5 + 0.5), about 1.414,
    // so the child is scaled by about 0.707.
    const float d = std::sqrt((1 / t) * (1 / t) * 0.5f + 0.5f);
    childTransform.transform().setLocalScale({1 / d, 1 / d, 1});
    const glm::quat facing = glm::angleAxis(glm::radians(facingAngle), glm::vec3(0, 1, 0));
    const glm::quat skew = glm::angleAxis(glm::radians(skewAngle * 0.5f), glm::vec3(0, 0, 1));
    // In this product the skew about z acts first and the facing about y second; swapping the two
    // gives a different orientation. The content node receives the inverse of the facing alone, so
    // the skew turn is not undone there.
    node.transform().setLocalRotation(facing * skew);
    contentTransform.transform().setLocalRotation(glm::inverse(facing));
}

void GameObjectPanelExtend::setScaleWithSize(Node& node, glm::vec2 size) {
    float sx = 1, sy = 1;
    if (Sprite* sprite = getSprite(node); sprite && hasSpriteRenderer(node)) {
        // The result already holds the sprite factor of 100 and is written directly, since
        // setScale would multiply it again. Multiplying by 10, rounding and dividing by 10 keeps
        // one decimal: 100 units over a 64 pixel sprite is 156.25, and the tie rounds to even
        // under the default rounding mode, giving 156.2.
        sx = std::nearbyint(size.x / sprite->rect().width * 100 * 10) / 10;
        sy = std::nearbyint(size.y / sprite->rect().height * 100 * 10) / 10;
    }
    node.transform().setLocalScale({sx, sy, 1});
}

void GameObjectPanelExtend::setPivot(Node& node, glm::vec2 pivot) {
    if (RectTransform* rect = RectTransform::of(node)) rect->setPivot(pivot);
}

glm::vec2 GameObjectPanelExtend::setText(Node& node, const std::string& text, bool scaleFlag) {
    if (!setNodeText(node, text)) return {0, 0};
    // The width is measured after the text has been set, so it belongs to the new text. A node
    // whose text has no Graphic reports width 0 but still a line height.
    Graphic* g = node.get<Graphic>();
    return {g ? g->preferredSize().x : 0.0f, scaleFlag ? 35.0f : 30.0f};
}

Node* GameObjectPanelExtend::clone(Node& obj, bool clear, const std::string& objName) {
    Node* copy = nullptr;
    if (!objName.empty()) {
        // With a pool name the node comes from that pool and `obj` is not read at all. Callers
        // must handle null, which is returned when the pool gives no node.
        copy = ObjectPool::getInstance().take(objName);
        if (!copy) {
            logError("GameObjectPanelExtend.clone: no pool named {}", objName);
            return nullptr;
        }
    } else {
        // The copy becomes a sibling of the original. The namespace is spelled out because a plain
        // clone here would find this member function instead.
        copy = &pellomar::clone(obj, obj.parent(), false);
    }
    // The name matters beyond display: removeFromParent derives the pool from it, so renaming a
    // pooled node can send it to another pool or have it destroyed.
    copy->setName(objName.empty() ? obj.name() : objName);
    if (clear) {
        copy->transform().setLocalEulerAngles({0, 0, 0});
        copy->transform().setLocalScale({1, 1, 1});
        copy->transform().setLocalPosition({0, 0, 0});
    }
    return copy;
}

// Numbered or suffixed names share a pool: "imageNode12" goes to "imageNode". The prefix must
// stand at the very start, so "skimageNode3" does not match "imageNode" and reaches its own entry.
// Other names are returned whole.
std::string GameObjectPanelExtend::poolNameOf(std::string_view name) {
    for (std::string_view prefix : {"ccNode", "imageNode", "skimageNode"})
        if (name.rfind(prefix, 0) == 0) return std::string(prefix);
    return std::string(name);
}

// After this call the node may be destroyed or waiting in a pool for reuse, so the caller must not
// go on using the reference.
void GameObjectPanelExtend::removeFromParent(Node& node) {
    // The hook is asked before anything is touched, so it sees the node with its children still
    // attached. When it returns false, neither the children nor the node are handled here.
    if (onRevemoFromParentHandle && !onRevemoFromParentHandle(node)) return;
    // Children go first so that each one returns to the pool of its own name. Otherwise they would
    // be pooled or destroyed along with this node.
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
    // The count taken at the start bounds the loop, so children added by a hook during removal
    // cannot keep it running. Index 0 is taken each time because the rest move up when the first
    // leaves.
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
            // For other names the children are removed before the hook is asked about the child
            // itself. A node whose name starts with "lineNode" reaches the hook with its children
            // still in place, and they are removed afterwards if the hook lets the removal go on.
            if (name.rfind("lineNode", 0) != 0) removeAllChildren(*child);
            removeFromParent(*child);
            // Only the first child of that name is removed. Returning at once also avoids the
            // remaining raw pointers, which a hook could have made stale.
            return;
        }
}

void GameObjectPanelExtend::removeChildByTag(Node& node, std::string_view tag) {
    // Removing one child can run a hook that destroys its siblings. The held references test false
    // once their node is gone, so such a sibling is skipped instead of being read through a
    // dangling pointer.
    std::vector<Ref<Node>> snapshot;
    for (Node* child : getChildren(node)) snapshot.emplace_back(child);
    for (auto& child : snapshot)
        if (child && child->tag() == tag) removeFromParent(*child);
}

int GameUIUtils::GetTextStringHeight(const std::string& font, float fontSize, FontStyle fontStyle,
                                     const std::string& message) {
    const std::u32string chars = decodeUtf8(message);
    if (chars.empty()) return 0;
    // The message is decoded first so that the first character is a whole code point, even when it
    // takes several UTF-8 bytes. The height is that of its glyph box, cut to a whole number, so it
    // varies with the character and is not the font's line height.
    const TextLayout layout = layoutText(encodeUtf8(chars.substr(0, 1)), oneLineText(font, fontSize, fontStyle));
    if (layout.glyphs.empty()) return 0;
    return static_cast<int>(layout.glyphs.front().max.y - layout.glyphs.front().min.y);
}

int GameUIUtils::GetTextStringHeight(Text& text, const std::string& message) {
    const float length = CText::GetTextStringLength(text, message);
    const RectTransform* rt = RectTransform::of(text.node());
    const float width = rt ? rt->rect().width : 0;
    // A missing or zero-width box gives 0 here, before the width is used as a divisor.
    if (width <= 0) return 0;
    // The line count stays fractional and only the final height is cut to an integer. With a width
    // of 100 and a character height of 20, a length of 200 gives 2 lines and 40, while 250 gives
    // 2.5 + 3 = 5.5 lines and 110.
    float lines = length / width;
    if (std::fmod(length, width) != 0) lines += 3;
    return static_cast<int>(lines * static_cast<float>(GetTextStringHeight(text.font(), text.fontSize(),
                                                                           text.fontStyle(), message)));
}

Node& GameUIUtils::InitNode(Node& templateNode, Node& parent) {
    Node& copy = pellomar::clone(templateNode, &parent, false);
    copy.transform().setLocalScale({1, 1, 1});
    std::string name = copy.name();
    // The marker is 7 characters long, and each search starts again from the front, so repeated
    // markers left by copies of copies all go.
    for (auto at = name.find("(Clone)"); at != std::string::npos; at = name.find("(Clone)")) name.erase(at, 7);
    copy.setName(name);
    return copy;
}

// The result is a snapshot, so callers can reparent or remove children while walking it, as long
// as they do not follow a pointer to a node already destroyed. A start index at or past the child
// count gives an empty list.
std::vector<Node*> GetChilds(Node& node, std::size_t startIndex) {
    std::vector<Node*> out;
    for (std::size_t i = startIndex; i < node.childCount(); ++i) out.push_back(&node.child(i));
    return out;
}

Node* GameObjectPanelExtend::createWithSprite(Node& templateNode, std::shared_ptr<Sprite> sprite) {
    // Being named "imageNode", the node goes back to that pool when removed. Clearing leaves its
    // scale at 1, without the sprite factor, so callers who want the usual units call setScale
    // afterwards.
    Node* node = clone(templateNode, true, "imageNode");
    if (!node) return nullptr;
    if (auto* renderer = node->get<SpriteRenderer>()) {
        renderer->sortingOrder = 0;
        renderer->color = Color{0, 0, 0, 1};
        renderer->setSprite(std::move(sprite));
    } else {
        logError("what the fuck?");
    }
    return node;
}

void GameObjectPanelExtend::setTextPreferredWidth(Text& text) {
    RectTransform* rect = RectTransform::of(text.node());
    if (!rect) return;
    rect->setSizeDelta({text.preferredWidth(), rect->sizeDelta().y});
}

void GameObjectPanelExtend::setScrollHorizontalEnable(Node& node, bool enable) {
    auto* scroll = node.get<ScrollRect>();
    if (!scroll) return;
    scroll->horizontal = enable;
    // The scroll bar is optional, so the view's own flag is set even when there is no bar to
    // follow it.
    if (scroll->horizontalScrollbar) scroll->horizontalScrollbar->setInteractable(enable);
}

float GameObjectPanelExtend::getScrollHorizontalValue(const Node& node) {
    auto* scroll = node.get<ScrollRect>();
    return scroll && scroll->horizontalScrollbar ? scroll->horizontalScrollbar->value() : 0.0f;
}

// The position is set through the scroll bar alone, so a scroll view without a horizontal bar
// stays where it is.
void GameObjectPanelExtend::setScrollHorizontalValue(Node& node, float value) {
    auto* scroll = node.get<ScrollRect>();
    if (scroll && scroll->horizontalScrollbar) scroll->horizontalScrollbar->setValue(value);
}

// Only x and y of the screen point are used; its z has no effect on the result.
glm::vec3 GameObjectPanelExtend::ScreenPointToWorldPointInRectangle(glm::vec3 screenPos, Canvas* canvas) {
    if (!canvas) return {0, 0, 0};
    return canvas->screenToWorld({screenPos.x, screenPos.y});
}

} // namespace pellomar
