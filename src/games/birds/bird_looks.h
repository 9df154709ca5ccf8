// The two generations of the bird layer and its touch components, as one table of their differences. Each given
// class name stays, as a thin subclass that picks its row.
#pragma once

#include "game_kit/base/game_result.h"

namespace pellomar {

enum class BirdGeneration { Old = 0, New = 1 };

struct BirdLooks {
    /// Packaged sound of a shot, and of a rescued bird.
    const char* shotSound;
    const char* birdSound;
    /// The time limit is given in seconds (old) or in minutes against the clock's whole minutes (new).
    bool limitInMinutes;
    /// Put-bird progress when the layer is made.
    int startLevelNum;
    /// The microphone picture fills as the level rises (old) or empties (new).
    bool fillRisesWithLevel;
    /// The highest note digit and letter code the layer knows: 7, or 8 with the high Do.
    int topDigit;
    /// How results reach the host.
    ResultChannel channel;
    /// Voice type 3 plays the bell sounds (new) or the piano (old).
    bool bellVoices;
    /// Whole-turn points: always 3 (old) or by the pass mark (new).
    bool pointsByPass;
    /// The host's back reports an unfinished turn (new).
    bool backReports;
    /// The two-bird game says "too high" or "too low" while the child sings off the note (old).
    bool offKeyTips;
};

inline constexpr BirdLooks kBirdLooks[] = {
    {"mp3/birds/fasheyinxiao_put.mp3", "mp3/birds/birdSound_put.mp3", false, 0, true, 7, ResultChannel::Numbers, false,
     false, false, true},
    {"mp3/birds/fasheyinxiao.mp3", "mp3/birds/birdSound.mp3", true, -1, false, 8, ResultChannel::Record, true, true,
     true, false},
};

inline const BirdLooks& looksOf(BirdGeneration g) { return kBirdLooks[static_cast<int>(g)]; }

} // namespace pellomar
