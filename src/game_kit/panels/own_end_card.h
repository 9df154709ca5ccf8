// The end card of a run that no host closes with one: a game that reports nothing, or reports its lost run as one
// it plays again, opens it itself with what the child did. Its left button plays again, its right one takes the
// host's next step (none: the card only closes). Under it the game's play-only marks and the host's pause are put
// away until the child chooses.
#pragma once

#include "game_kit/base/game_result.h"
#include "platform/base/callback.h"

#include <string>

namespace pellomar {

class LittleGameBase;
class Node;

/// `world`: a world of the game's own that a view shows apart from its panels (a 3D path), whose play-only marks
/// wait under the card as well.
void showOwnEndCard(LittleGameBase& game, const GameVerdict& verdict, Callback<void()> again,
                    const Node* world = nullptr);

} // namespace pellomar
