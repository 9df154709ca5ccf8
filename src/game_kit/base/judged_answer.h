// The record of every answer a game judges: right or wrong, as the game shows and sounds it to the child. It goes to
// the run's trace ("answer", "right" or "wrong", what was judged), so that a test can follow a child's tries through
// any game without knowing the game, and hold every judged answer to being heard.
#pragma once

#include <string_view>

namespace pellomar {

/// Records that the game has just judged one answer of the child. Call it where the verdict is shown and sounded,
/// once per answer; `what` names the answer for a reader of the trace ("note 3", "picture 2").
void judgedAnswer(bool right, std::string_view what = {});

} // namespace pellomar
