// The white-tile board as plain data: every beat of a score's first track is a row of four lanes, its notes one or
// two tiles in lanes drawn at random, half and whole notes tall hold rows; and the rules of taps and results.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace pellomar {

struct ConversionNote {
    /// Lane 1 to 4, left to right.
    int index = 1;
    /// 2 on a hold tile.
    int sliderIndex = 0;
};

struct ConversionBeat {
    /// Distance of the row's bottom from the bottom of the board, and its height.
    float beatOffsetWidth = 0;
    float beatWidth = 0;
    std::vector<ConversionNote> noteaArr;
    bool hasNotes = false;
    /// Held by row 0 only: every row's offset, and the last row's offset.
    std::vector<float> beatOffsetWidthArr;
    float totalWidth = 0;
    int isEmpty = 0;
};

/// What the conversion reads of a beat.
struct WhiteBlockBeatIn {
    int isEmpty = 0;
    int noteCount = 0;
    /// 1 whole, 2 half, 4 quarter, 8, 16.
    int duration = 4;
};

namespace whiteblock {
constexpr int kLanes = 4;
constexpr float kLaneWidth = 120;
constexpr float kBoardWidth = kLanes * kLaneWidth;
/// A beat shorter than a quarter note in value (a half or a whole note) is a hold row.
constexpr int kMaxProPortionDura = 4;
/// The rows start this far above the bottom of the view.
constexpr float kContentOffset = 500;
constexpr int kTapPoints = 3;
constexpr int kHoldPoints = 4;
constexpr int kMisses = 3;

/// Rows for the beats; `draw(a, b)` gives a lane in [a, b).
std::vector<ConversionBeat> convertBeats(const std::vector<WhiteBlockBeatIn>& beats,
                                         const std::function<int(int, int)>& draw);
/// Whether a tap on row `clicked` follows the last accepted row `last`: that row, the one just above, or lower.
bool continuityAccepts(const std::vector<ConversionBeat>& rows, int last, int clicked);
/// The result JSON: completion status, score and the share of playable beats tapped.
std::string resultJson(int completedStatus, int score, int rightNumber, int totalNumber);
/// The row index a row's name carries after "WhiteBlockBeatItem"; −1 when it carries none.
int rowIndexOfName(const std::string& name);
} // namespace whiteblock

} // namespace pellomar
