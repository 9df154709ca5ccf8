// The dancing people's rules as plain functions: which dance move a note stands for, by its place on the staff,
// which frames of the dancer show it, whether a play passes, and the record a play reports.
#pragma once

#include "game_kit/rhythm/judged_lane.h"

#include <string>
#include <string_view>

namespace pellomar::DancePeople {

enum class Move { Clap, Snap, ShootmLegs, Stomp };

struct MoveLook {
    Move move;
    /// The move's button and note kind: "Clap", "Snap", "ShootmLegs" or "Stomp".
    std::string_view name;
    /// The dancer's first frame of the move; it shows the two after it.
    int firstFrame;
};

/// A note on the staff's first line (place 0) is a clap, on the second line a snap, on the third a kick of the legs,
/// anywhere else a stomp.
MoveLook moveOf(int positionIndex);
/// The move of a button's name; a name that is no move gives none.
bool isMoveName(std::string_view name);

/// Whether a finished play passes in the mini-game mode: the grade reached the one asked for, the material lets
/// every play pass, or this is the third play or later.
bool playPasses(int playerLevel, int scoreLevel, bool canPass, int playRound);

/// The rounded share of misses, in percent.
int missRate(const lane::LaneTally& tally);

/// The record of a play, keys in this order: "replayTimes", "perfectCount", "perfectPercentage", "greatCount",
/// "greatPercentage", "goodCount", "goodPercentage", "missCount", "missPercentage", "comboCount" and "percentage",
/// the share of notes not missed as a fraction (0.75 for a quarter missed).
std::string peopleResultJson(const lane::LaneTally& tally, int replayTimes);

} // namespace pellomar::DancePeople
