// The one dynamic value that templates, Lua and host messages hand to described fields and methods.
#pragma once

#include "platform/base/fault.h"
#include "platform/base/lifetime.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace pellomar {

class Object;
class Value;

/// Something that can be called with values: a method bound in a template, a Lua function.
class Invocable {
public:
    virtual ~Invocable() = default;
    virtual Value invoke(std::span<const Value> args) const = 0;
    /// The object whose death makes this a no-op, if any.
    virtual const Trackable* owner() const { return nullptr; }
    virtual std::string describe() const = 0;
};

using ValueList = std::vector<Value>;
/// Text-keyed entries in insertion order (Lua tables with text keys, template field sets).
using ValueEntries = std::vector<std::pair<std::string, Value>>;

class Value {
public:
    enum class Kind { Nil, Bool, Int, Number, Text, Object, List, Table, Function };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : data_(b) {}
    template <class I>
    requires(std::is_integral_v<I> && !std::is_same_v<I, bool>) Value(I i) : data_(static_cast<std::int64_t>(i)) {}
    Value(double d) : data_(d) {}
    Value(float f) : data_(static_cast<double>(f)) {}
    Value(std::string s) : data_(std::move(s)) {}
    Value(const char* s) : data_(std::string(s)) {}
    Value(std::string_view s) : data_(std::string(s)) {}
    Value(Ref<Object> o) : data_(std::move(o)) {}
    Value(ValueList list) : data_(std::make_shared<ValueList>(std::move(list))) {}
    Value(ValueEntries table) : data_(std::make_shared<ValueEntries>(std::move(table))) {}
    Value(std::shared_ptr<const Invocable> f) : data_(std::move(f)) {}

    Kind kind() const { return static_cast<Kind>(data_.index()); }
    bool isNil() const { return kind() == Kind::Nil; }
    bool isNumber() const { return kind() == Kind::Int || kind() == Kind::Number; }

    /// Strict readers: a value of another kind throws `ScriptError` naming both kinds.
    bool asBool() const;
    std::int64_t asInt() const;
    double asNumber() const;
    const std::string& asText() const;
    Object* asObject() const; // null for nil or a dead object
    const ValueList& asList() const;
    const ValueEntries& asTable() const;
    const std::shared_ptr<const Invocable>& asFunction() const;

    /// A table entry by key, or nil.
    const Value& operator[](std::string_view key) const;

    static const char* kindName(Kind kind);
    /// Short text for messages and the trace.
    std::string toString() const;

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, Ref<Object>, std::shared_ptr<ValueList>,
                 std::shared_ptr<ValueEntries>, std::shared_ptr<const Invocable>>
        data_;
};

} // namespace pellomar
