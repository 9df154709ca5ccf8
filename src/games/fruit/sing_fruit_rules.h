// The sing fruit game's rules as plain functions: which picture a sung note wears and how big it is, its solfège name
// and colours, the follow ranges the teacher sings, the chick's height, the score of a play, and
// whether a play ends in a result or in an announcement and a second try.
#pragma once

#include <glm/vec2.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pellomar {

class JsonNode;

namespace fruit {

/// The pictures a note can wear: a fruit by its value, a note picture, or the sprite set's own picture.
enum class SingPicture { Cherry, Peach, Pear, TwoNote, FourNote, SetOwn };

/// The picture of a note value; `notePicture` for the note pictures, else the fruits.
SingPicture singNotePicture(int duration, bool notePicture);

/// The size a note's picture is given, by value: half, quarter and eighth have theirs; a whole, a sixteenth and any
/// other value keep the picture's own size (none).
std::optional<glm::vec2> singNoteSize(int duration);

/// The solfège colour of a note picture ("RRGGBB"), by degree 1 to 7; degree 1 an octave up is white. None for any
/// other degree: the colour stays.
std::optional<std::string> solfegeColor(int numbered, int octave);

/// The badge colours of the course look, and which one a degree takes (1 to 7; the high do takes the eighth); -1
/// for any other degree.
inline constexpr const char* kRollCallColors[] = {"7664F5", "FFEC00", "FF815B", "DF5CBE",
                                                  "26A5E2", "49C343", "EA505A", "FC7549"};
int rollCallColorIndex(int numbered, int octave);

/// "do" to "si" for degrees 1 to 7; empty for any other number.
std::string rollCallName(int number);

/// The stretches of a score that the teacher sings, from the material's start and end lists, read in pairs.
struct FollowRanges {
    std::vector<std::pair<int, int>> ranges;
    /// Starts that have no end in the end list; they are left out.
    int unmatched = 0;
    bool empty() const { return ranges.empty(); }
    bool contains(int beatIndex) const;
};
FollowRanges followRanges(const JsonNode& starts, const JsonNode& ends);

/// The chick's height for a sung frequency against the note `pitch` (MIDI). Within 7 Hz of the note it is caught
/// (`caught`, at −100); otherwise it stands by how far off the voice is, in a column of `columnHeight`, held to the
/// column's ends (200 above, −380 below).
float chickOffset(float fre, int pitch, float columnHeight, float standardOffset, bool& caught);
/// Where the chick's column centre stands for a note of a part: the note's own height `beatY` in the part, the part's
/// content node at `partY`, brought from the score's content (`contentHeight` high) to the screen's middle.
float chickStandardOffset(float beatY, float partY, float contentHeight, float screenHeight);
/// The picture of the singer's head over a measure: the child's for head type 1, the teacher's for any other.
const std::string& singerHead(int headType, const std::string& avatar, const std::string& teacherHeadUrl);

/// How the stave shares the screen with the teacher's video, which takes the bottom of the screen, or has it alone. `columnShare` is the volume column's height as a share of the template's; `bgBottom` how much of the
/// screen's bottom the video takes; the stave is shown at `practiceScale` and rises `practiceRise` with it, keeping
/// the room under its staff for the low notes and the words; the strips of the teacher-sung sections are `stripHeight` tall at
/// `stripY`.
struct SingLayout {
    float lineSpace = 72, columnShare = 1, cursorY = 0, bgBottom = 0, practiceRise = 0, practiceScale = 1, lyricsOffset = 0,
          stripHeight = 460, stripY = 80;
    bool video = false;
};
SingLayout singLayout(bool teacherVideo, bool tablet);

/// What the game hangs on the layer's beat nodes, by the name it gives each: the fruit ("SingFruit_"), the rest's
/// picture ("SingRest_") and the singer's head ("VoiceTube_"), each followed by its beat's or measure's index.
inline constexpr const char* kFruitPrefix = "SingFruit_";
inline constexpr const char* kRestPrefix = "SingRest_";
inline constexpr const char* kVoiceTubePrefix = "VoiceTube_";
/// The pool a child of a beat node goes back to when its beat node is laid out again, by the child's name: "SingFruitBeat",
/// "SingFruitEmptyBeat" or "voiceTube"; null for the layer's own children, which stay.
const char* beatChildPool(std::string_view childName);

/// What a play earned, from the scorer's counts: the share of beats sung right, the share in time, and the total
/// out of 100. Nothing judged earns 0, not a share of nothing.
struct SingScore {
    float right = 0, rhythm = 0, total = 0;
    int rightCount = 0;
};
/// The scorer's counts a play is scored from: beats judged, and the beats of each of its three right statuses.
struct SingCounts {
    int involveCount = 0, e0 = 0, e1 = 0, e2 = 0;
};
SingScore singScore(const SingCounts& counts);
/// Books one judged beat that earned `points` (the scorer's 20, 40 and 60 are its three right statuses; anything
/// else was judged wrong).
void bookJudged(SingCounts& counts, int points);
/// The scorer's counts less the teacher's beats: the teacher sings them and the child is not asked to, so they
/// neither help nor harm the child's share.
SingCounts withoutTeacherBeats(const SingCounts& scorer, const SingCounts& teacher);
/// The total as the host record carries it (rounded up) and as the result panel shows it (cut off).
int hostScore(float total);
int panelScore(float total);

/// How a play ends: with its result, or with an announcement and a second try.
enum class PlayEnd { Result, SecondTryNotPassed, SecondTryPassed };
/// `mode` 1: every first play is announced (passed or not) and played again; `mode` 0: only a failed first play.
/// Any other mode gives the result at once. A follow-sung game, a second play and a missing announcement give the
/// result too.
PlayEnd playEnd(int mode, int playTimes, bool followSing, float right, float passRate, bool hasNotPassAudio,
                bool hasPassAudio);

/// The layer's speed for a part played at `temp` (beats a minute) of a score at `tempo`; a part without a tempo, or
/// a score without one, plays at the score's own speed.
float partSpeed(float temp, int tempo);

/// The colour status a judged beat is drawn with: a beat outside the judged list, and a teacher's beat, count as
/// right.
int judgedColorStatus(int status, bool judgedListEmpty, bool inJudgedList, bool teacherBeat);

} // namespace fruit
} // namespace pellomar
