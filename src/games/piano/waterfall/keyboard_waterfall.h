// The keyboard waterfall: the notes of a score fall as blocks towards an on-screen keyboard, and the child plays each
// when it reaches the keys, on the screen keys (timed by the game manager) or on a real piano (heard by the audio
// engine's recognition in the flow). Three layers, each written once with a table of what its older generation does
// differently:
//
//   controller (panels, keyboard size, input and hand, curtain, count-down, result)
//     → game manager (screen-key presses and their timing, time-outs, drags)
//       → score flow (groups and blocks, the fall, arrival, recognition, scoring, accompaniment, side scroll)
//
// Type 116 is `GRhythm_PianoWaterfallPianoController` over `GRhythm_PianoWaterfallPianoGameMgr` and
// `GRhythm_PianoWaterfallFlowGameScript`; the score-practice scene "GameScene" is `PianoController` over
// `PianoGameMgr` and `WaterfallFlowMoved`.
#pragma once

#include "engines/midi/midi_toolbox.h"
#include "engines/score/game_score.h"
#include "engines/score/render_tree.h"
#include "game_kit/base/game_result_info.h"
#include "game_kit/base/little_game_base.h"
#include "game_kit/piano/waterfall_flow.h"
#include "game_kit/results/pass_rule.h"
#include "games/piano/waterfall/waterfall_rules.h"
#include "platform/anim/tween.h"
#include "platform/base/color.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class Button;
class CountDownPanel;
class Dropdown;
class Image;
class RectTransform;
class Scrollbar;
class Sprite;
class Text;
class Toggle;
class KeyboardWaterfallController;

/// Where the two generations of the flow differ.
struct WaterfallFlowLook {
    bool newer;
    Color leftColor, rightColor, errorColor, correctColor;
    int preloadedBlocks;
    bool playMoveAnimAtStart;
    /// The newer flow keeps its own points counter (10 a judged note); the older one shows the scorer's total.
    bool ownCounter;
    /// The newer flow raises a score marker up a block heard right.
    bool marker;
    /// The older flow centres the first notes and those after a hand switch.
    bool centring;
};

/// The score flow.
class KeyboardWaterfallFlow : public Behaviour {
public:
    static void describe(Type<KeyboardWaterfallFlow>& type);
    explicit KeyboardWaterfallFlow(const WaterfallFlowLook& look);
    ~KeyboardWaterfallFlow() override;

    using GameScoreEvent = Callback<void(const GameScore& gameScore)>;
    using OnCollisionCallback = Callback<void(WaterfallFlow::KeyEvent keyEvent)>;

    void initData(const std::string& targetQvtUrl, const std::string& backAudioPath, float baseNoteWidth);
    void startGame();
    void restartGame();
    void pauseGame();
    void resumeGame();
    void stopGame();
    void pauseMoveAnim();
    void resetBlockScale(float KeyScale);
    void updataContentScale();
    void switchHand(int mode);
    static void setBlockStatus(int mode, Node& block);
    int calShowMaxKeyNumber();
    float getTotalTime() const { return totalTime; }
    /// Diagnostic: the fingering of the built-in test melody, logged as its keys, fingers and statuses.
    void test();
    /// The accompaniment's time for a distance travelled.
    void updataCurrTime(float offset);
    void updateGameScore(int status);
    void dealKeyCallback(int status) { updateGameScore(status); }
    void _playBG();
    void _stopAllTracks();
    void addAudioTrackName(const std::string& audioPath);
    void clearAllTracks();
    void setBackAudioEnable(bool enable);
    void initAudioProcess();
    void startAudioProcess();
    void stopAudioProcess();
    /// Handles a recognition result on the main thread.
    void dealAudioCallBack(int status, int start);
    const WaterfallFlowLook& look() const { return look_; }

    // Settings (template) and what the manager and controller set.
    Ref<KeyboardWaterfallController> _pianoController;
    Ref<Node> lineTransform, block;
    Ref<Text> gameScoreText;
    Ref<RectTransform> contentRt;
    GameScoreEvent onGameOver;
    OnCollisionCallback onCollisionCallback;
    int recognizeMode = 0;
    int handMode = 0;
    bool isShowMoveAnimtion = true, isPlayMoveAnim = false;
    int animTimeSpace = 2500;
    Color errorColor, correctColor;
    bool enableBackAudioPlay = true;
    bool isRun = false;
    bool hasBackAudioFile = false;
    float totalTime = 0;
    int totalScoreNum = 0;

    /// The flow that hears recognition results.
    static inline Ref<KeyboardWaterfallFlow> instance;
    // What the tests and figures read.
    int groupCount() const { return static_cast<int>(pointDic.size()); }
    int loadedGroups() const { return static_cast<int>(usePointList.size()); }
    const std::vector<int>& tracks() const { return trackIndexArr; }
    int blocksOnScreen() const {
        std::size_t n = 0;
        for (const auto* list : {&usePointList, &isCollidedPointList})
            for (const Group& g : *list) n += g.blocks.size();
        return static_cast<int>(n);
    }

protected:
    void onCreated() override;
    void onFrame() override;
    void onDestroyed() override;

private:
    struct Group {
        waterfall::PointBean bean;
        std::vector<Ref<Node>> blocks;
    };
    static void audioCallBack(int status, int reserve, int isExistEndPoint, int offsetTime, int packageLength,
                              int collisionIndex);
    void processTrack(const std::string& path, float baseNoteWidth);
    void parseData();
    void resetStatus();
    void resetGameScore();
    void loadBeat();
    void loadGame();
    void createBeat(Group& group, bool create);
    void raiseKeyEvents(float offset);
    void arrive(float offset);
    void sendRecognition(const Group& group);
    void changePointRecognizeStatus(Group& group, bool right);
    void recycle(float offset);
    void lookAhead(float offset);
    void showAnim(float target, bool towardsHigher);
    void moveToCenter(const Group& group);
    void animMoveToCenter(const Group& group);
    void skipBgAudioTime();
    void setKeysOfBeats(const std::vector<BeatRender>& beats, bool lit);
    void updateCounter();
    Node* keyOf(int pitch) const;
    void despawn(Node& n);

    const WaterfallFlowLook& look_;
    MusicScoreRender musicScoreRender;
    std::vector<int> trackIndexArr;
    std::map<int, waterfall::PointBean> pointDic;
    std::vector<Group> usePointList, isCollidedPointList;
    int currLoadIndex = 0, currKeyRecognizeIndex = 0, currAnimtionIndex = 0, currBlockIndex = 0;
    waterfall::PointBean currPointBean;
    bool hasCurrPointBean = false;
    float moveSpeed = 0;
    float initialLocationY = 0;
    bool isLoadGame = false;
    float qvtHeadTime = 0, curPlayTime = 0;
    bool needSkipBgAudio = false;
    GameScore _gameScore;
    float preloadingPositionY = 800, realScreenWidth = 1334;
    float contentScale = 1;
    int notMoveCount = -1;
    Tween _tweener;
    bool preMoveDirection = false, hasScroll = false;
    std::int64_t preAnimTime = 0;
    float preMoveValue = 0;
    bool isFirstMoveCenter = true, isAnimMoveCenter = false;
    std::vector<Ref<Node>> pool;
};

class GRhythm_PianoWaterfallFlowGameScript final : public KeyboardWaterfallFlow {
public:
    static void describe(Type<GRhythm_PianoWaterfallFlowGameScript>&) {}
    GRhythm_PianoWaterfallFlowGameScript();
};

class WaterfallFlowMoved final : public KeyboardWaterfallFlow {
public:
    static void describe(Type<WaterfallFlowMoved>&) {}
    WaterfallFlowMoved();
};

/// The game manager: screen keys, their timing and time-outs, and the controller's commands to the flow.
class KeyboardWaterfallGameMgr : public Behaviour, public DragRelay {
public:
    static void describe(Type<KeyboardWaterfallGameMgr>& type);
    explicit KeyboardWaterfallGameMgr(bool newer) : newer_(newer) {}

    void createGame(const std::string& scorePath, const std::string& accompanimentPath);
    void SetGameOverCallback(KeyboardWaterfallFlow::GameScoreEvent callback);
    void StartGame();
    void ReStartGame();
    void StopGame();
    void PauseGame(bool pause);
    void switchRecognizeMode(int mode);
    void SwitchHand(int mode);
    void UpdataContentScale();
    void ResetBlockScale(float scale);
    void EnableMoveAnim(bool enable);
    void SetMoveAnimTimeSpace(int value);
    int GetHandMode() const;
    int CalKeyNum();
    float GetTotalTime() const;
    void Test();

    Ref<KeyboardWaterfallFlow> _waterfallFlowMoved;
    Ref<KeyboardWaterfallController> _pianoController;
    bool isMove = true;
    /// Pending notes: five maps, each holding a pitch at most once.
    std::array<std::vector<WaterfallFlow::KeyEvent>, 5> keyEventList;

protected:
    void onCreated() override;
    void onFrame() override;
    void onDestroyed() override;
    void dragBegan(PointerEvent&) override;
    void dragEnded(PointerEvent&) override;

private:
    void onCollisionCallback(WaterfallFlow::KeyEvent keyEvent);
    void KeyPressDown(Node& key);
    void KeyUp(Node& key);
    void KeyPressEnter(Node& key);
    void KeyPressExit(Node& key);
    void calStatus(WaterfallFlow::KeyEvent& keyEvent);
    void sendStatus(WaterfallFlow::KeyEvent& keyEvent);
    void score(int status);
    void clearEvents();
    int pitchOf(Node& key) const;
    void sound(int pitch, bool on);

    bool newer_;
    MidiToolboxLease toolbox;
};

class GRhythm_PianoWaterfallPianoGameMgr final : public KeyboardWaterfallGameMgr {
public:
    static void describe(Type<GRhythm_PianoWaterfallPianoGameMgr>&) {}
    GRhythm_PianoWaterfallPianoGameMgr() : KeyboardWaterfallGameMgr(true) {}
};

class PianoGameMgr final : public KeyboardWaterfallGameMgr {
public:
    static void describe(Type<PianoGameMgr>&) {}
    PianoGameMgr() : KeyboardWaterfallGameMgr(false) {}
};

/// The octave groups of the keys; the names end the keys' object names.
enum class KeyGroup { 大字2组 = 0, 大字1组, 大字组, 小字组, 小字1组, 小字2组, 小字3组, 小字4组, 小字5组, 所有组 };

/// The controller: panels, keyboard geometry, input and hand, curtain and music, count-down and result. One class
/// for both generations; what only the older scene does is behind `older()`.
class KeyboardWaterfallController : public LittleGameBase {
public:
    static void describe(Type<KeyboardWaterfallController>& type);
    explicit KeyboardWaterfallController(bool newer) : newer_(newer) {}

    enum class KeyoardType { virtualKeyboard = 0, realKeyboard = 1 };

    void InitData(const JsonNode& node) override;
    void BranchPlay() override;
    void BranchPause() override;
    void BranchBack() override;

    void ClearKeyGroupColor(KeyGroup group);
    void SetKeyGroupColor(int keyGroup, Color colour);
    std::vector<Node*> FindKeyGroup(const std::string& endName) const;
    void ChangeKeyGroupColor(const std::vector<Node*>& keys, Color colour);
    void SetKeysColor(const std::vector<int>& pitches, Color colour);
    int FindPitchByKey(const Node& key) const;
    int CalWhiteIndex(int pitch) const;
    static int getPostionForWhiteKey(int index);
    void InitKeyboard(int startIndex, int showKeyCount);
    float SetKeyNumber(int num, int startIndex);
    /// The content that scrolls spans the zoomed keys, so that a drag or the scroll bar reaches every key and no
    /// further.
    void fitContentToKeys();
    void keyProcess();
    void calKeyNumer();
    void ShowSlider(bool show);
    void AddKeyMask(bool show);
    void AddSongName(bool show);
    void SetHandObjStatus() {}
    void OnGameOver(const GameScore& gameScore);
    void OnPlayButtonClick();
    /// The switch pressed by the child: while the count-down runs, a press stops it and does what the switch shows
    /// (wait, or play now).
    void onPauseButton();
    /// The count-down's end starts the blocks; a game that already plays goes on.
    void countDownEnded();
    void SelectPianoToggleChanged(bool isOn);
    void HandToggleChanged(Toggle* toggle);
    void RestartGame();
    void onStartButton();
    void onBackButton();
    void topPanelAnimation(bool isShow, bool isShowHint);
    void switchPauseButton(bool isPlay);
    void ShowCurtainPanel(int mode);
    void HideCurtainPanel();
    void onHandButton();
    void onAddButton();
    void onSubButton();
    void onDropdown(int index);

    Node* key(int index) const;
    KeyboardWaterfallGameMgr* manager() const { return gameMgr.get(); }
    bool older() const { return !newer_; }

    // Template objects.
    Ref<Node> CurtainRisesAndFallsPanel, CurtainRisesPanel, CurtainFallsPanel, lightObj, maskObj, hintObj,
        leftHandObj, rightHandObj, pianoCom;
    Ref<Toggle> selectPianoToggle, leftHandToggle, rightHandToggle, bothHandsToggle;
    Ref<RectTransform> selectPianoBgRect, topPanelRt;
    Ref<Text> selectPianoText, titleText, keyNumText;
    Ref<Image> keyboardImg, pianoImg;
    std::shared_ptr<Sprite> notSelectkeyboardSprite, selectkeyboardSprite, notSelectPianoSprite, selectPianoSprite;
    Ref<Button> backButton, back2Button, restartButton, pauseButton, startButton, handButton, addButton, subButton;
    /// The keyboard's scroll bar, when the template has one, and where it stands.
    Ref<Node> scrollbarTrans;
    glm::vec3 scrollbarPos{0};
    Ref<Scrollbar> scrollbar;
    /// The older scene's choice of input: the screen keys or a real piano.
    Ref<Dropdown> inputChoice;
    /// The manager (and through it the flow) on the controller's own node.
    Ref<KeyboardWaterfallGameMgr> gameMgr;
    /// The keys by index (MIDI pitch − 21), collected from `pianoCom` by their names.
    std::vector<Ref<Node>> gos;
    Callback<void(Node&)> keyPressCallBack, KeyUpCallBack;

    bool isPlay = false, isFirst = true, isGameOver = false;
    int startKeyIndex = 16, currKeyNum = 15, calKeyNum = 15;
    int handMode = 0, initialHandMode = 0;
    std::string bgAudioUrl, startAudioUrl, endAudioUrl;
    GameResultInfo resultInfo;
    /// What the end card says of the take that ended.
    std::optional<GameVerdict> takeVerdict;

protected:
    void onCreated() override;
    void onFirstFrame() override;

private:
    void enableMoveAnim();
    void collectKeys();
    void wireButtons();
    void showResultPanel();
    void postResult(const GradedTake& take);
    void raiseResult();
    void playMusicThen(const std::string& path, Callback<void()> then);

    bool newer_;
    Ref<CountDownPanel> _countDownPanel;
    Tween lightTweener;
    std::vector<Ref<Node>> songNames;
};

/// Type 116 "键盘瀑布流".
class GRhythm_PianoWaterfallPianoController final : public KeyboardWaterfallController {
public:
    static void describe(Type<GRhythm_PianoWaterfallPianoController>&) {}
    static constexpr int kGameType = 116;
    GRhythm_PianoWaterfallPianoController() : KeyboardWaterfallController(true) {}
};

/// The scene "GameScene": the score of the practice shelf's record, its result posted and shown.
class PianoController final : public KeyboardWaterfallController {
public:
    static void describe(Type<PianoController>&) {}
    static constexpr const char* kScene = "GameScene";
    static constexpr const char* kTemplate = "games/piano/waterfall/game_scene.lua";
    PianoController() : KeyboardWaterfallController(false) {}
    /// The scene that is open, for the host's pause.
    static inline Ref<PianoController> current;

protected:
    void onCreated() override {
        KeyboardWaterfallController::onCreated();
        current = Ref<PianoController>(this);
    }
};

} // namespace pellomar
