// Quaver jump: a score's notes become lotus pads and its rests strips of land, scrolling under a running frog. A
// sound into the microphone makes the frog jump; it must be in the air while the gap before each note's pad passes
// under it, or it falls in and the game is lost. When the score has played through, the game is passed.
#pragma once

#include "engines/score/render_tree.h"
#include "game_kit/base/little_game_base.h"
#include "games/rhythm/beat_row.h"
#include "platform/anim/ease.h"
#include "platform/base/color.h"
#include "utils/engine/singletons.h"

#include <glm/vec3.hpp>

#include <map>
#include <memory>
#include <string>

namespace pellomar {

class CountDownPanel;
class Image;
class MusicalNotationGameLayer;
class RectTransform;
class Sprite;
class Text;
template <class T>
class Type;

enum class QuaverJumpGameStatus { None = 0, Prepare = 1, Playing = 2, Pause = 3, End = 4 };
enum class QuaverJumpGameTweenStatus { Prepare = 0, Jumping = 1 };
enum class QuaverJumpGameOverStatus { NotPassed = 0, Passed = 1 };
enum class QuaverJumpGameMicrophoneSprite { Normal = 0, Speak = 1 };
enum class QuaverJumpGameJudegeArea { None = 0, InArea = 1 };

/// The game's status, kept app-wide.
class QuaverJumpController : public Singleton<QuaverJumpController> {
public:
    QuaverJumpGameStatus gameStatus = QuaverJumpGameStatus::Prepare;
};

struct QuaverJumpGameOverData {
    /// Percent of the beats reached.
    int progressNum = 0;
    /// Jumps made.
    int score = 0;
};

/// The judge window after a note's start, for a scroll speed: from 20 px to 80 px of travel.
struct QuaverJumpWindow {
    float head = 0, tail = 0;
};
QuaverJumpWindow quaverJumpWindow(float moveSpeed);
/// Percent of the beats reached, 0 for a track without beats.
int quaverJumpProgress(int beatIndex, int beatCount);
/// Whether a run that reached the end of the score passes: the frog was in the air over every pad, and it jumped
/// over nothing at most once for every two pads. A child who makes sound on and on clears every pad by chance, with
/// jumps over plain water between; one who hops a little early or twice now and then still passes.
bool quaverJumpPassed(int padsCleared, int strayJumps);

class QuaverJumpMain final : public LittleGameBase {
public:
    static void describe(Type<QuaverJumpMain>& type);
    static constexpr const char* kLotusPool = "QuaverLotus";
    static constexpr const char* kLandPool = "QuaverEmptyLand";

    // Template values.
    std::shared_ptr<Sprite> lotusNormalSpr, lotusLightSpr;
    std::shared_ptr<Sprite> loloRunSpr, loloFlySpr;

    float cursorOffset = 300;
    float landOffset = 100;
    float beatOffset = 60;
    float beatWidthOffset = 80;
    float bottomOffset = 10;
    int trackNum = 0;
    float moveSpeed = 0;
    float beatHeadTime = 0, beatTailTime = 0;
    float totalTime = 0;
    int allBeatCount = 0;
    BeatRender curBeatRender;
    int curBeatIndex = 0;
    float lotusHeight = 0, mnLayerHeight = 0, landPos_Y = 0;
    QuaverJumpGameTweenStatus jumpStatus = QuaverJumpGameTweenStatus::Prepare;
    QuaverJumpGameJudegeArea judegeArea = QuaverJumpGameJudegeArea::None;
    float gameTime = 0;
    int correctNum = 0;
    /// Jumps made while no pad came under the frog, and pads jumped over: a frog that jumps on and on (a child who
    /// hums or strums without end) clears every pad by chance, and such a run does not pass.
    int strayJumps = 0, padsCleared = 0;
    bool jumpOverPad = false;
    QuaverJumpGameMicrophoneSprite curSprite = QuaverJumpGameMicrophoneSprite::Speak;
    QuaverJumpGameMicrophoneSprite changeSprite = QuaverJumpGameMicrophoneSprite::Normal;
    bool isFirstload = false;
    bool countDownOverFlag = false;
    QuaverJumpGameOverData gameOverData;
    int curProgressRate = 0;
    /// The easing of a jump.
    Ease jumpCurve = Ease::OutQuad;
    int inLiveMode = 0;
    static inline float inputVolume = -100;

    static QuaverJumpMain* Create();
    void setData(const std::string& jsData);
    void InitData(const JsonNode& data) override;
    void BranchPlay() override;
    void BranchPause() override;
    void BranchBack() override {}
    void registerGameResultCallback(MusicalBasisGameResultCallback callback) { keepResultCallback(std::move(callback)); }
    void registerGameResultCallbackNormal(ResultInfoCallback callback) { keepResultCallbackNormal(std::move(callback)); }
    void OnStartPlayGame();
    void OnStopPlayGame();
    void OnReplayGame();
    void OnContinueGame();
    void SetAudioProcessOptions();
    static void RecordVolumeCallback(float dbData);
    void setInLiveMode(int mode) { inLiveMode = mode; }

    QuaverJumpGameStatus status() const { return QuaverJumpController::Instance().gameStatus; }
    bool onGround() const;

protected:
    void onCreated() override;
    void onFrame() override;
    void onDestroyed() override;

private:
    void dataSetUp();
    void loadScore();
    void resetRunState();
    void placeStart();
    float leadInDistance() const;
    void startScore();
    /// Seconds into the score, below zero during the lead-in.
    float scoreTime() const;
    void buildRow();
    void startGame();
    void jump();
    void judge();
    void scrollBackground();
    void endGame(QuaverJumpGameOverStatus how);
    void report(bool passed);
    void onCollision(float x, const std::map<int, BeatRender>& beats);
    void setPad(int beatIndex, const std::shared_ptr<Sprite>& look);
    void tintPad(int beatIndex, const Color& tint);
    void showLolo(bool flying);
    void pauseMovements();
    BeatTrack beats() const { return BeatTrack::of(mnLayer.get(), trackNum); }

    QuaverJumpController* quaverJumpCtr = nullptr;
    JsonNode jsonNode;
    std::string loadedText;
    std::string qvtPath, bgMusicPath;
    Ref<MusicalNotationGameLayer> mnLayer;
    Ref<Node> bgObjs1, bgObjs2, loopFlagObj, player, land, row, countDownIng, resultPanel;
    Ref<Text> timeText, scoreText;
    Ref<Image> microphoneImg;
    Ref<CountDownPanel> countDownPanel;
    glm::vec3 bg1Start{}, bg2Start{}, loopFlagStart{};
    float playerOriPos_Y = 0;
    BeatPieces customObjDic;
    float screenWidth = 1334;
    bool landMoving = false;
    float landTarget = 0;
    /// Seconds the frog runs over the start land before the score starts, so that the first pad comes into view
    /// behind the land's end instead of under it.
    float leadIn = 0;
    bool scoreStarted = false;
};

} // namespace pellomar
