// Rainbow sugar: a score's notes become coloured sugars, as long as their notes, scrolling towards a hungry animal
// while the music plays. When a sugar reaches the animal the child presses within half a second and holds for the
// note's length: the animal eats it. A sugar nobody presses for falls off the row. The round is passed with at least
// 55 percent of the points.
#pragma once

#include "engines/score/render_tree.h"
#include "game_kit/base/little_game_base.h"
#include "games/rhythm/beat_row.h"
#include "platform/input/event_system.h"
#include "utils/engine/singletons.h"

#include <glm/vec2.hpp>

#include <array>
#include <map>
#include <memory>
#include <string>

namespace pellomar {

class CountDownPanel;
class Image;
class MusicalNotationGameLayer;
class Sprite;
class Text;
template <class T>
class Type;

enum class RainbowSugarGameStatus { Prepare = 0, Playing = 1, Pause = 2, End = 3 };
enum class RainbowSugarGameOverStatus { None = 0, NotPassed = 1, Passed = 2 };
enum class RainbowSugarGameJudegeArea { None = 0, InArea = 1, OutArea = 2 };
enum class RainbowSugarGamePressStatus { None = 0, Success = 1, Failed = 2 };
enum class RainbowNoteSprite { Note_One = 1, Note_Two = 2, Note_Four = 4, Note_Eight = 8, Note_Sixteen = 16 };

class EatRainbowSugarController : public Singleton<EatRainbowSugarController> {
public:
    RainbowSugarGameStatus gameStatus = RainbowSugarGameStatus::Prepare;
};

struct RainbowSugarGameOverData {
    float percentage = 0;
    float time_consumed = 0;
    int replayNum = 0;
    int status = 0;
};

/// The points a release shows: 10 held about right, 5 let go clearly early, 0 ("Miss") held too long.
int rainbowSugarPoints(float held, float noteSeconds);
/// Points scored over points reachable, in percent; 0 when nothing could be reached.
float rainbowSugarPercentage(int scored, int reachable);

class EatRainbowSugarMain final : public LittleGameBase, public PointerDownHandler, public PointerUpHandler {
public:
    static void describe(Type<EatRainbowSugarMain>& type);
    static constexpr const char* kSugarPool = "RainbowSugar";
    static constexpr const char* kEmptyPool = "RainbowSugarEmpty";
    static constexpr float kPassPercentage = 55;

    // Template values.
    std::shared_ptr<Sprite> parSugarSpr;
    std::shared_ptr<Sprite> animalIdleSpr, animalEatSpr;

    float lineSpaceHeight = 20;
    float cursorOffset = 390;
    float beatOffset = 20;
    float customTopOffset = 10;
    float noteOutAreaTime = 0.5f;
    int trackNum = 0;
    float moveSpeed = 0, totalTime = 0;
    int allBeatCount = 0;
    BeatRender curBeatRender, pressBeatRender;
    int curBeatIndex = 0, curCheckNoteIndex = 0, curPressIndex = -1;
    RainbowSugarGameJudegeArea noteJudgeArea = RainbowSugarGameJudegeArea::None;
    float noteJudgeTime = 0;
    RainbowSugarGamePressStatus pressStatus = RainbowSugarGamePressStatus::None;
    bool isRightPress = false;
    bool isToch = false;
    float pressTime = 0;
    int scoreCount = 0, totalScore = 0;
    float gameTime = 0;
    RainbowSugarGameOverStatus gameoverStatus = RainbowSugarGameOverStatus::None;
    int inLiveMode = 0;
    std::array<glm::vec2, 3> starPosArr1{glm::vec2{-51, -10}, {-35, 17}, {32, -2}};
    std::array<glm::vec2, 3> starPosArr2{glm::vec2{15, 35}, {-5, 22}, {-19, 40}};
    std::array<glm::vec2, 3> starPosArr3{glm::vec2{30, -36}, {3, -47}, {-27, -37}};

    static EatRainbowSugarMain* Create();
    void setData(const std::string& jsonData);
    void InitData(const JsonNode& data) override;
    void BranchPlay() override { OnStartPlayGame(); }
    void BranchPause() override { OnStopPlayGame(); }
    void BranchBack() override {}
    void registerGameResultCallback(MusicalBasisGameResultCallback callback) { keepResultCallback(std::move(callback)); }
    void OnStartPlayGame();
    void OnStopPlayGame();
    void OnReplayGame();
    void OnContinueGame();
    void OnPointerDown(glm::vec2 screenPoint);
    void OnPointerUp();
    void setInLiveMode(int mode) { inLiveMode = mode; }

    void onPointerDown(PointerEvent& e) override { OnPointerDown(e.position); }
    void onPointerUp(PointerEvent&) override { OnPointerUp(); }

    RainbowSugarGameStatus status() const { return EatRainbowSugarController::Instance().gameStatus; }

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onDestroyed() override;

private:
    void dataSetUp();
    void loadScore();
    void resetRunState();
    void buildRow();
    void onCollision(float x, const std::map<int, BeatRender>& beats);
    void dropSugar(const std::shared_ptr<Sprite>& picture, glm::vec2 size, bool oncePerNote);
    void touchEffect(glm::vec2 screenPoint);
    void flyScore(const std::string& text);
    void endGame();
    void setAnimalEating(bool eating);
    BeatTrack beats() const { return BeatTrack::of(mnLayer.get(), trackNum); }
    std::shared_ptr<Sprite> notePicture(int duration) const;

    EatRainbowSugarController* rainbowSugarCtr = nullptr;
    JsonNode jsonNode;
    std::string qvtPath, bgMusicPath;
    Ref<MusicalNotationGameLayer> mnLayer;
    Ref<Node> downSugarContent, animal, musicNotePartR, musicNotePartW, countDownImg, flyScoreText, touchEffectObj,
        resultPanel, row, noteSprites;
    Ref<Text> scoreText;
    Ref<Image> curCustomObjImg;
    Ref<Image> starImg1, starImg2, starImg3, starImg4;
    Ref<CountDownPanel> countDownPanel;
    glm::vec2 flyTextStart{0};
    BeatPieces customObjDic;
    RainbowSugarGameOverData gameOverData;
    /// A press where no sugar was due loses the next one to come; the sugar so lost.
    bool nextSugarLost = false;
    int lostSugar = -1;
    float screenWidth = 1334, screenHeight = 750;
};

} // namespace pellomar
