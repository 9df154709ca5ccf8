// The three looks of the rhythm fruit game, one row each: where the caught fruit goes and what the scene shows.
#pragma once

#include "recording/capture/take_share.h"

namespace pellomar {

/// The fruit games' steps around a take: both hand the result on after a failed upload.
inline constexpr TakeShareLooks kRhythmFruitShare{true};
inline constexpr TakeShareLooks kSingFruitShare{false};

struct FruitLook {
    int gameType;
    /// The juice bottle, or the basket that fills with fruit.
    bool bottle;
    bool basket;
    /// Which background (-1: the template's), and its drawing: a full-screen picture is drawn only when a look that
    /// shows it first opens.
    int background;
    const char* backdrop;
};

inline constexpr FruitLook kFruitLooks[] = {
    // 水果节奏: fruit into the juice bottle
    {58, true, false, 0, "grhythm_rhythmfruitgame/art/orchard"},
    // 榨水果汁玩节奏: the same game, with its own material
    {94, true, false, 0, "grhythm_rhythmfruitgame/art/orchard"},
    // 快乐接水果: fruit into the basket, and a flash on every catch
    {95, false, true, 1, "grhythm_rhythmfruitgame/art/meadow"},
};

/// The row of a game type; another type keeps what the template shows (with the bottle's catch).
inline const FruitLook& fruitLook(int gameType) {
    static constexpr FruitLook kAsTemplate{0, true, false, -1, nullptr};
    for (const FruitLook& look : kFruitLooks)
        if (look.gameType == gameType) return look;
    return kAsTemplate;
}

} // namespace pellomar
