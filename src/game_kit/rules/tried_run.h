// Judging a run in which every item (a question, a sprite, a card) may be tried again until it is right: the answer
// games let a child go on after a wrong try, so reaching the end says nothing of what the child knew.
#pragma once

#include "game_kit/base/game_result.h"

#include <optional>
#include <string>
#include <vector>

namespace pellomar {

/// How such a run went.
struct TriedRun {
    int items = 0;
    /// Items right at their first try.
    int firstTry = 0;
    /// Wrong tries over all items.
    int wrong = 0;
};

/// How seldom luck may pass a quiz whose every question is a guess among a few answers: a parent reads a pass as
/// knowing, so a child who guesses may earn one only this rarely (`beyondChance`'s `chance`).
inline constexpr double kRarelyByLuck = 1.0 / 200;

/// Whether `firstTry` of `items` right at the first try is more than guessing gets: a child who guesses, right one try
/// in `1 / guessShare`, reaches so many in fewer than one run in twenty (or in the share of runs `chance` gives). All
/// of them right always is, however few the items (a few questions cannot tell a lucky guess from knowing); none
/// counted never is.
bool beyondChance(int items, int firstTry, float guessShare, double chance = 0.05);

/// The share a guess gets right on average over questions of `options` answers each (a half for a choice of two); 0
/// for none.
float guessShareOf(const std::vector<int>& options);

/// Whether the run tells of a child who knew: a share of the items right at the first try at least halfway from what
/// guessing gets (`guessShare`: a half for a choice of two) to all of them, so at least half where a guess rarely
/// hits, beyond chance where it does (`beyondChance`), and no more wrong tries than items. A child who guesses, taps
/// at random or answers every item wrong before right does not pass; one who slips now and then does. Never for a run
/// without items. `chance` is `beyondChance`'s: how seldom a guesser may get as far.
bool knewAnswers(const TriedRun& run, float guessShare = 0, double chance = 0.05);

/// The card of a run that reached its end: won when `knewAnswers` (with the given `guessShare`), stars from the share
/// right at the first try (three only without a wrong try), the number and words given.
GameVerdict triedVerdict(const TriedRun& run, std::optional<int> score, std::string words, float guessShare = 0,
                         double chance = 0.05);

/// How a run whose items all ended right ends: the status it reports (0, or 2, as a run lost, when the child did not
/// know: `knewAnswers`) and its card: `triedVerdict` with `wonWords`, or a lost card with `lostWords` and no star.
struct TriedEnd {
    int status = 0;
    GameVerdict verdict;
};
TriedEnd triedEnd(const TriedRun& run, std::optional<int> score, std::string wonWords, std::string lostWords);

/// One way a run of a child who guesses can go, and its chance.
struct GuessedRun {
    TriedRun run;
    double chance = 0;
};
/// Every way a child who guesses can go through questions of `options` answers each: each question right at the
/// first try, one time in as many as it offers, or after a wrong try (the kindest case: one wrong try a question),
/// with the chance of each way. What a rule passes of them, summed, is how often guessing passes the quiz. Empty
/// for more than `kMostGuessedQuestions` questions.
inline constexpr std::size_t kMostGuessedQuestions = 20;
std::vector<GuessedRun> guessedRuns(const std::vector<int>& options);

/// "，答错了3次" for wrong tries, empty for none: what a card adds to name them.
std::string wrongTriesWords(int wrong);

} // namespace pellomar
