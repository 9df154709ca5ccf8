// The rules of the multiple-choice game in its old look (type 8) as plain functions: what a topic or an option is,
// which layout shows a question, how many tries a question gets and when the game ends, the timed score, the voice
// that tells the tries left and the lettering of two swapped options.
#pragma once

#include "game_kit/base/little_game_base.h"
#include "game_kit/rules/tried_run.h"

#include <glm/vec2.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pellomar::ChoiceOldRules {

enum class MediaKind { Text, Picture, Voice };
/// A picture when the text names a ".jpg", ".jpeg", ".png" or ".svg" file; else a voice when it names an ".mp3"; else text.
MediaKind kindOf(std::string_view value);
bool isPicture(std::string_view value);
bool isVoice(std::string_view value);

/// The answer's index when the text is a whole decimal number (a number in the data is taken by its digits).
std::optional<int> answerIndex(std::string_view answer);

/// The option area's layouts, in the template's order.
enum Layout { FourOptions = 0, ThreeOptions = 1, TwoSideBySide = 2, TwoOneAboveOther = 3 };
/// The layout of a question of `optionCount` options; none for another count.
std::optional<Layout> layoutFor(int optionCount, int direction);

/// Tries a question gets in a game of one or two questions.
inline constexpr int kTries = 3;

/// Where the game stands after the next button, given the question just answered.
struct PlayStep {
    /// The question is asked again (it stays the current question).
    bool again = false;
    /// The wrong tries of the current question from now on.
    int chance = 0;
    /// The game has ended; the values below are what it reports.
    bool over = false;
    int status = 0;
    int score = 0;
    int passCut = 0;
    int allCut = 0;
};

/// The rules of play. `questions` is the number of questions of the game, `left` how many are still to be played
/// counting the current one, `right` whether it was answered right, `chance` its wrong tries before this answer,
/// `rightCount` the questions answered right so far (this one included) and `rate` the pass mark in per cent.
/// One question: three tries, passed when right. Two: three tries each, passed only with both right. Three or more:
/// one try each, passed when the share right reaches the pass mark.
PlayStep playStep(int questions, int left, bool right, int chance, int rightCount, float rate);

/// The timed score: 100 a right question, 80 when a question took over a minute on average, 60 over a minute and a
/// half.
int timedScore(int rightCount, float seconds, int questions);

/// The voice after a wrong drop in a game of one or two questions, by the question's wrong tries before it.
enum class TriesLeft { None, Two, One };
TriesLeft triesLeftAfterWrong(int questions, int chanceBefore);

/// Two options swapped so that the first slot lies right of the layout's origin (or far below it) read "B" and "A",
/// so that "A" stays on the left or on top.
bool swapsLabels(int slotCount, glm::vec2 firstSlot);

/// The reading of the option shown at display place `place`: empty when there is none (a place past the readings,
/// or a reading of "0").
std::string optionReading(const std::vector<std::string>& readings, int place);

/// What the end card says of a lost game: how many questions were right.
std::string lostWords(int rightCount, int questions);

/// The status of a game whose questions came right only by trying again: as a game lost.
inline constexpr int kGuessedStatus = 2;
/// The status a game reports, from the one its rules of play gave: a pass becomes `kGuessedStatus` unless more
/// questions were right at the first try than guessing among their options gets but one run in two hundred
/// (`knewAnswers` with `kRarelyByLuck`).
int endStatus(int playedStatus, const TriedRun& tries, float guessShare);
/// The end card of a game that reported `status`, with `rightCount` questions right and the tries it took: a clean
/// pass in the host's words; a pass with wrong tries or with questions missed, and a loss, say how many were right.
GameVerdict endVerdict(int status, int rightCount, const TriedRun& tries, float guessShare);

/// The result record: whole seconds played, the type, the share right twice and 1 or 0 a question.
LittleGameBase::ResultDataClass result(float seconds, const std::vector<int>& states);

} // namespace pellomar::ChoiceOldRules
