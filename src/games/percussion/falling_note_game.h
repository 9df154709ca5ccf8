// The falling-note field and the three games it serves: the notes of a score fall in lanes towards the lanes' touch
// areas while the accompaniment plays; the child presses (or, catching monsters, lets go of) a lane while a note is
// in it. When the score's time is up the game reports its counts. What differs between the games is a row of
// `percussion::FieldLook` and the few steps each subclass overrides.
//
//   hand-catch-monster (81): two hands catch monsters on release; a score that counts ten a note
//   body percussion (21):    stomp, slap the legs, clap; the dancer moves and the stage lights up
//   rhythm drum (18):        balls fall to five drum lanes; each lane sounds its drum
#pragma once

#include "game_kit/base/little_game_base.h"
#include "game_kit/helpers/sprite_frame_animation.h"
#include "game_kit/media/local_clip_loader.h"
#include "game_kit/score/zq_music_score_data.h"
#include "games/percussion/falling_note_rules.h"

#include <memory>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class AudioClip;
class AudioSource;
class CountDownPanel;
class FallingNoteLane;
struct PointerEvent;
enum class TriggerType;
class Image;
class Sprite;
class Text;

/// One list of falling notes and its cursors.
struct FallingNoteList {
    std::vector<ZqMusicNoteData> notes;
    float speed = 0;
    float width = 0;
    int spawn = 0;
    int remove = 0;
};

class FallingNoteGame : public LittleGameBase {
public:
    static void describe(Type<FallingNoteGame>& type);

    void InitData(const JsonNode& data) override;
    void BranchPlay() override;
    void BranchPause() override;
    void BranchBack() override;

    /// A press (down) and a release (up) of lane `lane`; the look decides which one judges.
    void LaneDown(int lane);
    void LaneUp(int lane);
    void OnRestartClick();
    void OnVoiceTipsClick();
    void OnContinueClick();
    /// The count-down's end, or a start without one: play begins unless the song is over or a pause came.
    void StartPlayGame();
    void PausePlayGame();
    /// A judged press of a lane: a hit counts and sounds the lane's sound (then `ClickRight`), a miss counts and
    /// sounds wrong. Nothing while the game does not run.
    void ClickIndexArea(int lane, bool hit);
    /// A note hit on a lane: its burst, its note back to the pool, the game's own extras, the end check.
    void ClickRight(int lane);
    /// Calls `handler` on `type` notices of `obj`, through its pointer-event trigger (added when it has none).
    static void AddTriggersListener(Node& obj, TriggerType type, Callback<void(PointerEvent&)> handler);
    /// A hit's burst goes back to its pool half a second later.
    void BeatRecycle(Node& effect);
    /// The end check, and the report it schedules.
    void ShowEndPanel();
    void ShowEndView();
    /// The accompaniment from where it stands.
    void PlayDrumAccompantMusic();
    /// The local file of a material's address; empty for an empty one.
    static std::string ConvertLessionUrl(const std::string& url);
    /// Loads a local accompaniment onto the game's source, playing when asked.
    void PlayLocalAudio(const std::string& path, bool autoPlay);
    /// Takes a spawned object back into its pool after `seconds`, if it is still out.
    void PoolRecycleGameobject(Node& obj, float seconds = 0.1f);
    void GetNoteInfo(const std::string& text) { log(text); }

    // ---- Set with the template.
    /// Whose children mark the lanes' x inside the note container, in lane order.
    Ref<Node> laneMarks;
    /// Whose children are the lanes' touch areas, in lane order.
    Ref<Node> laneButtons;
    /// The scrolling note container, and where hit effects go.
    Ref<Node> noteParent, effectParent;
    Ref<Node> noteTemplate, effectTemplate;
    Ref<AudioSource> accompaniment, hitSource;
    /// Each lane's hit sound (a lane past the list sounds the last), the wrong sound, the sound of the end.
    std::vector<Ref<AudioClip>> laneSounds;
    Ref<AudioClip> wrongSound, resultSound, tipSound;
    Ref<Text> scoreText;
    Ref<Node> addScoreTemplate;
    /// The line the notes are judged at; none: the first lane's touch area.
    Ref<Node> judgeLine;

    // ---- Read-outs for tests.
    const percussion::RunCounts& counts() const { return counts_; }
    const std::vector<FallingNoteList>& noteLists() const { return lists_; }
    bool playing() const { return isGameing; }
    bool ended() const { return isGameEnd; }
    float timer() const { return _timer; }
    float totalTime() const { return _totalTime; }

protected:
    explicit FallingNoteGame(percussion::FieldKind kind);

    void onCreated() override;
    void onFrame() override;

    /// The material's entry, or a missing node (logged) when the data has none.
    virtual const JsonNode& material(const JsonNode& data);
    /// Which of the score's tracks fall, in list order.
    virtual std::vector<int> tracks() const { return {0}; }
    /// The lane a note falls in; none: the note keeps the template's look and no lane takes it.
    virtual int laneOf(const ZqMusicNoteData& note, int list) const = 0;
    /// Shapes a newly placed note (its look by kind or length).
    virtual void shapeNote(Node&, const ZqMusicNoteData&, int /*list*/, int /*lane*/) {}
    /// Whether the note inside a lane is one the lane takes.
    virtual bool kindMatches(const FallingNoteLane&) const { return true; }
    /// A note came into or left a lane.
    virtual void noteMoved(FallingNoteLane& lane, Node& note, bool entered);
    /// Which of `laneSounds` a hit on a lane plays.
    virtual int soundOf(int lane) const { return lane; }
    /// What a hit adds besides the effect and the sound (the dancer, the stage light, the score).
    virtual void hitExtras(int /*lane*/) {}
    /// The end of the run: builds and sends the report.
    virtual void sendReport() = 0;
    /// Reads the material's own keys beyond the score and the music.
    virtual void readExtras(const JsonNode&) {}

    const percussion::FieldLook& look;
    percussion::RunCounts counts_;
    std::vector<FallingNoteList> lists_;
    int mode = 0;
    std::string gameId;
    bool hasData = false;

    static void setShown(Node* node, bool shown);
    float laneX(int lane) const;
    FallingNoteLane* lane(int index) const;
    /// A finger came down on a lane, before it is judged.
    virtual void laneDown(int /*lane*/) {}

private:
    void readScore(const std::string& path);
    void loadAccompaniment(const std::string& path);
    void resetRun();
    void startWhenSeen();
    void stepField();
    void spawn(FallingNoteList& list, int listIndex);
    void recycle(FallingNoteList& list, int listIndex);
    void judge(int lane, bool release);
    void bindLanes();
    void playAccompaniment();

    LocalClipLoader music;
    Ref<CountDownPanel> countDown;
    ZqMusicScoreData _scoreData;
    float _timer = 0;
    float _totalTime = 0;
    float _moveDis = 0;
    float _poolHalfHeight = 0;
    float _horlineHeight = 0;
    float _noteParentOriAnchorY = 0;
    bool _isLoadMp3Over = false;
    bool _isPlay = false;
    bool isGameing = false;
    bool isGameEnd = false;
    bool countingDown = false;
    int run_ = 0;
};

/// Type 81: two hands catch the falling monsters by letting go of their button as a monster sits on it.
class HandCatchMonsterController final : public FallingNoteGame {
public:
    HandCatchMonsterController() : FallingNoteGame(percussion::FieldKind::HandCatch) {}
    static void describe(Type<HandCatchMonsterController>& type);

    void BeatClick_0() { LaneUp(0); }
    void BeatClick_1() { LaneUp(1); }
    /// A press on a hand in the later versions lights the monster sitting on it.
    void SetPointerDown(int lane);
    /// The caught notes: setting them shows ten points a note on the counter, with a pulse.
    void CorrectNote(int caught);
    int CorrectNote() const { return counts_.correct; }
    void OnBackHomeClick() { log("返回主界面"); }

    int curVersion = 0;
    Ref<Image> background, lowBar;

protected:
    const JsonNode& material(const JsonNode& data) override;
    std::vector<int> tracks() const override { return {0, 1}; }
    int laneOf(const ZqMusicNoteData& note, int list) const override;
    void shapeNote(Node& note, const ZqMusicNoteData& data, int list, int lane) override;
    bool kindMatches(const FallingNoteLane& lane) const override;
    void noteMoved(FallingNoteLane& lane, Node& note, bool entered) override;
    void hitExtras(int lane) override;
    void sendReport() override;
    void readExtras(const JsonNode& m) override;
    void laneDown(int lane) override { SetPointerDown(lane); }
};

/// The body percussion's dancer.
class BodyPercussionSpriteAnimation final : public SpriteFrameAnimation {
public:
    static void describe(Type<BodyPercussionSpriteAnimation>&) {}
};

/// Type 21: stomp, slap the legs and clap as the notes reach the three buttons; the dancer dances each hit.
class BodyPercussionController final : public FallingNoteGame {
public:
    BodyPercussionController() : FallingNoteGame(percussion::FieldKind::BodyPercussion) {}
    static void describe(Type<BodyPercussionController>& type);

    void BeatDownClick_0() { LaneDown(0); }
    void BeatDownClick_1() { LaneDown(1); }
    void BeatDownClick_2() { LaneDown(2); }
    void CloseStageLightImage();
    void countDownOver() { StartPlayGame(); }
    /// The dancer's move: the frames after `current` up to `end`, or the idle pose when not playing.
    void PlaySpriteAnim(int current, int end, bool play);
    /// The lane of a staff place: stomp, legs or clap.
    int GetPitchHigh(int positionIndex) const { return percussion::bodyPercussionLane(positionIndex); }
    /// A flower thrown on the stage for a hit.
    void SetGrilFlowerPrbPosition();
    /// Takes an effect back into the pool a second later.
    void OnHideEffectObj(Node& obj) { PoolRecycleGameobject(obj, 1); }

    /// The dancer's frame animation: the poses of each body sound, and the idle pose last.
    Ref<BodyPercussionSpriteAnimation> _spriteAnim;
    Ref<Node> stageLight;
    Ref<Node> flowerTemplate, flowerParent;

protected:
    void onFrame() override;
    int laneOf(const ZqMusicNoteData& note, int list) const override;
    void hitExtras(int lane) override;
    void sendReport() override;

private:
    float lightLeft_ = 0;
};

/// Type 18: balls fall to five drum lanes; a tap on a lane with a ball in it bursts the ball with the lane's drum.
class GRhythm_RhythmDrumGame final : public FallingNoteGame {
public:
    GRhythm_RhythmDrumGame() : FallingNoteGame(percussion::FieldKind::RhythmDrum) {}
    static void describe(Type<GRhythm_RhythmDrumGame>& type);

    void OnClickAreahandle(int lane) { LaneDown(lane); }
    void OnPlayDrumClick();
    void PlayDrumAnimation() { OnPlayDrumClick(); }
    /// The guide's voice is over: the balls start at once.
    void OnGuideVoicePlayEnd() { StartPlayGame(); }
    /// The drum sound a tap on a lane plays (lanes past the table keep the last one).
    void SetPlayDrumVoiceClip(int lane);
    /// The number of lanes and their x, from the lane marks.
    int InitStaveData() const;

    Ref<Node> drum;
    std::shared_ptr<Sprite> ball, missBall;

protected:
    int laneOf(const ZqMusicNoteData& note, int list) const override;
    void shapeNote(Node& note, const ZqMusicNoteData& data, int list, int lane) override;
    void noteMoved(FallingNoteLane& lane, Node& note, bool entered) override;
    int soundOf(int lane) const override;
    void hitExtras(int lane) override;
    void sendReport() override;

private:
    percussion::E_AudioClip currentDrumClip_ = percussion::E_AudioClip::Drum_middle;
};

} // namespace pellomar
