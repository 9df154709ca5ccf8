/*
 * Searches a node tree by name, asking `find` at each level before it recurses, and stops at the
 * first match.
 */
#include "game_kit/helpers/game_extenis.h"

namespace pellomar::GameExtenis {

Node* FindGameObjectBySon(const Node& goParent, std::string_view childName) {
    if (Node* direct = goParent.find(childName)) return direct;
    for (const auto& child : goParent.children())
        if (Node* found = FindGameObjectBySon(*child, childName)) return found;
    return nullptr;
}

} // namespace pellomar::GameExtenis
