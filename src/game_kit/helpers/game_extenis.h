// Finding a descendant by name at any depth, and an app-wide holder of one number.
#pragma once

#include "platform/scene/node.h"
#include "utils/engine/singletons.h"

#include <string_view>

namespace pellomar {

namespace GameExtenis {
/// The descendant named `childName` (a path of names works too), tried directly first, then depth first through
/// the children in order; null when there is none.
Node* FindGameObjectBySon(const Node& goParent, std::string_view childName);

template <class T>
T* FindGameObjectComponentBySon(const Node& goParent, std::string_view childName) {
    Node* found = FindGameObjectBySon(goParent, childName);
    return found ? found->get<T>() : nullptr;
}
} // namespace GameExtenis

/// One number that games may share; the app itself neither sets nor reads it.
class GameNumManager : public Singleton<GameNumManager> {
public:
    int gameNums = 0;
};

} // namespace pellomar
