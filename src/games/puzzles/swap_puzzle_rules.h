// The swap puzzle as plain data and plain functions: the material, the grid and its homes, the shuffle that never
// deals the solved picture, which taps swap, the completion test, the clock text and the record.
#pragma once

#include "game_kit/base/game_result.h"

#include <glm/vec2.hpp>

#include <functional>
#include <string>
#include <vector>

namespace pellomar::SwapPuzzle {

enum class ExchangePuzzleGameStatus { Prepare = 0, Playing = 1, Pause = 2, End = 3 };
enum class ExchangePuzzleGameOverStatus { Passed = 0, NotPassed = 1 };
enum class ExchangePuzzleGameTween { None = 0, Playing = 1, End = 2 };

struct ExchangePuzzleGameOverData {
    int second = 0;
    int step = 0;
};

/// A material: the first of `game_group`.`game_data`[0].`material_data`.
struct Material {
    int countdown = 0;
    std::string finishImg;
    std::string bgMusic;
    std::vector<std::string> imgList;
};
/// False, with the reason, when the text holds no material or fewer than two pictures: two tiles at least are
/// needed for an arrangement that differs from the picture.
bool ParseJsonData(const std::string& jsonText, Material& out, std::string& error);

/// Tiles a side: the square root of the count, rounded down.
int lineNumOf(int puzzleCount);
/// The home of every tile in anchored units from the area's top-left corner, y up: tile r·side + c at (c·w, −(r+1)·h).
/// Tiles beyond the square have their home at (0, 0).
std::vector<glm::vec2> homes(int puzzleCount, glm::vec2 cellSize);

/// Two points count as the same place when they are less than this apart on each axis.
inline constexpr float kHomeTolerance = 10;
bool atHome(glm::vec2 at, glm::vec2 home);
/// Every tile within the tolerance of its home.
bool solved(const std::vector<glm::vec2>& at, const std::vector<glm::vec2>& home);

/// The start positions of tile 0, 1, ...: each draws one home not yet drawn; `draw(n)` gives 0 to n − 1. Drawn again
/// while the result is the solved picture, which needs two different homes at least.
std::vector<glm::vec2> shuffle(const std::vector<glm::vec2>& home, const std::function<int(int)>& draw);

enum class SwapAxis { None, Vertical, Horizontal };
/// Which way two tapped tiles swap: one above the other within a cell and a little, or side by side; diagonal
/// neighbours and tiles further apart do not swap.
SwapAxis swapAxis(glm::vec2 prePos, glm::vec2 selPos, glm::vec2 cellSize);

/// Minutes and seconds, "01:05".
std::string clockText(int seconds);

/// The record: `Use_Second`, `Use_Step`, `percentage` (always 0) and `time_consumed`.
std::string reportText(const ExchangePuzzleGameOverData& data);

/// The card of a run: solved, or out of time with `home` of `tiles` in their places after `steps` swaps. Tiles the
/// shuffle left in place are none of the child's doing: a run without a swap earns no star.
GameVerdict endVerdict(bool passed, int home, int tiles, int steps);

} // namespace pellomar::SwapPuzzle
