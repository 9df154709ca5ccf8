// Where a mini-game runs.
#pragma once

namespace pellomar {

enum class LittleGameMode { None = -1, In_Class = 0, Homework = 1, TestLibrary = 2, MiniGame = 3 };

/// Whether the games now played are a challenge's materials: set by the router before it opens the challenge, read
/// by the games and their result records (the challenge host names it `LoadNextGameData::isChallenge`).
inline bool challengeRunning = false;

} // namespace pellomar
