// Whether the child can see a game yet.
#pragma once

namespace pellomar {

class Node;

/// The child can see the game: nothing of another screen (the start-up advert, a panel over the host) covers its
/// middle. A game with a clock starts it only then.
bool seenByChild(Node& game);

} // namespace pellomar
