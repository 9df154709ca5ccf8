// How C++ values cross into `Value` and back, for described fields, methods and Lua.
#pragma once

#include "platform/base/color.h"
#include "platform/base/event.h"
#include "platform/scene/object.h"
#include "platform/script/value.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>
#include <type_traits>
#include <vector>

namespace pellomar {

class Object;

template <class T, class = void>
struct Codec; // specialise for a type of your own: static Value to(const T&); static T from(const Value&);

template <class T>
struct Codec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static Value to(T v) { return Value(v); }
    static T from(const Value& v) {
        if constexpr (std::is_integral_v<T>) return static_cast<T>(v.asInt());
        else return static_cast<T>(v.asNumber());
    }
};
template <>
struct Codec<bool> {
    static Value to(bool v) { return Value(v); }
    static bool from(const Value& v) { return v.asBool(); }
};
template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static Value to(E v) { return Value(static_cast<std::int64_t>(v)); }
    static E from(const Value& v) { return static_cast<E>(v.asInt()); }
};
template <>
struct Codec<std::string> {
    static Value to(const std::string& v) { return Value(v); }
    static std::string from(const Value& v) { return v.asText(); }
};

/// Vectors and colours are lists of numbers: {x, y}, {r, g, b, a}; a colour may also be "#RRGGBB".
template <int N, class V>
struct VectorCodec {
    static Value to(const V& v) {
        ValueList l;
        for (int i = 0; i < N; ++i) l.emplace_back(static_cast<double>(v[i]));
        return Value(std::move(l));
    }
    static V from(const Value& v) {
        const ValueList& l = v.asList();
        V out{};
        for (int i = 0; i < N && i < static_cast<int>(l.size()); ++i) out[i] = static_cast<float>(l[i].asNumber());
        return out;
    }
};
template <>
struct Codec<glm::vec2> : VectorCodec<2, glm::vec2> {};
template <>
struct Codec<glm::vec3> : VectorCodec<3, glm::vec3> {};
template <>
struct Codec<glm::vec4> : VectorCodec<4, glm::vec4> {};
template <>
struct Codec<Color> {
    static Value to(const Color& c) { return Value(ValueList{c.r, c.g, c.b, c.a}); }
    static Color from(const Value& v);
};

/// References to scene objects and assets: the object must be of the field's type.
template <class T>
struct Codec<Ref<T>> {
    static Value to(const Ref<T>& r) { return Value(Ref<Object>(r.get())); }
    static Ref<T> from(const Value& v) {
        Object* o = v.asObject();
        if (!o) return {};
        auto* t = dynamic_cast<T*>(o);
        if (!t) throw ScriptError("expected a reference of another type, got " + o->typeName());
        return Ref<T>(t);
    }
};

template <class T>
struct Codec<std::vector<T>> {
    static Value to(const std::vector<T>& v) {
        ValueList l;
        for (auto& e : v) l.push_back(Codec<T>::to(e));
        return Value(std::move(l));
    }
    static std::vector<T> from(const Value& v) {
        std::vector<T> out;
        if (v.isNil()) return out;
        for (auto& e : v.asList()) out.push_back(Codec<T>::from(e));
        return out;
    }
};

template <>
struct Codec<Value> {
    static Value to(const Value& v) { return v; }
    static Value from(const Value& v) { return v; }
};

/// Calls an invocable with C++ arguments.
template <class... Args>
Value invokeWith(const Invocable& f, Args&&... args) {
    const Value values[] = {Value(), Codec<std::decay_t<Args>>::to(args)...};
    return f.invoke(std::span<const Value>(values + 1, sizeof...(Args)));
}

} // namespace pellomar
