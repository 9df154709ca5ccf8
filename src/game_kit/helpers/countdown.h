// The count-down a practice shows before it plays: its panel comes up with the seconds left, a number a second, and
// goes once they are over; then the practice plays.
//
//   Routine Practice::DisplayGameStartCountDown(int seconds) {
//       return countdownThen({countdownContentNode, countdownText, &isCountingDown}, seconds, [this] { Play(); });
//   }
#pragma once

#include "platform/base/lifetime.h"
#include "platform/scene/routine.h"

#include <functional>

namespace pellomar {

class Node;
class Text;

struct CountdownParts {
    CountdownParts(Ref<Node> panel, Ref<Node> number, bool* counting);
    CountdownParts(Ref<Node> panel, const Ref<Text>& number, bool* counting);

    Ref<Node> panel;
    /// Where the number stands.
    Ref<Text> number;
    /// The owner's flag, true while the count runs: its pause and stop read it.
    bool* counting;
};

/// Counts `seconds` down to 1 and then calls `then`. Start it on the behaviour that owns the flag, so that the routine
/// dies before the flag does; stopped, it leaves the panel and the flag to the owner.
Routine countdownThen(CountdownParts parts, int seconds, std::function<void()> then);

} // namespace pellomar
