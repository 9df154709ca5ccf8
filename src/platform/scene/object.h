// The base of everything that lives in a scene or is loaded as an asset.
#pragma once

#include "platform/base/lifetime.h"

#include <string>
#include <string_view>

namespace pellomar {

struct TypeInfo;

class Object : public Trackable {
public:
    Object() = default;
    Object(const Object& other) : Trackable(other), name_(other.name_) {}
    Object& operator=(const Object&) = delete;
    ~Object() override = default;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    /// The described type, or null for a type that was never described.
    virtual const TypeInfo* typeInfo() const;
    /// The described type's name, or the C++ name.
    std::string typeName() const;

private:
    std::string name_;
};

} // namespace pellomar
