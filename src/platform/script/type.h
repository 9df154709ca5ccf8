// Type descriptions. One `describe` per class declares what templates, Lua scripts and host messages may reach by name:
//
//   void SandGlass::describe(Type<SandGlass>& type) {
//       type.field("sand", &SandGlass::sand).method("turn", &SandGlass::turn).event("onEmpty", &SandGlass::onEmpty);
//   }
//   registry.add<SandGlass>("SandGlass");
#pragma once

#include "platform/base/fault.h"
#include "platform/scene/component.h"
#include "platform/scene/node.h"
#include "platform/script/codec.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <typeindex>
#include <vector>
#include <unordered_map>

namespace pellomar {

/// Maps old objects to their copies while a tree is cloned.
using Remap = std::function<Object*(Object*)>;

struct FieldInfo {
    std::string name;
    std::function<Value(const Object&)> get;
    std::function<void(Object&, const Value&)> set;
    /// Copies the field from one object to another of the type, remapping references inside the cloned tree.
    std::function<void(const Object& from, Object& to, const Remap& remap)> copy;
    /// An event: setting it adds a handler rather than replacing anything.
    bool isEvent = false;
};

struct MethodInfo {
    std::string name;
    int arity = 0;
    std::function<Value(Object& self, std::span<const Value> args)> call;
};

struct StaticInfo {
    std::string name;
    std::function<Value(std::span<const Value> args)> call;
};

struct TypeInfo {
    std::string name;
    std::type_index cppType = typeid(void);
    const TypeInfo* base = nullptr;
    /// Makes a component of this type on a node (null for types that are not components).
    std::function<Component&(Node&)> addTo;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::vector<StaticInfo> statics;

    /// Looks in this type, then its bases.
    const FieldInfo* field(std::string_view name) const;
    const MethodInfo* method(std::string_view name) const;
    const StaticInfo* staticMember(std::string_view name) const;
    bool isA(const TypeInfo& other) const;

    /// Sets a field by name; throws `ScriptError` naming the type and field when there is none or the value is wrong.
    void set(Object& self, std::string_view field, const Value& value) const;
    Value get(const Object& self, std::string_view field) const;
    /// Calls a method by name with values; throws `ScriptError` on a wrong name or argument count.
    Value call(Object& self, std::string_view method, std::span<const Value> args) const;
};

namespace detail {
template <class T>
struct IsRef : std::false_type {};
template <class U>
struct IsRef<Ref<U>> : std::true_type {
    using Target = U;
};

/// A list of references, such as the tabs of a panel: copied element by element, each remapped like a single one.
template <class T>
struct IsRefList : std::false_type {};
template <class U>
struct IsRefList<std::vector<Ref<U>>> : std::true_type {
    using Target = U;
};

/// A reference into the copied tree points into the copy; one to anything else is kept.
template <class R>
R remapRef(const R& src, const Remap& remap) {
    Object* mapped = src ? remap(src.get()) : nullptr;
    return mapped ? R(dynamic_cast<typename IsRef<R>::Target*>(mapped)) : src;
}

template <class F>
void copyRemapped(const F& src, F& dst, const Remap& remap) {
    if constexpr (IsRef<F>::value) {
        dst = remapRef(src, remap);
    } else if constexpr (IsRefList<F>::value) {
        F out;
        out.reserve(src.size());
        for (const auto& r : src) out.push_back(remapRef(r, remap));
        dst = std::move(out);
    } else if constexpr (std::is_copy_assignable_v<F>) {
        dst = src;
    }
}

template <class T>
struct MethodTraits;
template <class C, class R, class... A>
struct MethodTraits<R (C::*)(A...)> {
    using Result = R;
    using Args = std::tuple<std::decay_t<A>...>;
    static constexpr int arity = sizeof...(A);
};
template <class C, class R, class... A>
struct MethodTraits<R (C::*)(A...) const> : MethodTraits<R (C::*)(A...)> {};
template <class R, class... A>
struct FunctionTraits {
    using Result = R;
    static constexpr int arity = sizeof...(A);
};

template <class Tuple, std::size_t... I>
Tuple valuesToTuple(std::span<const Value> args, std::index_sequence<I...>) {
    return Tuple{Codec<std::tuple_element_t<I, Tuple>>::from(I < args.size() ? args[I] : Value())...};
}
} // namespace detail

template <class T>
class Type {
public:
    explicit Type(TypeInfo& info) : info_(info) {}

    template <class F>
    Type& field(std::string name, F T::*member) {
        FieldInfo f;
        f.name = std::move(name);
        f.get = [member](const Object& o) { return Codec<F>::to(static_cast<const T&>(o).*member); };
        f.set = [member](Object& o, const Value& v) { static_cast<T&>(o).*member = Codec<F>::from(v); };
        f.copy = [member](const Object& from, Object& to, const Remap& remap) {
            detail::copyRemapped(static_cast<const T&>(from).*member, static_cast<T&>(to).*member, remap);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    /// A field read and written through accessors.
    template <class G, class S>
    Type& property(std::string name, G getter, S setter) {
        using F = std::decay_t<decltype((std::declval<T&>().*getter)())>;
        FieldInfo f;
        f.name = std::move(name);
        f.get = [getter](const Object& o) { return Codec<F>::to((static_cast<const T&>(o).*getter)()); };
        f.set = [setter](Object& o, const Value& v) { (static_cast<T&>(o).*setter)(Codec<F>::from(v)); };
        f.copy = [getter, setter](const Object& from, Object& to, const Remap& remap) {
            const F original = (static_cast<const T&>(from).*getter)();
            F value = original;
            // References into the copied tree point into the copy, as a plain field's do.
            detail::copyRemapped(original, value, remap);
            (static_cast<T&>(to).*setter)(value);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    /// An event that templates and scripts can add handlers to: `onClick = call(...)` or a Lua function.
    template <class... A>
    Type& event(std::string name, Event<A...> T::*member) {
        FieldInfo f;
        f.name = std::move(name);
        f.isEvent = true;
        f.get = [](const Object&) { return Value(); };
        f.set = [member](Object& o, const Value& v) {
            auto fn = v.asFunction();
            const Trackable* owner = fn->owner();
            auto call = [fn](A... args) { invokeWith(*fn, args...); };
            if (owner) (static_cast<T&>(o).*member).add(bind(const_cast<Trackable*>(owner), std::move(call)));
            else (static_cast<T&>(o).*member).add(detached(std::move(call)));
        };
        f.copy = [](const Object&, Object&, const Remap&) {};
        info_.fields.push_back(std::move(f));
        return *this;
    }

    template <class M>
    requires std::is_member_function_pointer_v<M> Type& method(std::string name, M method) {
        using Traits = detail::MethodTraits<M>;
        MethodInfo m;
        m.name = std::move(name);
        m.arity = Traits::arity;
        m.call = [method](Object& self, std::span<const Value> args) -> Value {
            auto tuple = detail::valuesToTuple<typename Traits::Args>(
                args, std::make_index_sequence<std::tuple_size_v<typename Traits::Args>>());
            auto invoke = [&](auto&&... a) { return (static_cast<T&>(self).*method)(a...); };
            if constexpr (std::is_void_v<typename Traits::Result>) {
                std::apply(invoke, tuple);
                return Value();
            } else {
                return Codec<std::decay_t<typename Traits::Result>>::to(std::apply(invoke, tuple));
            }
        };
        info_.methods.push_back(std::move(m));
        return *this;
    }

    /// A static member reached as `Class.name(...)` from Lua.
    template <class R, class... A>
    Type& staticMethod(std::string name, R (*fn)(A...)) {
        StaticInfo s;
        s.name = std::move(name);
        s.call = [fn](std::span<const Value> args) -> Value {
            using Tuple = std::tuple<std::decay_t<A>...>;
            auto tuple = detail::valuesToTuple<Tuple>(args, std::make_index_sequence<sizeof...(A)>());
            if constexpr (std::is_void_v<R>) {
                std::apply(fn, tuple);
                return Value();
            } else {
                return Codec<std::decay_t<R>>::to(std::apply(fn, tuple));
            }
        };
        info_.statics.push_back(std::move(s));
        return *this;
    }

    TypeInfo& info() { return info_; }

private:
    TypeInfo& info_;
};

/// All described types and enums, by name and by C++ type.
class Registry {
public:
    static Registry& global();

    /// Registers `T` under a name; `T::describe(Type<T>&)` fills it when T has one. A second add of a name throws.
    template <class T, class Base = void>
    Type<T> add(std::string name) {
        TypeInfo& info = create(std::move(name), typeid(T));
        if constexpr (!std::is_void_v<Base>) info.base = find(typeid(Base));
        if constexpr (std::is_base_of_v<Component, T> && std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            info.addTo = [](Node& n) -> Component& { return n.add<T>(); };
        Type<T> type(info);
        if constexpr (requires { T::describe(type); }) T::describe(type);
        return type;
    }

    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;
    template <class T>
    const TypeInfo* find() const {
        return find(typeid(T));
    }

    /// Enums by name, for scripts: `Edition.School`.
    void addEnum(std::string name, std::vector<std::pair<std::string, std::int64_t>> values);
    const std::vector<std::pair<std::string, std::int64_t>>* findEnum(std::string_view name) const;

    std::vector<const TypeInfo*> all() const;

private:
    TypeInfo& create(std::string name, std::type_index type);
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::int64_t>>>> enums_;
};

} // namespace pellomar
