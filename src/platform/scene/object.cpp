#include "platform/scene/object.h"

#include "platform/script/type.h"

namespace pellomar {

const TypeInfo* Object::typeInfo() const { return Registry::global().find(typeid(*this)); }

std::string Object::typeName() const {
    if (const TypeInfo* t = typeInfo()) return t->name;
    return typeid(*this).name();
}

} // namespace pellomar
