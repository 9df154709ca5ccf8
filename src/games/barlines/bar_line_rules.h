// The judgement of the picture bar-line games as plain functions: where each bar line lies, whether the placing is
// complete and right, its score and grade, and how the picture and its areas are laid out.
#pragma once

#include "game_kit/rules/tried_run.h"
#include "games/barlines/place_data.h"

#include <glm/vec2.hpp>

#include <map>
#include <string_view>
#include <vector>

namespace pellomar {

/// Bar line number → the index of the area it lies on; -1 (or no entry) while it lies on none.
using LineIndexMap = std::map<int, int>;

/// Every bar line 0 … count − 1 lies on an area (false for an empty map).
bool chekLinesPlace(const LineIndexMap& lines, int linesCount);
/// Every bar line lies on an area that is not a decoy (`isCorrect` ≠ 0).
bool checkSuccess(const LineIndexMap& lines, const std::vector<TargetArea>& areas, int linesCount);
/// The share of bar lines on right areas, 0 to 100, rounded up: 1 of 3 is 34, 2 of 3 is 67. 0 without bar lines.
int calcScore(const LineIndexMap& lines, const std::vector<TargetArea>& areas, int linesCount);

/// What the submits of a run came to: the questions, those right at their first submit and the wrong submits, and
/// what the first submits scored together.
struct PlacingTries {
    TriedRun tries;
    int firstScores = 0;
};
/// How a run that placed every question right ends: status 0, or 2 when it got there only by submitting again and
/// again; and its card, whose number is what the first submits scored, so that placing at random until the board
/// takes it earns nothing a first look did not.
struct PlacingEnd {
    int status = 0;
    GameVerdict verdict;
};
PlacingEnd placingEnd(const PlacingTries& run);

/// Grade thresholds of a question, in seconds.
struct LevelTimes {
    float perfect = 60;
    float great = 80;
};
/// 3 (perfect) up to `perfect` seconds, 2 (great) up to `great`, else 1 (good).
int calLevel(float seconds, LevelTimes times = {});

/// The size of a w × h picture fitted into a box, keeping its shape; (0, 0) for a picture without pixels.
glm::vec2 resetStaveSize(float w, float h, glm::vec2 box);

/// The box the score picture is fitted into: taller on a tablet's squarer screen.
glm::vec2 pictureBox(bool tablet);

/// Where an area's hint lies on a picture of this size: its size, and the anchored position of its centre from the
/// picture's top-left corner (x right, y up, so y is negative).
struct HintPlacement {
    glm::vec2 size{0};
    glm::vec2 at{0};
};
HintPlacement hintPlacement(const TargetArea& area, glm::vec2 picture);

/// A bar whose point is `bar` lies over a hint at `hint` of this size: nearer than the whole width across and the
/// whole height up or down (strictly).
bool overHint(glm::vec2 bar, glm::vec2 hint, glm::vec2 hintSize);
/// The first free area, in index order, whose hint the bar lies over; -1 for none.
int firstFreeHintUnder(glm::vec2 bar, const std::vector<TargetArea>& areas, const std::vector<glm::vec2>& hintPoints,
                       const std::vector<glm::vec2>& hintSizes);

/// The number of a bar line's item from its name ("line3" → 3); 0 when the rest is not a number.
int lineNumberOf(std::string_view itemName);

} // namespace pellomar
