// How a classic band figure moves: still while "isPlay" is false, swaying and bobbing to the beat while it is true.
#pragma once

namespace pellomar {
class Animator;
}

namespace pellomar::instruments {

/// Gives an animator the figure's two clips, "Idle" and "Play", and the moves between them on "isPlay".
void giveBandMoves(Animator& animator);

} // namespace pellomar::instruments
