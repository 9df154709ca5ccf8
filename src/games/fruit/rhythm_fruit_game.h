// The rhythm fruit game (types 58, 94 and 95): a one-line score scrolls over a conveyor belt, every note a fruit by
// its value with its rhythm sign under it, every rest a little figure. The child taps while a fruit is at the
// belt's end: a right tap drops it into the juice bottle (or the basket), a late one lets it fall away. At the end the
// bee drinks the juice and the run is reported. The three types are one class and a row each of `fruitLooks`.
#pragma once

#include "engines/score/render_tree.h"
#include "game_kit/base/little_game_base.h"
#include "games/fruit/fruit_looks.h"
#include "games/fruit/fruit_rules.h"
#include "recording/capture/take_share.h"
#include "platform/input/event_system.h"
#include "recording/capture/filmed_run.h"
#include "recording/screen/screen_recording_kit.h"

#include <glm/vec2.hpp>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class AudioClip;
class AudioSource;
class Image;
class PlayPreviewVideo;
class RecordVideo;
class MusicalNotationGameLayer;
class MusicalNotationGamePractice;
class RawImage;
class RectTransform;
class Sprite;
class Template;
class Text;

/// The picture URLs and switches a material gives.
struct RhythmFruitGameJsonData {
    std::string showLyric, showNote;
    std::string peachUrl, pearUrl, cherry_1Url, cherry_2Url, grapeUrl, wholeUrl;
};

class GRhythm_RhythmFruitGame final : public LittleGameBase, public PointerDownHandler, public PointerUpHandler {
public:
    static void describe(Type<GRhythm_RhythmFruitGame>& type);
    static GRhythm_RhythmFruitGame* Create();
    static inline Ref<GRhythm_RhythmFruitGame> instance;

    static constexpr float cursorOffset = 497;
    static constexpr const char* kBeatPool = "FruitGameBeatNote";
    static constexpr const char* kMonsterPool = "FruitGameMonster";

    void InitData(const JsonNode& data) override;
    void BranchPlay() override;
    void BranchPause() override { PausePlayGame(); }
    void BranchBack() override { gameIndex = 0; }

    void onPointerDown(PointerEvent& e) override;
    void onPointerUp(PointerEvent&) override {}

    // Play.
    void StartPlayGame();
    void PausePlayGame();
    void GameCountDown();
    void OnClick();
    void OnThinkAgainCall();
    void OnRecordBeginCall();
    void UploadData();
    void OnBackClick();
    void SetBeeAnimtor(const std::string& name, bool value);
    BeatRender GetBeatRendeByIndex(int trackIndex, int beatIndex) const;
    bool IsFirstDottedNode(int btIndex) const;

    // Template fields.
    Ref<MusicalNotationGamePractice> mnPractice;
    Ref<Image> starImg1, starImg2, starImg3, starImg4;
    Ref<Node> light;
    std::vector<std::shared_ptr<Sprite>> beatNoteSpriteArr, bgSpeiteArr;
    /// An eighth beamed to no other note: its sign with a flag.
    std::shared_ptr<Sprite> loneEighthSprite;
    std::vector<Ref<Node>> fruitArr;
    Ref<RawImage> rawImage;
    Ref<Node> recordObj;
    /// The fruits shown when the material names no picture: whole, peach, pear, cherry 1, cherry 2, grape.
    std::vector<std::shared_ptr<Sprite>> fruitSprites;
    /// The bee: resting, drinking, sad and glad.
    std::shared_ptr<Sprite> beeIdleSpr, beeDrinkSpr, beeFailSpr, beeWinSpr;

    // What the run has come to, read by scenarios through the screen and by tests.
    int rightCount = 0, correctRate = 0, state = 0, allBeatCount = 0, passRate = 0, gameType = 0;
    bool isGaming = false, isGameEnd = false, isCollision = false, isWin = false;
    /// A tap came while no fruit could be caught: the next fruit to arrive is lost.
    bool strayTap = false;
    float timerBool = 0;
    int curBeatIndex = 0;

    const FruitLook& look() const { return *look_; }
    /// Screen recording is wanted and the app records screens; camera recording is wanted.
    bool isHaveRecord() const { return film.screen(); }
    bool isRecordCmera() const { return film.camera(); }
    /// The kit's state notices, for the game last started.
    void DidRecordingStateChange(RecordingState recordingState, const std::string& message);
    void SetVideo(const std::string& videoPath);
    void PauseVdieo();
    /// The drink the bee takes at the end.
    Ref<AudioClip> drinkSound;
    /// A fruit caught on its beat, and one let fall.
    Ref<AudioClip> catchSound, missSound;

protected:
    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;
    void onFirstFrame() override;
    void onDestroyed() override;

private:
    // Set-up.
    void findParts();
    void DownLoadImage(const JsonNode& materials);
    void InitGameData();
    void ResetData();
    void InitMusicalNatation();
    void OnDrawStaveUI();
    void makeRestPool();
    void applyLook();
    void resetScene();
    Node* OnCustomBeatNodeCreate(int trackIndex, int beatIndex);
    Node* OnCustomBeatNodeRemoveEvent(int trackIndex, int index);
    void OnBeatSelectedEvent(int trackIndex, int beatIndex);
    void MusicTempo(const BeatRender& beat, Node& node, int btIndex);
    Node* CreatBottomBeatNote(int duration, Node& parent, int curEight);
    void beamOn(const BeatRender& beat, const fruit::FruitSign& sign, Node& mark, int btIndex, bool joinedBefore);
    void putFruitBack(int beatIndex, bool erase);
    void loadFruitPicture(Image& image, const std::string& url, ::pellomar::fruit::FruitPicture kind);

    // Play.
    void OnBeatCollisionEvent(float x, const std::map<int, BeatRender>& beats);
    void OnGameOver();
    Routine OnMissBeatNote(float delay);
    /// Drops the fruit due, as let fall; false when there was none to drop.
    bool dropMissed();
    /// A tap while no fruit is in its window: it is heard as wrong, the bee looks sad, and it costs the next fruit.
    void missTap();
    void CreateMissFruit(Node& dropped);
    void SetPoolObjPosition(Node& dropped, Node& beatNode);
    void ShowTouchEffect(glm::vec2 screenPoint);
    void SetFruitActive(int count);
    Routine SetLight();
    void ShowGameEnd(int endState);
    void GameWin(int endState);
    void ShowResult();
    void beeDrinks();
    void SubmitResult();
    void showEndPanel();
    void onAgain();
    void onContinue();
    void pauseFigures(bool paused);
    void placeFalling(Node& dropped, Node& from);
    void resumePlay();
    std::string runRecord() const;
    /// The card's words for a run that did not pass: the beats played right of all.
    std::string lostWords() const;
    /// The points on the counter: ten a caught fruit.
    int shownScore() const;


    const FruitLook* look_ = &fruitLook(0);
    MusicalNotationGameLayer* layer() const;
    Ref<Node> mnLayerObj, water, dropDownTrans_1, dropDownTrans_2, dropUpTrans, strawFullTrans, beeFlyTrans,
        beeDrinkTrans, beeTrans, gameEndPanel, againButton, nextStudy, bottle, basket, resultObj, touchEffect;
    Ref<Text> scoreText;
    Ref<Image> bgImage, beeImage;
    Ref<AudioSource> audioSourceBee;
    Ref<Node> curBeatObj;
    std::shared_ptr<Sprite> curFruitSprite;
    const Template* bottomBeatNote = nullptr;
    const Template* fruitNodeTemplate = nullptr;
    Ref<Node> curDropFruitObj, conveyorObj, beatNoteObj;
    std::map<int, Ref<Node>> customObjDic;
    std::map<int, std::string> customPoolOf;
    RhythmFruitGameJsonData jsonDataClass;
    std::string qvtPath, mp3Path, StartMp3, localMp3, endMusic, isBeatNote, score_id, lessonId;
    bool emptyIsDog = false, isShowLycris = false, isShowNode = false;
    int gameIndex = 0;
    int replayCount = 0;
    int trackNum = 0;
    float scaleY = 0;
    Routine missRoutine;
    std::vector<BeatRender> beatRendersArr;
    bool startMusicPlaying_ = false;
    int startMusicRun_ = 0;
    bool beeDrinking_ = false, beeFailing_ = false, beeGlad_ = false;
    Ref<PlayPreviewVideo> _playPreviewVideo;
    static inline int grapeCount = 0;
    /// The filmed run: the question, the camera or the screen, the take's preview and hand-in.
    FilmedRun film{kRhythmFruitShare};
};

} // namespace pellomar
