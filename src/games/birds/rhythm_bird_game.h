// The rhythm bird game and the play-drum game: one rhythm staff with two judges. The score scrolls under the judge
// cursor while its music plays. In the rhythm bird game a monster, banana or gem stands on every pulse of the score
// and the child taps the field as each reaches the cursor, while a runner runs down the street; in the play-drum game
// the child strikes the drum as each note reaches the cursor, for ten points a hit. A failed score of a game of one
// or two is played again up to twice; the course routing is the bird layer's (`ExerciseRoute`).
//
// The score view of the notation layer draws and scrolls the staff; the game keeps its own pictures on the pulses and
// judges taps against the view's position.
#pragma once

#include "game_kit/base/little_game_base.h"
#include "games/birds/bird_rules.h"
#include "games/birds/exercise_route.h"
#include "lesson/model/resource_objects.h"
#include "notation/birdstaff/bird_staff_nodes.h"
#include "platform/input/event_system.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pellomar {

class BGSpriteSet;
class CountDownPanel;
class Image;
class MusicalNotationGameLayer;
class MusicalNotationGamePractice;
class PlayDrumTouch;
class RhythmTouch;
class Sprite;
class Text;
template <class T>
class Type;

/// What a rhythm staff judges: the pulses (tempo marks) of the score, or its notes.
enum class RhythmJudge { TempoMarks = 0, Notes = 1 };

struct RhythmLooks {
    int gameType;
    RhythmJudge judge;
    /// Base note width of the staff.
    float baseNoteWidth;
    /// The cursor's place, as a share of the design width.
    float cursorShare;
    /// The bands of the judgement, in staff units from the mark: coming (early), on time, late, and missed.
    float comingFrom, onTime, late, missed;
    /// Points a hit.
    int pointsPerHit;
    /// Status of a game whose passed share stays below the mark, in the game routing.
    ResultChannel channel;
};

inline constexpr RhythmLooks kRhythmLooks[] = {
    {11, RhythmJudge::TempoMarks, 118, 1.0f / 3, 400, 60, 90, 90, 0, ResultChannel::Numbers},
    {15, RhythmJudge::Notes, 58, 0.5f, 100, 30, 60, 60, 10, ResultChannel::Numbers},
};

/// The verdict of a tap, or of no tap, at distance `d` past a mark (negative before it). A tap while the mark is
/// still further off than its early band is `Stray`: it costs that mark, so that tapping without listening cannot pass.
enum class RhythmVerdict { Nothing, Coming, Early, Hit, Late, Missed, Stray };
RhythmVerdict rhythmVerdict(float d, bool tapped, const RhythmLooks& looks);

class RhythmBirdGameLayer : public LittleGameBase, public ZIR::IBITResourceRecognizeObject {
public:
    /// The game created last: the audio engine's stave results reach it.
    static inline Ref<RhythmBirdGameLayer> instance;

    static void describe(Type<RhythmBirdGameLayer>& type);

    RhythmBirdGameLayer() : RhythmBirdGameLayer(RhythmJudge::TempoMarks) {}
    explicit RhythmBirdGameLayer(RhythmJudge judge);
    const RhythmLooks& looks() const { return kRhythmLooks[static_cast<int>(judgeKind)]; }

    // Template values.
    std::string gameType = "rhythmGame";
    std::shared_ptr<Sprite> monsterSprite, bananaSprite, dianodSprite;
    std::shared_ptr<Sprite> runSprite1, runSprite2, punchSprite;

    std::vector<std::string> qvtPattList, bgMusicList, gameNumAudioFreList;
    std::string qvtPaths, bgMusicPth;
    int qvtPathCount = 0, opernNum = 1, allCut = 0, qvtPathIndex = 0;
    ExerciseRoute route;
    int correctNum = 0, beatCount = 0, beatIndex = 0, attackNum = 0, allBeatNum = 0;
    int curCollisionBeatIndex = 0;
    float percentage = 0, passPercentage = 0;
    int passCut = 0, state = 0, score = 0, level = 0;
    int scores = 0, lastScore = 0;
    bool isRight = false;
    GameOverData gameOverDatas;
    int gameNums = 0;
    std::string curGameoverData, liveGameOverData;
    std::string sourceType;
    std::string game_Id;
    std::string guideVideo;
    int pictureType = 2;
    bool isShowNewBg = false;
    std::string newBgUrl;
    int curIntegral = 0, curShowIntegralTime = 0;
    int isRun = 0;
    std::string lastAnima = "isbreath";

    void InitData(const JsonNode& data) override;
    void BranchPlay() override;
    void BranchPause() override { Pause(); }
    void BranchBack() override;

    void Init(const JsonNode& games);
    void initData(const std::string& scorePath, const std::string& musicPath);
    void Play();
    void Pause();
    void Reset();
    void OnPlayBtnClick();
    /// The template's back button only notes that the child left; the host does the leaving.
    void BackGame();
    void SetField(int integral, int showIntegralTime);
    void ChangeAnima(const std::string& next);
    void VideoRePlay();
    /// Puts the staff back to its start, with the pictures of the tempo marks laid out again.
    void ResetContentPosition();

    // Background music and the audio engine.
    void addAudioTrackName(const std::string& audioPath);
    void setBackAudioEnable(bool enable);
    bool BgMusicOn() const { return enableBackAudioPlay && hasBackAudioFile; }
    /// Takes the audio engine's stave results from now on: a right one counts the mark in reach as hit.
    void startAudioProcess();
    static void audioCallBack(int status, int reserve, int isExistEndPoint, int offsetTime, int packageLength,
                              int collisionIndex);

    // As a lesson resource: shown over the lesson's video with the score loaded, silent.
    void setRecognizeEnable(bool enable) override { enableAudioProcess = enable; }
    void setRecognizeMode(int) override {}
    void Show(Node& parent, const ZIR::BITResourcePtr& bitResource, ZIR::BITShowMode mode) override;
    void Hidden() override;
    void BITPlay(const ZIR::BITEvent&, int, bool, float) override {}
    void BITPause(const ZIR::BITEvent*, bool) override {}
    void onClose() override {}
    void registerRemoveCallback(Node*, ZIR::onResRemoveCallBack) override {}
    void registerOpreateCallback(Node*, ItemOperate*, ZIR::onResRemoveCallBack, ZIR::onRecognizeClickCallback) override {}
    bool isShowing() override;
    Node& GetGameObject() override { return node(); }
    ZIR::BITResourcePtr GetBITResource() override { return _curBITResource; }

    // Read-outs for tests.
    int firstMarkToJudge() const { return curCollisionBeatIndex; }
    bool recognizes() const { return enableAudioProcess; }

protected:
    void onCreated() override;
    void onFrame() override;
    void onDestroyed() override;

private:
    void judgeFrame();
    void hit(Node* markNode);
    /// A tied note after a right one: it takes that verdict without a stroke of its own.
    void holdTie(Node* markNode);
    void ShowSuccessEffect(Node* markNode);
    void starAndFlash();
    /// The judged mark, as a reader of the trace knows it ("mark 4", "note 4").
    std::string markName() const;
    /// The drum's reward for a hit: its points rise from the cursor and a star flies off towards the score.
    void flyReward();
    /// Puts `obj` under `parent` where it stands on the screen, at unit scale and unrotated.
    static void SetGameObjectTranform(Node& obj, Node& parent);
    void ShowErrorTip(Node* markNode);
    void GetFirstCollisionBeatIndex();
    void HideMonster(int index, Node& picture);
    static void dealAudioCallBack(int status, int reserve);
    void changeBeatNode(int status);
    void turnEnded();
    void CheckGameNum();
    void EnterGame();
    void EnterNextGame(const std::string& scorePath, const std::string& musicPath);
    void GetGameOverData();
    void sendResult();
    void writeCounter();
    /// "AllNum": what was caught of what there is to catch.
    void writeCaught();
    bool pressBegan() const;
    bool tapped();
    float distanceTo(int index) const;
    int markCount() const;
    Node* markNode(int index) const;
    Node* createMeasureBeatNode(int trackIndex, int index);
    Node* OnCustomTempoNodeRemoveEvent(int trackIndex, int index);
    Routine ContinueGame();

    RhythmJudge judgeKind;
    BGSpriteSet* spriteSet = nullptr;
    BGBeatNode pictureNode;
    std::map<int, Ref<Node>> pictures;
    Ref<MusicalNotationGamePractice> mnPractice;
    Ref<MusicalNotationGameLayer> mnLayer;
    Ref<RhythmTouch> rhythmTouch;
    Ref<PlayDrumTouch> drumTouch;
    Ref<CountDownPanel> countDownPanel;
    Ref<Text> resuceText, allNumText;
    // The points and the star of the last hit on the drum.
    Ref<Text> addScoreText;
    Ref<Image> flyStarImg;
    Ref<Image> lightIma, runner, starIma, effectIma, newBg;
    Ref<Node> streetLight;
    bool ended = false;
    float runnerClock = 0;
    bool enableAudioProcess = true, enableBackAudioPlay = true, hasBackAudioFile = false;
    ZIR::BITResourcePtr _curBITResource;
    SixEight sixEight;
};

class PlayDrumGameLayer final : public RhythmBirdGameLayer {
public:
    static void describe(Type<PlayDrumGameLayer>&) {}
    PlayDrumGameLayer() : RhythmBirdGameLayer(RhythmJudge::Notes) {}
};

/// The drum of the play-drum game: pressed while the finger is down, with a ring that spreads from it.
class PlayDrumTouch : public Behaviour, public PointerDownHandler, public PointerUpHandler {
public:
    static void describe(Type<PlayDrumTouch>& type);
    bool isToch = false;
    Ref<Image> touchImg, ringEffectImg;
    std::string touchEffecPath;

    void onPointerDown(PointerEvent& e) override;
    void onPointerUp(PointerEvent& e) override;
    void ShowTouchEffect(const PointerEvent&) {}

protected:
    void onCreated() override;
};

} // namespace pellomar
