// What the literacy quizzes share: their groups (a question with its options, or a picture to put in order), the
// result record's identity fields, and the order in which the choice quiz asks its questions again.
//
// The result record carries the child's account (uid, token, phone) to the host like any result. Its text is never
// logged by these games: log lines name the record's length, not its text.
#pragma once

#include "game_kit/rules/tried_run.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pellomar {

class JsonNode;

struct LiteracyOption {
    std::string img;
    std::string audio;
};

/// One entry of `groupArr`: its options are `option1`, `option2`, ... in order, up to the first one missing.
struct LiteracyGroup {
    std::string id;
    std::string title;
    std::string bg;
    std::string contentAudio;
    /// The right option's index; -1: every choice is right.
    int answer = 0;
    std::vector<LiteracyOption> options;
};

std::vector<LiteracyGroup> readLiteracyGroups(const JsonNode& groupArr);

/// The option of a group shown by the sort for a choice `r` of the choice quiz's result; none outside the options.
const LiteracyOption* chosenOption(const LiteracyGroup& group, int r);

/// Who played, and where: the material's game id (empty outside a material) and the mode (the choice quiz: 1 stand
/// alone, 0 in a lesson; the sort: 1 direct form, 0 material form).
struct LiteracyIdentity {
    std::string gameId;
    int mode = 0;
};

/// The result record: `total_time`, `game_type`, `game_id`, `mode`, `uid`, `token`, `phone` (the signed-in
/// account's), then the game's own arrays in the order given.
std::string literacyResultJson(double totalTime, int gameType, const LiteracyIdentity& identity,
                               const std::vector<std::pair<std::string, std::vector<int>>>& arrays);

// ---- The choice quiz's passes.

/// The choice quiz's progress through its questions: a first pass, then review passes over the questions answered
/// wrong, in the order they were answered, until a pass has none.
struct LiteracyPasses {
    int currentIndex = 0;
    bool isCheckError = false;
    int checkErrorIndex = 0;
    std::vector<int> errorIndexList;
    std::vector<int> currErrorIndexList;
};

/// The question after the current one was judged (a wrong answer already in `errorIndexList`): its index, or none
/// when the game ends.
std::optional<int> nextLiteracyQuestion(LiteracyPasses& passes, int questionCount);

/// Whether a confirmed choice is right.
inline bool literacyChoiceRight(int rightAnswerIndex, int currentSelect) {
    return rightAnswerIndex == -1 || rightAnswerIndex == currentSelect;
}

/// A question of the choice quiz as it was answered: how often its answer was confirmed, and whether every choice of
/// it was right (a favourite, which asks for no knowledge).
struct LiteracyAnswered {
    int clickTimes = 0;
    bool favourite = false;
};
/// How the choice quiz ends: the status it reports and its card. Its questions have two pictures, so a guess is right
/// half the time: the quiz passes only with three in four of the questions that have a right answer right at the
/// first confirmation (`knewAnswers` for a choice of two), and only with more of them than a guesser gets in one run
/// of two hundred (all of them, in a quiz of eleven or fewer; all but one from twelve), status 2 otherwise, as for a
/// child who answers wrong before right or taps at random. A pass after a slip has a star less and names the wrong
/// tries. A quiz of favourites alone passes.
struct LiteracyChoiceEnd {
    int status = 0;
    GameVerdict verdict;
};
LiteracyChoiceEnd literacyChoiceEnd(const std::vector<LiteracyAnswered>& answered);

// ---- The sort.

/// The report's `choose_list`: "0," then each picture's target + 1, then the count + 1: targets 2, 0, 1 give
/// "0,3,1,2,4".
std::string literacyChooseList(const std::vector<int>& currentSelect);

} // namespace pellomar
