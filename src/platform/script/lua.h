// The Lua machine. Scripts reach the described classes by name: `SandGlass.create()` for static members,
// `glass.sand` and `glass:turn(30)` on instances, `Edition.School` for enums. Values cross as `Value`; tables and
// functions can also be held from C++ as `LuaTable` and `LuaFunction`.
//
// Errors cross both ways: a C++ fault inside a call from Lua is a Lua error at the calling line, and a Lua error in a
// call from C++ is a `ScriptError` carrying the Lua traceback. A destroyed object reaching a script is an error there.
#pragma once

#include "platform/base/lifetime.h"
#include "platform/script/value.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

struct lua_State;

namespace pellomar {

class Registry;
class LuaEnv;
class LuaTable;
class LuaFunction;

namespace detail {
struct LuaCore;
struct LuaSlot;
} // namespace detail

/// A Lua value held from C++. It is released when the last copy goes, and is invalid once its machine is gone.
class LuaHandle {
public:
    LuaHandle() = default;
    bool valid() const;
    explicit operator bool() const { return valid(); }
    /// Lets go of the value (Lua may collect it); the handle becomes invalid.
    void release() { slot_.reset(); }
    /// Same Lua value (raw identity).
    friend bool operator==(const LuaHandle& a, const LuaHandle& b);

protected:
    friend class LuaEnv;
    friend struct detail::LuaCore;
    std::shared_ptr<detail::LuaSlot> slot_;
};

/// An argument of a call into Lua: a value, or a table built in C++.
using LuaArg = std::variant<Value, LuaTable>;

class LuaTable : public LuaHandle {
public:
    /// Keys may mix integers and text, as Lua allows.
    LuaTable& set(std::string_view key, const LuaArg& value);
    LuaTable& set(std::int64_t index, const LuaArg& value);
    Value get(std::string_view key) const;
    Value get(std::int64_t index) const;
    /// A nested table or function, invalid when the entry is of another kind.
    LuaTable table(std::string_view key) const;
    LuaFunction function(std::string_view key) const;
    /// The length of the sequence part (`#t`).
    std::int64_t length() const;
    /// Appends at `#t + 1`.
    LuaTable& append(const LuaArg& value);
    /// As a `Value`: a sequence is a list; anything else a table whose integer keys become text.
    Value toValue() const;
};

class LuaFunction : public LuaHandle {
public:
    /// Calls it; throws `ScriptError` with the Lua traceback when it fails, and when its machine is gone.
    ValueList call(std::initializer_list<LuaArg> args = {}) const;
    ValueList call(std::span<const Value> args) const;
    /// As an `Invocable` owned by the machine: a handler made of it is skipped once the machine is gone.
    std::shared_ptr<const Invocable> invocable() const;
};

struct LuaOptions {
    /// No files, processes, modules or debug access: for data such as templates and scenes.
    bool sandbox = false;
    /// Bytes the machine may allocate; 0 for no limit.
    std::size_t memoryLimit = 0;
    /// Lua instructions one call from C++ may run before it is stopped; 0 for no limit.
    std::int64_t instructionLimit = 0;
    /// Runs first, with the whole standard library still there; what it keeps in locals stays usable.
    std::string prelude;
};

class LuaEnv final : public Trackable {
public:
    explicit LuaEnv(LuaOptions options = {}, const Registry* registry = nullptr);
    ~LuaEnv() override;
    LuaEnv(const LuaEnv&) = delete;
    LuaEnv& operator=(const LuaEnv&) = delete;

    /// Runs a chunk of source and returns what it returns. Throws `ScriptError` with a traceback.
    ValueList run(std::string_view code, std::string_view chunkName = "chunk");
    /// Like `run`, but returns the first result as a held handle (a table or function), for data files.
    LuaTable runForTable(std::string_view code, std::string_view chunkName);

    /// Serves `require`: given a module name, the source text, or nothing when it is not this loader's.
    using Loader = std::function<std::optional<std::string>(std::string_view module)>;
    void addLoader(Loader loader);

    Value global(std::string_view name) const;
    /// A global function, invalid when absent or not a function.
    LuaFunction globalFunction(std::string_view name) const;
    LuaTable globalTable(std::string_view name) const;
    LuaTable globals() const;
    void setGlobal(std::string_view name, const LuaArg& value);
    /// A C++ function that scripts can call by that name.
    void setGlobal(std::string_view name, std::function<Value(std::span<const Value>)> function);

    LuaTable newTable();

    /// A full collection.
    void collect();
    std::size_t memoryInUse() const;

    lua_State* state() const;

private:
    std::shared_ptr<detail::LuaCore> core_;
};

} // namespace pellomar
