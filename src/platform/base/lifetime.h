// Lifetimes that can be observed: `Trackable` objects and the `Ref`s that watch them.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

namespace pellomar {

class Trackable;

namespace detail {
/// Shared by an object and the references to it; outlives the object while references remain. Single-threaded.
struct LifeBlock {
    Trackable* object;
    std::uint32_t refs;
};
[[noreturn]] void throwDeadReference(const char* what);
} // namespace detail

/// Base of anything whose death others must notice: scene objects, and the services that own callbacks.
class Trackable {
public:
    Trackable() = default;
    Trackable(const Trackable&) : Trackable() {}
    Trackable& operator=(const Trackable&) { return *this; }
    virtual ~Trackable() { endLife(); }

    bool alive() const { return !ended_; }

    /// The block that references share; made on first use.
    detail::LifeBlock* lifeBlock() const;

protected:
    /// Marks the object dead for every reference. Memory may stay until later (scene objects: the end of the frame).
    void endLife();

private:
    mutable detail::LifeBlock* block_ = nullptr;
    bool ended_ = false;
};

/// A reference that tests false once its object is destroyed; using it then throws `ScriptError`.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { reset(object); }
    Ref(T& object) { reset(&object); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        reset(other.get());
    }
    Ref(const Ref& other) { acquire(other.block_, other.ptr_); }
    Ref(Ref&& other) noexcept : block_(other.block_), ptr_(other.ptr_) { other.block_ = nullptr, other.ptr_ = nullptr; }
    Ref& operator=(const Ref& other) {
        if (this != &other) {
            release();
            acquire(other.block_, other.ptr_);
        }
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        if (this != &other) {
            release();
            block_ = other.block_, ptr_ = other.ptr_;
            other.block_ = nullptr, other.ptr_ = nullptr;
        }
        return *this;
    }
    ~Ref() { release(); }

    /// The object, or null once it is gone.
    T* get() const { return block_ && block_->object ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return &checked(); }
    T& operator*() const { return checked(); }

    /// Whether this once pointed at something (alive or not).
    bool wasSet() const { return block_ != nullptr; }
    void reset(T* object = nullptr) {
        release();
        if (object) acquire(static_cast<const Trackable*>(object)->lifeBlock(), object);
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    T& checked() const {
        if (T* p = get()) return *p;
        detail::throwDeadReference(block_ ? "a destroyed object" : "nothing");
    }
    void acquire(detail::LifeBlock* block, T* ptr) {
        block_ = block, ptr_ = ptr;
        if (block_) ++block_->refs;
    }
    void release() {
        if (block_ && --block_->refs == 0 && !block_->object) delete block_;
        block_ = nullptr, ptr_ = nullptr;
    }

    detail::LifeBlock* block_ = nullptr;
    T* ptr_ = nullptr;
};

/// Casts a reference down; null when the object is of another type.
template <class T, class U>
Ref<T> refCast(const Ref<U>& from) {
    return Ref<T>(dynamic_cast<T*>(from.get()));
}

} // namespace pellomar
