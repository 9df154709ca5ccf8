// The nine-grid game's rules as plain functions: what an item of the data is, which levels and pairs the data gives,
// the tile orders, when a board is done, and the score of a finished game.
#pragma once

#include "game_kit/rules/random_draws.h"
#include "game_kit/rules/tried_run.h"

#include <glm/vec2.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pellomar {

class JsonNode;

/// What an item of a pair shows.
enum class NineItemKind { Text, Picture, Sound };

/// ".mp3" is a sound; ".jpeg", ".jpg", ".png" or ".svg" a picture (tested in that order, as plain substrings);
/// anything else is a text.
NineItemKind itemKind(std::string_view item);

/// The level data: per level its `count` (which board it takes) and its pairs.
struct NineGameGameData {
    int Rate = 0;
    int Is_work = 0;
    std::vector<int> Count;
    std::vector<std::vector<std::string>> LeftUrl;
    std::vector<std::vector<std::string>> RightUrl;

    int levels() const { return static_cast<int>(Count.size()); }
};

/// The cells of the board a level's `count` takes: 4 for 4, else 9.
int boardCells(int count);

/// The data read, and what was left out of it (one line each, for the log).
struct NineGameRead {
    NineGameGameData data;
    std::vector<std::string> leftOut;
};

/// Reads the levels under `game_data`. A level reads items 0 … `count` − 1, no more than it holds and no more than
/// its board has cells; a pair whose right item is not a picture has no tile and is left out; a level left without
/// pairs is left out whole. A node that is not an object, or whose `game_data` is not a list, gives no level.
NineGameRead parseNineGameData(const JsonNode& node);

/// A board is done once every pair it holds is matched.
inline bool boardDone(int matched, int pairs) { return pairs > 0 && matched >= pairs; }

/// The score of a finished game from the time it took: per level 100, 80 once a level took more than 60 s on
/// average, 60 once more than 90 s. No level, no score.
int finalScoreFor(float seconds, int levels);

/// The stars a finished game earns from its score: 3 at 100 a level, 2 at 80, else 1.
int starsFor(int finalScore, int levels);

/// How a finished game ends, from the tiles' tries, the stars its time earned and its time as shown: status 0, or 2
/// when the pairs were found only by trying tiles on cell after cell, or no more often at the first try than a child
/// who drops each tile on a free cell at random (`guessShare`, `boardGuessShare`) but rarely; a wrong try costs a star
/// and is named.
struct NineGridEnd {
    int status = 0;
    GameVerdict verdict;
};
NineGridEnd nineGridEnd(const TriedRun& tries, int timeStars, const std::string& time, float guessShare);

/// The share of tiles a child who drops each on a free cell at random places at the first try, over boards of
/// `pairs` pairs each: the last tile of a board has one cell left, the one before it two.
float boardGuessShare(const std::vector<int>& pairs);

/// Where a board's parts stand on a screen of this size (design units, from its centre, y up): the grid of cells and
/// the tray of tiles side by side on a wide screen, one above the other on an upright one. Everything the child
/// touches stays below the band where toasts show, and on the screen.
struct NineBoardPlaces {
    float cell = 0;
    float slot = 0;
    float piece = 0;
    /// Row by row from the top left.
    std::vector<glm::vec2> cells;
    std::vector<glm::vec2> slots;
    /// The review board's next button.
    glm::vec2 next{0};
    glm::vec2 nextSize{0};
    /// The review board's banner, above its grid.
    glm::vec2 banner{0};
};
/// `cells` is 4 or 9; a review board has no tray, only its next button.
NineBoardPlaces nineBoardPlaces(int cells, glm::vec2 screen, bool review = false);

/// The play clock: "00 : 59", "01 : 00".
std::string TimeFormat(int seconds);
/// "07", "12".
std::string LeadingZero(int value);

} // namespace pellomar
