// The bird layer: the shooting game (a monster sits on each note of a scrolling staff; the child shoots it with the
// bullet of the note's number) and the singing games (a group of two or five birds stands on the staff; the child
// sings each bird's note to set it free). One class in two generations: `BirdGameLayer` plays every mode its
// template names, `BirdGameLayer_new` only the shooting game, and `kBirdLooks` holds what differs.
//
// The layer is spread over files by subject: set-up and controls (bird_game_setup.cpp), turns, the clock and results
// (bird_game_turns.cpp), the scrolling staff and its collisions (bird_game_staff.cpp), the voice games
// (bird_game_voice.cpp) and the bird groups (bird_game_groups.cpp).
//
// Hand-over: `InitData` reads the exercises (one score each), makes the pools, loads the first score and resets the
// turn; `BranchPlay` starts the count-down, whose end starts play. A finished turn is routed to a retry, the next
// exercise or the result, which the host gets once a run through `report`.
#pragma once

#include "engines/audio/pitch_listener.h"
#include "engines/score/render_tree.h"
#include "game_kit/base/game_result_info.h"
#include "game_kit/base/little_game_base.h"
#include "game_kit/rules/held_tone.h"
#include "game_kit/singing/tone_data_filter.h"
#include "games/birds/bird_looks.h"
#include "games/birds/bird_rules.h"
#include "games/birds/exercise_route.h"
#include "notation/birdstaff/bird_staff_nodes.h"
#include "notation/window/node_window.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pellomar {

class AudioClip;
class BGSpriteSet;
class BGTouch;
class CountDownPanel;
class Image;
struct PointerEvent;
class Sprite;
class Text;
class TouchBird;
template <class T>
class Type;

/// What the touch components and the layer share of one generation (one live layer at a time).
struct BirdStatics {
    Ref<class BirdGameLayer> birdInstance;
    int allBeatNum = 0;
    int correctNum = 0;
    int putBirdScore = 0;
    int levelNum = 0;
};

/// One game of a hand-over: its name and its exercises' score and sound addresses.
struct OpernGameData {
    std::string gameName, qvtUrl, game_type, game_id;
    std::vector<std::string> qvtUrlArr, voiceUrlArr;
};

class BirdGameLayer : public LittleGameBase {
public:
    static void describe(Type<BirdGameLayer>& type);

    BirdGameLayer() : BirdGameLayer(BirdGeneration::Old) {}
    explicit BirdGameLayer(BirdGeneration generation);

    static BirdStatics& statics(BirdGeneration generation);
    BirdStatics& statics() const { return statics(generation); }
    const BirdLooks& looks() const { return looksOf(generation); }
    BirdGeneration generationOf() const { return generation; }

    // ---- Template values.
    std::string gameType = "birdGame";
    bool alone = false;
    std::vector<std::shared_ptr<Sprite>> experienceGameSprArr;
    std::vector<Color> effectColorArr;
    std::shared_ptr<Sprite> newGunSprite;
    /// Normal, right and wrong pictures of the bullets 1 to 8.
    std::vector<std::shared_ptr<Sprite>> bulletNormal, bulletRight, bulletWrong;
    /// What the two-bird game says when the child sings too high, or too low.
    std::vector<Ref<AudioClip>> List_Audio_H, List_Audio_L;

    // ---- Set-up (bird_game_setup.cpp).
    std::string sourceType = "courseSource";
    std::string guideVideo;
    bool hasGuideVideo = false;
    bool isExperienceGame = false;
    std::vector<OpernGameData> opernGameDatasArr;
    std::vector<std::string> qvtPattList, bgMusicPathList, musicPathList, gameNumAudioFreList, qvtUrlList,
        notPassQvtList, subjectList;
    std::vector<int> voiceTypeList, showNameList;
    std::vector<JsonNode> rollCallJsonArrayList;
    std::string qvtPaths, bgMusicPath;
    int opernNum = 1, allCut = 0, qvtPathCount = 0;
    int voiceType = 1;
    int birdNums = 2;
    bool isChangeBg = false;
    std::string newBgUrl;
    // The newer page's skin: the gun's picture, and the pictures of the clock's and the counter's fields.
    std::string cannonBgUrl, timerImgUrl, scoreImgUrl;
    // The experience game: the note buttons shown (numbers from 1), and the small picture of each note number that
    // its monsters carry.
    std::vector<int> noteViewIdArr;
    std::map<int, std::string> smallSpriteDict;
    // The built-in material of the mode, when it is asked for.
    std::string material_Id;
    std::vector<OpernGameData> birdGameDatasArr;
    std::string sound_name;
    int keyNumber = 7;
    int inShowName = 0;
    int btnSpace = 140;
    float spaceHeight = 60;
    glm::vec2 contentSize{1334, 160};
    float spaceX = 520, birdPosX = 0, tipPanelX = 26;
    glm::vec3 birdFlyPos{1000, 450, 0};
    float cursorOffsetWidth = 667;
    int videoClickCount = 0;

    // ---- Turns (bird_game_turns.cpp).
    ExerciseRoute route;
    int qvtPathIndex = 0;
    int currentOpernNum = 0;
    int repeatNum = 0;
    int singleGameNums = 2;
    int passQvtCount = 0;
    int passCut = 0;
    int gameNums = 0;
    float percentage = 0;
    float passPercentage = 0;
    float minPassRate = 0;
    int score = 0;
    int level = 0;
    int state = 0;
    float curTime = 0;
    int minute = 0, second = 0, milliSecond = 0;
    int isStartTime = 0;
    bool isTimeEnd = false;
    /// Seconds (old) or minutes (new).
    float gameTotalTime = 300;
    float curGameTime = 0;
    bool gameStart = false;
    GameOverData1 gameOverDatas;
    LiveGameData liveGameData;
    std::string curGameoverData, liveGameOverData;

    // ---- Staff (bird_game_staff.cpp).
    MusicScoreRender musicScoreRender;
    TrackRender curTrackRender;
    int curTrackIndex = 0;
    float totalWidth = 0;
    std::vector<float> beatSpeedArr, contentSpeedArr;
    float speedValue = 1;
    int curBeatIndex = 0, nextBeatIndex = 1;
    int isRun = 0, isMove = 1, isCollision = 0, isVoiceCollision = 0, frameNum = 1;
    bool isFirstCreateString = true;

    // ---- Voice (bird_game_voice.cpp).
    float pitch = 0, pitch2 = 0, effectiveFre = 0;
    bool isShowMatch = false;
    bool isTwoVoice = true;
    bool isDoTunering = false;
    bool isVoiceCheck = false;
    bool isFirstVoice = true;
    int preTwoBirdGameBeatIndex = 0, curTipPanelPosIndex = 0, resuceNum = 0, birdIndex = 0;
    float temporaryTime = 0;
    StandardPitches standard{40};
    float maxVolume = -10, minVolume = -40;

    // ---- Groups (bird_game_groups.cpp).
    int curTwoBirdGameBeatIndex = 0, curFiveBirdGameIndex = 0;
    bool isCreateBeat = true;
    bool isEmpty = true;
    float celfScale = 0;
    float globalScale = 0.8f;
    int curCelf = 0;
    int subjectIndex = 0;
    std::vector<Ref<Node>> stringList;

    /// The design screen the layer lays out on.
    static float designWidth();
    static float designHeight();

    enum class BulletLook { Normal, Right, Wrong };
    /// Shows a bullet's normal, right or wrong picture; nothing for a missing bullet or number.
    void showBullet(Node* bullet, BulletLook look, int number);

    // ---- Operations.
    void InitData(const JsonNode& data) override;
    void BranchPlay() override;
    void BranchPause() override;
    void BranchBack() override;

    void Init(const JsonNode& games);
    void initData(const std::string& scorePath, const std::string& soundPath);
    void initObjects();
    void AdaptaBtn(int noteListIndex);
    void Play();
    void Pause();
    void Reset();
    void OnPlayButtonClick();
    void OnClick(const std::string& name);
    void VideoRePlay();
    void GetGameNumAudio();
    /// The experience game's keys of the first exercise: the buttons shown, the notes' voices and small pictures.
    void readExperience(const JsonNode& exercise);
    /// The newer shooting page's changed skin and the experience game's fields.
    void dressNewPage();
    /// Puts a material's picture on an image once it is fetched; nothing for an empty address.
    void showPicture(Image* image, const std::string& url);
    void ResetList();
    /// The turn counters back to the start of a hand-over.
    void ResetIndex();
    /// The older layer's second hand-over, for games that come without a lesson.
    void setGameData(const std::string& jsonText);
    /// Asks the server for the mode's built-in material and plays its score.
    void Request();
    void onBuiltInMaterial(const JsonNode& reply);
    /// The packaged test score for a score address of the built-in material.
    std::string GetqvtPath(const std::string& url);
    std::string URLtoLessonPath(const std::string& url, bool isMp4) const;
    /// The note code of a lower-case letter name (0 for anything else); keeps its upper case in `sound_name`.
    int SoundNameConversion(const std::string& soundName);
    /// Sounds the first interval's notes once (two birds), or the shot (put birds).
    void TwoBirdGamePlayMidi();
    /// Loads local sounds, one after another, into the singing birds' clip list.
    void playLocalAudio(std::vector<std::string> paths, bool autoPlay);
    /// Makes `OnClick` the handler of every button of the over panel.
    void initBtn();
    enum class TriggerEvent { PointerDown, PointerUp, Click, BeginDrag, Drag, EndDrag };
    /// Adds a handler for one pointer event of an object.
    void AddTriggerListener(Node& target, TriggerEvent event, Callback<void(Node&, PointerEvent&)> action);
    /// Press and release of the staff's scroll bar.
    void onScrollBarDown();
    void onScrollBarUp();

    void Timer();
    void PlayTimeOut();
    void GameOver();
    void UpdateData();
    void SetGameType();
    /// The turn's score and share of notes right, from the run's counts; true when the share passes.
    bool scoreTurn();
    void CheckGameNum();
    void EnterGame();
    /// A retry of the same exercise, after the prompt of that index.
    void CheckCurrentGamePlayNum(int prompt);
    void GetCurrentData();
    void EnterNextGame(const std::string& scorePath, const std::string& soundPath);
    void GetLittleGameResult();
    void GetGameOverData();

    void spreadMusicScore(int index);
    void reload(glm::vec2 point);
    void createString();
    void onScrollviewChanged(glm::vec2 normalized);

    void initAudioProcess();
    void startTune();
    void stopTune();
    void recordVolumeCallback(float db);
    void tuneCallBack(float fre, float amp);
    void dealWithFreData(const ToneData& data);
    void initStandardFrePosition();
    void drawPointFre(float fres);
    void UpdateCursor(float posY, float frevalue);
    /// The word and colour of the pitch line.
    void SetVoiceLineColor(const std::string& pitchName, Color color);
    /// Where the tip panel stands: beside the bird now to be rescued.
    void GetCurrentBeatIndex();
    /// The two-bird game's tip for a voice too high or too low: one of its clips at random.
    void TipAudioByFre(bool isHigh);
    static int GetRandom(const std::vector<Ref<AudioClip>>& clips);
    void PlayTipAudio(int index, const std::vector<Ref<AudioClip>>& clips);
    void VoicesCheck(float fres);
    void VoiceController();
    /// Hides the ledger lines of a bird that flies off, which would stand on the staff without it.
    void hideLedgersUnder(const Node& bird);
    void ShowFlyEffect(Node& curBeat, int index);
    void ResetVoiceGame();
    std::string GetNoteName(int beatIndex) const;
    void GetVoice();
    /// The filter between the tuner and the judgement: four reports, three agreeing.
    ToneDataFilter& pitchFilter() { return filter; }

    void reloadBird();
    /// Put-bird: plays the question sound of the current pair and lights the horn.
    void PlaySubject();
    /// Put-bird: the placed pair goes back to the pools.
    void RecoveryPutBird();
    void layoutCurrentTwoBirdBeatNode();
    void drawClef(float x);
    /// The scrolling staff's opening clef, fixed at the staff's left over the moving measures.
    void placeStaffClef();

    /// The scene nodes the touch components reach.
    Node* bulletObjNode() const { return bulletObj.get(); }
    Node* bulletEyeNode() const { return bulletEye.get(); }
    Image* fireEffect() const { return fireEffectIma.get(); }
    Text* allNumTextOf() const { return allNumText.get(); }
    bool changedSkin() const { return isChangeBg; }
    /// The put-bird score and progress texts.
    Text* correctTextOf() const { return correctText.get(); }
    Text* levelTextOf() const { return levelText.get(); }
    int countOfNotes() const { return statics().allBeatNum; }
    /// Whether the microphone could be opened; the singing games say so when it cannot.
    bool microphoneMissing() const { return micMissing; }

protected:
    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onDestroyed() override;

private:
    bool isSinging() const { return gameType == "twoBirdGame" || gameType == "fiveBirdGame"; }
    bool isShooting() const { return gameType == "birdGame"; }
    void sendResult(int status);
    /// What the end card says: won as posted, stars from the notes right, the placed birds' points where the
    /// counter showed them, and why a lost run was lost.
    GameVerdict endVerdict(bool won, int posted) const;
    /// Whether the birds of a placing round went onto their lines only by trying line after line: fewer than half
    /// at the first drop, or more wrong drops than birds.
    bool placedByTrying() const;
    void showTurnTexts();
    void restoreBullets();
    void findTemplateNodes();
    void layoutWindow();
    Node* createBeatNode(int index);
    Node* createMeasureNode(int index);
    void moveContent(float dt);
    void collision(float dt);
    void shootingStep();
    Node* createTwoBirdGameBeat(int index, int i);
    Node* createAddString(int index, int i);
    void createGroupBird(int i);
    void clearChildren(Node* parent);
    void sayNoMicrophone();
    Routine ContinueGame();
    Routine delayedGameOver();
    Routine PlayHornAnima();
    void addedLineVisibility();

    BirdGeneration generation;
    /// Until when the tip last said goes on.
    double tipUntil = 0;
    /// Seconds a voice holds a note off the one asked for before it counts as a wrong note sung, not a slide into the
    /// right one (a voice gliding on holds none): a child singing the scale at random holds each note 0.4 s, of which
    /// a sampled choir's note steadies for little more than 0.2 s; a child who stops as soon as the line names a
    /// slip holds it for a reading or two.
    static constexpr float kOffKeyHeld = 0.2f;
    /// The note that freed the last bird, while it may still ring on into the next bird's turn (a choir's note rings
    /// for a second after the voice stops); 0 once the voice is heard elsewhere. It is no note sung off.
    float ringingHz_ = 0;
    /// The note the voice holds off the one asked for: held so long, it is one wrong try, told once.
    HeldTone offKeyTone_{kOffKeyHeld};
    /// This turn's wrong tries, and the birds set free only after one.
    int offKeyTries_ = 0;
    int birdsAfterWrong_ = 0;
    /// The bullets the child chooses among: those shown.
    int shownBullets() const;
    /// The run's turns that did not pass: a run passed only on a turn played again is no run played through.
    int failedTurns_ = 0;
    /// The birds of the turn that count toward passing it: in the singing games only those set free at the first
    /// note sung.
    int creditedBirds() const;
    bool birdTriedWrong_ = false;
    /// A bird is set free once its note has held a moment: a voice that babbles through the note on its way to others
    /// sets none free.
    static constexpr float kInTuneHeld = 0.15f;
    HeldTone inTune_{kInTuneHeld};
    BGSpriteSet* spriteSet = nullptr;
    BGBeatNode beatNode;
    BGMeasureNode measureNode;
    BGTwoBirdBeatNode twoBirdNode;
    BGAddStringNode addStringNode;
    BGRhythmNode rhythmNode;
    ToneDataFilter filter;
    PitchSubscription listening;
    bool micMissing = false;
    bool ownsEngine = false;
    bool routing = false;
    /// The run ended because its time limit was reached (a posted status 1 also stands for a share too low).
    bool timedOut = false;
    bool hasTimeLimit = false;
    int turnGeneration = 0;
    Ref<Node> spriteNode;
    Ref<Node> contentNode, beatContentNode, measureContentNode, stringContentNode, curBeatContentNote,
        twoBirdbeatContentNode, adStringContentNode, tipPanelContentNode;
    Ref<Node> gunParent, bulletObj, bulletEye, countPanelObj, overPanelObj, playBtnObj, videoPlayBtn, curBeatObj,
        effectsObj, tipPanelObj, voiceLine, tipBGObj, bgObj;
    Ref<Image> PlayBtnIma, fireEffectIma, effectIma, microphoneIma, voiceLineImg, circleImg, birdTipIma1, birdTipIma2;
    /// Beside the pitch word, an arrow the way the voice should go (none when it is in tune).
    Ref<Image> pitchTipArrow;
    Ref<Text> allNumText, gameBirdTimeText, timeText, resuceText, pitchTipText, textTip;
    Ref<BGTouch> bGTouch;
    Ref<class PutBirdGameTouch> putBirdGameTouch;
    Ref<Text> correctText, levelText;
    Ref<Node> hornBtn;
    std::vector<Ref<Image>> hornLineImgArr;
    Ref<TouchBird> touchBird;
    Ref<CountDownPanel> countDownPanel;
    NodeWindow beatWindow, measureWindow;
    std::vector<std::size_t> entering, leaving;
};

class BirdGameLayer_new final : public BirdGameLayer {
public:
    static void describe(Type<BirdGameLayer_new>&) {}
    BirdGameLayer_new() : BirdGameLayer(BirdGeneration::New) {}
};

} // namespace pellomar
