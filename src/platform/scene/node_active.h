// Showing or hiding a node that a page may leave out.
#pragma once

#include "platform/base/lifetime.h"
#include "platform/scene/node.h"

namespace pellomar {

/// Shows or hides `node` when there is one; a missing node is left alone.
inline void setActive(const Ref<Node>& node, bool active) {
    if (node) node->setActive(active);
}

} // namespace pellomar
