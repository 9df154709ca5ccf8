/*
 * Turns Lua template sources into node trees and makes copies of them. `TemplateLibrary` runs a
 * source in a sandboxed machine, prefetches the assets named in the result and gives that result
 * to `Builder`, which creates nodes and components, then resolves references, then records event
 * bindings. The finished tree becomes the prototype of a `Template`, which clones it on demand.
 * Bindings are kept as places relative to the root, so `TemplateLinks` can find the matching
 * components in a copy and attach a `MethodCall` there. Changing the elements, kits or sources
 * drops the Lua machine, and the next build makes a new one.
 */
#include "platform/script/template.h"

#include "platform/base/log.h"
#include "platform/io/files.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/script/lua.h"
#include "platform/script/scene_types.h"
#include "platform/script/type.h"

#include <dirent.h>
#include <fmt/core.h>
#include <sys/stat.h>

#include <map>

namespace pellomar {

namespace {

// The included file has to expand to a string expression, since its text lands between the `=` and
// the semicolon.
constexpr const char* kPrelude =
#include "platform/script/template_prelude.lua.inc"
    ;

// 64 * 2^20 = 67,108,864 bytes. One machine serves all templates, so this covers them together,
// while the instruction limit below starts anew with each call from C++.
constexpr std::size_t kMemoryLimit = 64u << 20;
constexpr std::int64_t kInstructionLimit = 20'000'000;

/// Where a binding's ends are found again in a copy: child indices from the root, then the n-th component of a type.
struct Place {
    // Empty for the root itself; {2, 0} is the first child of the root's third child.
    std::vector<int> path;
    const TypeInfo* type = nullptr;
    // Counts from 0 among the node's components of exactly this type; derived types do not count.
    int ordinal = 0;
};

// Both ends are places rather than pointers, so one list can serve every copy of the tree.
struct Binding {
    Place source;
    std::string event;
    Place target;
    std::string method;
    ValueList args;
};

// Walks up from `node` and puts each index in front, so the path reads from the root down. `node`
// must be `root` or lie below it, as the walk stops only there.
std::vector<int> indexPath(const Node& root, const Node& node) {
    std::vector<int> path;
    for (const Node* n = &node; n != &root; n = n->parent()) path.insert(path.begin(), n->siblingIndex());
    return path;
}

// The inverse of `indexPath`. Null means the path leads out of this tree, as when a child has been
// removed since the path was taken.
Node* followPath(Node& root, const std::vector<int>& path) {
    Node* n = &root;
    for (int i : path) {
        if (i < 0 || static_cast<std::size_t>(i) >= n->childCount()) return nullptr;
        n = &n->child(static_cast<std::size_t>(i));
    }
    return n;
}

// With components of types A, B, A on a node, the second A gets ordinal 1, because one component
// of its type comes before it.
Place placeOf(const Node& root, const Component& c) {
    Place p{indexPath(root, c.node()), c.typeInfo(), 0};
    for (auto& other : c.node().components()) {
        if (other.get() == &c) break;
        if (other->typeInfo() == p.type) ++p.ordinal;
    }
    return p;
}

// Counts as `placeOf` does: `&&` stops at a type mismatch, so `seen` advances on matches only.
// Ordinal 1 passes over the first match and returns the second.
Component* findPlace(Node& root, const Place& p) {
    Node* n = followPath(root, p.path);
    if (!n) return nullptr;
    int seen = 0;
    for (auto& c : n->components())
        if (c->typeInfo() == p.type && seen++ == p.ordinal) return c.get();
    return nullptr;
}

/// A method of a component as a template's event handler: its fixed arguments first, then as many of the event's
/// own values (a slider's value, a toggle's state) as the method takes. Its owner is the component; the method and
/// arguments stay in the template's shared bindings.
class MethodCall final : public Invocable {
public:
    MethodCall(Component& target, std::shared_ptr<const std::vector<Binding>> bindings, std::size_t index)
        : target_(&target), bindings_(std::move(bindings)), index_(index) {}
    Value invoke(std::span<const Value> eventValues) const override {
        // An event can still hold this handler after its target is gone; the call then does
        // nothing and returns an empty value.
        Component* c = target_.get();
        if (!c) return Value();
        const Binding& b = (*bindings_)[index_];
        const MethodInfo* m = b.target.type->method(b.method);
        // A negative arity counts as 0, so such a method gets its fixed arguments alone.
        const std::size_t takes = m ? static_cast<std::size_t>(std::max(m->arity, 0)) : 0;
        if (eventValues.empty() || b.args.size() >= takes) return b.target.type->call(*c, b.method, b.args);
        // The shared list must not change, so event values are added to a copy. With arity 2, one
        // fixed argument "a" and an event sending (0.5, true), the method is called with ("a",
        // 0.5) and true is dropped.
        ValueList args = b.args;
        for (const Value& v : eventValues)
            if (args.size() < takes) args.push_back(v);
        return b.target.type->call(*c, b.method, args);
    }
    const Trackable* owner() const override { return target_.get(); }
    std::string describe() const override {
        const Binding& b = (*bindings_)[index_];
        return fmt::format("{}.{}", b.target.type->name, b.method);
    }

private:
    Ref<Component> target_;
    // Shared ownership keeps the list alive for handlers that outlast the template itself.
    std::shared_ptr<const std::vector<Binding>> bindings_;
    std::size_t index_;
};

} // namespace

/// Sits on a template's root and binds its events to methods once a copy of it first becomes active.
class TemplateLinks final : public Component {
public:
    /// Shared by every copy of one template.
    std::shared_ptr<const std::vector<Binding>> bindings;

    // The field is there for its copy function, which makes the copied component share the list
    // instead of duplicating it. Reading yields an empty value and writing throws, so the list
    // stays out of reach by name.
    static void describe(Type<TemplateLinks>& type) {
        FieldInfo f;
        f.name = "bindings";
        f.get = [](const Object&) { return Value(); };
        f.set = [](Object&, const Value&) { throw ScriptError("bindings are set by templates only"); };
        f.copy = [](const Object& from, Object& to, const Remap&) {
            static_cast<TemplateLinks&>(to).bindings = static_cast<const TemplateLinks&>(from).bindings;
        };
        type.info().fields.push_back(std::move(f));
    }

protected:
    void onCreated() override {
        Node& root = node();
        // Stays null unless `bindEvents` or a field copy has set it.
        if (!bindings) return;
        for (std::size_t i = 0; i < bindings->size(); ++i) {
            const Binding& b = (*bindings)[i];
            // The places were recorded on the prototype, but following them from this root leads
            // to this copy's own components.
            Component* source = findPlace(root, b.source);
            Component* target = findPlace(root, b.target);
            // The copy may have been changed before it became active, so an end can be missing.
            // That link is logged and the others are still bound. If both ends are gone, the
            // message names the source.
            if (!source || !target) {
                logWarning("template \"{}\": event {} lost its {}", root.name(), b.event, source ? "target" : "source");
                continue;
            }
            auto handler = std::make_shared<MethodCall>(*target, bindings, i);
            guard("template event",
                  [&] { b.source.type->set(*source, b.event, Value(std::shared_ptr<const Invocable>(handler))); });
        }
    }
};

// Runs each time the library sets up a Lua machine, so a repeated call must add nothing.
void registerTemplateTypes(Registry& registry) {
    registerSceneTypes(registry);
    if (!registry.find<TemplateLinks>()) registry.add<TemplateLinks>("TemplateLinks");
}

// Building ---------------------------------------------------------------------------------------------------------

namespace {

// Elements, references, assets and calls arrive as tables told apart by a text entry `__kind`. The
// entry's own kind is tested before `asText`, so a table without it simply counts as unmarked.
bool isMarked(const Value& v, std::string_view kind) {
    return v.kind() == Value::Kind::Table && v["__kind"].kind() == Value::Kind::Text && v["__kind"].asText() == kind;
}

// Decides whether a field has to wait for `resolveRefs`. One marker makes the entire list wait;
// plain tables are not searched.
bool holdsRef(const Value& v) {
    if (isMarked(v, "ref")) return true;
    if (v.kind() == Value::Kind::List)
        for (auto& e : v.asList())
            if (holdsRef(e)) return true;
    return false;
}

// An entry that is not text reads as an empty string, so a marker without a name or position needs
// no special case.
std::string textOf(const Value& v, std::string_view key) {
    const Value& e = v[key];
    return e.kind() == Value::Kind::Text ? e.asText() : std::string();
}

// Serves one `build` call, as `root_` and the pending lists belong to that run. Fields that point
// at other nodes or at methods are put aside while the tree is filled, because their targets may
// come later in the file.
class Builder {
public:
    // Keeps only references to `elements` and `sources`, so both must outlive the builder.
    Builder(std::string file, const std::map<std::string, std::vector<std::string>>& elements,
            const TemplateSources& sources)
        : file_(std::move(file)), elements_(elements), sources_(sources) {}

    std::unique_ptr<Node> build(const Value& entry) {
        if (!isMarked(entry, "node")) fail("", "", "a template returns one element, such as screen \"Name\" {...}");
        auto root = std::make_unique<Node>(textOf(entry, "name"));
        // Set before anything is filled, as the later searches and places start from it; `root`
        // keeps the ownership until it is returned.
        root_ = root.get();
        fillNode(*root, entry);
        // Both passes search the whole tree, so they can run only when `fillNode` has created
        // every node and component.
        resolveRefs();
        bindEvents();
        return root;
    }

private:
    // A field whose value names other nodes, with what is needed to set it later and to report an
    // error where it was written.
    struct PendingRef {
        Ref<Node> node;
        Ref<Component> component; // null: any component of the node that has the field
        std::string field;
        Value value;
        std::string at;
    };
    // An event field with a call marker. No component is recorded, since `bindEvents` searches the
    // node for an event of that name.
    struct PendingCall {
        Ref<Node> node;
        std::string field;
        Value call;
        std::string at;
    };

    // With file "a.lua" and path "Root/B", an empty `at` gives "a.lua: Root/B: ...". A position in
    // another file is added in brackets: "a.lua: Root/B (kit.lua:3): ...". A position that already
    // contains the file name goes first: "a.lua:7: Root/B: ...".
    [[noreturn]] void fail(std::string_view path, std::string_view at, std::string_view what) const {
        std::string where = file_;
        if (!path.empty()) where += fmt::format(": {}", path);
        if (!at.empty() && at.find(file_) == std::string::npos) where += fmt::format(" ({})", at);
        else if (!at.empty()) where = fmt::format("{}: {}", at, path);
        throw ScriptError(fmt::format("{}: {}", where, what));
    }

    std::string pathOf(const Node& n) const {
        std::string p;
        for (const Node* x = &n; x; x = x->parent()) p = x->name() + (p.empty() ? "" : "/" + p);
        return p;
    }

    // Tests `addTo` as well as the name, so callers can call it on the result at once.
    const TypeInfo& typeNamed(std::string_view name, const Node& n, std::string_view at) const {
        const TypeInfo* t = Registry::global().find(name);
        if (!t) fail(pathOf(n), at, fmt::format("no type named \"{}\"", name));
        if (!t->addTo) fail(pathOf(n), at, fmt::format("{} is not a component that a template can add", name));
        return *t;
    }

    // Components come first, then the node's fields, then its items. Fields need the components in
    // place because `takerOf` searches those already on the node; scripts listed among the items
    // are added only afterwards.
    void fillNode(Node& n, const Value& entry) {
        const std::string at = textOf(entry, "at");
        const std::string element = textOf(entry, "element");
        auto it = elements_.find(element);
        if (it == elements_.end()) fail(pathOf(n), at, fmt::format("no element named \"{}\"", element));
        for (auto& typeName : it->second) typeNamed(typeName, n, at).addTo(n);
        if (entry["fields"].kind() == Value::Kind::Table)
            for (auto* e : inFieldOrder(entry["fields"].asTable(), n, nullptr))
                setField(n, nullptr, e->first, e->second, at);
        // An element without a list of items is a leaf.
        if (entry["items"].kind() != Value::Kind::List) return;
        for (auto& item : entry["items"].asList()) {
            if (isMarked(item, "node")) {
                fillNode(n.addChild(textOf(item, "name")), item);
            } else if (isMarked(item, "component")) {
                // The script's own position, so its errors point at it and not at the element
                // around it.
                const std::string itemAt = textOf(item, "at");
                Component& c = typeNamed(textOf(item, "type"), n, itemAt).addTo(n);
                if (item["fields"].kind() == Value::Kind::Table)
                    for (auto* e : inFieldOrder(item["fields"].asTable(), n, &c))
                        setField(n, &c, e->first, e->second, itemAt);
                // Only nodes have children, so elements inside a script are refused; an empty list
                // is let through.
                if (item["items"].kind() == Value::Kind::List && !item["items"].asList().empty())
                    fail(pathOf(n), itemAt,
                         fmt::format("script \"{}\" holds elements; put them beside it", c.typeName()));
            } else {
                fail(pathOf(n), at, "holds something that is not an element or a script: " + item.toString());
            }
        }
    }

    /// The entries in the order their fields were described (bases first, then the node's components in order),
    /// since a file's table keeps no order of its own; the rest after them, by name.
    static std::vector<const std::pair<std::string, Value>*> inFieldOrder(const ValueEntries& entries, const Node& n,
                                                                          const Component* only) {
        // The result points into `entries`, so it must not be used after that table is gone.
        std::vector<const std::pair<std::string, Value>*> out;
        std::vector<bool> taken(entries.size(), false);
        const auto take = [&](const TypeInfo& type) {
            std::vector<const TypeInfo*> chain;
            // Each base goes in front: for C derived from B derived from A, the chain reads A, B,
            // C.
            for (const TypeInfo* t = &type; t; t = t->base) chain.insert(chain.begin(), t);
            for (const TypeInfo* t : chain)
                for (auto& f : t->fields)
                    for (std::size_t i = 0; i < entries.size(); ++i)
                        if (!taken[i] && entries[i].first == f.name) {
                            // When two components have a field of the same name, the entry is
                            // listed once, at the place of the first.
                            taken[i] = true;
                            out.push_back(&entries[i]);
                        }
        };
        if (only) {
            if (const TypeInfo* t = only->typeInfo()) take(*t);
        } else {
            for (auto& c : n.components())
                if (const TypeInfo* t = c->typeInfo()) take(*t);
        }
        // What no component describes, such as `position` or a misspelt name, comes last;
        // `setField` tries it on the node or reports it.
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (!taken[i]) out.push_back(&entries[i]);
        return out;
    }

    /// Turns asset markers into assets; other values pass as they are.
    Value resolveAssets(const Value& v, const Node& n, std::string_view at) const {
        if (isMarked(v, "asset")) {
            const std::string kind = textOf(v, "kind"), path = textOf(v, "path");
            // Without an asset source every asset counts as missing. The error uses the marker's
            // own position, which is more exact than that of the element.
            Ref<Asset> asset = sources_.asset ? sources_.asset(kind, path) : Ref<Asset>();
            if (!asset) fail(pathOf(n), textOf(v, "at"), fmt::format("no {} asset \"{}\"", kind, path));
            return Value(Ref<Object>(asset.get()));
        }
        if (v.kind() == Value::Kind::List) {
            ValueList out;
            for (auto& e : v.asList()) out.push_back(resolveAssets(e, n, at));
            return Value(std::move(out));
        }
        // Plain tables are rebuilt entry by entry. A table with some other `__kind` is passed on
        // whole, so its marker keeps its form.
        if (v.kind() == Value::Kind::Table && v["__kind"].isNil()) {
            ValueEntries out;
            for (auto& [k, e] : v.asTable()) out.emplace_back(k, resolveAssets(e, n, at));
            return Value(std::move(out));
        }
        return v;
    }

    // A component without a type description counts as having no fields.
    static const FieldInfo* fieldOn(const Component& c, std::string_view key) {
        const TypeInfo* t = c.typeInfo();
        return t ? t->field(key) : nullptr;
    }

    /// The component that takes a field: the given one, or the first on the node that has it.
    Component* takerOf(Node& n, Component* only, std::string_view key) const {
        if (only) return fieldOn(*only, key) ? only : nullptr;
        for (auto& c : n.components())
            if (fieldOn(*c, key)) return c.get();
        return nullptr;
    }

    void setField(Node& n, Component* only, const std::string& key, const Value& value, const std::string& at) {
        // Markers are sorted out before anything is set, because what a call or reference names
        // may not exist yet.
        if (isMarked(value, "call")) {
            pending_calls_.push_back({Ref<Node>(n), key, value, textOf(value, "at")});
            return;
        }
        if (holdsRef(value)) {
            pending_refs_.push_back({Ref<Node>(n), Ref<Component>(only), key, value, at});
            return;
        }
        Value v = resolveAssets(value, n, at);
        if (Component* c = takerOf(n, only, key)) {
            // The setter knows nothing of the template, so its error is thrown again with the
            // node's path and the position in the file.
            try {
                c->typeInfo()->set(*c, key, v);
            } catch (const ScriptError& e) { fail(pathOf(n), at, e.what()); }
            return;
        }
        // Components win over the node: if one of them has a field called `tag`, the value goes
        // there. A script's fields never fall back to the node.
        if (!only && setNodeField(n, key, v, at)) return;
        std::string owners;
        for (auto& c : n.components()) owners += (owners.empty() ? "" : ", ") + c->typeName();
        const std::string holder = only ? only->typeName() : owners.empty() ? "a plain node" : owners;
        fail(pathOf(n), at, fmt::format("no field \"{}\" (on {})", key, holder));
    }

    // A number fills all axes: 2 gives (2, 2, 2). A list replaces only the axes it holds: {5, 6}
    // over (1, 2, 3) gives (5, 6, 3), and entries past the third are ignored.
    static glm::vec3 vectorOf(const Value& v, glm::vec3 fallback) {
        if (v.isNumber()) return glm::vec3(static_cast<float>(v.asNumber()));
        const ValueList& l = v.asList();
        for (std::size_t i = 0; i < 3 && i < l.size(); ++i)
            fallback[static_cast<int>(i)] = static_cast<float>(l[i].asNumber());
        return fallback;
    }

    // False means only that the key is no node property, which lets `setField` report it. A value
    // that does not fit ends in `fail`, with the key in the message.
    bool setNodeField(Node& n, const std::string& key, const Value& v, const std::string& at) const {
        try {
            Transform& t = n.transform();
            if (key == "active") n.setActive(v.asBool());
            else if (key == "tag") n.setTag(v.asText());
            else if (key == "layer") n.setLayer(static_cast<int>(v.asInt()));
            else if (key == "position") t.setLocalPosition(vectorOf(v, t.localPosition()));
            else if (key == "x" || key == "y" || key == "z") {
                glm::vec3 p = t.localPosition();
                // The three letters have consecutive codes, so 'z' - 'x' is 2, the index of the z
                // axis. The other two axes keep their values.
                p[key[0] - 'x'] = static_cast<float>(v.asNumber());
                t.setLocalPosition(p);
            } else if (key == "rotation") {
                // A single number turns about z only: 90 becomes (0, 0, 90), where `vectorOf`
                // would spread it over all axes. A list starts from zeros, so an axis left out
                // becomes 0 and does not keep its angle.
                t.setLocalEulerAngles(v.isNumber() ? glm::vec3(0, 0, static_cast<float>(v.asNumber()))
                                                   : vectorOf(v, glm::vec3(0)));
            } else if (key == "scale") t.setLocalScale(vectorOf(v, t.localScale()));
            else return false;
        } catch (const ScriptError& e) { fail(pathOf(n), at, fmt::format("{}: {}", key, e.what())); }
        return true;
    }

    // Tries three readings in turn: the root itself, by "." or its name; a path as `Node::find`
    // takes it; and a bare name searched for through the tree, so that a deep node can be named
    // without its full path.
    Node* findInTemplate(std::string_view path) const {
        if (path == "." || path == root_->name()) return root_;
        if (Node* n = root_->find(path)) return n;
        Node* found = nullptr;
        root_->visit([&](const Node& x) {
            // `visit` hands out const nodes, but the tree itself is not const, which is what
            // permits the cast.
            if (x.name() == path) found = const_cast<Node*>(&x);
            return !found;
        });
        return found;
    }

    /// A node reference as the value that fits the field: the node itself, or one of its components.
    Value refValue(const Value& v, Component& taker, const std::string& key, const Node& holder,
                   const std::string& at) {
        // The two cases differ for the caller. A list comes back with its references replaced by
        // nodes and still has to be set, while a single reference is set below and an empty value
        // comes back.
        if (v.kind() == Value::Kind::List) {
            ValueList out;
            for (auto& e : v.asList()) out.push_back(isMarked(e, "ref") ? Value(Ref<Object>(refTarget(e, holder))) : e);
            return Value(std::move(out));
        }
        Node* target = refTarget(v, holder);
        // The node is tried first, then its components in order, and the first one the setter
        // accepts stays. A setter refuses by throwing `ScriptError`, so a field that takes any
        // object receives the node.
        std::vector<Value> candidates{Value(Ref<Object>(target))};
        for (auto& c : target->components()) candidates.emplace_back(Ref<Object>(c.get()));
        std::string lastError;
        for (auto& candidate : candidates) {
            try {
                taker.typeInfo()->set(taker, key, candidate);
                return Value();
            } catch (const ScriptError& e) { lastError = e.what(); }
        }
        fail(pathOf(holder), at,
             fmt::format("node \"{}\" has nothing that fits {}.{} ({})", textOf(v, "path"), taker.typeName(), key,
                         lastError));
    }

    Node* refTarget(const Value& v, const Node& holder) const {
        Node* target = findInTemplate(textOf(v, "path"));
        if (!target)
            fail(pathOf(holder), textOf(v, "at"), fmt::format("no node \"{}\" in the template", textOf(v, "path")));
        return target;
    }

    void resolveRefs() {
        for (auto& p : pending_refs_) {
            Node& n = *p.node;
            // The search runs only now, so a reference written on an element can also reach a
            // script among its items, which was added after the element's own fields.
            Component* taker = takerOf(n, p.component.get(), p.field);
            if (!taker)
                fail(pathOf(n), p.at, fmt::format("no field \"{}\" for node \"{}\"", p.field, textOf(p.value, "path")));
            if (p.value.kind() == Value::Kind::List) {
                try {
                    taker->typeInfo()->set(*taker, p.field, refValue(p.value, *taker, p.field, n, p.at));
                } catch (const ScriptError& e) { fail(pathOf(n), p.at, e.what()); }
            } else {
                refValue(p.value, *taker, p.field, n, p.at);
            }
        }
    }

    void bindEvents() {
        // A template without calls gets no `TemplateLinks` on its root.
        if (pending_calls_.empty()) return;
        auto bindings = std::make_shared<std::vector<Binding>>();
        for (auto& p : pending_calls_) {
            Node& n = *p.node;
            Component* source = nullptr;
            for (auto& c : n.components())
                if (const FieldInfo* f = fieldOn(*c, p.field); f && f->isEvent) {
                    source = c.get();
                    break;
                }
            if (!source) fail(pathOf(n), p.at, fmt::format("no event \"{}\" here", p.field));
            const std::string targetName = textOf(p.call, "target"), method = textOf(p.call, "method");
            const TypeInfo* type = Registry::global().find(targetName);
            if (!type) fail(pathOf(n), p.at, fmt::format("call: no type named \"{}\"", targetName));
            const MethodInfo* m = type->method(method);
            if (!m) fail(pathOf(n), p.at, fmt::format("call: {} has no method \"{}\"", targetName, method));
            ValueList args;
            if (p.call["args"].kind() == Value::Kind::List) args = resolveAssets(p.call["args"], n, p.at).asList();
            // Fewer arguments than the arity are allowed, since `MethodCall` fills the rest from
            // the event's own values. With arity 2, one argument passes and three are refused.
            if (static_cast<int>(args.size()) > m->arity)
                fail(pathOf(n), p.at,
                     fmt::format("call: {}.{} takes {} arguments, not {}", targetName, method, m->arity, args.size()));
            Component* target = nullptr;
            // A call names a type and not a node, so the tree is searched for a component of that
            // type or one derived from it.
            root_->visit([&](const Node& x) {
                for (auto& c : x.components())
                    if (const TypeInfo* t = c->typeInfo(); t && t->isA(*type)) {
                        target = c.get();
                        break;
                    }
                return !target;
            });
            if (!target) fail(pathOf(n), p.at, fmt::format("call: no {} in this template", targetName));
            // The pointers found here belong to the prototype, so only their places are stored.
            bindings->push_back({placeOf(*root_, *source), p.field, placeOf(*root_, *target), method, std::move(args)});
        }
        // The list becomes const here and is not changed afterwards, which is what lets copies and
        // their handlers share it.
        root_->add<TemplateLinks>().bindings = std::move(bindings);
    }

    std::string file_;
    const std::map<std::string, std::vector<std::string>>& elements_;
    const TemplateSources& sources_;
    Node* root_ = nullptr;
    std::vector<PendingRef> pending_refs_;
    std::vector<PendingCall> pending_calls_;
};

// `stat` follows symbolic links, so a link to a regular file counts, while a folder or a missing
// path does not.
bool isFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

/// The file for an asset path in one folder: the path itself, or the first file beside it whose name is the path's
/// last part with an extension ("art/sand" finds "art/sand.svg"). Recipes are not assets: the build makes the asset.
std::optional<std::string> assetFileIn(const std::string& folder, std::string_view path) {
    if (folder.empty()) return std::nullopt;
    auto exact = safeJoin(folder, path);
    if (!exact) return std::nullopt;
    if (isFile(*exact)) return exact;
    const auto slash = exact->rfind('/');
    // For "art/sand" in folder "data", `dir` is "data/art" and `stem` is "sand."; the dot keeps
    // "sandbox.svg" from matching.
    const std::string dir = exact->substr(0, slash), stem = exact->substr(slash + 1) + ".";
    std::vector<std::string> matches;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (dirent* e = ::readdir(d)) {
            const std::string_view name(e->d_name);
            if (name.starts_with(stem) && !name.ends_with(".recipe")) matches.emplace_back(name);
        }
        ::closedir(d);
    }
    if (matches.empty()) return std::nullopt;
    // `readdir` promises no order, so sorting makes the choice repeatable: of "sand.png" and
    // "sand.svg", the first is taken every time.
    std::sort(matches.begin(), matches.end());
    return dir + "/" + matches.front();
}

/// The file for an asset path: what the build made from a recipe first, else the shipped file.
std::optional<std::string> assetFile(std::string_view path) {
    const Folders& f = folders();
    if (auto made = assetFileIn(f.built, path)) return made;
    return assetFileIn(f.packaged, path);
}

} // namespace

// The library -------------------------------------------------------------------------------------------------------

struct TemplateLibrary::Impl {
    TemplateSources sources;
    // Owns the assets under keys such as "kind:path". `reset` leaves them in place, so assets
    // handed out earlier survive a reload of the templates.
    std::map<std::string, std::unique_ptr<Asset>> assets; // loaded by the packaged-folder source
    // `group` and `screen` are there from the start and bring no components.
    std::map<std::string, std::vector<std::string>> elements{{"group", {}}, {"screen", {}}};
    std::vector<std::string> kits;
    // Null until first needed and after each change that makes it stale; `machine` then builds it
    // from the lists above.
    std::unique_ptr<LuaEnv> lua;
    // The transparent comparison lets `get` search by `string_view` without making a string.
    std::map<std::string, std::unique_ptr<Template>, std::less<>> templates;

    LuaEnv& machine() {
        if (lua) return *lua;
        registerTemplateTypes(Registry::global());
        // Prepared in a local and moved into `lua` only at the end, so a kit that throws leaves no
        // half-prepared machine behind and the next call starts over.
        auto env = std::make_unique<LuaEnv>(LuaOptions{
            .sandbox = true, .memoryLimit = kMemoryLimit, .instructionLimit = kInstructionLimit, .prelude = kPrelude});
        env->setGlobal("__isAssetKind", [](std::span<const Value> args) {
            return Value(!args.empty() && args[0].kind() == Value::Kind::Text &&
                         AssetKinds::global().find(args[0].asText()) != nullptr);
        });
        // Asset kinds and elements are announced before any kit is loaded, so that the kits' code
        // can rely on them. Kits then load in the order they were added.
        env->globalFunction("__templateAssetKinds").call({env->global("__isAssetKind")});
        for (auto& [name, types] : elements) env->globalFunction("__templateElement").call({Value(name)});
        for (auto& kit : kits) {
            std::optional<std::string> source = sources.read ? sources.read(kit) : std::nullopt;
            if (!source) throw ScriptError(fmt::format("{}: the kit file is missing", kit));
            // In Lua a chunk name with a leading "@" is a file name, so messages read "kit.lua:3:"
            // instead of quoting the source.
            env->globalFunction("__templateLoadKit").call({Value(*source), Value("@" + kit)});
        }
        lua = std::move(env);
        return *lua;
    }
};

// `impl_` has to exist before `defaultSources` runs, because the functions made there capture its
// pointer.
TemplateLibrary::TemplateLibrary() : impl_(std::make_unique<Impl>()) { impl_->sources = defaultSources(); }

namespace {
/// Every asset (kind name, path) that a built template's description names, once each.
void collectAssets(const Value& v, std::vector<std::pair<std::string, std::string>>& out) {
    if (isMarked(v, "asset")) {
        std::pair<std::string, std::string> asset{textOf(v, "kind"), textOf(v, "path")};
        // The check keeps each pair once, in the order of first mention.
        if (std::find(out.begin(), out.end(), asset) == out.end()) out.push_back(std::move(asset));
    } else if (v.kind() == Value::Kind::List) {
        for (auto& e : v.asList()) collectAssets(e, out);
    } else if (v.kind() == Value::Kind::Table) {
        // Node and component markers are searched like plain tables, so assets deep in the tree
        // are found.
        for (auto& [k, e] : v.asTable()) collectAssets(e, out);
    }
}
} // namespace

// The `asset` and `prefetch` functions hold a plain pointer to the library's `Impl`, so copies of
// them must not be used after the library is gone.
TemplateSources TemplateLibrary::defaultSources() {
    TemplateSources s;
    s.read = [](std::string_view path) -> std::optional<std::string> {
        auto file = safeJoin(folders().packaged, path);
        return file ? readTextFile(*file) : std::nullopt;
    };
    s.asset = [impl = impl_.get()](std::string_view kind, std::string_view path) -> Ref<Asset> {
        // The kind is part of the key, so one path can be held as two kinds of asset.
        const std::string key = std::string(kind) + ":" + std::string(path);
        if (auto it = impl->assets.find(key); it != impl->assets.end()) return Ref<Asset>(it->second.get());
        const AssetDecoder* decode = AssetKinds::global().find(kind);
        // Each step runs only if the one before gave something, so an unknown kind, a missing file
        // and a failed decode all end as an empty `Ref`. Failures are not remembered; the next
        // request tries again.
        std::optional<std::string> file = decode ? assetFile(path) : std::nullopt;
        std::optional<std::vector<std::byte>> bytes = file ? readFile(*file) : std::nullopt;
        std::unique_ptr<Asset> asset = bytes ? (*decode)(*file, *bytes) : nullptr;
        if (!asset) return {};
        asset->setPath(std::string(path));
        // Taken before the owner moves into the map; the asset's address stays the same.
        Ref<Asset> ref(asset.get());
        impl->assets.emplace(key, std::move(asset));
        return ref;
    };
    // The files are read here, decoded on worker threads, and kept as `asset` would keep them.
    s.prefetch = [impl = impl_.get()](const std::vector<std::pair<std::string, std::string>>& assets) {
        std::vector<AssetJob> jobs;
        std::vector<std::string> keys;
        for (const auto& [kind, path] : assets) {
            std::string key = kind + ":" + path;
            // Assets that cannot be loaded are skipped without a word here. The error comes later,
            // when `resolveAssets` asks for them and can name the node.
            if (impl->assets.count(key) || !AssetKinds::global().find(kind)) continue;
            std::optional<std::string> file = assetFile(path);
            std::optional<std::vector<std::byte>> bytes = file ? readFile(*file) : std::nullopt;
            if (!bytes) continue;
            jobs.push_back({kind, *file, std::move(*bytes), nullptr});
            // Filled together with `jobs`, after the last `continue`, so `keys[i]` belongs to
            // `jobs[i]`.
            keys.push_back(std::move(key));
        }
        decodeInParallel(jobs);
        for (std::size_t i = 0; i < jobs.size(); ++i) {
            if (!jobs[i].asset) continue;
            // Cuts at the first colon, so "kind:a:b" gives the path "a:b". This relies on kind
            // names without a colon.
            jobs[i].asset->setPath(keys[i].substr(keys[i].find(':') + 1));
            impl->assets.emplace(keys[i], std::move(jobs[i].asset));
        }
    };
    return s;
}
TemplateLibrary::~TemplateLibrary() = default;

TemplateLibrary& TemplateLibrary::global() {
    static TemplateLibrary library;
    return library;
}

void TemplateLibrary::setSources(TemplateSources sources) {
    impl_->sources = std::move(sources);
    // Cached templates and the machine came from the old sources, so both have to go.
    reset();
}

void TemplateLibrary::readFrom(std::string folder) {
    // Starts from a copy of the present sources and replaces only `read`, so assets still come
    // from where they did.
    TemplateSources s = impl_->sources;
    s.read = [folder](std::string_view path) -> std::optional<std::string> {
        auto file = safeJoin(folder, path);
        return file ? readTextFile(*file) : std::nullopt;
    };
    setSources(std::move(s));
}

// Replaces an element of the same name. Lua learns of elements only when a machine is set up,
// hence the drop; templates already built stay cached.
void TemplateLibrary::addElement(std::string name, std::vector<std::string> componentTypes) {
    impl_->elements[std::move(name)] = std::move(componentTypes);
    impl_->lua.reset();
}

void TemplateLibrary::addKit(std::string path) {
    // A path is listed once and keeps its first position, as the list is also the loading order.
    if (std::find(impl_->kits.begin(), impl_->kits.end(), path) == impl_->kits.end())
        impl_->kits.push_back(std::move(path));
    impl_->lua.reset();
}

// Leaves the cache alone: the caller owns the result, and `get` is what stores templates.
std::unique_ptr<Template> TemplateLibrary::build(std::string_view path, std::string_view source) {
    LuaEnv& lua = impl_->machine();
    const std::string file(path);
    ValueList result = lua.globalFunction("__templateRun").call({Value(source), Value("@" + file)});
    // Only an empty result is caught here; a value of the wrong kind is refused by
    // `Builder::build`.
    if (result.empty())
        throw ScriptError(fmt::format("{}: returns nothing; a template returns its root element", file));
    // Loads the assets together before the builder asks for them one by one. Sources without
    // `prefetch` still work through `asset`.
    if (impl_->sources.prefetch) {
        std::vector<std::pair<std::string, std::string>> assets;
        collectAssets(result.front(), assets);
        if (!assets.empty()) impl_->sources.prefetch(assets);
    }
    Builder builder(file, impl_->elements, impl_->sources);
    return std::unique_ptr<Template>(new Template(file, builder.build(result.front())));
}

const Template& TemplateLibrary::get(std::string_view path) {
    if (auto it = impl_->templates.find(path); it != impl_->templates.end()) return *it->second;
    std::optional<std::string> source = impl_->sources.read ? impl_->sources.read(path) : std::nullopt;
    if (!source) throw ScriptError(fmt::format("{}: no such template", path));
    auto t = build(path, *source);
    // Stays valid after the move, since the map holds the template through a pointer. If `build`
    // throws, nothing is cached and the next call tries again.
    const Template& ref = *t;
    impl_->templates.emplace(std::string(path), std::move(t));
    return ref;
}

Node& TemplateLibrary::instantiate(std::string_view path, Node* parent) { return get(path).instantiate(parent); }

std::function<bool(Scene& scene)> TemplateLibrary::sceneBuilder(std::string path) {
    // The template is looked up when the scene is built, so a missing one throws then and not
    // here. The library must outlive the returned function.
    return [this, path = std::move(path)](Scene& scene) {
        get(path).fillScene(scene);
        return true;
    };
}

Ref<Asset> TemplateLibrary::asset(std::string_view kind, std::string_view path) {
    return impl_->sources.asset ? impl_->sources.asset(kind, path) : Ref<Asset>();
}

void TemplateLibrary::prefetch(const std::vector<std::pair<std::string, std::string>>& assets) {
    if (impl_->sources.prefetch && !assets.empty()) impl_->sources.prefetch(assets);
}

std::vector<std::string> TemplateLibrary::loaded() const {
    std::vector<std::string> out;
    for (auto& [path, t] : impl_->templates) out.push_back(path);
    return out;
}

// Destroys the cached templates, so references returned by `get` end here. Elements, kits, sources
// and loaded assets stay.
void TemplateLibrary::reset() {
    impl_->templates.clear();
    impl_->lua.reset();
}

// Templates ---------------------------------------------------------------------------------------------------------

Template::Template(std::string path, std::unique_ptr<Node> prototype)
    : path_(std::move(path)), prototype_(std::move(prototype)) {}
Template::~Template() = default;

Node& Template::instantiate(Node* parent) const { return clone(*prototype_, parent, false); }

Node& Template::fillScene(Scene& scene) const {
    // A copy lands under a node of the scene and then moves up to be a root of it.
    Node& holder = scene.addRoot("template holder");
    Node& n = clone(*prototype_, &holder, false);
    // Gives the copy the template's own name in place of the one that cloning gave it.
    n.setName(prototype_->name());
    n.setParent(nullptr, false);
    // The copy has to leave the holder first, or it would go down with it.
    destroyNow(holder);
    return n;
}

} // namespace pellomar
