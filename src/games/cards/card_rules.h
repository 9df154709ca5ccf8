// The card answer game as plain data and plain functions: the game data by stage, what a card's topic, answer and
// correct answer hold, a release's swipe, the end of a pass, the final score's multiplier, the time text, the digits
// of a stage's score and the tilt of the card under the finger.
#pragma once

#include "game_kit/rules/tried_run.h"

#include <glm/vec2.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace pellomar {
class JsonNode;
}

namespace pellomar::Cards {

enum class CardState { Front = 0, Back = 1 };
enum class CardRoW { right = 0, wrong = 1 };
enum class SlideVector { nullVector = 0, left = 1, right = 2 };

/// The game data by stage; each list of strings holds one string a card, in card order.
struct CardGameData {
    int Rate = 0;
    int Is_Work = 0;
    std::vector<int> Count;
    std::vector<std::vector<std::string>> Status, TopicUrl, RespondUrl, AnswerUrl;

    std::size_t stages() const { return Count.size(); }
};

/// The framework's form: `rate`, `is_homework` and the stages under `game_data`, each `count` cards of its
/// `material_data`. False, with the reason, when a stage has no card or fewer entries than its `count`, or there is
/// no stage: such data leaves the game idle.
bool GetData(const JsonNode& data, CardGameData& out, std::string& error);
/// The other form: the stages are the entries of `data`.`data`, each read from its `game_data`[0]; no pass mark and
/// the class layout.
bool GetGameData(const JsonNode& root, CardGameData& out, std::string& error);

enum class Content { Sound, Picture, Text };
/// ".mp3" anywhere is a sound, else ".jpg", ".jpeg" or ".png" anywhere a picture, else text; case counts.
Content contentOf(std::string_view text);

/// A card's answer is right only when its status is exactly "true".
CardRoW rowOf(std::string_view status);

/// The pointer's horizontal travel from press to release, `first` − `second` (positive leftwards), is a swipe left
/// above `distance`, right below −`distance`, else none.
SlideVector swipeOf(float travel, float distance);
/// A judgement is right when a swipe left meets a right answer or a swipe right a wrong one.
bool judgedRight(SlideVector swipe, CardRoW row);

/// Whether a stage's pass mark is exceeded: `score` right of `cards`, as a share in percent, strictly above `rate`.
bool passMarkExceeded(float score, int cards, int rate);

/// The final score's multiplier from the seconds a card of the first stage took: 5 above 30, 8 above 20, else 10.
int timeMultiplier(float seconds, int firstStageCards);

/// "07" below 10, "60" at 60; from 61 seconds "01 : 01".
std::string LeadingZero(int num);
std::string TimeFormat(int seconds);

/// The digits of a stage's score, most significant first: 12 is {1, 2}. Negative scores show 0.
std::vector<int> scoreDigits(int score);

/// The top card's turn under a held pointer, in degrees counter-clockwise: the angle between up and the pointer
/// seen from the card, negated to the card's right, times `rotateSpeed`, held within ±`limit`.
float cardTilt(glm::vec2 pointer, glm::vec2 card, float rotateSpeed, float limit);

/// How a game of cards went: its stages, those passed, and its cards judged right at the first deal, of all dealt.
struct CardRun {
    int stages = 0;
    int stagesWon = 0;
    TriedRun cards;
};
/// The end card: won when every stage was passed by a child who knew, judged as a choice of two (three in four cards
/// right at the first deal, and beyond what a coin gets but one run in two hundred: eleven of twelve, all of eight;
/// judging every card wrong before right, or swiping at random, passes no game); a lost card counts the stages passed
/// in its stars and says how many were not.
GameVerdict cardsVerdict(const CardRun& run, std::optional<int> shown);

} // namespace pellomar::Cards
