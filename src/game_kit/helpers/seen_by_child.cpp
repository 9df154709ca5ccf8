/*
 * Casts a ray at the game's screen point; a hit under another root means covered, no hit means
 * seen.
 */
#include "game_kit/helpers/seen_by_child.h"

#include "platform/input/event_system.h"
#include "platform/scene/node.h"
#include "platform/ui/rect_transform.h"

namespace pellomar {

bool seenByChild(Node& game) {
    Node* top = EventSystem::raycast(screenPointOf(game));
    return !top || &top->root() == &game.root();
}

} // namespace pellomar
