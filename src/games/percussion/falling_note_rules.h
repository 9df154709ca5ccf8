// The rules of the falling-note field that the hand-catch-monster (81), body-percussion (21) and rhythm-drum (18)
// games share: which lane a note falls in, how fast the field scrolls, when a note is placed and taken away, how a
// lane judges a press, and what each game reports. Plain functions over plain data; the field and the games connect
// them to nodes.
//
//   FieldLook look = fieldLook(FieldKind::RhythmDrum);
//   auto speed = trackSpeed(width, totalTime);          // none: the score cannot scroll
//   int lane = drumLane(note.positionIndex, lanes);
//   LaneJudge judge(look.judging);  judge.enter();  judge.press(true) == LanePress::Hit
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pellomar::percussion {

enum class FieldKind { HandCatch = 0, BodyPercussion = 1, RhythmDrum = 2 };

/// What a lane does with a press.
enum class LaneJudging {
    /// A release catches the note inside; a release over an empty lane is wrong (hand-catch-monster).
    ReleaseCatches,
    /// A press hits the note inside; a press over an empty lane is wrong (body percussion, rhythm drum).
    PressHits,
};

/// The differences between the three games that one field serves.
struct FieldLook {
    FieldKind kind = FieldKind::HandCatch;
    int gameType = 0;
    /// The names of the note copies begin so; the lanes take only such notes.
    const char* notePrefix = "";
    LaneJudging judging = LaneJudging::PressHits;
    /// Height added to every note's place above its beat's.
    float noteLift = 0;
    /// Half the note's height is added to its place as well.
    bool liftByHalfHeight = false;
    /// How far below the line a note goes before it is taken away, beyond its own height.
    float recycleMargin = 0;
    /// Seconds from the end of the score to the report.
    float reportDelay = 0;
    /// Play begins with the three-second count-down.
    bool countsDown = false;
    /// Points a caught note adds to the score shown (0: no score is shown).
    int pointsPerNote = 0;
};

const FieldLook& fieldLook(FieldKind kind);

/// The design screen's height, which notes are placed below.
inline constexpr float kScreenHeight = 750;

/// Layout units a second: the track's width over the score's time; none when either is not a positive number, so
/// that a score without time never divides by zero and never scrolls at an infinite speed.
std::optional<float> trackSpeed(float width, float totalTime);

/// A note is placed once its beat is less than a screen above the line.
bool shouldSpawn(float beatOffsetWidth, float moveDis, float lineHeight, float halfHeight);
/// A note is taken away once it is wholly below the line, with the look's margin.
bool shouldRecycle(const FieldLook& look, float beatOffsetWidth, float moveDis, float lineHeight, float halfHeight);
/// The note's height in its container.
float noteHeight(const FieldLook& look, float beatOffsetWidth, float halfHeight);

/// The name of a note copy: the prefix and the note's index, with the list's number before the index for any list
/// but the first, so that the notes of two lists never share a name.
std::string noteName(std::string_view prefix, int listIndex, int noteIndex);

// ---- Lanes.

/// The lane of a hand-catch-monster note (0 left, 1 right) and whether it can be caught at all.
struct HandLane {
    int button = 0;
    bool catchable = true;
    friend bool operator==(const HandLane&, const HandLane&) = default;
};
/// Version 0 by the staff place (4 is the left hand), 1 by ghost notes (left), 2 by list (the second is left); any
/// other version puts every note in the left lane, never caught.
HandLane handCatchLane(int version, int positionIndex, bool isGhost, int listIndex);

/// The body-percussion button of a note: 0 stomp for staff place 0, 1 legs for 2, 2 clap for any other.
int bodyPercussionLane(int positionIndex);

/// The rhythm-drum lane of a note: its staff place over two, held inside the lanes there are (none: no lanes).
std::optional<int> drumLane(int positionIndex, int laneCount);

/// The rhythm drum's sounds, in the order of its sound list.
enum class E_AudioClip { Drum_Low = 0, Drum_middle = 1, Drum_high = 2, Drum_wrong = 3, Drum_result = 4 };
/// The drum sound of a rhythm-drum lane: lanes 0 and 4 high, 1 and 3 middle, 2 low. None for a lane outside them.
std::optional<E_AudioClip> drumSoundOf(int lane);

/// The look of a hand-catch-monster note of the later versions, by its length.
struct NoteVariant {
    std::string name;
    float height = 0;
    float colliderOffset = 0;
    float colliderRadius = 0;
};
/// "ar" "2r" "4r" "8r" for the right hand, with "l" for the left; dotted notes are half as long again. None for a
/// length outside whole, half, quarter and eighth.
std::optional<NoteVariant> noteVariant(int duration, bool dotted, bool rightLane);

/// What a press or release on a lane came to.
enum class LanePress { None, Hit, Wrong };

/// One lane's judge: a note inside and the lane armed for it. Each lane keeps its own, so a chord's second note can
/// still be hit on its own lane.
class LaneJudge {
public:
    explicit LaneJudge(LaneJudging judging = LaneJudging::PressHits) : judging_(judging) {}
    void enter();
    void exit();
    /// A press (or release); `kindMatches` is whether the note inside is of a kind this lane takes.
    LanePress press(bool kindMatches = true);
    void reset();
    bool inside() const { return inside_; }
    bool armed() const { return armed_; }

private:
    LaneJudging judging_;
    bool inside_ = false;
    bool armed_ = false;
};

// ---- Results.

/// `count` of `total` as a whole percent, halves away from zero; 0 of nothing is 0.
int wholePercent(int count, int total);
/// `count` of `total` as a fraction; 0 of nothing is 0.
double fractionOf(int count, int total);

/// The counts of a run: every note of every list, the caught ones, the wrong presses.
struct RunCounts {
    int notes = 0;
    int correct = 0;
    int wrong = 0;
    int tips = 0;
    int retries = 0;
    /// Notes neither caught nor hit; never below 0.
    int missed() const;
    /// The notes caught less the wrong presses, never below 0: each press where no note was due costs one, so that
    /// pressing every lane without pause does not pass.
    int earned() const;
};

/// A run passes when more than half its notes were earned.
bool earnedMoreThanHalf(const RunCounts& counts);
/// The card's words for a run: `verb`, the notes caught, `unit` and `thing` ("接住了" 6 "个" "小怪兽"), then the
/// notes in all when `withTotal` ("，共12个"), then the wrong presses when there were any ("，按错了3次").
std::string runWords(const RunCounts& counts, const std::string& verb, const std::string& unit,
                     const std::string& thing, bool withTotal);

/// The hand-catch-monster result: the caught notes over all notes of every list, failed when what was earned is a
/// half or less.
struct HandCatchOutcome {
    int percent = 0;
    bool failed = true;
};
HandCatchOutcome handCatchOutcome(const RunCounts& counts);

/// The hand-catch-monster's and the body percussion's game-over record, its fields in the order they are written.
struct HandCatchMonsterGameOverData {
    int playerAmount = 0;
    /// 0 here: the game writes the run's time over it.
    float total_time = 0;
    bool isFullComplete = true;
    int correctNoteNum = 0, wrongNoteNum = 0, missNote = 0, tipsAmount = 0, retryAmount = 0;
    static HandCatchMonsterGameOverData of(const RunCounts& counts);
    std::string toJson() const;
};
using BodyPercussionGameOverData = HandCatchMonsterGameOverData;

/// The rhythm drum's summary of a run; its report is written from the counts directly.
struct ZqRhythmDrumGameOverData {
    int playerAmount = 0;
    float total_time = 0;
    int totalNote = 0, correctNote = 0, wrongNote = 0, tipsAmount = 0, retryAmount = 0;
    static ZqRhythmDrumGameOverData of(const RunCounts& counts, float totalTime);
    std::string toJson() const;
};

/// The accompaniment a material reply names: the first material's "bgMusic" of {"data": [{"material_data": [...]}]}.
struct HandCatchMonsterJsonData {
    std::string audioUrl;
};
using BodyPercussionJsonData = HandCatchMonsterJsonData;
HandCatchMonsterJsonData GetJsonData(const std::string& reply);

/// The records the three games post, as their hosts read them.
std::string handCatchRecord(const RunCounts& counts, float totalTime, int gameMode);
std::string bodyPercussionRecord(const RunCounts& counts, float totalTime, const std::string& gameId, int mode);
std::string rhythmDrumRecord(const RunCounts& counts, float totalTime, const std::string& gameId, int mode);

} // namespace pellomar::percussion
