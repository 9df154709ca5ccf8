// The bell board that both press-the-bell games play on: a staff score scrolls under the cursor, a row of bells from
// Do to high Do stands below, and the child presses the bell of each note as it reaches the cursor (or plays or
// sings it, and the recognition presses the bell). The board turns the practice engine's beat, audio and colour
// events into judged presses, hints, small bells on the notes, bell sounds and points; the two games differ in the
// rows of `BellLook` and in how a play-through ends.
#pragma once

#include "engines/midi/midi_toolbox.h"
#include "engines/score/render_tree.h"
#include "game_kit/base/little_game_base.h"
#include "games/rhythm/bells/bell_rules.h"
#include "utils/engine/singletons.h"

#include <glm/vec2.hpp>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace pellomar {

class CountDownPanel;
class Image;
class MusicalNotationGameLayer;
class MusicalNotationGamePractice;
struct PointerEvent;
class Text;
template <class T>
class Type;

/// The press-the-bell games' play state, one for the process.
class RhythmPressClockController : public Singleton<RhythmPressClockController> {
public:
    RhythmClockGameStatus gameStatus = RhythmClockGameStatus::Prepare;
};

/// What a finished press-the-bell game gained.
struct RhythmClockGameOverData {
    std::string gameName;
    int passRate = 0;
    float score = 0;
    float totalScore = 0;
    float correctRate = 0;
};

/// Where the older and the current game differ on the board.
struct BellLook {
    /// The older game names the bell of a note by one rule; the current one has a judging and a hint rule.
    bool olderBells = false;
    /// The current game sounds its bells on the tool box's last track, the older one on track 0.
    bool soundOnLastTrack = true;
    /// The older game hints only the first note of the next beat, with its hint images.
    bool firstNoteHintOnly = false;
    /// The older game scores a press only while the beat's small bell still shows.
    bool scoreWhileSmallBellShows = false;
    /// The older game takes heard notes only while its bells show.
    bool audioOnlyWithBells = false;
    /// Staff line spacing of the board.
    float lineSpaceHeight = 40;
    /// The current game's heads carry their degree's digit: a small bell stands beside its head, up and to the right
    /// by half a bell, and not over the digit; the older game's ink heads wear theirs.
    bool smallBellBesideHead = true;
};

class PressClockGame : public LittleGameBase {
public:
    static void describe(Type<PressClockGame>& type);
    explicit PressClockGame(BellLook look = {}) : look_(look) {}

    /// The bells' press event: the pressed bell is the event's selected object.
    void OnClockClickEvent(Node& bell);
    /// The single judging step of touches and heard notes.
    void OnClickClockObj(Node* bell, bool isAudioCallback);

    // Read-outs for tests and benchmarks.
    int points() const { return score; }
    int pointsOffered() const { return totalScore; }
    RhythmClockGameStatus status() const { return clockController().gameStatus; }

    // Set with the template: the holders of one normal and one missed sprite per bell, and the small-bell parts.
    Ref<Node> clockSprObj, clockMissSprObj, clockParObj, clockObj, clockLineObj;
    Ref<Node> rightParObj, scoreParticalObj;
    bool isShowSmallClock = true;
    glm::vec2 customNodeSize{61, 46};

protected:
    void onFirstFrame() override;
    void onFrame() override;
    void onDestroyed() override;

    static RhythmPressClockController& clockController() { return RhythmPressClockController::Instance(); }
    const BellLook& look() const { return look_; }

    /// Finds the board's nodes and pools; called when the component is created.
    void findBoard();
    /// The pale band behind the cursor holds the note being pressed and no more: it is as wide as the layout's base
    /// note, so that it never reaches the next note's head. Called once the score's layout is set up.
    void fitCursorBand();
    void startHintBounce();
    /// The backdrop stops drawing on an order of its own, so that what a host draws in front of the game stays there.
    void sortBackdropWithHost();
    /// The bell a note names, by the game's rule, for judging and for hints.
    RhythmClockType bellForJudging(const NoteRender& note) const;
    RhythmClockType bellForHint(const NoteRender& note) const;
    Node* bellNode(RhythmClockType type) const;
    void soundBell(RhythmClockType type);
    void hideAllHints();
    /// The hint of the first non-rest beat's first note.
    void showFirstHint();
    void moveHintFrom(int beatIndex);
    void showMissedBells(int beatIndex);
    void pulseNote(Node& image);
    void spawnFor(Node* templateNode, Node* parent, float seconds, bool turn);
    void showScore();
    /// The score badge belongs to the play: a result shows its own numbers, not the badge dimmed under it.
    void showScoreBadge(bool shown);

    // Handlers on the practice engine and the layer.
    void OnBeatCollisionEvent(float x, const std::map<int, BeatRender>& collisionBeatRenders);
    void onGameAudioCallBack(int status, int index);
    Node* OnCustomBeatNodeCreateEvent(int trackIndex, int beatIndex);
    void OnBeatSelectedEvent(int trackIndex, int beatIndex);
    /// Whether a heard note counts now; the current game filters by the child's beats.
    virtual bool hearsNow(int status) const;
    /// Called after every beat collision with the beat reached.
    virtual void onBeatReached(const BeatRender&) {}
    /// A touch press accepted on a beat (the current game records it for the beat's colour).
    virtual void onTouchRight(int) {}
    /// A press that scores.
    virtual void onScored() {}
    /// A touch press of a bell that none of a beat's notes names, near enough to that beat to be meant for it.
    virtual void onTouchWrong(int) {}

    void resetPlay();
    void wirePractice();
    /// The level's name, pass rate and which parts of the score are drawn ("wxp", "yf", "ph", "xjx", "gc").
    void readLevel(const JsonNode& level);
    /// Takes the beats of the game's track from the laid-out score, and hides the parts of it the level leaves out.
    void takeTrack();

    BellLook look_;
    std::string gameName;
    int passRate = 0;
    bool isShowStringLine = false, isShowBeatNote = false, isShowMeasureNote = false, isShowSplit = false,
         isShowLyrics = false;
    Ref<MusicalNotationGamePractice> mnPractice;
    Ref<MusicalNotationGameLayer> mnLayer;
    Ref<Node> clocksObj, particalParentObj, scoreParObj;
    Ref<Image> bgImg;
    Ref<Text> scoreTxt;
    std::map<RhythmClockType, Ref<Node>> hintImgObjDic, clockEffectDict;
    int trackNum = 0;
    std::vector<BeatRender> allBeatRenders;
    BeatRender curBeatRender;
    int curBeatIndex = 0;
    RhythmClockJudgeStatus clockStatus = RhythmClockJudgeStatus::None;
    float judegeTime = 0;
    RhythmClockType curClickClockType = RhythmClockType::None;
    std::map<RhythmClockType, std::string> curCollisionClockTypeDic;
    int score = 0;
    int totalScore = 0;
    /// Beats pressed right by touch since the last colour event.
    std::vector<int> ClickRightBeatList;
    /// Beats that have scored: a beat scores once, by touch or by ear.
    std::set<int> scoredBeats;
    /// Beats lost to a wrong bell pressed on them: they earn nothing, by touch or by ear, and give back what they
    /// had earned, so that a child who presses every bell at once (the right one always among them) scores nothing.
    std::set<int> spoiledBeats;
    std::map<int, Ref<Node>> customObjDic;
    std::map<int, Ref<Node>> noteObjDict;
    RhythmGameMode gameMode = RhythmGameMode::GameAndPressClock;
    bool clickLock = true;
    bool isAudioCheck = false;
    bool needNewHint = true;
    MidiToolboxLease toolbox;
    int midiTrackCount = 0;

private:
    bool judgeTouch(const MusicalNotationGameLayer& layer, int c, int n);
    void accept(int beat);
    void spoil(int beat);
};

} // namespace pellomar
