/*
 * Embeds a Lua machine and carries values, objects and functions between it and C++. The `LuaCore`
 * behind each `LuaEnv` owns the Lua state; handles for tables and functions point at registry
 * entries and refer to the core weakly, so they may outlive it. Calls into Lua go through a
 * protected call that turns Lua errors into `ScriptError`, while most callbacks from Lua run
 * inside `protect`, which turns C++ exceptions into Lua errors. Described classes and enums become
 * global tables on first use, and scene objects become userdata whose metamethods consult the
 * `Registry`. Code that touches the Lua stack must leave it at the height it found.
 */
#include "platform/script/lua.h"

#include "platform/base/log.h"
#include "platform/script/type.h"

#include <fmt/core.h>
#include <lua.hpp>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace pellomar {

namespace detail {

// One entry in the Lua registry, shared by the copies of a handle. The entry keeps the table or
// function alive for Lua's collector; the weak pointer keeps a forgotten handle from holding the
// whole machine open.
struct LuaSlot {
    std::weak_ptr<LuaCore> core;
    int ref = LUA_NOREF;
    ~LuaSlot();
};

// State shared by the environment, its handles and the C functions Lua calls. It is separate from
// `LuaEnv` so that a running script can finish on a live state even if its environment is
// destroyed meanwhile.
struct LuaCore {
    lua_State* L = nullptr;
    const Registry* registry = nullptr;
    LuaOptions options;
    LuaEnv* env = nullptr;
    // A weak copy of the pointer that owns this core, handed to new slots and function wrappers. A
    // strong one here would be a cycle, and the core would never be freed.
    std::weak_ptr<LuaCore> self;
    // Bytes now granted by `allocate`; the memory limit is compared with this figure.
    std::size_t used = 0;
    // Instructions left for the outermost call, lowered by `countHook`.
    std::int64_t budget = 0;
    // How many protected calls are nested. Only the step from 0 to 1 refills `budget`, so a script
    // cannot renew its allowance by going through C++ and back into Lua.
    int depth = 0;
    /// C++ frames running on behalf of Lua; the memory limit waits until they return, so that no Lua memory error
    /// can unwind through them.
    int native = 0;
    std::vector<LuaEnv::Loader> loaders;

    // Closing runs the remaining finalizers and still calls `allocate` with this core, so it
    // happens here, before the members are destroyed. Slots released by those finalizers find the
    // weak pointer already expired and do not touch the closing registry.
    ~LuaCore() {
        if (L) lua_close(L);
        L = nullptr;
    }

    // Handles are made and pushed here, the one place that sees their slots.
    static std::shared_ptr<LuaSlot> slotOf(lua_State* L, int index);
    // Leaves the value on the stack; the registry entry holds it from here on, so the caller may
    // pop it.
    template <class H>
    static H handle(lua_State* L, int index) {
        H h;
        h.slot_ = slotOf(L, index);
        return h;
    }
    // Pushes one value on success and nothing at all on false. A caller that needs a value in
    // place must push a substitute itself, as `pushArg` does with nil.
    static bool push(lua_State* L, const LuaHandle& h) {
        if (!h.slot_ || h.slot_->core.expired()) return false;
        lua_rawgeti(L, LUA_REGISTRYINDEX, h.slot_->ref);
        return true;
    }
    // Returns a strong pointer, which callers keep for the whole operation so that the state
    // cannot close under them.
    static std::shared_ptr<LuaCore> coreOf(const LuaHandle& h) {
        auto c = h.slot_ ? h.slot_->core.lock() : nullptr;
        if (!c || !c->L) throw ScriptError("the Lua machine of this value is gone");
        return c;
    }
    static const std::shared_ptr<LuaSlot>& slot(const LuaHandle& h) { return h.slot_; }
};

// The registry entry is given back only while the machine lives; after that the registry went with
// the state and there is nothing to release.
LuaSlot::~LuaSlot() {
    if (auto c = core.lock(); c && c->L) luaL_unref(c->L, LUA_REGISTRYINDEX, ref);
}

} // namespace detail

using detail::LuaCore;
using detail::LuaSlot;

namespace {

constexpr const char* kObjectMeta = "pellomar.object";
constexpr const char* kBoxMeta = "pellomar.invocable";
// Bounds the recursion of both `pushValue` and `toValue`. A table that holds itself is followed
// through depths 0 to 200 and refused at 201, rather than exhausting the C++ stack.
constexpr int kMaxDepth = 200;
// The instruction limit is checked in steps of this size. With a limit of 1500, the first check
// leaves 500 and the second leaves -500, so the script stops at about 2000.
constexpr int kHookEvery = 1000;

// The pointer sits in the extra space in front of the Lua state. Lua copies that area from the
// main thread into each new coroutine, so this also works with a coroutine's `lua_State`.
LuaCore& coreOf(lua_State* L) { return **static_cast<LuaCore**>(lua_getextraspace(L)); }

/// What a script holds for a scene object or asset.
struct ObjectBox {
    Ref<Object> ref;
    // Kept beside the reference because messages must still name the type once the object is gone
    // and can no longer be asked.
    std::string typeName;
};

/// What a script holds for a C++ function.
struct InvocableBox {
    std::shared_ptr<const Invocable> function;
};

/// A C++ function given to scripts by name.
class NativeFunction final : public Invocable {
public:
    NativeFunction(std::string name, std::function<Value(std::span<const Value>)> fn)
        : name_(std::move(name)), fn_(std::move(fn)) {}
    Value invoke(std::span<const Value> args) const override { return fn_(args); }
    std::string describe() const override { return "function " + name_; }

private:
    std::string name_;
    std::function<Value(std::span<const Value>)> fn_;
};

/// A Lua function seen from C++. Its machine owns it, so handlers made of it end with the machine.
class LuaFunctionInvocable final : public Invocable {
public:
    LuaFunctionInvocable(LuaFunction fn, std::weak_ptr<LuaCore> core) : fn_(std::move(fn)), core_(std::move(core)) {}
    // An `Invocable` gives back one value, so further Lua results are dropped and a function that
    // returns nothing yields nil.
    Value invoke(std::span<const Value> args) const override {
        ValueList r = fn_.call(args);
        return r.empty() ? Value() : r.front();
    }
    // Null once the core is gone, and also after `~LuaEnv` has cleared `env` while a running
    // script still holds the core.
    const Trackable* owner() const override {
        auto c = core_.lock();
        return c ? c->env : nullptr;
    }
    std::string describe() const override { return "Lua function"; }
    const LuaFunction& function() const { return fn_; }

private:
    LuaFunction fn_;
    std::weak_ptr<LuaCore> core_;
};

// A C++ fault becomes a Lua error only once every C++ object of the frame is gone, since Lua unwinds with longjmp.
// The message waits in a plain buffer meanwhile.
thread_local char pendingError[4096];

// Text longer than 4095 bytes is cut. `strncpy` writes no terminator when it fills the space,
// hence the explicit zero in the last byte.
void keepError(const char* text) {
    std::strncpy(pendingError, text, sizeof pendingError - 1);
    pendingError[sizeof pendingError - 1] = 0;
}

// Runs the body of a C function called by Lua. `lua_error` is reached only after the handlers have
// ended, so the exception and the body's locals are already destroyed when Lua jumps away.
// `native` is raised for exactly the time the body runs and must be lowered on both ways out, or
// the memory limit would stay suspended.
template <class F>
int protect(lua_State* L, F&& body) {
    int& native = coreOf(L).native;
    ++native;
    try {
        const int results = body();
        --native;
        return results;
    } catch (const std::exception& e) { keepError(e.what()); } catch (...) {
        keepError("unknown C++ exception");
    }
    --native;
    // Prefixes the message with the chunk name and line of the Lua code that made the call, where
    // Lua knows them.
    luaL_where(L, 1);
    lua_pushstring(L, pendingError);
    lua_concat(L, 2);
    return lua_error(L);
}

// Runs at the point of the error, before the stack unwinds, so the traceback still shows the
// frames that failed. Error values that are not strings are first turned into text.
int messageHandler(lua_State* L) {
    const char* msg = lua_tostring(L, 1);
    if (!msg) msg = luaL_tolstring(L, 1, nullptr);
    luaL_traceback(L, L, msg, 1);
    return 1;
}

void pushValue(lua_State* L, const Value& v, int depth = 0);
Value toValue(lua_State* L, int index, int depth = 0);
int callInvocable(lua_State* L);

void pushObject(lua_State* L, Object* object) {
    if (!object) {
        lua_pushnil(L);
        return;
    }
    // A new box is made for each push, so two boxes may stand for one object. Scripts see them as
    // equal through `objectEq`, but as table keys they are different values.
    void* mem = lua_newuserdatauv(L, sizeof(ObjectBox), 0);
    new (mem) ObjectBox{Ref<Object>(object), object->typeName()};
    // The metatable comes last: with it the box gains `__gc`, and a finalizer must not meet memory
    // in which no `ObjectBox` has been constructed.
    luaL_setmetatable(L, kObjectMeta);
}

// A Lua function that returns to its own machine is pushed as the original function, without a
// wrapper. A C++ function, or one from another machine, is boxed, and the box becomes upvalue 1 of
// a `callInvocable` closure, which keeps it alive.
void pushInvocable(lua_State* L, const std::shared_ptr<const Invocable>& fn) {
    if (auto* lua = dynamic_cast<const LuaFunctionInvocable*>(fn.get())) {
        auto slot = LuaCore::slot(lua->function());
        if (slot && slot->core.lock().get() == &coreOf(L) && LuaCore::push(L, lua->function())) return;
    }
    void* mem = lua_newuserdatauv(L, sizeof(InvocableBox), 0);
    new (mem) InvocableBox{fn};
    luaL_setmetatable(L, kBoxMeta);
    lua_pushcclosure(L, callInvocable, 1);
}

ObjectBox* toBox(lua_State* L, int index) { return static_cast<ObjectBox*>(luaL_testudata(L, index, kObjectMeta)); }

void pushValue(lua_State* L, const Value& v, int depth) {
    if (depth > kMaxDepth) throw ScriptError("a value nested too deeply for Lua");
    // Each nesting level keeps its own table, and for named entries a key, on the stack while the
    // next level pushes, so room is requested at every level and not once at the start.
    luaL_checkstack(L, 4, "pushing a value");
    switch (v.kind()) {
    case Value::Kind::Nil: lua_pushnil(L); return;
    case Value::Kind::Bool: lua_pushboolean(L, v.asBool()); return;
    case Value::Kind::Int: lua_pushinteger(L, v.asInt()); return;
    case Value::Kind::Number: lua_pushnumber(L, v.asNumber()); return;
    case Value::Kind::Text: lua_pushlstring(L, v.asText().data(), v.asText().size()); return;
    case Value::Kind::Object: pushObject(L, v.asObject()); return;
    case Value::Kind::List: {
        const ValueList& list = v.asList();
        lua_createtable(L, static_cast<int>(list.size()), 0);
        // Lua sequences start at 1, so element 0 goes to index 1. A nil element leaves a hole, and
        // such a list may come back from Lua as named entries.
        for (std::size_t i = 0; i < list.size(); ++i) {
            pushValue(L, list[i], depth + 1);
            lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
        }
        return;
    }
    case Value::Kind::Table: {
        const ValueEntries& entries = v.asTable();
        lua_createtable(L, 0, static_cast<int>(entries.size()));
        // Nil values leave their key absent, and if a key occurs twice the later entry replaces
        // the earlier one.
        for (auto& [key, value] : entries) {
            lua_pushlstring(L, key.data(), key.size());
            pushValue(L, value, depth + 1);
            lua_rawset(L, -3);
        }
        return;
    }
    case Value::Kind::Function: pushInvocable(L, v.asFunction()); return;
    }
}

void pushArg(lua_State* L, const LuaArg& arg) {
    if (auto* t = std::get_if<LuaTable>(&arg)) {
        if (!LuaCore::push(L, *t)) lua_pushnil(L);
    } else {
        pushValue(L, std::get<Value>(arg));
    }
}

/// Text for a table key, for messages and for tables that become `ValueEntries`.
std::string keyText(lua_State* L, int index) {
    if (lua_type(L, index) == LUA_TSTRING) return lua_tostring(L, index);
    // Numbers are formatted from their value. `lua_tostring` would turn the key on the stack into
    // a string in place, and the `lua_next` loop that is using that key would lose its position.
    if (lua_isinteger(L, index)) return std::to_string(lua_tointeger(L, index));
    if (lua_type(L, index) == LUA_TNUMBER) return fmt::format("{}", lua_tonumber(L, index));
    if (lua_type(L, index) == LUA_TBOOLEAN) return lua_toboolean(L, index) ? "true" : "false";
    throw ScriptError(fmt::format("a table key of type {} cannot leave Lua", luaL_typename(L, index)));
}

Value tableToValue(lua_State* L, int index, int depth) {
    // The loop below pushes keys and values, which would shift the meaning of a relative index
    // such as -1.
    index = lua_absindex(L, index);
    std::vector<std::pair<lua_Integer, Value>> numbered;
    std::vector<std::pair<std::string, Value>> named;
    bool sequence = true;
    lua_pushnil(L);
    // `lua_next` leaves the key at -2 and the value at -1. Only the value is popped at the end of
    // a round, because the key is what the next step continues from. If a conversion throws, both
    // stay behind, and the callers restore the stack height.
    while (lua_next(L, index)) {
        if (lua_isinteger(L, -2) && sequence) numbered.emplace_back(lua_tointeger(L, -2), toValue(L, -1, depth + 1));
        else {
            sequence = false;
            named.emplace_back(keyText(L, -2), toValue(L, -1, depth + 1));
        }
        lua_pop(L, 1);
    }
    // Traversal order is not defined, so the keys are sorted before they are checked for being
    // exactly 1, 2, 3 and so on. Keys 2 and 1 give a list of two; keys 1 and 3 fail at the second
    // place, where 2 is expected, and give entries named "1" and "3". An empty table passes the
    // check and becomes an empty list.
    std::sort(numbered.begin(), numbered.end(), [](auto& a, auto& b) { return a.first < b.first; });
    if (sequence) {
        for (std::size_t i = 0; i < numbered.size(); ++i)
            if (numbered[i].first != static_cast<lua_Integer>(i + 1)) sequence = false;
    }
    if (sequence) {
        ValueList list;
        list.reserve(numbered.size());
        for (auto& e : numbered) list.push_back(std::move(e.second));
        return Value(std::move(list));
    }
    // Lua keeps no order of its own; integer keys come first, in order, then names alphabetically.
    ValueEntries entries;
    for (auto& [k, v] : numbered) entries.emplace_back(std::to_string(k), std::move(v));
    std::sort(named.begin(), named.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& e : named) entries.push_back(std::move(e));
    return Value(std::move(entries));
}

// Makes a deep copy of tables, while functions and objects stay references. It leaves the stack
// unchanged on success; when it throws from inside a table, leftovers remain for the caller to
// clear.
Value toValue(lua_State* L, int index, int depth) {
    if (depth > kMaxDepth) throw ScriptError("a table nested too deeply (or holding itself) cannot leave Lua");
    index = lua_absindex(L, index);
    switch (lua_type(L, index)) {
    case LUA_TNONE:
    case LUA_TNIL: return Value();
    case LUA_TBOOLEAN: return Value(lua_toboolean(L, index) != 0);
    case LUA_TNUMBER:
        if (lua_isinteger(L, index)) return Value(static_cast<std::int64_t>(lua_tointeger(L, index)));
        return Value(static_cast<double>(lua_tonumber(L, index)));
    case LUA_TSTRING: {
        std::size_t n = 0;
        const char* s = lua_tolstring(L, index, &n);
        return Value(std::string(s, n));
    }
    case LUA_TTABLE: return tableToValue(L, index, depth);
    case LUA_TFUNCTION: {
        // A C++ function that was pushed earlier is recognised by its C function and the box in
        // its upvalue, and comes back as the same `Invocable`. Without this, each round trip would
        // add another wrapper. Popping the box is harmless to the pointer, since the closure still
        // holds it.
        if (lua_tocfunction(L, index) == callInvocable && lua_getupvalue(L, index, 1)) {
            auto* box = static_cast<InvocableBox*>(luaL_testudata(L, -1, kBoxMeta));
            lua_pop(L, 1);
            if (box) return Value(box->function);
        }
        LuaCore& core = coreOf(L);
        return Value(std::shared_ptr<const Invocable>(
            std::make_shared<LuaFunctionInvocable>(LuaCore::handle<LuaFunction>(L, index), core.self)));
    }
    case LUA_TUSERDATA:
        // Whether the object still exists is not checked here; `liveObject` does that where a
        // script uses a member.
        if (ObjectBox* box = toBox(L, index)) return Value(box->ref);
        [[fallthrough]];
    default: throw ScriptError(fmt::format("a {} cannot leave Lua", luaL_typename(L, index)));
    }
}

// Counts by stack height, so explicit trailing nils are arguments too: `f(1, nil)` yields two
// values.
ValueList argsFrom(lua_State* L, int first) {
    ValueList args;
    const int top = lua_gettop(L);
    for (int i = first; i <= top; ++i) args.push_back(toValue(L, i));
    return args;
}

// Looks up the object's dynamic type, not the type it was declared as. Objects that are neither
// described nor components are refused.
const TypeInfo& typeOf(lua_State* L, const Object& o) {
    const Registry& registry = *coreOf(L).registry;
    const TypeInfo* t = registry.find(typeid(o));
    // A component of a type nobody described still has what every component has.
    if (!t && dynamic_cast<const Component*>(&o)) t = registry.find<Component>();
    if (!t) throw ScriptError(fmt::format("{} is not described for scripts", o.typeName()));
    return *t;
}

// Turns a box into a usable object or an error that says what was attempted, for example "a
// destroyed Door was used (.open)". The reference is meant for the current call and must not be
// stored.
Object& liveObject(ObjectBox& box, std::string_view use) {
    Object* o = box.ref.get();
    if (!o) throw ScriptError(fmt::format("a destroyed {} was used ({})", box.typeName, use));
    return *o;
}

// Besides making the call, the address of this function is the mark by which `toValue` recognises
// boxed C++ functions, so closures for them must use it.
int callInvocable(lua_State* L) {
    return protect(L, [&] {
        auto* box = static_cast<InvocableBox*>(lua_touserdata(L, lua_upvalueindex(1)));
        Value result = box->function->invoke(argsFrom(L, 1));
        pushValue(L, result);
        return 1;
    });
}

int callMethod(lua_State* L) {
    return protect(L, [&] {
        // The upvalues are plain pointers into the registry's descriptions, which therefore have
        // to stay in place for as long as a script can hold the closure.
        auto* type = static_cast<const TypeInfo*>(lua_touserdata(L, lua_upvalueindex(1)));
        auto* method = static_cast<const MethodInfo*>(lua_touserdata(L, lua_upvalueindex(2)));
        ObjectBox* box = toBox(L, 1);
        if (!box) throw ScriptError(fmt::format("{}.{} needs its object: call it with ':'", type->name, method->name));
        Object& self = liveObject(*box, method->name + "()");
        // A method can be taken from one object and called with another, as in `local f = a.open;
        // f(b)`, so the type is checked at each call and not only at lookup.
        if (!typeOf(L, self).isA(*type))
            throw ScriptError(fmt::format("{}.{} called on a {}", type->name, method->name, box->typeName));
        ValueList args = argsFrom(L, 2);
        // The object itself is not counted. With an arity of 1, `o:m(1, nil)` is refused because
        // it passes two arguments; passing fewer than the arity is left to `call`.
        if (static_cast<int>(args.size()) > method->arity)
            throw ScriptError(
                fmt::format("{}.{} takes {} arguments, not {}", type->name, method->name, method->arity, args.size()));
        Value result;
        try {
            result = method->call(self, args);
        } catch (const ScriptError& e) {
            throw ScriptError(fmt::format("{}.{}: {}", type->name, method->name, e.what()));
        }
        pushValue(L, result);
        return 1;
    });
}

int callStatic(lua_State* L) {
    return protect(L, [&] {
        auto* type = static_cast<const TypeInfo*>(lua_touserdata(L, lua_upvalueindex(1)));
        auto* member = static_cast<const StaticInfo*>(lua_touserdata(L, lua_upvalueindex(2)));
        Value result;
        try {
            result = member->call(argsFrom(L, 1));
        } catch (const ScriptError& e) {
            throw ScriptError(fmt::format("{}.{}: {}", type->name, member->name, e.what()));
        }
        pushValue(L, result);
        return 1;
    });
}

// Looks for a readable field, then a method, then the members of `Component`. An unknown name is
// an error and not nil, so a script cannot test for a member by reading it.
int objectIndex(lua_State* L) {
    return protect(L, [&] {
        ObjectBox* box = toBox(L, 1);
        if (lua_type(L, 2) != LUA_TSTRING) throw ScriptError("objects have only named members");
        std::string key = lua_tostring(L, 2);
        Object& self = liveObject(*box, "." + key);
        const TypeInfo& type = typeOf(L, self);
        if (const FieldInfo* f = type.field(key); f && !f->isEvent) {
            pushValue(L, f->get(self));
            return 1;
        }
        if (const MethodInfo* m = type.method(key)) {
            // The closure is made anew at each read and carries the type with the method, which
            // `callMethod` needs for its check and its messages.
            const TypeInfo* owner = &type;
            lua_pushlightuserdata(L, const_cast<TypeInfo*>(owner));
            lua_pushlightuserdata(L, const_cast<MethodInfo*>(m));
            lua_pushcclosure(L, callMethod, 2);
            return 1;
        }
        if (type.field(key))
            throw ScriptError(fmt::format("{}.{} is an event: assign a function to it", type.name, key));
        // Every component has the members of Component, however its own type was described.
        if (dynamic_cast<Component*>(&self) && &type != coreOf(L).registry->find<Component>()) {
            if (const TypeInfo* base = coreOf(L).registry->find<Component>()) {
                if (const FieldInfo* f = base->field(key)) {
                    pushValue(L, f->get(self));
                    return 1;
                }
                if (const MethodInfo* m = base->method(key)) {
                    lua_pushlightuserdata(L, const_cast<TypeInfo*>(base));
                    lua_pushlightuserdata(L, const_cast<MethodInfo*>(m));
                    lua_pushcclosure(L, callMethod, 2);
                    return 1;
                }
            }
        }
        throw ScriptError(fmt::format("{} has no field or method \"{}\"", type.name, key));
    });
}

int objectNewIndex(lua_State* L) {
    return protect(L, [&] {
        ObjectBox* box = toBox(L, 1);
        if (lua_type(L, 2) != LUA_TSTRING) throw ScriptError("objects have only named members");
        std::string key = lua_tostring(L, 2);
        Object& self = liveObject(*box, "." + key + " =");
        // The object's own type is preferred, and `Component` is used only if it has the field and
        // the own type lacks it. If neither has it, `set` is called on the own type with the
        // unknown name.
        const TypeInfo* type = &typeOf(L, self);
        if (!type->field(key) && dynamic_cast<Component*>(&self))
            if (const TypeInfo* base = coreOf(L).registry->find<Component>(); base && base->field(key)) type = base;
        type->set(self, key, toValue(L, 3));
        return 0;
    });
}

// Compares the objects and not the boxes. Once both objects are gone, both references give null
// and the boxes count as equal.
int objectEq(lua_State* L) {
    ObjectBox* a = toBox(L, 1);
    ObjectBox* b = toBox(L, 2);
    lua_pushboolean(L, a && b && a->ref.get() == b->ref.get());
    return 1;
}

// Works for destroyed objects as well, so that a script can print a stale reference where any use
// of a member would raise an error.
int objectToString(lua_State* L) {
    ObjectBox* box = toBox(L, 1);
    if (Object* o = box ? box->ref.get() : nullptr)
        lua_pushfstring(L, "%s \"%s\"", box->typeName.c_str(), o->name().c_str());
    else lua_pushfstring(L, "destroyed %s", box ? box->typeName.c_str() : "object");
    return 1;
}

// Lua frees the block but knows nothing of the C++ object built in it, so the destructor is called
// by hand to release the reference and the string.
int objectGc(lua_State* L) {
    if (ObjectBox* box = toBox(L, 1)) box->~ObjectBox();
    return 0;
}

int invocableGc(lua_State* L) {
    if (auto* box = static_cast<InvocableBox*>(luaL_testudata(L, 1, kBoxMeta))) box->~InvocableBox();
    return 0;
}

/// `Class.member` for a described class; unknown names are errors, so that typos show.
int classIndex(lua_State* L) {
    return protect(L, [&] {
        // `__type` is stored in the table itself, so this read does not come back into
        // `classIndex`.
        lua_getfield(L, 1, "__type");
        const char* name = lua_tostring(L, -1);
        const char* key = lua_tostring(L, 2);
        // A name that exists as a method gets its own message, since writing `Class.method()` for
        // `object:method()` is an error about the call and not about the name.
        if (const TypeInfo* t = name && key ? coreOf(L).registry->find(name) : nullptr; t && t->method(key))
            throw ScriptError(fmt::format("{}.{} belongs to an object: call it as object:{}()", name, key, key));
        throw ScriptError(
            fmt::format("{} has no static member \"{}\"", name ? name : "?", luaL_tolstring(L, 2, nullptr)));
        return 0;
    });
}

void pushClass(lua_State* L, const TypeInfo& type) {
    lua_createtable(L, 0, static_cast<int>(type.statics.size()) + 1);
    lua_pushstring(L, type.name.c_str());
    lua_setfield(L, -2, "__type");
    // Statics of the base types are copied into the same table, so scripts reach them through the
    // derived class. The closure is given `type` and not `t`, so that errors name the class the
    // table stands for.
    for (const TypeInfo* t = &type; t; t = t->base)
        for (auto& s : t->statics) {
            lua_pushlightuserdata(L, const_cast<TypeInfo*>(&type));
            lua_pushlightuserdata(L, const_cast<StaticInfo*>(&s));
            lua_pushcclosure(L, callStatic, 2);
            lua_setfield(L, -2, s.name.c_str());
        }
    lua_createtable(L, 0, 1);
    lua_pushcfunction(L, classIndex);
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, -2);
}

void pushEnum(lua_State* L, std::string_view name, const std::vector<std::pair<std::string, std::int64_t>>& values) {
    lua_createtable(L, 0, static_cast<int>(values.size()) + 1);
    lua_pushlstring(L, name.data(), name.size());
    lua_setfield(L, -2, "__type");
    for (auto& [k, v] : values) {
        lua_pushinteger(L, v);
        lua_setfield(L, -2, k.c_str());
    }
    // Shares `classIndex` with classes, so a misspelt enum name raises an error where a plain
    // table would silently give nil.
    lua_createtable(L, 0, 1);
    lua_pushcfunction(L, classIndex);
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, -2);
}

/// Globals that are not set are looked up among the described classes and enums, and kept once found.
int globalIndex(lua_State* L) {
    // Returning nothing makes the global read as nil, so unset globals that name no class or enum
    // are no error.
    if (lua_type(L, 2) != LUA_TSTRING) return 0;
    const char* name = lua_tostring(L, 2);
    const Registry& registry = *coreOf(L).registry;
    if (const TypeInfo* t = registry.find(name)) pushClass(L, *t);
    else if (auto* e = registry.findEnum(name)) pushEnum(L, name, *e);
    else return 0;
    // Stores the new table under its name with a raw set and leaves one copy on the stack as the
    // result. Later reads find it in the globals and no longer come here, which also keeps the
    // class table the same object.
    lua_pushvalue(L, 2);
    lua_pushvalue(L, -2);
    lua_rawset(L, 1);
    return 1;
}

// Follows the protocol of `require`: a loaded chunk and its name on success, or a string that
// `require` adds to its error. Loaders are asked in the order they were added, and the first that
// returns a source wins.
int searcher(lua_State* L) {
    return protect(L, [&] {
        std::string name = luaL_checkstring(L, 1);
        for (auto& loader : coreOf(L).loaders) {
            std::optional<std::string> source = loader(name);
            if (!source) continue;
            // The leading "@" tells Lua that the name is a file name, so messages read "name:line"
            // without quoting the source.
            const std::string chunk = "@" + name;
            if (luaL_loadbuffer(L, source->data(), source->size(), chunk.c_str()) != LUA_OK) {
                // Copied before the pop, after which Lua may free the string.
                std::string msg = lua_tostring(L, -1);
                lua_pop(L, 1);
                throw ScriptError(msg);
            }
            lua_pushstring(L, name.c_str());
            return 2;
        }
        lua_pushfstring(L, "\n\tno script named '%s'", name.c_str());
        return 1;
    });
}

void* allocate(void* ud, void* ptr, std::size_t oldSize, std::size_t newSize) {
    auto* core = static_cast<LuaCore*>(ud);
    // For a new block Lua passes a type tag in `oldSize` and not a size, so it must not enter the
    // sum.
    const std::size_t old = ptr ? oldSize : 0;
    if (newSize == 0) {
        std::free(ptr);
        core->used -= old;
        return nullptr;
    }
    // Only growth is refused, and a limit of 0 means none. With a limit of 1000 and 900 in use,
    // growing a block from 50 to 200 would reach 1050 and returns null; Lua then tries a
    // collection before it raises a memory error.
    if (core->options.memoryLimit && core->native == 0 && newSize > old &&
        core->used + (newSize - old) > core->options.memoryLimit)
        return nullptr;
    void* p = std::realloc(ptr, newSize);
    // A failed `realloc` leaves the old block in place, so the count changes only on success.
    if (p) core->used = core->used - old + newSize;
    return p;
}

void countHook(lua_State* L, lua_Debug*) {
    LuaCore& core = coreOf(L);
    // Once below zero the budget stays there until the next outermost call, so a script that
    // catches the error meets it again at the next check.
    core.budget -= kHookEvery;
    if (core.budget < 0)
        luaL_error(L, "stopped after %I instructions: a loop that never ends?",
                   static_cast<lua_Integer>(core.options.instructionLimit));
}

void runPrelude(lua_State* L, const std::string& prelude) {
    if (prelude.empty()) return;
    if (luaL_loadbuffer(L, prelude.data(), prelude.size(), "=prelude") != LUA_OK || lua_pcall(L, 0, 0, 0) != LUA_OK) {
        // An error value need not be a string; a table, for example, has no text here and is
        // reported as "?".
        std::string msg = lua_tostring(L, -1) ? lua_tostring(L, -1) : "?";
        lua_pop(L, 1);
        throw ScriptError("Lua prelude: " + msg);
    }
}

void openLibraries(lua_State* L, bool sandbox, const std::string& prelude) {
    if (!sandbox) {
        luaL_openlibs(L);
        runPrelude(L, prelude);
        return;
    }
    const luaL_Reg libs[] = {{LUA_GNAME, luaopen_base},        {LUA_TABLIBNAME, luaopen_table},
                             {LUA_STRLIBNAME, luaopen_string}, {LUA_MATHLIBNAME, luaopen_math},
                             {LUA_UTF8LIBNAME, luaopen_utf8},  {LUA_DBLIBNAME, luaopen_debug}};
    for (auto& lib : libs) {
        luaL_requiref(L, lib.name, lib.func, 1);
        lua_pop(L, 1);
    }
    // Runs before the removals below, so the prelude can still use `load`, `pcall` or `debug`, and
    // its functions can keep them in locals.
    runPrelude(L, prelude);
    // Data files read nothing, run nothing and cannot hide a runaway loop inside a protected call.
    for (const char* name : {"dofile", "loadfile", "load", "print", "collectgarbage", "pcall", "xpcall", "debug"}) {
        lua_pushnil(L);
        lua_setglobal(L, name);
    }
    // String methods look in this same table, so removing the entry also removes the form
    // `s:dump()`.
    lua_getglobal(L, LUA_STRLIBNAME);
    lua_pushnil(L);
    lua_setfield(L, -2, "dump");
    lua_pop(L, 1);
}

/// Runs what is on the stack (a function and `nargs` arguments above `base`) and collects its results.
ValueList callProtected(LuaCore& core, int base, int nargs) {
    // The handler sits at `base + 1` and the function at `base + 2`. The call replaces the
    // function and its arguments with the results, so with a base of 3 the handler stays at 4 and
    // two results are found at 5 and 6.
    lua_State* L = core.L;
    if (core.depth++ == 0) core.budget = core.options.instructionLimit;
    const int native = std::exchange(core.native, 0); // Lua called from C++ is limited again
    const int rc = lua_pcall(L, nargs, LUA_MULTRET, base + 1);
    // Restored straight after the call, on success and failure alike, because the C++ frames
    // further out are still running on behalf of Lua.
    core.native = native;
    --core.depth;
    if (rc != LUA_OK) {
        std::string msg = lua_tostring(L, -1) ? lua_tostring(L, -1) : "error without a message";
        lua_settop(L, base);
        throw ScriptError(msg);
    }
    ValueList results;
    // A result may be something that cannot leave Lua, such as a coroutine; the stack is then
    // cleared before the exception goes on.
    try {
        for (int i = base + 2; i <= lua_gettop(L); ++i) results.push_back(toValue(L, i));
    } catch (...) {
        lua_settop(L, base);
        throw;
    }
    lua_settop(L, base);
    return results;
}

/// Pushes the message handler and the function; returns the base to restore.
int prepareCall(lua_State* L) {
    const int base = lua_gettop(L);
    lua_pushcfunction(L, messageHandler);
    return base;
}

} // namespace

bool LuaHandle::valid() const { return slot_ && !slot_->core.expired(); }

bool operator==(const LuaHandle& a, const LuaHandle& b) {
    // Two invalid handles are equal, while a valid one never equals an invalid one.
    if (!a.valid() || !b.valid()) return !a.valid() && !b.valid();
    auto core = a.slot_->core.lock();
    if (core != b.slot_->core.lock()) return false;
    lua_State* L = core->L;
    // Separate handles to one table have different registry entries, so the values themselves are
    // compared, raw and without `__eq`.
    lua_rawgeti(L, LUA_REGISTRYINDEX, a.slot_->ref);
    lua_rawgeti(L, LUA_REGISTRYINDEX, b.slot_->ref);
    const bool same = lua_rawequal(L, -1, -2);
    lua_pop(L, 2);
    return same;
}

// Tables ------------------------------------------------------------------------------------------------------------

namespace {
template <class F>
auto withTable(const LuaTable& t, F&& f) {
    // Runs `f` with the table on top of the stack and restores the height afterwards, also when
    // `f` throws. The result is taken before the stack is cut, since `f` may read it from there,
    // and the held core keeps the state open throughout.
    auto core = LuaCore::coreOf(t);
    lua_State* L = core->L;
    const int base = lua_gettop(L);
    LuaCore::push(L, t);
    try {
        if constexpr (std::is_void_v<decltype(f(L))>) {
            f(L);
            lua_settop(L, base);
        } else {
            auto r = f(L);
            lua_settop(L, base);
            return r;
        }
    } catch (...) {
        lua_settop(L, base);
        throw;
    }
}
} // namespace

LuaTable& LuaTable::set(std::string_view key, const LuaArg& value) {
    withTable(*this, [&](lua_State* L) {
        lua_pushlstring(L, key.data(), key.size());
        pushArg(L, value);
        // Raw access, here and in the other table methods, bypasses metatables. Setting nil
        // removes the key.
        lua_rawset(L, -3);
    });
    return *this;
}

LuaTable& LuaTable::set(std::int64_t index, const LuaArg& value) {
    withTable(*this, [&](lua_State* L) {
        pushArg(L, value);
        lua_rawseti(L, -2, index);
    });
    return *this;
}

// A table of length 2 receives the value at index 3. Appending nil stores nothing, so the length
// stays as it was.
LuaTable& LuaTable::append(const LuaArg& value) { return set(length() + 1, value); }

Value LuaTable::get(std::string_view key) const {
    return withTable(*this, [&](lua_State* L) {
        lua_pushlstring(L, key.data(), key.size());
        lua_rawget(L, -2);
        // A nested table comes back as a copy; `table` gives a handle to the original, through
        // which changes reach Lua.
        return pellomar::toValue(L, -1);
    });
}

Value LuaTable::get(std::int64_t index) const {
    return withTable(*this, [&](lua_State* L) {
        lua_rawgeti(L, -1, index);
        return pellomar::toValue(L, -1);
    });
}

LuaTable LuaTable::table(std::string_view key) const {
    return withTable(*this, [&](lua_State* L) {
        lua_pushlstring(L, key.data(), key.size());
        lua_rawget(L, -2);
        // A missing key and a value of another type both give an empty handle, so callers test
        // `valid()` and catch no exception for it.
        return lua_istable(L, -1) ? LuaCore::handle<LuaTable>(L, -1) : LuaTable();
    });
}

LuaFunction LuaTable::function(std::string_view key) const {
    return withTable(*this, [&](lua_State* L) {
        lua_pushlstring(L, key.data(), key.size());
        lua_rawget(L, -2);
        return lua_isfunction(L, -1) ? LuaCore::handle<LuaFunction>(L, -1) : LuaFunction();
    });
}

std::int64_t LuaTable::length() const {
    return withTable(*this, [&](lua_State* L) { return static_cast<std::int64_t>(lua_rawlen(L, -1)); });
}

Value LuaTable::toValue() const {
    return withTable(*this, [&](lua_State* L) { return pellomar::toValue(L, -1); });
}

// Functions ---------------------------------------------------------------------------------------------------------

namespace {
/// Pushes the function and its arguments, each by `push`, and calls it; the stack is left as it was on a failure.
template <class Args, class Push>
ValueList callWith(const LuaFunction& fn, const Args& args, Push push) {
    auto core = LuaCore::coreOf(fn);
    lua_State* L = core->L;
    const int base = prepareCall(L);
    // Arguments can fail to convert, for example when nested too deeply. The handler, the function
    // and the arguments pushed so far are then removed; from `callProtected` on, that function
    // does the clearing.
    try {
        luaL_checkstack(L, static_cast<int>(args.size()) + 2, "calling a function");
        LuaCore::push(L, fn);
        for (auto& a : args) push(L, a);
    } catch (...) {
        lua_settop(L, base);
        throw;
    }
    return callProtected(*core, base, static_cast<int>(args.size()));
}
} // namespace

ValueList LuaFunction::call(std::initializer_list<LuaArg> args) const {
    return callWith(*this, args, [](lua_State* L, const LuaArg& a) { pushArg(L, a); });
}

ValueList LuaFunction::call(std::span<const Value> args) const {
    return callWith(*this, args, [](lua_State* L, const Value& a) { pushValue(L, a); });
}

std::shared_ptr<const Invocable> LuaFunction::invocable() const {
    auto core = LuaCore::coreOf(*this);
    return std::make_shared<LuaFunctionInvocable>(*this, core->self);
}

// The machine -------------------------------------------------------------------------------------------------------

LuaEnv::LuaEnv(LuaOptions options, const Registry* registry) : core_(std::make_shared<LuaCore>()) {
    core_->options = options;
    // These fields are set before `lua_newstate`, because creating the state already calls
    // `allocate`, which reads the options and the count in the core.
    core_->registry = registry ? registry : &Registry::global();
    core_->env = this;
    core_->self = core_;
    lua_State* L = lua_newstate(allocate, core_.get());
    if (!L) throw ScriptError("cannot start a Lua machine");
    core_->L = L;
    *static_cast<LuaCore**>(lua_getextraspace(L)) = core_.get();
    // Reached only by an error outside any protected call. Lua would abort after the handler
    // anyway; this one logs the message first.
    lua_atpanic(L, [](lua_State* s) -> int {
        logError("Lua panic: {}", lua_tostring(s, -1) ? lua_tostring(s, -1) : "?");
        std::abort();
    });
    try {
        openLibraries(L, options.sandbox, options.prelude);
    } catch (...) {
        lua_close(L);
        // Cleared so that `~LuaCore`, which runs as the constructor unwinds, does not close the
        // state a second time.
        core_->L = nullptr;
        throw;
    }

    luaL_newmetatable(L, kObjectMeta);
    const luaL_Reg objectMeta[] = {{"__index", objectIndex}, {"__newindex", objectNewIndex},
                                   {"__eq", objectEq},       {"__tostring", objectToString},
                                   {"__gc", objectGc},       {nullptr, nullptr}};
    luaL_setfuncs(L, objectMeta, 0);
    lua_pop(L, 1);
    // Scripts normally see the closure and not this box, so cleaning up is the only behaviour it
    // needs.
    luaL_newmetatable(L, kBoxMeta);
    lua_pushcfunction(L, invocableGc);
    lua_setfield(L, -2, "__gc");
    lua_pop(L, 1);

    lua_pushglobaltable(L);
    lua_createtable(L, 0, 1);
    lua_pushcfunction(L, globalIndex);
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, -2);
    lua_pop(L, 1);

    if (!options.sandbox) {
        // Our searcher goes first after the preload table, before files on disk.
        lua_getglobal(L, "package");
        lua_getfield(L, -1, "searchers");
        const auto n = static_cast<lua_Integer>(lua_rawlen(L, -1));
        // Moves the entries up by one from the top down, so that none is overwritten. With four
        // searchers, 4 goes to 5, 3 to 4 and 2 to 3, which frees place 2.
        for (lua_Integer i = n; i >= 2; --i) {
            lua_rawgeti(L, -1, i);
            lua_rawseti(L, -2, i + 1);
        }
        lua_pushcfunction(L, searcher);
        lua_rawseti(L, -2, 2);
        lua_pop(L, 2);
    }
    // Installed after the prelude has run, so its instructions are not counted. A limit of 0 or
    // less installs no hook.
    if (options.instructionLimit > 0) lua_sethook(L, countHook, LUA_MASKCOUNT, kHookEvery);
}

LuaEnv::~LuaEnv() {
    endLife();
    // A script that is destroying its own environment still holds the core, so the core must
    // forget the environment here. The state closes when the last strong pointer is released.
    core_->env = nullptr;
}

lua_State* LuaEnv::state() const { return core_->L; }

ValueList LuaEnv::run(std::string_view code, std::string_view chunkName) {
    const auto core = core_; // the script may end this machine's owner; the state lives until it returns
    lua_State* L = core->L;
    const int base = prepareCall(L);
    // The view need not end in a zero, which the C interface requires.
    const std::string name(chunkName);
    if (luaL_loadbuffer(L, code.data(), code.size(), name.c_str()) != LUA_OK) {
        std::string msg = lua_tostring(L, -1);
        lua_settop(L, base);
        throw ScriptError(msg);
    }
    return callProtected(*core, base, 0);
}

// Keeps the result as a handle to the live table, so functions in it and its identity survive,
// where `run` would convert it to values. Just one result is requested, so a chunk that returns
// nothing gives nil and fails the table check.
LuaTable LuaEnv::runForTable(std::string_view code, std::string_view chunkName) {
    const auto core = core_; // as in `run`
    lua_State* L = core->L;
    const int base = prepareCall(L);
    const std::string name(chunkName);
    if (luaL_loadbuffer(L, code.data(), code.size(), name.c_str()) != LUA_OK) {
        std::string msg = lua_tostring(L, -1);
        lua_settop(L, base);
        throw ScriptError(msg);
    }
    // The same accounting as in `callProtected`: a refill only at the outermost level, and the
    // memory limit active while Lua runs.
    if (core->depth++ == 0) core->budget = core->options.instructionLimit;
    const int native = std::exchange(core->native, 0);
    const int rc = lua_pcall(L, 0, 1, base + 1);
    core->native = native;
    --core->depth;
    if (rc != LUA_OK) {
        std::string msg = lua_tostring(L, -1) ? lua_tostring(L, -1) : "error without a message";
        lua_settop(L, base);
        throw ScriptError(msg);
    }
    if (!lua_istable(L, -1)) {
        std::string got = luaL_typename(L, -1);
        lua_settop(L, base);
        throw ScriptError(fmt::format("{}: returns {} where a table was expected", chunkName, got));
    }
    LuaTable t = LuaCore::handle<LuaTable>(L, -1);
    lua_settop(L, base);
    return t;
}

void LuaEnv::addLoader(Loader loader) { core_->loaders.push_back(std::move(loader)); }

Value LuaEnv::global(std::string_view name) const {
    lua_State* L = core_->L;
    const int base = lua_gettop(L);
    lua_pushglobaltable(L);
    lua_pushlstring(L, name.data(), name.size());
    // A raw read, so it does not trigger `globalIndex`: a described class that no script has used
    // yet reads as nil here.
    lua_rawget(L, -2);
    try {
        Value v = toValue(L, -1);
        lua_settop(L, base);
        return v;
    } catch (...) {
        lua_settop(L, base);
        throw;
    }
}

LuaTable LuaEnv::globals() const {
    lua_State* L = core_->L;
    lua_pushglobaltable(L);
    LuaTable t = LuaCore::handle<LuaTable>(L, -1);
    lua_pop(L, 1);
    return t;
}

LuaFunction LuaEnv::globalFunction(std::string_view name) const { return globals().function(name); }
LuaTable LuaEnv::globalTable(std::string_view name) const { return globals().table(name); }

void LuaEnv::setGlobal(std::string_view name, const LuaArg& value) { globals().set(name, value); }

void LuaEnv::setGlobal(std::string_view name, std::function<Value(std::span<const Value>)> function) {
    // Wrapped as an `Invocable`, the function takes the same path into Lua as other function
    // values and becomes a callable closure.
    setGlobal(name, Value(std::shared_ptr<const Invocable>(
                        std::make_shared<NativeFunction>(std::string(name), std::move(function)))));
}

LuaTable LuaEnv::newTable() {
    lua_State* L = core_->L;
    lua_newtable(L);
    LuaTable t = LuaCore::handle<LuaTable>(L, -1);
    lua_pop(L, 1);
    return t;
}

void LuaEnv::collect() { lua_gc(core_->L, LUA_GCCOLLECT); }
std::size_t LuaEnv::memoryInUse() const { return core_->used; }

namespace detail {
std::shared_ptr<LuaSlot> LuaCore::slotOf(lua_State* L, int index) {
    auto slot = std::make_shared<LuaSlot>();
    LuaCore& core = pellomar::coreOf(L);
    // `luaL_ref` pops what it stores, so it is given a copy and the caller's value stays in place.
    lua_pushvalue(L, index);
    slot->ref = luaL_ref(L, LUA_REGISTRYINDEX);
    slot->core = core.self;
    return slot;
}
} // namespace detail

} // namespace pellomar
