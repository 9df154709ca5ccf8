/*
 * Reads and writes a node's label through type descriptions instead of a concrete text class. Both
 * accessors use the same search, so they reach the same component while the node's tree stays
 * unchanged. A new label gets its look first and its text last, through the ordinary setter.
 */
#include "core/nodes/node_text.h"

#include "platform/base/color.h"
#include "platform/script/type.h"

namespace pellomar {

namespace {
Component* textComponent(const Node& node) {
    Component* found = nullptr;
    node.visit([&](const Node& n) {
        for (auto& c : n.components()) {
            // Components that are no longer alive or have no type description are passed over.
            const TypeInfo* info = c->alive() ? c->typeInfo() : nullptr;
            if (info && info->field("text")) {
                found = c.get();
                break;
            }
        }
        return !found;
    });
    return found;
}
} // namespace

bool setNodeText(Node& node, const std::string& text) {
    Component* c = textComponent(node);
    if (!c) return false;
    c->typeInfo()->set(*c, "text", Value(text));
    return true;
}

std::optional<std::string> nodeText(const Node& node) {
    Component* c = textComponent(node);
    if (!c) return std::nullopt;
    Value v = c->typeInfo()->get(*c, "text");
    if (v.kind() != Value::Kind::Text) return std::nullopt;
    return v.asText();
}

bool addLabel(Node& node, const std::string& text, float fontSize) {
    const TypeInfo* type = Registry::global().find("Text");
    if (type && type->addTo) {
        Component& c = type->addTo(node);
        if (type->field("color")) type->set(c, "color", Codec<Color>::to(palette::ink));
        // The size is stored as a whole number, so 28.5 becomes 28.
        if (type->field("fontSize")) type->set(c, "fontSize", Value(static_cast<std::int64_t>(fontSize)));
        if (type->field("align")) type->set(c, "align", Value("center"));
    }
    return setNodeText(node, text);
}

} // namespace pellomar
