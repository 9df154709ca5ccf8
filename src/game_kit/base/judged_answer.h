// The record of every answer a game judges: right or wrong, as the game shows and sounds it to the child. It goes to
// the run's trace ("answer", "right" or "wrong", what was judged), so that a test can follow a child's tries through
// any game without knowing the game, and hold every judged answer to being heard.
#pragma once

#include <string>
#include <string_view>

namespace pellomar {

/// Records that the game has just judged one answer of the child. Call it where the verdict is shown and sounded,
/// once per answer; `what` names the answer for a reader of the trace ("note 3", "picture 2").
void judgedAnswer(bool right, std::string_view what = {});

/// The words that mark a verdict shown without a sound of its own, in the trace entry of `judgedAnswerShown`.
inline constexpr std::string_view kShownBy = "; shown: ";

/// The trace text of a verdict that is only seen: what was judged, then how the child sees it.
std::string shownVerdictText(std::string_view what, std::string_view shownBy);

/// Records a verdict that the game shows and does not sound: a game that listens through the microphone while the
/// child sings or plays would hear a right-or-wrong sound of its own as the child's next note. `shownBy` says what
/// the child sees instead ("the note turns red").
void judgedAnswerShown(bool right, std::string_view what, std::string_view shownBy);

} // namespace pellomar
