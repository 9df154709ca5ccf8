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
    /// Which background (-1: the template's).
    int background;
};

inline constexpr FruitLook kFruitLooks[] = {
    {58, true, false, 0},  // 水果节奏: fruit into the juice bottle
    {94, true, false, 0},  // 榨水果汁玩节奏: the same game, with its own material
    {95, false, true, 1},  // 快乐接水果: fruit into the basket, and a flash on every catch
};

/// The row of a game type; another type keeps what the template shows (with the bottle's catch).
inline const FruitLook& fruitLook(int gameType) {
    static constexpr FruitLook kAsTemplate{0, true, false, -1};
    for (const FruitLook& look : kFruitLooks)
        if (look.gameType == gameType) return look;
    return kAsTemplate;
}

} // namespace pellomar
