// Listen and sing: the notes of a short score come out of a bubble-blowing character one small group at a time, each
// bubble showing its scale degree; the game plays an example per note (a piano tone or a sung syllable), says it is
// the child's turn, then listens and judges every note by pitch. Tips, a score and a flower reward each group; when
// every note has been sung the game reports whether enough were right. The rescue-bird game is the same game with
// birds on a staff and a cloud that follows the voice.
#pragma once

#include "engines/score/render_tree.h"
#include "game_kit/base/little_game_base.h"
#include "game_kit/rules/tried_run.h"
#include "engines/audio/pitch_listener.h"
#include "game_kit/singing/sung_tone_ends.h"
#include "game_kit/singing/tone_data_filter.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace pellomar {

class Animator;
class CountDownPanel;
class Image;
class MusicalNotationGameLayer;
class RectTransform;
class Sprite;
class Text;
class Toggle;
template <class T>
class Type;

/// Which sound a note's example is: a piano tone, or the sung syllable of its degree.
enum class ExampleMode { none = 0, piano = 1, rollcall = 2 };

/// The frequency of a MIDI note.
float listenSingFrequency(int midiNote);
/// Whether a sung frequency hits a target note or one of its octaves: strictly within 10 Hz.
bool listenSingHits(float fre, int targetMidi);
/// The result status of a round: 0 (passed) when every note was sung right at least once over, else 1.
int listenSingStatus(int rightCount, int noteCount);
/// The points of a finished group: 10 when every note of it was right, 5 when some were, none when no note was: a
/// group sung all wrong earns nothing.
int listenSingGroupPoints(int rightInGroup, int groupSize);

/// The card of a round that ended with status `status` (`listenSingStatus`): a round sung through is won only when
/// its notes were mostly right at the first try (`knewAnswers`), and its stars go by the first tries; `score` is the
/// game's counter.
GameVerdict listenSingVerdict(int status, const TriedRun& tries, int rightCount, int noteCount, int score);

class ListenSingGameLayer : public LittleGameBase {
public:
    static void describe(Type<ListenSingGameLayer>& type);

    static inline Ref<ListenSingGameLayer> instance;
    static constexpr const char* kBeatPool = "ListenSingBeat";
    /// The reminder clock's first wait, and the wait between reminders.
    static constexpr int kFirstReminder = 10;
    static constexpr int kNextReminder = 5;

    ListenSingGameLayer();

    // Template references.
    std::vector<std::shared_ptr<Sprite>> rollCallSpriteArr;
    std::vector<std::shared_ptr<Sprite>> allRightTipSpriteArr;
    std::vector<std::shared_ptr<Sprite>> notAllRightTipSpriteArr;

    // Layout.
    float lineSpaceHeight = 72;
    float cursorOffset = 420;
    float beatNoteWidth = 120;
    float trackSpace = 300;
    bool isDrawNoteTail = false;

    // Score and groups.
    std::string qvtUrlPath;
    std::string _qvtPath;
    int trackIndex = 0;
    std::vector<int> beatIndexLsit;
    int currentShowBeatCount = 5;
    int startIndex = 0;
    int currentBeatIdnex = 0;
    std::vector<Ref<Node>> beatObjList;
    std::vector<float> beatPosYArr;

    // Examples.
    int playExampleAudioTimes = 2;
    int playAudioType = -1;
    ExampleMode exampleMode = ExampleMode::piano;
    std::vector<std::string> rollCallMusicPathArr;
    std::vector<std::string> pianoMusicPathArr;
    std::string curRollCallMusicPath;
    float iosVolume = 100;

    // Judging and result.
    int rightCount = 0;
    int currentGroupRightCount = 0;
    /// The run as first tries: a group sung again after "listen again" tries its notes again.
    TriedRun tries;
    /// The notes of the group on show already judged in this showing.
    std::set<int> triedInGroup;
    int score = 0;
    float passRate = 0;
    bool hasContinueToneData = false;
    /// The pitch last listened to for a verdict: a note glided on to from it is judged as a new note.
    float listenedHz = 0;
    float volumedata = -120;
    std::string tipPath;

    // Flow.
    bool isPause = true;
    bool isCanClick = false;
    bool isKeepTime = false;
    float curTime = 0;
    int keepTimeAllTime = kNextReminder;
    bool isStartTune = false;

    // The tone filter.
    bool isDoTunering = false;
    bool isShowMatch = false;
    bool bTestFilter = false;
    float singFre = 0;

    void InitData(const JsonNode& data) override;
    void BranchPlay() override;
    void BranchPause() override;
    void BranchBack() override {}

    void startTune();
    void stopTune();
    /// The tuner's frames, through the filter to the judgement; the statics reach the game that is there.
    static void tuneCallBack(float fre, float amp);
    static void recordVolumeCallback(float db);
    void onPitch(float fre, float amp);
    void onVolume(float db);
    void dealWithFre(float fres, float amp);
    void dealWithFreData(const ToneData& data);
    /// Judges a frequency as if it had been heard.
    void testChange(float fre);
    static void DebugLogErr(const std::string& str, bool needTimestamp);

    /// The count-down's end: creates the first group, or resumes.
    void Play();
    /// Goes on to the next group (also the W key).
    void nextGroup();
    /// The next group's notes, with the row back in its place and the play buttons shown (nothing once over).
    void showNextGroup();

    int noteCount() const { return static_cast<int>(beatIndexLsit.size()); }
    /// The note index of the group's first node.
    int groupFirst() const;
    /// The volume below which a tone has ended.
    float volumeThreshold() const;
    const ToneDataFilter& filter() const { return toneFilter; }

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onDisabled() override;
    void onDestroyed() override;

    // What the rescue bird does differently.
    virtual std::string beatPoolName() const { return kBeatPool; }
    virtual std::string noteTemplateFile() const;
    /// The mark of a note: "ListenSingBeat/RollCallImg" under its node.
    std::string markPath() const { return beatPoolName() + "/RollCallImg"; }
    /// Reads the extra keys of the game data.
    virtual void readExtraData(const JsonNode& entry) {}
    virtual void afterStaffDrawn() {}
    /// Decorates a note node as it is made.
    virtual void decorateNote(Node& beatNode, const BeatRender& beat);
    /// Puts a new group's node where it starts.
    virtual void placeNewNote(Node& beatNode, int indexInGroup);
    virtual void onGroupMarked(int groupIndex, int lastIndex);
    virtual Routine bubbleRoutine(int end);
    /// Shows that note i of the example plays.
    virtual void popExampleNote(Node& beatNode);
    virtual void judgementHook(float f);
    /// What the end card says of a round posted with `status`; none: what the status and counts say.
    virtual std::optional<GameVerdict> endVerdict(int status) const;
    virtual void ChangeBeatColor(float fre);
    virtual void moveOnAfterTip();
    virtual void gameOver();
    virtual void resetForReplay();
    virtual void perFrame() {}
    virtual bool usesCountDown() const { return true; }
    virtual bool usesToggle() const { return true; }
    virtual bool meterFollowsListening() const { return false; }

    void CreateBeat();
    void PlayRollCallMusic();
    Routine exampleRoutine(int sIndex, int eIndex);
    void makeNotesClickable(int sIndex);
    void SetKeepTime(int seconds, bool on);
    void returnGroupNodes();
    void playSound(const std::string& path, Callback<void()> done);
    void stopSound();
    std::string exampleSound(int degree) const;
    void tipEnd();
    /// The last note of a group was judged: the grade of the group is shown, heard and scored, and the next
    /// example is chosen.
    void finishGroup();
    void startGameOverTimer(float seconds);
    void showPlayCtrl(bool shown);
    void setLolo(Ref<Animator>& lolo, const char* parameter, bool value);
    void sendResult();
    const BeatRender* beatAt(int noteIndex) const;
    void onToggle(bool on);
    void clearGroupMarks();
    void drawStaff();
    /// Lists the score's notes and builds the progress bar.
    void listNotes();
    static std::string packaged(const std::string& relative);

    ToneDataFilter toneFilter;
    /// Where the child's tone ended: under the volume threshold, or let go.
    SungToneEnds toneEnds{-27};
    PitchSubscription listening;
    JsonNode curJsonNode;
    std::string curJsonText;
    bool hasData = false;
    MusicScoreRender mScoreRender;

    Ref<Node> mnPracticeObj;
    Ref<Node> mnLayerObj;
    Ref<RectTransform> errorAnimatorRect, rightAnimatorRect;
    Ref<MusicalNotationGameLayer> mnLayer;
    Ref<Node> beatContent;
    Ref<Node> progressObj;
    Ref<Node> pointObj;
    std::vector<Ref<Node>> progressPointObjArr;
    Ref<Toggle> restartTog;
    Ref<Image> microphoneImg;
    Ref<Image> tipImg;
    Ref<Text> scoreText;
    Ref<Animator> bubbleAnimator, rightAnimator, errorAnimator;
    Ref<Node> bubbleLoloObj, rightLoloObj, errorLoloObj;
    Ref<Node> blowFlowerObj;
    Ref<CountDownPanel> _countDownPanel;
    float screenWidth = 1334;
    float screenHeight = 750;

    bool bubbleRunning = false;
    bool exampleRunning = false;
    /// The routines' generation: a new group or a reset makes the running ones stop at their next step.
    int generation = 0;
    /// The group's examples are over: the child may sing.
    bool singingPhase = false;
    bool over = false;
};

} // namespace pellomar
