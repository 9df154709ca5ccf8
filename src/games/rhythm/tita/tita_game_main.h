// The ti-ta ball: the rhythm of a score lies as a row of tiles whose widths follow the note values, each sounding
// tile with its animal (mouse for eighths, horse for quarters, cat for halves, sheep for dotted halves, cow for
// wholes). A ball falls in along a path and rolls over the row with the music while the row scrolls; each animal
// jumps over the ball as it comes, and the child taps a tile while the ball is on it. A tile tapped then is right,
// one tapped at another moment or never is wrong. When the ball has rolled out, the correct rate decides between
// passed, play again and, after the third failed end, going on without passing.
#pragma once

#include "game_kit/base/little_game_base.h"
#include "game_kit/base/play_marks.h"
#include "game_kit/media/local_clip_loader.h"
#include "games/rhythm/tita/tita_rules.h"
#include "platform/anim/ease.h"
#include "platform/anim/tween.h"
#include "utils/engine/singletons.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <vector>

namespace pellomar {

class AudioSource;
class Sprite;
class Text;
template <class T>
class Type;

/// The ti-ta game's play state, one for the process: one ti-ta game plays at a time.
class TiTaGameController : public Singleton<TiTaGameController> {
public:
    rhythm_games::TiTaGameStatus gameStatus = rhythm_games::TiTaGameStatus::Prepare;
};

class TiTaGameMain final : public LittleGameBase {
public:
    static constexpr int kGameType = 33;
    static void describe(Type<TiTaGameMain>& type);
    static TiTaGameMain* Create();

    using TiTaGameNodeData = rhythm_games::TiTaGameNodeData;
    using TiTaGameOverData = rhythm_games::TiTaGameOverData;
    using Status = rhythm_games::TiTaGameStatus;
    using Judged = rhythm_games::TiTaGameNodeCorrectStatus;
    using Collision = rhythm_games::TiTaGameNodeCollision;
    using OverStatus = rhythm_games::TiTaGameOverStatus;

    /// The play state of one tile.
    struct TiTaGameNodeStatus {
        bool isEmpty = false;
        Judged isCorrect = Judged::None;
        Collision nodeCollision = Collision::None;
        Sequence jumpSequence;
        bool jumping = false;
    };

    void InitData(const JsonNode& data) override;
    void setData(const std::string& jsonText);
    void BranchPlay() override;
    void BranchPause() override;
    void BranchBack() override;
    void leaveFinishedRun() override;
    void registerGameResultCallback(MusicalBasisGameResultCallback callback) { keepResultCallback(std::move(callback)); }
    void setInLiveMode(int value) { inLiveMode = value; }

    /// A tile's pointer-down: the tile pressed.
    void OnNodePointDown(Node& tile);
    void OnNodeClick(Node& tile);
    void OnContinueGame();
    void OnRestartPlayGame();
    void ShowGameOverDataOnUI(const TiTaGameOverData& data);
    /// Invoked by name half a second after the ball has rolled out.
    void EndGame();

    // MIDI playback of the rendered score; the game plays its music from the material's file instead.
    void InitMidiPlayer();
    void OnPlayMiDi();
    void OnStopMiDi();
    void OnFreeMiDiPlayer();

    static std::string URLtoLessonPath(const std::string& url, bool isMp4) { return lessonPath(url, isMp4); }

    // The tile records, their groups and their play states, for the log.
    void ShowNodeDataList() const;
    void ShowEightNodeDictionary() const;
    void ShowNodeStatusData() const;

    // Read-outs for tests and benchmarks.
    int tiles() const { return totalNodeCount; }
    Status status() const { return TiTaGameController::Instance().gameStatus; }
    OverStatus overStatus() const { return gameOverStatus; }
    const TiTaGameOverData& result() const { return resultData; }
    const std::vector<TiTaGameNodeData>& tileData() const { return nodeDataList; }

    // Set with the template.
    std::vector<Ref<Node>> pathRectArr;
    Ref<Node> nodeObj, nodeNormalSpriteObj, nodeRightSpriteObj, nodeWrongSpriteObj, nodeAnimalObj;
    int trackIndex = 0;
    int passRateNum = rhythm_games::kPassRate;

protected:
    void onCreated() override;
    void onFrame() override;
    void onDestroyed() override;

private:
    void InitParams();
    void InitPathPosArr();
    void ParseJson(const JsonNode& root);
    void load();
    void InitQVTData(const std::string& qvtPath, const std::string& musicPath);
    void SetNodeStatusDataList();
    void DrawStaveOnNodeContent();
    void InitBackGroundAudio(const std::string& path);
    void InitContentPosition();
    void InitBallPostion();
    void InitBallAnimation();
    void StartPlayGame();
    void PausePlayGame();
    void OnPlayBackGroundMusic();
    void OnPauseBackGroundMusic();
    void PlayContentMoveAnimation();
    void PlayBallAnimation();
    void OnRePlayGameAnimation();
    void OnPauseGameAnimation();
    void OnJudgeAniJumpAnimation(float ballX);
    void OnJudgeBallCollision(float ballX);
    void PlayAniJumpAnimation(int index);
    void ShowCorrectNodeObj(int index, bool show);
    void ResetNodeUI(int index, Judged judged);
    TiTaGameOverData GetGameOverData();
    void OnReportPlayData(OverStatus status, const TiTaGameOverData& data, int playMode);
    Node* tileObject(int index) const;
    float tileX(int index) const;
    float ballX() const;
    std::shared_ptr<Sprite> pictureOf(Node* holder, int index) const;

    TiTaGameController* titaGameController = nullptr;
    std::string _qvtPath, _musicPath, recordMusicPath, _resultMusicPath;
    std::string lyrics;
    std::vector<std::string> tileWords;
    float totalTime = 0;
    float qvtHeadTime = 0;
    float midiTime = 0;
    void* musicScorePtr = nullptr;
    std::vector<TiTaGameNodeData> nodeDataList;
    std::vector<TiTaGameNodeStatus> nodeStatusDataList;
    int totalNodeCount = 0;
    float baseNodeWidth = 0;
    glm::vec2 contentSize{0};
    int curNodeIndex = 0;
    int curAniIndex = 0;
    float ballSpeed = 0;
    bool ballFlowDown = false;
    OverStatus gameOverStatus = OverStatus::None;
    int notArriveNum = 0;
    int replayNum = 0;
    TiTaGameOverData resultData;
    bool isShowPreEmptyNote = false;
    bool hasData = false;
    int inLiveMode = 0;
    float playSeconds = 0;
    // Constants of the play.
    float ani_ball_dis = 35, collisionDis = 35, jumpHigth = 300;
    int maxLevelNum = rhythm_games::kMaxFailedEnds;

    Ref<Node> ballGo, ballShadowObj, ballImageObj, contentObj, nodeContent, resultPanelObj;
    /// The meadow of tiles, put away under the result panel.
    PlayMarks playMarks;
    glm::vec2 contentOriPos{0};
    std::vector<glm::vec3> pathPosArr;
    glm::vec3 ballOriPos{0}, ballEndPos{0}, ballOutPos{0};
    AnimationCurve ballFallCurve = AnimationCurve::linear(0, 0, 1, 1);
    AnimationCurve jumpCurve = AnimationCurve::easeInOut(0, 0, 1, 1);
    Tween contentMoveTween, ballHeadPathTween, ballShadowTween, ballTailPathTween, ballRotateTween;
    Ref<AudioSource> audioSource;
    LocalClipLoader music;
};

} // namespace pellomar
