/*
 * Keeps one native performance scorer for the process and grades finished runs. init() creates the
 * scorer, addRule() gives it rule rows, update() feeds it one status and passes a copy of its
 * state to OnGameScoreUpdate, and free() releases it. Without a scorer, addRule() and update() log
 * a warning and do nothing more. CalGameLevel() does not touch the scorer: it turns two shares
 * into a grade text by way of rule rows.
 */
#include "engines/score/game_score.h"

#include "engines/native/native_library.h"
#include "engines/native/ruvarozizi.h"
#include "engines/score/ptr_convert.h"
#include "platform/base/log.h"

#include <cmath>

namespace pellomar {
namespace {

constexpr const char* kLibrary = "ruvarozizi";
NativeEntry<decltype(&gameScore_init)> nativeInit{kLibrary, "gameScore_init"};
NativeEntry<decltype(&gameScore_addRule)> nativeAddRule{kLibrary, "gameScore_addRule"};
NativeEntry<decltype(&gameScore_update)> nativeUpdate{kLibrary, "gameScore_update"};
NativeEntry<decltype(&gameScore_resetData)> nativeReset{kLibrary, "gameScore_resetData"};
NativeEntry<decltype(&gameScore_free)> nativeFree{kLibrary, "gameScore_free"};

// The index of "F", the last entry of GameResultLevelStr; it has to follow if that list changes.
constexpr int kLowestLevel = 8;

} // namespace

void* GameScoreClass::gameScorePtr = nullptr;
GameScoreUpdateEvent GameScoreClass::OnGameScoreUpdate;
LevelRules GameScoreClass::LevelRuleArr = {
    {0.9f, 1.0f, 1, 0.6f, 0}, {0.8f, 0.9f, 3, 0.6f, 2}, {0.7f, 0.8f, 5, 0.6f, 4},
    {0.6f, 0.7f, 6},          {0.4f, 0.6f, 7},          {0.0f, 0.4f, 8},
};
const std::vector<std::string> GameScoreClass::GameResultLevelStr = {"A+", "A", "B+", "B", "C+", "C", "D", "E", "F"};

void GameScoreClass::init(const Array<float>& statusArr) {
    // With a scorer in place statusArr is ignored; new status values need free() first.
    if (gameScorePtr) {
        resetData();
        return;
    }
    float* copy = PtrConvert::unConvertArr(statusArr);
    gameScorePtr = nativeInit(copy, statusArr.count());
    std::free(copy);
}

void GameScoreClass::addRule(const Array<Array<float>>& ruleArr, int priority) {
    if (!gameScorePtr) {
        logWarning("GameScoreClass addRule() without a scorer");
        return;
    }
    // The library reads five numbers a row: shorter rows are padded so that it never reads past one.
    std::vector<Array<float>> rows;
    for (const Array<float>& row : ruleArr) {
        std::vector<float> five(row.begin(), row.end());
        // A row of three numbers gets two zeros at its end, and a row of more than five is cut to
        // five.
        five.resize(5, 0.f);
        rows.emplace_back(std::move(five));
    }
    Array<Array<float>> padded(std::move(rows));
    float** table = PtrConvert::unConvertArrArr(padded);
    nativeAddRule(gameScorePtr, table, padded.count(), priority);
    PtrConvert::freeArrArr(table, padded.size());
}

float GameScoreClass::update(float status) {
    if (!gameScorePtr) {
        logWarning("GameScoreClass update() without a scorer");
        return 0;
    }
    // The score is taken first, so nothing a listener does, such as resetData(), changes the value
    // returned. The listener's copy is made after the native update and already includes this
    // status.
    float score = nativeUpdate(gameScorePtr, status);
    if (OnGameScoreUpdate) OnGameScoreUpdate(convertGameScore(gameScorePtr));
    return score;
}

void GameScoreClass::resetData() {
    if (gameScorePtr) nativeReset(gameScorePtr);
}

void GameScoreClass::free() {
    if (!gameScorePtr) return;
    nativeFree(gameScorePtr);
    // Null makes a second free() harmless and lets the next init() create a new scorer.
    gameScorePtr = nullptr;
}

GameScore GameScoreClass::convertGameScore(const void* ptr) {
    GameScore g;
    if (!ptr) return g;
    const auto& n = *static_cast<const GameScore_Internal::GameScore_Ptr*>(ptr);
    g.statusRuleArr = PtrConvert::convertFloatArr(n.statusRuleArr, n.statusRuleArrLength);
    g.continueRuleArr = PtrConvert::convertFloatArr(n.continueRuleArr, n.continueRuleArrLength);
    g.statusCountArr = PtrConvert::convertIntArr(n.statusCountArr, n.statusRuleArrLength);
    g.statusExclusiveCountArr = PtrConvert::convertIntArr(n.statusExclusiveCountArr, n.statusRuleArrLength);
    g.continueCountArr = PtrConvert::convertIntArr(n.continueCountArr, n.continueRuleArrLength);
    g.statusRuleArrLength = n.statusRuleArrLength;
    g.continueRuleArrLength = n.continueRuleArrLength;
    g.involveCount = n.involveCount;
    g.curStatus = n.curStatus;
    g.statusIndex = n.statusIndex;
    g.curScore = n.curScore;
    g.curTotalScore = n.curTotalScore;
    g.priority = n.priority;
    return g;
}

std::string GameScoreClass::CalGameLevel(float right, float perfect, int& levelIndex) {
    return CalGameLevel(right, perfect, LevelRuleArr, levelIndex);
}

std::string GameScoreClass::CalGameLevel(float right, float perfect, const LevelRules& rules, int& levelIndex) {
    // A share that is not a number (no beat judged) is the lowest grade; any other is held to 0..1.
    if (std::isnan(right)) {
        levelIndex = kLowestLevel;
        return GameResultLevelStr[static_cast<size_t>(levelIndex)];
    }
    right = std::clamp(right, 0.f, 1.f);
    if (std::isnan(perfect)) perfect = 0;
    for (const std::vector<float>& row : rules) {
        if (row.size() < 3 || !(row[0] <= right && row[1] >= right)) continue;
        // For a right share of 0.85 the second row matches: a perfect share of 0.7 gives 2 ("B+"),
        // one of 0.5 gives 3 ("B"). Rows with fewer than five entries have no perfect level and
        // use their third number.
        float level = row.size() < 4 ? row[2] : (row.size() >= 5 && perfect >= row[3] ? row[4] : row[2]);
        levelIndex = static_cast<int>(level);
        break;
    }
    levelIndex = std::clamp(levelIndex, 0, static_cast<int>(GameResultLevelStr.size()) - 1);
    return GameResultLevelStr[static_cast<size_t>(levelIndex)];
}

} // namespace pellomar
