// The rules of the ti-ta ball: which beats of the score become tiles, how wide each tile is and where it lies, which
// animal stands on it, and what a finished play counts and decides. Plain functions over plain records.
#pragma once

#include "games/rhythm/note_glyphs.h"

#include <string>
#include <vector>

namespace pellomar::rhythm_games {

using TiTaGameNodeSpriteType = RhythmGameNoteType;

enum class TiTaGameStatus { Prepare = 0, Playing = 1, Pause = 2, End = 3 };
enum class TiTaGameNodeCorrectStatus { None = 0, Right = 1, Wrong = 2 };
enum class TiTaGameNodeCollision { None = 0, InArea = 1, Passed = 2 };
enum class TiTaGameNodeAnimal { None = 0, Ani_Mouse = 1, Ani_Horse = 2, Ani_Cat = 3, Ani_Sheep = 4, Ani_Cow = 5 };
enum class TiTaGameOverStatus { None = 0, RePlay = 1, Passed_Arrive = 2, Passed_NotArrive = 3 };

/// One tile of the row.
struct TiTaGameNodeData {
    int isEmpty = 0;
    int measureRenderIndex = 0;
    int duration = 4;
    unsigned char isDotted = 0;
    float contentSize_x = 0;
    float pos_x = 0;
    TiTaGameNodeSpriteType nodeSpriteType = TiTaGameNodeSpriteType::Empty_Four;
    TiTaGameNodeAnimal nodeAnimalType = TiTaGameNodeAnimal::None;
};

/// A beat of the laid-out track as the row is chosen from it.
struct TiTaBeat {
    bool rest = false;
    int measure = 0;
    int duration = 4;
    bool dotted = false;
    float time = 0;
};

/// The tiles of a track and the time before the first of them. With `skipFirstMeasure` the first measure is the
/// lead-in (it ends at `firstMeasureEnd`) and every later beat is a tile; otherwise the row starts at the first
/// sounding beat (at the first beat when all are rests).
struct TileRow {
    std::vector<TiTaGameNodeData> tiles;
    float headTime = 0;
};
TileRow tileRow(const std::vector<TiTaBeat>& beats, bool skipFirstMeasure, float firstMeasureEnd);

/// Gap between two tiles.
inline constexpr float kTileGap = 14;
/// A tile's share of a whole note's width: 1 / duration, half again when dotted.
float tileShare(const TiTaGameNodeData& tile);
/// The width of a whole note that lets the tiles and their gaps fill `rowWidth` exactly; 0 without tiles.
float GetBaseNodeWidth(const std::vector<TiTaGameNodeData>& tiles, float rowWidth);
/// Sets every tile's picture and animal (by its eighth group), width and x.
void layTiles(std::vector<TiTaGameNodeData>& tiles, float rowWidth);

TiTaGameNodeAnimal animalOf(TiTaGameNodeSpriteType type);
float GetAnimalShadowWidth(TiTaGameNodeAnimal animal);

/// The word each tile shows: the lyrics' words in turn on the sounding tiles; a rest, or a tile after the last word,
/// shows none.
std::vector<std::string> tileWords(const std::vector<TiTaGameNodeData>& tiles, const std::string& lyrics);

/// What one finished play gained.
struct TiTaGameOverData {
    int score = 0;
    int correctNum = 0;
    int wrongNum = 0;
    int emptyNum = 0;
    float correctRate = 0;
};
/// The count over the first `counted` tiles (at most all): sounding tiles judged right, wrong, and rests. The rate is
/// the whole percent of the sounding tiles that were right, rounded down; 0 when no sounding tile was counted.
TiTaGameOverData gameOverData(const std::vector<TiTaGameNodeCorrectStatus>& judged,
                              const std::vector<bool>& rests, int counted);

inline constexpr int kPassRate = 80;
inline constexpr int kMaxFailedEnds = 3;
/// The decision at an end: passed at `passRate` or above; else play again, until the `maxFailed`-th failed end of the
/// game, which lets the child go on without it. `failedEnds` counts the failed ends.
TiTaGameOverStatus overStatus(float rate, int passRate, int& failedEnds, int maxFailed);

/// The report of a play: {"Node_Wrong","Node_Right","Node_Empty","ReplayNum","Correct_Rate","percentage",
/// "time_consumed"} in that order.
std::string titaResultJson(const TiTaGameOverData& data, int replayNum, float seconds);

} // namespace pellomar::rhythm_games
