// The bird games' rules as plain functions over plain data: clocks and limits, note names and letters, the standard
// pitches and the pitch line, the singing verdict, the microphone meter and the game-over records.
#pragma once

#include "game_kit/base/game_result.h"
#include "games/birds/bird_looks.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace pellomar {

// ---- Clocks and limits.

/// Minutes and seconds on the turn clock, as "mm:ss".
std::string birdClockText(int minute, int second);
/// The old layer's limit in seconds from the data's "countdown": below 5 seconds (or none) gives a minute.
float oldTimeLimitSeconds(float countdown);
/// The new layer's limit in minutes from the group's "countdown" in seconds; a group without one keeps the layer's
/// five minutes, rather than ending every turn at its first note.
float newTimeLimitMinutes(bool given, float countdownSeconds, float current);
/// Whether the new clock has reached its limit: at the first whole minute that reaches it.
bool newLimitReached(float limitMinutes, int minute);

/// A share of right answers, 0 when nothing was judged.
float birdShare(int right, int all);
/// Whether a tapped turn passes (the beat gems, the drum, the runner's pulses): at least the pass rate of its marks hit
/// (`passRate` a share, 0 to 1), and more than a child tapping at random hits, whatever the pass rate; never with no
/// mark.
bool tapsPassed(int hit, int marks, float passRate);
/// Whether a shooting turn passes: at least the pass rate of its notes shot with the right bullet, where each note
/// takes one shot of `bullets`, and more than a child shooting at random gets but rarely, whatever the pass rate. A
/// round may be played three times, so each turn may be passed by luck a third as often as `kRarelyByLuck` allows a
/// run: three of four notes is a guess one turn in a hundred among seven bullets. Never with no note.
bool shotsPassed(int right, int notes, float passRate, int bullets);
/// What the card of a won placing turn says: the wrong drops by name, so that a turn passed by trying every line
/// does not read as one placed by knowing; none, the host's own words for a win.
std::string putBirdWonWords(int wrongDrops);
/// The card of a turn of notes: stars from the share of `all` notes right, and three only for every note, so that a
/// turn passed with one missed never looks like one played through.
GameVerdict everyNoteVerdict(bool won, int right, int all, std::optional<int> score, std::string words = {});

// ---- Notes.

/// The name of a note for the live-class record: octave prefix ("高1", "低1") and Do … Si ("Soul" for sol, "GDo"
/// for the high Do of the new layer); empty for a digit the layer does not know.
std::string birdNoteName(int digit, int octave, int topDigit);
/// The code of a lower-case note letter ("c" 1 … "b" 7, "gc" 8 where known) and its upper-case form; 0 otherwise.
int birdNoteLetter(const std::string& letter, int topDigit, std::string* upper = nullptr);
/// The digit of the right bullet for a note: its digit, or 8 for a Do an octave up where the layer knows it.
int birdBulletNumber(int numbered, int octave, int previous, bool knowsHighDo);
/// The packaged folder of the shot voices for a voice type: "Voice", "PainoSound", "PressClock" (new, type 3), or
/// empty (new, unknown types).
std::string birdVoiceFolder(int voiceType, const BirdLooks& looks);

// ---- Singing.

/// The white keys from C3 to B5: their frequencies and their heights on a staff whose bottom line is E4.
struct StandardPitches {
    std::array<float, 21> fre{};
    std::array<float, 21> y{};
    explicit StandardPitches(float spaceHeight = 40);
    /// The index of the highest standard pitch strictly below `f`, -1 when none.
    int below(float f) const;
};

struct PitchLine {
    float y = 0;
    /// The sung pitch less the nearer of the two targets.
    float difference = 0;
};
/// Where the sung pitch `f` is drawn against the target `pitch` (and its lower octave `pitch2`, 0 for none): the
/// height comes from the target's bracket, so a voice an octave low is drawn at the target's place.
PitchLine birdPitchLine(const StandardPitches& table, float f, float pitch, float pitch2);

enum class PitchVerdict { Low, InTune, High };
/// "高" at 7 Hz or more above, "低" at 7 Hz or more below, else "准".
PitchVerdict birdPitchVerdict(float difference);
const char* birdPitchWord(PitchVerdict verdict);
/// A sung pitch rescues its bird within 7 Hz of the target or of its lower octave (strictly).
bool birdRescues(float f, float pitch, float pitch2);
/// Two sung pitches are one note: within a quarter tone of each other.
bool birdSameNote(float a, float b);

/// The microphone picture's fill for a level in dB: full at -10, empty at -40 (reversed for the new layer).
float birdMicFill(float db, bool risesWithLevel);

// ---- Six-eight on a rhythm staff.

/// How a rhythm staff in six-eight places its pictures: the first measure counts in, and from the second measure on
/// one tempo mark in `stride` carries a picture, one a dotted quarter. `stride` is the number of marks a dotted
/// quarter holds in the track (3 where the marks stand on every eighth, 1 where they stand on every dotted quarter).
struct SixEight {
    bool on = false;
    int first = 0;
    int stride = 1;
};
/// The six-eight layout of a track of `tempoMarks` marks over `measures` measures of `numerator`/`denominator`; off
/// for any other metre.
SixEight sixEightOf(int numerator, int denominator, int tempoMarks, int measures);
/// Whether tempo mark `mark` shows its picture when the first mark to judge is `first`.
bool showsPicture(int mark, int first, const SixEight& six);
/// The number of pictures to judge from mark `first` on.
int marksToJudge(int tempoMarks, int first, const SixEight& six);

// ---- Records.

struct Material_Data1 {
    float use_time = 0;
    float correct_rate = 0;
};

/// The bird layers' game-over record, written in field order.
struct GameOverData1 {
    float total_time = 0;
    int is_timing = 0;
    int game_type = 0;
    std::string game_id;
    std::array<Material_Data1, 3> material_datasArr{};
    /// One entry per exercise: 1 passed, 0 not; absent in a renewed record.
    bool hasResultArr = false;
    std::vector<int> resultArr;
    float min_time = 0;
    float max_rate = 0;
    float percentage = 0;
    float time_consumed = 0;
    int label_one_id = 0;
    int completed_status = 0;
    int index = 0;
    int questionBack = 0;
    int score_level = 0;
    int integral = -1;
    std::string question_id;
    /// The rhythm games' form of the record: "end_time" for "min_time", and no "integral".
    bool rhythmForm = false;

    std::string toJson() const;
};

/// The rhythm bird and play-drum games' game-over record.
struct GameOverData : GameOverData1 {
    GameOverData() { rhythmForm = true; }
};

} // namespace pellomar
