/*
 * Caches the component's type and passes changes of the enabled flag to its node, while running_
 * tells whether it is active.
 */
#include "platform/scene/component.h"

#include "platform/scene/node.h"

namespace pellomar {

Component::~Component() { endLife(); }

const TypeInfo* Component::typeInfo() const {
    if (!type_) type_ = Object::typeInfo();
    return type_;
}

Scene* Component::scene() const { return node_ ? node_->scene() : nullptr; }

bool Component::isActiveAndEnabled() const { return running_; }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled || destroyed_) return;
    enabled_ = enabled;
    // Without a node, only the flag changes and no hook runs.
    if (!node_) return;
    if (enabled) node_->activateComponent(*this);
    else node_->deactivateComponent(*this);
}

void Component::destroy() { pellomar::destroy(*this); }

} // namespace pellomar
