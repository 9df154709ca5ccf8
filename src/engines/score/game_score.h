#pragma once
// The performance scorer of the native score library: one scorer for the process, fed one status a judged beat,
// and the grading of a finished run from its right and perfect shares.

#include "engines/score/render_tree.h"

#include <functional>
#include <string>
#include <vector>

namespace pellomar {

/// The scorer's state after an update, as game-over screens read it.
struct GameScore {
    Array<float> statusRuleArr;
    int statusRuleArrLength = 0;
    Array<float> continueRuleArr;
    int continueRuleArrLength = 0;
    Array<int> statusCountArr;
    Array<int> continueCountArr;
    int involveCount = 0;               // beats judged so far
    Array<int> statusExclusiveCountArr; // per status of the list, the beats judged with it
    float curStatus = 0;
    int statusIndex = 0;
    float curScore = 0;
    float curTotalScore = 0;
    int priority = 0;
};

using GameScoreUpdateEvent = std::function<void(const GameScore& gameScore)>;

/// Level rule rows: minimum right share, maximum right share, level, and optionally a perfect threshold and the level
/// when the perfect share reaches it.
using LevelRules = std::vector<std::vector<float>>;

class GameScoreClass {
public:
    /// Creates the scorer with its status values; with a scorer already there, only resets it.
    static void init(const Array<float>& statusArr);
    /// Rule rows of five numbers: a kind, a streak of hits, and the points of the three statuses from that streak on.
    static void addRule(const Array<Array<float>>& ruleArr, int priority);
    static float update(float status);
    static void resetData();
    static void free();
    static GameScore convertGameScore(const void* ptr);

    /// The level text for a run with these shares of right and perfect beats; `levelIndex` receives its index.
    static std::string CalGameLevel(float right, float perfect, int& levelIndex);
    /// The same by a practice's own rows, leaving the process-wide `LevelRuleArr` to the others.
    static std::string CalGameLevel(float right, float perfect, const LevelRules& rules, int& levelIndex);

    static GameScoreUpdateEvent OnGameScoreUpdate;
    /// Rows: minimum right share, maximum right share, level, and optionally perfect threshold, level when perfect.
    static LevelRules LevelRuleArr;
    static const std::vector<std::string> GameResultLevelStr;

    static void* gameScorePtr;
};

} // namespace pellomar
