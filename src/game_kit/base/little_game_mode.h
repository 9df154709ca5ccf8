// Where a mini-game runs.
#pragma once

namespace pellomar {

enum class LittleGameMode { None = -1, In_Class = 0, Homework = 1, TestLibrary = 2, MiniGame = 3 };

} // namespace pellomar
