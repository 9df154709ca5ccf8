// Judging a run in which every item (a question, a sprite, a card) may be tried again until it is right: the answer
// games let a child go on after a wrong try, so reaching the end says nothing of what the child knew.
#pragma once

#include "game_kit/base/game_result.h"

#include <optional>
#include <string>

namespace pellomar {

/// How such a run went.
struct TriedRun {
    int items = 0;
    /// Items right at their first try.
    int firstTry = 0;
    /// Wrong tries over all items.
    int wrong = 0;
};

/// Whether the run tells of a child who knew: at least half the items right at the first try, and no more wrong
/// tries than items. A child who guesses, taps at random or answers every item wrong before right does not pass;
/// one who slips now and then does. Never for a run without items.
bool knewAnswers(const TriedRun& run);

/// The card of a run that reached its end: won when `knewAnswers`, stars from the share right at the first try (three
/// only without a wrong try), the number and words given.
GameVerdict triedVerdict(const TriedRun& run, std::optional<int> score, std::string words);

/// "，答错了3次" for wrong tries, empty for none: what a card adds to name them.
std::string wrongTriesWords(int wrong);

} // namespace pellomar
