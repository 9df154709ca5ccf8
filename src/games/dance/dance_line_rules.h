// The dance line's rules as plain functions: the path of tiles built from a song's beat times, where a tile's
// decoration stands, which tiles are placed and recycled as the line runs, the share of the song run and the values
// and record a run reports.
#pragma once

#include "platform/data/json.h"

#include <glm/vec3.hpp>

#include <optional>
#include <string>
#include <vector>

namespace pellomar::DanceLineGame {

/// One beat of the score.
struct BeatData {
    int tune = 1; // 1..7, cycling with the beat's index
    float length = 0;
};

/// One floor tile: even ids run along +z, odd ones along +x, each one unit wide.
struct TileBoxData {
    int id = 0;
    int tune = 1;
    float length = 0;
    glm::vec3 direct{0, 0, 1};
    /// The tile's start corner.
    glm::vec3 pos{0};
    /// (1, 1, length) along z, (length, 1, 1) along x.
    glm::vec3 scale{1};
    /// The distance along the path to the tile's start.
    float along() const { return pos.x + pos.z; }
    glm::vec3 endPoint() const { return pos + direct * length; }
};

inline constexpr glm::vec3 kLeftDir{1, 0, 0};
inline constexpr glm::vec3 kUpDir{0, 0, 1};
/// Tiles are recycled no nearer behind the line than this, however short the longest tile.
inline constexpr float kMinRecycleLength = 10;
/// The last tile runs on past the song's end by this much.
inline constexpr float kLastTileExtra = 2;

struct DancePath {
    std::vector<BeatData> beats;
    std::vector<TileBoxData> tiles;
    float maxTileBoxLength = kMinRecycleLength;
};

/// The staircase path of a song: tile i is as long as the line runs, at `speed`, from beat i to beat i + 1; the last
/// from its beat to the song's end (`totalTime`), plus `kLastTileExtra`.
DancePath buildPath(const std::vector<float>& beatTimes, float totalTime, float speed);

/// Where a decoration stands from its tile's start corner: (r, -2, -r) when `direct` is 1 modulo 4, else (-r, -2, r),
/// r in 4..15 fixed by `seed`. The game gives a tile's id for both, so odd tiles 1, 5, 9 … put it on one side and
/// 3, 7, 11 … on the other.
glm::vec3 mountainOffset(int direct, int seed);
/// Which of the two decorations a pool adds next, from a generator seeded once per refill.
int mountainKind(unsigned& state);

/// The tiles to place now, from `next` on: those whose start is at most `lifeLength` ahead of the distance run, and
/// a long one (of `lifeLength` or more) when it is the next.
int tilesToPlace(const std::vector<TileBoxData>& tiles, int next, float distanceRun, float lifeLength);
/// How many of the first tiles from `first` on make up the first `lifeLength` of the path (the one that reaches it
/// counted).
int initialTiles(const std::vector<TileBoxData>& tiles, int first, float lifeLength);
/// Whether a tile's end lies more than `maxTileBoxLength` behind the distance run.
bool tileBehind(const TileBoxData& tile, float distanceRun, float maxTileBoxLength);
/// The safe margin of a tile: wider by 2 for the last two.
float safeWidthFor(int id, int count, float safeWidth);

/// The whole percent of the song run (truncated); 0 for a song of no length.
int percentRun(float gameTime, float totalTime);

/// What the controller hands its result hook at the end of a run.
struct RunValues {
    int status = 0, score = 0, level = 1, passCut = 1, allCut = 1, mode = 2;
    int showIntegralTime = 1, integral = 3;
};
RunValues runValues(bool finished, bool isMiniGame, int percent);

/// The record of a run without its share: "total_time", "game_type" (always 37), "game_id", "mode", "uid" and
/// "phone"; the game adds "percentage".
JsonNode resultRecord(float totalTime, const std::string& gameId, int mode, const std::string& uid,
                      const std::string& phone);

/// What the game reads of its data. `problem` names what is missing; a line without a speed or a safe margin never
/// moves and is not started.
struct DanceLineMaterial {
    int mode = 1; // 0: a lesson material (under "game_group"), 1: the data holds "game_data" itself
    std::string gameId;
    int materialId = -1;
    std::string qvt, bgMusic, title;
    float speed = 0, safeWidth = 0;
    std::string problem;
};
DanceLineMaterial readMaterial(const std::string& json);

} // namespace pellomar::DanceLineGame
