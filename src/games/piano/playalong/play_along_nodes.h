// Small node helpers the play-along files share.
#pragma once

#include "platform/base/lifetime.h"
#include "platform/render/graphic.h"
#include "platform/scene/node.h"

namespace pellomar::play_along {

inline void show(Node* n, bool on) {
    if (n) n->setActive(on);
}
inline void show(const Ref<Node>& n, bool on) { show(n.get(), on); }
inline Image* imageOf(Node* n) { return n ? n->get<Image>() : nullptr; }

} // namespace pellomar::play_along
