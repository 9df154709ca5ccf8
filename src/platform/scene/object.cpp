#include "platform/scene/object.h"

#include "platform/script/type.h"

namespace pellomar {

Object::Counts& Object::counts() {
    // Never destroyed: objects kept in statics may outlive every other static.
    static Counts* c = new Counts;
    return *c;
}

const TypeInfo* Object::typeInfo() const { return Registry::global().find(typeid(*this)); }

std::string Object::typeName() const {
    if (const TypeInfo* t = typeInfo()) return t->name;
    return typeid(*this).name();
}

} // namespace pellomar
