/*
 * Turns beats into rows stacked upward from the bottom of the board, and works on those rows and
 * their names without keeping state between calls. The offsets and heights set during conversion
 * are what the tap-order check later compares, so a change to row geometry also changes which taps
 * are accepted.
 */
#include "games/piano/tiles/white_block_rules.h"

#include <charconv>
#include <nlohmann/json.hpp>

namespace pellomar::whiteblock {

std::vector<ConversionBeat> convertBeats(const std::vector<WhiteBlockBeatIn>& beats,
                                         const std::function<int(int, int)>& draw) {
    std::vector<ConversionBeat> rows(beats.size());
    for (std::size_t i = 0; i < beats.size(); ++i) {
        const WhiteBlockBeatIn& beat = beats[i];
        ConversionBeat& row = rows[i];
        const bool hold = beat.duration > 0 && beat.duration < kMaxProPortionDura;
        if (beat.noteCount > 1 && hold) {
            // Several notes on a hold share one tile; only shorter beats get two.
            row.noteaArr.push_back({draw(1, 5), 2});
        } else if (beat.noteCount > 1) {
            // The ranges 1–2 and 3–4 do not overlap, so the two tiles never share a lane.
            row.noteaArr.push_back({draw(1, 3), 0});
            row.noteaArr.push_back({draw(3, 5), 0});
        } else if (beat.noteCount == 1) {
            row.noteaArr.push_back({draw(1, 5), hold ? 2 : 0});
        }
        row.hasNotes = !row.noteaArr.empty();
        row.isEmpty = beat.isEmpty == 1 ? 1 : 0;
        // Whole note 480, half 240, anything else 120.
        row.beatWidth = hold ? kLanes * kLaneWidth / static_cast<float>(beat.duration) : kLaneWidth;
        if (i > 0 && !row.hasNotes) row.beatWidth = 0; // rests after the first beat take no room
        row.beatOffsetWidth = i == 0 ? 0 : rows[i - 1].beatOffsetWidth + rows[i - 1].beatWidth;
    }
    if (!rows.empty()) {
        for (const ConversionBeat& row : rows) rows.front().beatOffsetWidthArr.push_back(row.beatOffsetWidth);
        // Leaves out the last row's own height.
        rows.front().totalWidth = rows.back().beatOffsetWidth;
    }
    return rows;
}

bool continuityAccepts(const std::vector<ConversionBeat>& rows, int last, int clicked) {
    if (last < 0 || clicked < 0 || last >= static_cast<int>(rows.size()) || clicked >= static_cast<int>(rows.size()))
        return false;
    // Zero-height rests can be skipped: after row 0 (offset 0, height 120) and a rest at 120, row
    // 2 also sits at 120 and passes.
    return rows[clicked].beatOffsetWidth - rows[last].beatOffsetWidth <= rows[last].beatWidth;
}

std::string resultJson(int completedStatus, int score, int rightNumber, int totalNumber) {
    nlohmann::ordered_json json;
    json["completed_status"] = completedStatus;
    json["score"] = score;
    // No playable beats gives 0 instead of dividing by zero.
    const float share = totalNumber > 0 ? static_cast<float>(rightNumber) / static_cast<float>(totalNumber) : 0.0f;
    json["percentage"] = static_cast<double>(share);
    return json.dump();
}

int rowIndexOfName(const std::string& name) {
    constexpr std::string_view prefix = "WhiteBlockBeatItem";
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return -1;
    int index = -1;
    const char* first = name.data() + prefix.size();
    auto [end, error] = std::from_chars(first, name.data() + name.size(), index);
    // Trailing characters or an overflowing number also give −1: "WhiteBlockBeatItem12" yields 12,
    // "WhiteBlockBeatItem12x" −1.
    return error == std::errc() && end == name.data() + name.size() ? index : -1;
}

} // namespace pellomar::whiteblock
