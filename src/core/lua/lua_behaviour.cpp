/*
 * Ties one script table to one node. `Init` keeps the table and picks out its life functions once;
 * the event handlers then run them through `call`. Clicks take a second path: `AddClick` stores
 * the function under the node's name and puts a relay on the control, and the relay looks that
 * name up at each event. `RemoveClick` and `ClearClick` therefore work on `mButtonCallbacks` alone
 * and leave the controls untouched. Until `Init` has been given a table, wiring calls do nothing.
 */
#include "core/lua/lua_behaviour.h"

#include "core/lua/panel_manager.h"
#include "core/nodes/tap_target.h"
#include "platform/base/fault.h"
#include "platform/base/log.h"
#include "platform/script/type.h"

namespace pellomar {

namespace {
// Null covers a value that is not a table as well as an entry that is missing or no function, so a
// script may define just the events it needs.
std::shared_ptr<const Invocable> functionIn(const Value& table, std::string_view name) {
    if (table.kind() != Value::Kind::Table) return nullptr;
    const Value& v = table[name];
    return v.kind() == Value::Kind::Function ? v.asFunction() : nullptr;
}

/// The control kinds: the described component type, its event, and whether the function gets the node too.
struct ControlKind {
    const char* text;
    const char* component;
    const char* event;
    bool passesNode;
};
// `text` is matched exactly: the type "DropDown" leads to the component "Dropdown", but "Dropdown"
// as a type is unknown. A Slider function is called as fn(node, args...), a DropDown one as
// fn(args...).
const ControlKind kControls[] = {
    {"Toggle", "Toggle", "onValueChanged", true},
    {"Slider", "Slider", "onValueChanged", true},
    {"Scrollbar", "Scrollbar", "onValueChanged", true},
    {"ScrollRect", "ScrollRect", "onValueChanged", false},
    {"Button", "Button", "onClick", true},
    {"DropDown", "Dropdown", "onValueChanged", false},
};
} // namespace

void LuaBehaviour::Init(const Value& table) {
    mLuaTable = table;
    if (!CheckValid()) {
        logWarning("mLuaTable is null:{}", node().name());
        return;
    }
    luaAwake = functionIn(table, "Awake");
    luaStart = functionIn(table, "Start");
    luaOnDestroy = functionIn(table, "OnDestroy");
    luaOnEnable = functionIn(table, "OnEnable");
    luaOnDisable = functionIn(table, "OnDisable");
    luaOnApplicationQuit = functionIn(table, "OnApplicationQuit");
    luaOnApplicationPause = functionIn(table, "OnApplicationPause");
    luaOnApplicationFocus = functionIn(table, "OnApplicationFocus");
    inited_ = true;
    call(luaAwake, "Lua Awake");
    // Stands in for the enable notice that came before the table was there.
    call(luaOnEnable, "Lua OnEnable");
}

// Script errors end at `guard`, so a failing handler does not upset the node's own event.
void LuaBehaviour::call(const std::shared_ptr<const Invocable>& fn, const char* what, ValueList args) {
    if (fn) guard(what, [&] { fn->invoke(args); });
}

void LuaBehaviour::onEnabled() {
    if (inited_) call(luaOnEnable, "Lua OnEnable");
}
void LuaBehaviour::onFirstFrame() {
    call(luaStart, "Lua Start");
    mIsStarted = true;
}
void LuaBehaviour::onDisabled() { call(luaOnDisable, "Lua OnDisable"); }
// The script's `OnDestroy` runs while the clicks are still wired; afterwards a relay left on a
// control finds no entry.
void LuaBehaviour::onDestroyed() {
    call(luaOnDestroy, "Lua OnDestroy");
    ClearClick();
}
void LuaBehaviour::onPause(bool paused) { call(luaOnApplicationPause, "Lua OnApplicationPause", {Value(paused)}); }
void LuaBehaviour::onFocus(bool focused) { call(luaOnApplicationFocus, "Lua OnApplicationFocus", {Value(focused)}); }
void LuaBehaviour::onQuit() { call(luaOnApplicationQuit, "Lua OnApplicationQuit"); }

// Acts on the root, so the whole tree this node belongs to is kept.
void LuaBehaviour::DontDestroyOnLoadThis() { node().root().keepAcrossScenes(); }

void LuaBehaviour::AddClick(const Value& nodeValue, const Value& function, const Value& typeValue) {
    // A type that is not text, such as nil, means "Button".
    const std::string type = typeValue.kind() == Value::Kind::Text ? typeValue.asText() : "Button";
    Node* target = dynamic_cast<Node*>(nodeValue.asObject());
    if (!CheckValid() || !target || function.kind() != Value::Kind::Function) return;
    const std::string name = target->name();
    // The key is the name, not the node: of two nodes called "Ok" just the first is wired.
    if (mButtonCallbacks.count(name)) return;
    auto fn = function.asFunction();
    mButtonCallbacks[name] = fn;
    const ControlKind* kind = nullptr;
    for (auto& k : kControls)
        if (type == k.text) kind = &k;
    if (!kind) {
        logInfo("类型错误");
        return;
    }
    Ref<Node> self(target);
    Ref<LuaBehaviour> owner(this);
    // The wired function is looked up at each event, so that `RemoveClick` silences the control too.
    auto relay = [owner, self, name, passesNode = kind->passesNode](std::span<const Value> args) -> Value {
        if (!owner || !self) return Value();
        auto it = owner->mButtonCallbacks.find(name);
        if (it == owner->mButtonCallbacks.end()) return Value();
        ValueList call;
        if (passesNode) call.emplace_back(Ref<Object>(self.get()));
        for (auto& a : args) call.push_back(a);
        it->second->invoke(call);
        return Value();
    };
    // The first live component with the right type name and event field takes the relay.
    for (auto& c : target->components()) {
        const TypeInfo* info = c->alive() ? c->typeInfo() : nullptr;
        if (info && info->name == kind->component && info->field(kind->event)) {
            info->set(*c, kind->event, Value(scriptCallable(relay, std::string("AddClick ") + name)));
            return;
        }
    }
    if (type == "Button") {
        // Any node can be tapped, also one without a button control.
        TapTarget* tap = target->get<TapTarget>() ? target->get<TapTarget>() : &target->add<TapTarget>();
        // A tap brings no event arguments, so the function gets just the node.
        tap->onTap = detached([relay] { relay({}); });
        return;
    }
    throw ScriptError("AddClick: " + name + " has no " + kind->component);
}

void LuaBehaviour::RemoveClick(const Value& nodeValue) {
    Node* target = dynamic_cast<Node*>(nodeValue.asObject());
    if (!CheckValid() || !target) return;
    // The node must still bear the name it had in `AddClick`.
    mButtonCallbacks.erase(target->name());
}

void LuaBehaviour::ClearClick() { mButtonCallbacks.clear(); }

// Scripts call the methods by these strings.
void LuaBehaviour::describe(Type<LuaBehaviour>& type) {
    using L = LuaBehaviour;
    type.method("Init", &L::Init)
        .method("CheckValid", &L::CheckValid)
        .method("DontDestroyOnLoadThis", &L::DontDestroyOnLoadThis)
        .method("AddClick", &L::AddClick)
        .method("RemoveClick", &L::RemoveClick)
        .method("ClearClick", &L::ClearClick);
}

} // namespace pellomar
