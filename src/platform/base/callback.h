// Stored callbacks that name their owner, so that a reply or a timer arriving after the owner died does nothing.
//
//   bind(this, &Game::onHit)          skipped once `this` is gone; equal to itself, so it can be removed again
//   bind(this, [this](int n) {...})   skipped once `this` is gone
//   detached([id] {...})              for work that outlives its scene; capture values only
//
// A capturing lambda does not convert to a Callback by itself, so a dangling one does not compile.
#pragma once

#include "platform/base/fault.h"
#include "platform/base/lifetime.h"

#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>

namespace pellomar {

template <class Signature>
class Callback;

namespace detail {
/// Identifies a bound member function for equality: owner address and the member pointer's bytes.
struct CallIdentity {
    const void* owner = nullptr;
    unsigned char method[2 * sizeof(void*)] = {};
    const void* token = nullptr; // for lambdas: equal only to copies of the same callback
    bool operator==(const CallIdentity& o) const {
        return owner == o.owner && token == o.token && std::memcmp(method, o.method, sizeof method) == 0;
    }
};

template <class Owner, class F>
struct BoundLambda {
    Owner* owner;
    F fn;
};
template <class Owner, class M>
struct BoundMethod {
    Owner* owner;
    M method;
};
template <class F>
struct Detached {
    F fn;
};
} // namespace detail

template <class R, class... Args>
class Callback<R(Args...)> {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}
    /// Plain functions need no owner.
    Callback(R (*function)(Args...)) : fn_(function) { std::memcpy(id_.method, &function, sizeof function); }

    template <class Owner, class M>
    Callback(detail::BoundMethod<Owner, M> bound) : owner_(bound.owner), owned_(true) {
        static_assert(std::is_base_of_v<Trackable, Owner>, "the owner of a callback must be Trackable");
        fn_ = [o = bound.owner, m = bound.method](Args... args) -> R { return (o->*m)(std::forward<Args>(args)...); };
        id_.owner = bound.owner;
        static_assert(sizeof(M) <= sizeof id_.method);
        std::memcpy(id_.method, &bound.method, sizeof(M));
    }
    template <class Owner, class F>
    Callback(detail::BoundLambda<Owner, F> bound) : owner_(bound.owner), fn_(std::move(bound.fn)), owned_(true) {
        static_assert(std::is_base_of_v<Trackable, Owner>, "the owner of a callback must be Trackable");
        id_.owner = bound.owner;
        token_ = std::make_shared<char>();
        id_.token = token_.get();
    }
    template <class F>
    Callback(detail::Detached<F> detached) : fn_(std::move(detached.fn)) {
        token_ = std::make_shared<char>();
        id_.token = token_.get();
    }

    /// Set, and its owner (if any) still alive.
    bool live() const { return fn_ && (!owned_ || owner_); }
    explicit operator bool() const { return live(); }

    /// Calls it unless its owner is gone; then returns a default value.
    R operator()(Args... args) const {
        if (!live()) {
            if constexpr (std::is_void_v<R>) return;
            else return R{};
        }
        return fn_(std::forward<Args>(args)...);
    }

    friend bool operator==(const Callback& a, const Callback& b) { return a.id_ == b.id_; }

private:
    Ref<Trackable> owner_;
    std::function<R(Args...)> fn_;
    std::shared_ptr<char> token_;
    detail::CallIdentity id_;
    bool owned_ = false;
};

/// A method of a live owner: `bind(this, &Game::onHit)`.
template <class Owner, class M>
requires std::is_member_function_pointer_v<M> detail::BoundMethod<Owner, M> bind(Owner* owner, M method) {
    return {owner, method};
}

/// A lambda that runs only while its owner lives: `bind(this, [this] {...})`.
template <class Owner, class F>
requires(!std::is_member_function_pointer_v<F>) detail::BoundLambda<Owner, std::decay_t<F>> bind(Owner* owner, F&& fn) {
    return {owner, std::forward<F>(fn)};
}

/// Work with no owner, that must run even after the scene that asked for it is gone. Capture values only.
template <class F>
detail::Detached<std::decay_t<F>> detached(F&& fn) {
    return {std::forward<F>(fn)};
}

} // namespace pellomar
