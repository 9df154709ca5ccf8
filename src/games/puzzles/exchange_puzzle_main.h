// The swap puzzle (type 44): a picture cut into a square grid of tiles, shuffled when play starts; the child taps
// two neighbouring tiles to swap them and so puts the picture together again before the clock runs out. A picture
// put together shows a splash and the finished picture with the time and the swaps, and its continue button
// reports the pass; the clock's end reports the run not passed at once and shows the end card. Steps and seconds
// are reported.
#pragma once

#include "game_kit/base/little_game_base.h"
#include "games/puzzles/swap_puzzle_rules.h"

#include <memory>
#include <string>
#include <vector>

namespace pellomar {

class AudioClip;
class AudioSource;
class Button;
class RectTransform;
class Template;
class Text;

/// The swap puzzle's play status, one for every puzzle of the process.
struct ExchangePuzzleController {
    SwapPuzzle::ExchangePuzzleGameStatus gameStatus = SwapPuzzle::ExchangePuzzleGameStatus::Prepare;
    static ExchangePuzzleController& Instance();
};

class ExchangePuzzleMain : public LittleGameBase {
public:
    static void describe(Type<ExchangePuzzleMain>& type);

    /// A game of this type at the root of the active scene, hidden; null when its template is missing.
    static ExchangePuzzleMain* Create();

    /// Reads the stored game-data text, not the node.
    void InitData(const JsonNode& data) override;
    void setData(const std::string& json);
    void setInLiveMode(int live) { inLiveMode = live; }
    void BranchPlay() override { OnStartPlayGame(); }
    void BranchPause() override { OnStopPlayGame(); }
    void BranchBack() override {}
    void leaveFinishedRun() override;
    void registerGameResultCallback(MusicalBasisGameResultCallback callback) { keepResultCallback(std::move(callback)); }

    void OnContinueBtnClick();
    void OnCompleteClick();
    void OnReplayBtnClick();
    void ShowRandomPosList() const;

    // ---- Set in the template.
    Ref<AudioSource> splashAudioSource;
    Ref<AudioClip> splashClip;

protected:
    void onCreated() override;
    void onFrame() override;

private:
    using Status = SwapPuzzle::ExchangePuzzleGameStatus;
    using Outcome = SwapPuzzle::ExchangePuzzleGameOverStatus;

    void start(const std::string& json);
    void InItParams();
    /// The clock and step counters of the play, over the puzzle.
    void showCounters(bool shown);
    void InItGameData();
    void InItPuzzleUI();
    void InitBackGroundAudio();
    void OnStartPlayGame();
    void OnStopPlayGame();
    void OnSelectPuzzleObj(Node& tile);
    void ExchangeObj(glm::vec2 prePos, glm::vec2 selPos);
    void swapped(Ref<Node> moved, Ref<Node> other, glm::vec2 prePos, glm::vec2 selPos);
    void OnJudgeGameOver();
    void OnShowCompleteUI();
    void OnGameEnd(Outcome outcome);
    void OnReportPlayData(Outcome outcome);
    void showSelect(Node* tile, bool on);
    void fillGameOverData();
    void showClock();
    int tilesHome() const;
    Status& status() const { return ExchangePuzzleController::Instance().gameStatus; }

    SwapPuzzle::Material material;
    bool usable = false;
    float puzzleWidth = 0, puzzleHeight = 0;
    int puzzleCount = 0, lineNum = 0;
    glm::vec2 cellSize{0};
    std::vector<glm::vec2> puzzleOriPosArr, randomSortList;
    Ref<Node> selectObj, preSelectObj;
    SwapPuzzle::ExchangePuzzleGameTween sequeneTween = SwapPuzzle::ExchangePuzzleGameTween::None;
    int countDownTime = 0;
    float gameTime = 0;
    int gameSecond = 0;
    int countDownSec = 0;
    int stepNum = 0;
    bool isRestetPuzzle = false;
    SwapPuzzle::ExchangePuzzleGameOverData gameOverData;
    float percentage = 0;
    int inLiveMode = 0;
    /// Each set-up is a run; what an older one loaded or scheduled is dropped.
    unsigned run = 0;

    Ref<Node> contentObj, puzzleGroupsObj, completeObj, splashObj, resultPanelObj, countDownTimeObj;
    Ref<Text> timeTxt, stepTxt;
    Ref<AudioSource> audioSource;
    std::shared_ptr<AudioClip> mp3BgClip;
    const Template* puzzleItem = nullptr;
};

} // namespace pellomar
