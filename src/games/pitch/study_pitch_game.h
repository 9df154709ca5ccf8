// The study-pitch game (type 89): the notes of a short score come one after another, each brought by a coloured
// bubble onto the staff, and slide towards the fire. The child sounds the note before it gets there: on a real piano
// heard through the microphone, on the on-screen keys, or (the bell kind) on a row of eight bells. A right note is
// pulled into the monster's mouth and scores 10; a wrong one makes the note rush into the fire, where it burns. At
// the end the share of the notes eaten, up to five stars and a pass or fail word show; a failed run tries again by
// itself once its sound has ended, a passed one goes on with the next button. The rules are plain functions
// (study_pitch_rules.h).
#pragma once

#include "engines/audio/pitch_listener.h"
#include "engines/midi/midi_toolbox.h"
#include "engines/score/render_tree.h"
#include "game_kit/base/little_game_base.h"
#include "game_kit/base/play_marks.h"
#include "game_kit/rules/held_tone.h"
#include "game_kit/singing/tone_data_filter.h"
#include "games/pitch/study_pitch_rules.h"

#include <glm/vec2.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pellomar {

class AudioClip;
class CanvasGroup;
class CountDownPanel;
class Image;
class KeyboardManager;
class MusicalNotationGameLayer;
class MusicalNotationGamePractice;
class PianoToggleNew;
class Sprite;
class Text;

class GRhythm_StudyPitchGame final : public LittleGameBase {
public:
    static void describe(Type<GRhythm_StudyPitchGame>& type);
    static constexpr int kGameType = 89;

    enum class GameType { game_Piano = 0, game_Clock = 1 };
    struct BeatInfo {
        Ref<Node> beatNode;
        int pitch = 0;
        float moveSpeed = 120;
        BeatRender beatRender;
        /// Answered wrong: the note rushes into the fire and no later answer takes it.
        bool missed = false;
    };

    /// The live game, for the recogniser's callback.
    static inline Ref<GRhythm_StudyPitchGame> instance;

    // ---- Set by the template.
    Ref<MusicalNotationGamePractice> mnPractice;
    Ref<KeyboardManager> keyboardManager;
    Ref<PianoToggleNew> PianoToggle;
    Ref<Node> keyBoradMask, ClockParent, monster, monsterStartPosition, frie, fire, chuan, jiang, qiPaoPoint, mask;
    std::shared_ptr<Sprite> qipaoSprite, scoreSprite, firePitch;
    /// The monster's two looks: waiting, and with its mouth open to eat (its "eat" state).
    std::shared_ptr<Sprite> monsterIdle, monsterEat;
    Ref<Text> score, endScore, gameEndText;
    Ref<Node> gameOverBg, nextButton, againButton, restart, hiddenButton;
    std::vector<Ref<Node>> starImages;
    std::vector<std::shared_ptr<Sprite>> endStarSprites;
    /// [0] a note eaten, [1] a wrong note, [2] a note burnt.
    std::vector<Ref<AudioClip>> clip;

    // ---- The framework's side.
    void InitData(const JsonNode& data) override;
    void BranchPlay() override;
    void BranchPause() override;
    void BranchBack() override;
    void leaveFinishedRun() override;

    // ---- Buttons and answers.
    void OnAgainButton();
    void OnNextButton();
    void OnRestartButton() {}
    void OnHiddenButton();
    void changeMode();
    void KeyDownPitch(std::vector<int> pitches);
    void onClockClick(Node& bell);
    void OnAudioTune(float& fre);
    /// The bell-kind hearing's reaction to a heard frequency (nothing calls it in play).
    void OnAudioTuneClock(float& fre);
    static void audioEventCallBack(int status, int beatIndex, int isExistEndPoint, int offsetTime, int packageLength,
                                   int collisionIndex);
    /// The recognition request of a beat (nothing calls it in play).
    AudioEvent UpdateBeatRender(const BeatRender& beat);
    void SendAudioEvent() {}
    static int GetPitchByClockIndex(int bell);

    // ---- The flow.
    void PlayGame();
    void PauseGame();
    void StartGameEndCountDown() { startRoutine(GameEndCountDown()); }
    /// Back to the start of the run; with `rebuild`, the notes are made again.
    void ResetGame(bool rebuild = true);
    void OnceAgain();
    void SetClockEffectStateByPitch(int pitch);

    // ---- Read by tests.
    GameType gameType = GameType::game_Piano;
    int clearTimes = 0, passRate = 0, pianoOrKey = 0;
    int keyboardStartIndex = 16, keyboardShowCount = 14;
    int scoreNum = 0, beatLength = 0, beatLength1 = 0, gameIndex = 0;
    bool gameStart = false, isPause = false, isGameOver = false, isrestart = false, isHidden = false;
    int curKeyDownPitch = 0;
    float curFre = 0;
    /// The held heard frequency, the listening switch for it, and whether the listener is on.
    float currentFre = 0;
    float ringingFre_ = 0; // the note just eaten, while it still rings
    /// A note due that was not struck (the voice reached it gliding) is taken once it has been held this long,
    /// within this much: a voice sliding through the note at four semitones a second leaves so narrow a band in under
    /// 40 ms. A struck note, as a piano's, is taken on its first reading.
    static constexpr float kDueHeldSeconds = 0.05f, kDueHeldCents = 15;
    HeldTone dueTone_{kDueHeldSeconds, kDueHeldCents};
    bool isStartTune = false, isDoTunering = false, IsChechResult = false;
    std::string startAudioPath, successAudioPath, failAudioPath, endAudioPath, guochengAudio;
    std::string localqvtPath, loaclBgMusic, qvtUrlPath, bgMusicPath;
    const std::vector<BeatInfo>& notes() const { return beatInfoList; }

protected:
    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onDestroyed() override;

private:
    void InitUI();
    void CreatBeatNode();
    void InitKeyboard(int start, int count);
    void InitMidi();
    void GetClocks();
    void PlayMidiToolBoxNode(int bell);
    void PlayAudio();
    void EndCountDown01();
    void PlayBgMusic(bool repeat);
    void startCountDown();
    void StartAudioTune();
    void stopTune();
    void startTune2();
    void tuneReading(float fre, float amp);
    void AudioPlayEndCall();
    /// A wrong answer: the note rushes into the fire, lost.
    void rush(BeatInfo& note);
    /// A key or bell pressed: the answer the judge takes next, several pressed at once being none.
    void takeKey(int pitch);
    double lastKeyAt_ = -1;
    Routine DealyStartTime();
    Routine delayTuneTime();
    /// Five ticks of a second, then the game plays again unless `isrestart` was set (nothing calls it in play).
    Routine GameEndCountDown();
    void SetLine(MusicalNotationGameLayer& layer);

    // Every frame.
    void MoveBeat(float dt);
    void CreatQiPao(BeatInfo& note, float dt);
    void CreateFirePitch(Node& note);
    void GetPitchToFre(int pitch, Node& note, float dt);
    void pullNote(Node& note, float dt);
    bool eaten(Node& note) const;
    void eatNote(Node& note, bool keepAnswer);
    void keyHint(int pitch, Node& note);
    void clockHint(int pitch, Node& note);
    void showDefaultKeys();
    void FireChange();
    void CreateScoreSprite();
    void setMonsterEat(bool eat);
    Routine GameOver();
    Routine later(float seconds, Callback<void()> then);
    void showGameOver();
    /// Tells the host the run is done, as the end card's way on does.
    void reportDone();
    void playSoundOnce(int clipIndex, Callback<void()> ended = {});

    // Positions in the game's own units (its root's local space).
    glm::vec2 at(const Node& n) const;
    void place(Node& n, glm::vec2 p) const;

    std::string jsonText_;
    std::vector<BeatInfo> beatInfoList;
    float monsterSpeed = 120, moveToMonsterSpeed = 15, qiPaoSpeed = 6;
    bool beatStartMove = false, isCreateQipao = false, isMonsterMove = false, isBeatDestory = false;
    bool isPitchError = false, startErrorAudio = false, isRight = false, iskeyLight = false;
    bool countDownIsNeedPlay = false, isPlayCutModeAudio = false, countDownDone_ = false;
    studypitch::KeyWindow keyWindow;
    float scoreTimer = 0;
    bool gameOverRunning_ = false;
    Ref<Node> qipao_, scoreFly_;
    std::map<int, Ref<Node>> dic_ClockEffect;
    std::vector<Ref<Node>> list_Clock;
    int CurrentClockTrackIndex = 0;
    MidiToolboxLease toolbox;
    ToneDataFilter filter{ToneDataFilter::Settings{4, 3, -24, 2000, 27}};
    PitchSubscription listening;
    AudioEvent audioEvent;
    Ref<CountDownPanel> countDown;
    Routine overRoutine_;
    int runSerial_ = 0;
    bool recognising_ = false;
    /// What the child did in the run: notes eaten and burnt, and the share shown at its end.
    int eatenCount_ = 0, burntCount_ = 0, lastPercentage_ = 0;
    bool lastWon_ = false;
    /// The host's marks around the game (a lesson's skip) while the end card, whose buttons go on, is up.
    PlayMarks hostMarks_;
    std::shared_ptr<AudioClip> guide_, bgMusic_, failClip_;
};

} // namespace pellomar
