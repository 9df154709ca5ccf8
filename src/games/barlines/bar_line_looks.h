// What differs between the picture bar-line games: the plain one (type 16), the sausage one (35) and the truck one
// (104). One implementation (bar_line_placing.h) reads its row of this table; the class names hosts and templates
// know stay, as thin subclasses.
#pragma once

#include "game_kit/base/game_result.h"

#include <glm/vec2.hpp>

namespace pellomar {

/// How the game takes its data from the framework.
enum class BarLineEntry {
    /// The node handed over: the question list itself in a mini-game, else its "game_data".
    HandedNode,
    /// The stored game-data text; empty text loads nothing, silently.
    StoredText,
    /// The stored game-data text through `setData`; empty text shows "数据为空。。".
    StoredTextWithToast,
};

struct BarLineLook {
    int gameType;
    BarLineEntry entry;
    /// Seconds one question may run before the game ends with status 1.
    float limitSeconds;
    /// A placed bar line shows its marker (the bar's first child's first child).
    bool showsMarker;
    /// The question has a beat picture beside the score.
    bool hasBeat;
    /// The next button counts down after the last question.
    bool countsDown;
    /// Where a bar rests in its tray slot.
    glm::vec2 barRest;
    /// The channel the end is reported on outside the test library (where every look reports numbers).
    ResultChannel channel;
    /// The result record takes the values `SetField` gave; otherwise `showIntegralTime` is −1.
    bool usesSetField;
    /// `game_type` of the result JSON.
    int reportedType;
    /// The result JSON also names `time_consumed`.
    bool reportsTimeConsumed;
};

inline constexpr BarLineLook kBarLineLooks[] = {
    {16, BarLineEntry::HandedNode, 180, false, false, true, {0, 0}, ResultChannel::Numbers, false, 16, false},
    {35, BarLineEntry::StoredText, 300, true, true, false, {0, 0}, ResultChannel::Record, true, 35, true},
    {104, BarLineEntry::StoredTextWithToast, 300, false, true, false, {0, 0}, ResultChannel::Record, false, 35, true},
};

/// The row of a game type (the first row for a type the table does not hold).
inline const BarLineLook& barLineLook(int gameType) {
    for (const BarLineLook& look : kBarLineLooks)
        if (look.gameType == gameType) return look;
    return kBarLineLooks[0];
}

} // namespace pellomar
