/*
 * Reads a `Value` back out as a C++ type and renders it as text for messages. Each `as...` reader
 * tests `kind()` before its `std::get`, so a mismatch ends in a `ScriptError` from `wrongKind` and
 * not in `std::bad_variant_access`. This rests on `Kind` listing its members in the same order as
 * the variant's alternatives, since `kind()` is a cast of the variant's index.
 */
#include "platform/script/value.h"

#include "platform/scene/object.h"

#include <fmt/core.h>

#include <cmath>

namespace pellomar {

namespace {
[[noreturn]] void wrongKind(Value::Kind want, Value::Kind got) {
    throw ScriptError(fmt::format("expected {}, got {}", Value::kindName(want), Value::kindName(got)));
}
} // namespace

const char* Value::kindName(Kind kind) {
    switch (kind) {
    case Kind::Nil: return "nil";
    case Kind::Bool: return "a flag";
    case Kind::Int: return "an integer";
    case Kind::Number: return "a number";
    case Kind::Text: return "text";
    case Kind::Object: return "an object";
    case Kind::List: return "a list";
    case Kind::Table: return "a table";
    case Kind::Function: return "a function";
    }
    return "?";
}

// Numbers and nil have no truth value here: an Int 1 throws as text would.
bool Value::asBool() const {
    if (kind() == Kind::Bool) return std::get<bool>(data_);
    wrongKind(Kind::Bool, kind());
}

std::int64_t Value::asInt() const {
    if (kind() == Kind::Int) return std::get<std::int64_t>(data_);
    if (kind() == Kind::Number) {
        const double d = std::get<double>(data_);
        // The bound sits just under 2^63 (about 9.223e18), so the cast cannot overflow. 3.0 reads
        // as 3, while 3.5, NaN and 1e19 throw with the number in the message.
        if (std::isfinite(d) && d == std::floor(d) && std::abs(d) < 9.2e18) return static_cast<std::int64_t>(d);
        throw ScriptError(fmt::format("expected an integer, got {}", d));
    }
    wrongKind(Kind::Int, kind());
}

// Integers beyond 2^53 may round to the nearest double.
double Value::asNumber() const {
    if (kind() == Kind::Number) return std::get<double>(data_);
    if (kind() == Kind::Int) return static_cast<double>(std::get<std::int64_t>(data_));
    wrongKind(Kind::Number, kind());
}

const std::string& Value::asText() const {
    if (kind() == Kind::Text) return std::get<std::string>(data_);
    wrongKind(Kind::Text, kind());
}

Object* Value::asObject() const {
    if (kind() == Kind::Nil) return nullptr;
    if (kind() == Kind::Object) return std::get<Ref<Object>>(data_).get();
    wrongKind(Kind::Object, kind());
}

// The list is shared by copies of the value, and the reference lasts only while one of them holds
// it.
const ValueList& Value::asList() const {
    if (kind() == Kind::List) return *std::get<std::shared_ptr<ValueList>>(data_);
    wrongKind(Kind::List, kind());
}

const ValueEntries& Value::asTable() const {
    if (kind() == Kind::Table) return *std::get<std::shared_ptr<ValueEntries>>(data_);
    wrongKind(Kind::Table, kind());
}

const std::shared_ptr<const Invocable>& Value::asFunction() const {
    if (kind() == Kind::Function) return std::get<std::shared_ptr<const Invocable>>(data_);
    wrongKind(Kind::Function, kind());
}

// A missing key and a value that is no table both give the one static nil, so lookups can be
// chained. The scan is linear, and the first of two equal keys wins.
const Value& Value::operator[](std::string_view key) const {
    static const Value nil;
    if (kind() != Kind::Table) return nil;
    for (auto& [k, v] : *std::get<std::shared_ptr<ValueEntries>>(data_))
        if (k == key) return v;
    return nil;
}

std::string Value::toString() const {
    switch (kind()) {
    case Kind::Nil: return "nil";
    case Kind::Bool: return std::get<bool>(data_) ? "true" : "false";
    case Kind::Int: return std::to_string(std::get<std::int64_t>(data_));
    case Kind::Number: return fmt::format("{}", std::get<double>(data_));
    case Kind::Text: return "\"" + std::get<std::string>(data_) + "\"";
    case Kind::Object: {
        Object* o = asObject();
        // An object value whose reference yields null keeps its kind, so it prints differently
        // from nil.
        return o ? fmt::format("<{} \"{}\">", o->typeName(), o->name()) : "<destroyed>";
    }
    case Kind::List: {
        std::string s = "{";
        // A length of 1 means only the brace is there, so the first element gets no comma.
        for (auto& v : asList()) s += (s.size() > 1 ? ", " : "") + v.toString();
        return s + "}";
    }
    case Kind::Table: {
        std::string s = "{";
        for (auto& [k, v] : asTable()) s += (s.size() > 1 ? ", " : "") + k + " = " + v.toString();
        return s + "}";
    }
    case Kind::Function: return "<" + asFunction()->describe() + ">";
    }
    return "?";
}

} // namespace pellomar
