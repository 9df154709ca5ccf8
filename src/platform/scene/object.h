// The base of everything that lives in a scene or is loaded as an asset.
#pragma once

#include "platform/base/lifetime.h"

#include <atomic>
#include <string>
#include <string_view>

namespace pellomar {

struct TypeInfo;

class Object : public Trackable {
public:
    Object() { ++counts().objects; }
    Object(const Object& other) : Trackable(other), name_(other.name_) { ++counts().objects; }
    Object& operator=(const Object&) = delete;
    ~Object() override { --counts().objects; }

    /// How many objects and nodes exist now (destroyed ones until their memory is reclaimed), to see that opening
    /// and closing a screen leaves nothing behind. Assets load on workers, so the counts are atomic.
    static long liveObjects() { return counts().objects.load(std::memory_order_relaxed); }
    static long liveNodes() { return counts().nodes.load(std::memory_order_relaxed); }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    /// The described type, or null for a type that was never described.
    virtual const TypeInfo* typeInfo() const;
    /// The described type's name, or the C++ name.
    std::string typeName() const;

protected:
    struct Counts {
        std::atomic<long> objects{0};
        std::atomic<long> nodes{0};
    };
    static Counts& counts();

private:
    std::string name_;
};

} // namespace pellomar
