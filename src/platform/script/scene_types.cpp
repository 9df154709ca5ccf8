/*
 * Describes `Node` and `Component` to the type registry, so that their properties and methods can
 * be reached by name. The two describe functions pass small lambdas to `method`, `readOnly` and
 * `readWrite`, which wrap each lambda with a cast from `Object` to the concrete type and append it
 * to the type's lists. `registerSceneTypes` is the entry point and leaves alone a type that the
 * registry already has.
 */
#include "platform/script/scene_types.h"

#include "platform/script/type.h"

#include <fmt/core.h>

namespace pellomar {

namespace {

// For arguments the caller may have left out. The nil is static because a reference to it is
// returned and must outlive the call.
const Value& arg(std::span<const Value> args, std::size_t i) {
    static const Value nil;
    return i < args.size() ? args[i] : nil;
}

Value nodeValue(Node* node) { return Value(Ref<Object>(node)); }

// A missing argument and an object of another type end the same way, since `dynamic_cast` yields
// null for both; `what` names the method in the error.
Node& nodeArg(std::span<const Value> args, std::size_t i, std::string_view what) {
    Object* o = i < args.size() ? args[i].asObject() : nullptr;
    auto* n = dynamic_cast<Node*>(o);
    if (!n) throw ScriptError(fmt::format("{} needs a node", what));
    return *n;
}

// The name is looked up at call time, so types registered after `Node` was described are found
// too.
const TypeInfo& componentType(std::string_view name) {
    const TypeInfo* t = Registry::global().find(name);
    if (!t) throw ScriptError(fmt::format("no type named \"{}\"", name));
    return *t;
}

// The `static_cast` makes no check at run time, so `info` must describe `T` or a type derived from
// it.
template <class T, class F>
void method(TypeInfo& info, std::string name, int arity, F f) {
    info.methods.push_back(MethodInfo{std::move(name), arity, [f](Object& self, std::span<const Value> args) -> Value {
                                          return f(static_cast<T&>(self), args);
                                      }});
}

template <class T, class G>
void readOnly(TypeInfo& info, std::string name, G get) {
    FieldInfo f;
    // Copied, not moved, because the `set` lambda below captures the name as well.
    f.name = name;
    f.get = [get](const Object& o) { return get(static_cast<const T&>(o)); };
    f.set = [name](Object&, const Value&) { throw ScriptError(name + " is read-only"); };
    f.copy = [](const Object&, Object&, const Remap&) {};
    info.fields.push_back(std::move(f));
}

template <class T, class G, class S>
void readWrite(TypeInfo& info, std::string name, G get, S set) {
    FieldInfo f;
    f.name = std::move(name);
    f.get = [get](const Object& o) { return get(static_cast<const T&>(o)); };
    f.set = [set](Object& o, const Value& v) { set(static_cast<T&>(o), v); };
    // Does nothing, so a field-by-field copy does not carry these properties over.
    f.copy = [](const Object&, Object&, const Remap&) {};
    info.fields.push_back(std::move(f));
}

void describeNode(TypeInfo& t) {
    readWrite<Node>(
        t, "name", [](const Node& n) { return Value(n.name()); },
        [](Node& n, const Value& v) { n.setName(v.asText()); });
    readWrite<Node>(
        t, "tag", [](const Node& n) { return Value(n.tag()); }, [](Node& n, const Value& v) { n.setTag(v.asText()); });
    readWrite<Node>(
        t, "layer", [](const Node& n) { return Value(n.layer()); },
        [](Node& n, const Value& v) { n.setLayer(static_cast<int>(v.asInt())); });
    readWrite<Node>(
        t, "active", [](const Node& n) { return Value(n.activeSelf()); },
        [](Node& n, const Value& v) { n.setActive(v.asBool()); });
    readOnly<Node>(t, "activeInHierarchy", [](const Node& n) { return Value(n.activeInHierarchy()); });
    readOnly<Node>(t, "parent", [](const Node& n) { return nodeValue(n.parent()); });
    readOnly<Node>(t, "childCount", [](const Node& n) { return Value(n.childCount()); });
    readOnly<Node>(t, "path", [](const Node& n) { return Value(n.path()); });

    method<Node>(t, "find", 1, [](Node& n, std::span<const Value> a) { return nodeValue(n.find(a[0].asText())); });
    method<Node>(t, "child", 1, [](Node& n, std::span<const Value> a) {
        return nodeValue(&n.child(static_cast<std::size_t>(a.empty() ? -1 : a[0].asInt())));
    });
    method<Node>(t, "addChild", 1, [](Node& n, std::span<const Value> a) {
        return nodeValue(&n.addChild(a.empty() ? "Node" : a[0].asText()));
    });
    method<Node>(t, "setParent", 2, [](Node& n, std::span<const Value> a) {
        // A missing or nil parent passes null on. The second argument counts as true unless it is
        // given: `setParent(p)` and `setParent(p, nil)` both pass true.
        Node* parent = a.empty() || a[0].isNil() ? nullptr : &nodeArg(a, 0, "setParent");
        n.setParent(parent, a.size() < 2 || a[1].isNil() || a[1].asBool());
        return Value();
    });
    method<Node>(t, "siblingIndex", 0, [](Node& n, std::span<const Value>) { return Value(n.siblingIndex()); });
    method<Node>(t, "setSiblingIndex", 1, [](Node& n, std::span<const Value> a) {
        n.setSiblingIndex(static_cast<int>(arg(a, 0).asInt()));
        return Value();
    });
    method<Node>(t, "setActive", 1, [](Node& n, std::span<const Value> a) {
        n.setActive(arg(a, 0).asBool());
        return Value();
    });
    method<Node>(t, "destroy", 0, [](Node& n, std::span<const Value>) {
        destroy(n);
        return Value();
    });
    method<Node>(t, "get", 1, [](Node& n, std::span<const Value> a) {
        const TypeInfo& type = componentType(arg(a, 0).asText());
        // `isA` rather than equality, so asking for a base type also finds a derived component.
        // Components that are no longer alive but still listed are skipped, and no match gives an
        // empty value.
        for (auto& c : n.components()) {
            const TypeInfo* ct = c->typeInfo();
            if (ct && ct->isA(type) && c->alive()) return Value(Ref<Object>(c.get()));
        }
        return Value();
    });
    method<Node>(t, "add", 1, [](Node& n, std::span<const Value> a) {
        const TypeInfo& type = componentType(arg(a, 0).asText());
        // A type can be known to the registry and still have no `addTo`. `componentType` has
        // already refused unknown names, so this error is for that case alone.
        if (!type.addTo) throw ScriptError(fmt::format("{} cannot be added to a node", type.name));
        return Value(Ref<Object>(&type.addTo(n)));
    });
}

void describeComponent(TypeInfo& t) {
    readOnly<Component>(t, "node", [](const Component& c) { return nodeValue(&c.node()); });
    readWrite<Component>(
        t, "enabled", [](const Component& c) { return Value(c.enabled()); },
        [](Component& c, const Value& v) { c.setEnabled(v.asBool()); });
    method<Component>(t, "destroy", 0, [](Component& c, std::span<const Value>) {
        c.destroy();
        return Value();
    });
}

} // namespace

// The `find` tests matter because the helpers only append: describing a type twice would list each
// of its fields and methods twice.
void registerSceneTypes(Registry& registry) {
    if (!registry.find<Node>()) describeNode(registry.add<Node>("Node").info());
    if (!registry.find<Component>()) describeComponent(registry.add<Component>("Component").info());
}

} // namespace pellomar
