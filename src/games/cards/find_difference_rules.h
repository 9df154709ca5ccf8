// Find the differences as plain data and plain functions: the game data (the lesson form's first material), the
// shown size of a picture, where a difference lies on it, the points after a miss, the status a run ends with, an
// option's label and the result record.
#pragma once

#include "game_kit/rules/tried_run.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace pellomar {
class JsonNode;
}

namespace pellomar::FindDifferences {

/// One difference, in fractions of the shown picture's width and height from its bottom-left corner, y upwards.
struct Area {
    float x = 0, y = 0, width = 0, height = 0, isCorrect = 0;
};

enum class Variant { Audio, Picture, Neither };

struct DifferenceData {
    std::vector<Area> area;
    std::string type, imgLeft, imgRight, audioTopic, audioRight, audioLeft;
    int answer = 0;
    int tips_num = 0;
    /// The options' labels, in order.
    std::vector<std::string> options;
    float count_down = 0;

    Variant variant() const;
};

/// The first material of the lesson form: `game_group`.`game_data`[0].`material_data`[0]; false with the reason when
/// the text has none. A material whose count-down is not above 0 is read as it is; the game then never times out.
bool GetDifferenceData(const std::string& jsonText, DifferenceData& out, std::string& error);

/// An option's label: a string's text, any other value's JSON.
std::string optionLabel(const JsonNode& option);

/// The shown size of a picture of `texture` pixels, fitted into `box` with its own width-to-height ratio.
glm::vec2 fitPicture(glm::vec2 texture, glm::vec2 box);

/// Points after a tap that misses: 100 fewer, never below 0.
int scoreAfterMiss(int score);

/// A run that ends by the clock: 1, the time ran out, whether differences were left or not.
constexpr int kTimeOutStatus = 1;
constexpr int kFoundAllStatus = 0;

/// Status of a run whose differences were all found, but mostly by tapping at random or asking for tips.
constexpr int kGuessedStatus = 2;

/// How a run went: the differences (or, for the music, the one question), those found by the child, the taps that
/// missed and the tips asked for; and how many misses and tips together it may have and pass (`slipsAllowed`; below
/// 0, as many as there are differences).
struct SpotRun {
    int items = 0;
    int found = 0;
    int misses = 0;
    int tips = 0;
    int allowedWrong = -1;
};

/// The share of a shown picture that one difference covers, on average (each within the picture, all together at
/// most the whole of it).
float areaShareOf(const std::vector<Area>& area);
/// How often a child who taps the pictures without looking passes: each tap lands anywhere on a picture and finds a
/// difference not yet found as often as those cover of it (`areaShare` each), a tip (of `tips`) shows one whenever
/// that serves best, and a pass is every difference found, at least half of them by the child, with no more than
/// `wrongAllowed` misses and tips together.
double blindPassChance(int items, float areaShare, int tips, int wrongAllowed);
/// The misses and tips a run of the differences `area` may have and still pass: as many as there are differences,
/// but fewer where tapping without looking would then pass more often than `kRarelyByLuck`; a run with none always
/// passes. With `tips` buttons at all, any number of tips may be asked for: a button stays after use.
int slipsAllowed(const std::vector<Area>& area, int tips);
/// How a run whose differences were all found ends: status 0, or `kGuessedStatus` when the child found fewer than
/// half of them or missed and asked for tips more often than there are differences, or than `allowedWrong`; its
/// card, with the misses and tips named.
struct SpotEnd {
    int status = 0;
    GameVerdict verdict;
};
SpotEnd allFoundEnd(const SpotRun& run, std::optional<int> shown, const std::string& words);

/// The result record as its JSON text: `status`, `score`, `countDown`.
struct ResultCall {
    int status = 1;
    float score = 0;
    float countDown = 0;
    std::string text() const;
};

} // namespace pellomar::FindDifferences
