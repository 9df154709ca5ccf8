// The rules of the bounce games: monsters march along the strings of a guitar or ukulele towards the guards, one
// group a beat; the child plays or sings the target beat and the guards' bullets knock the group away. Plain
// functions over plain data, shared by the bounce-off-master game (48) and the older bounce game.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pellomar::bounce {

enum class BounceOffMasterGameStatus { Prepare = 0, Playing = 1, Pause = 2, End = 3 };
enum class BounceOffMasterGameOver { Passed = 0, Failed = 1 };
enum class BounceOffMasterGameMicrophoneSprite { Normal = 0, Speak = 1 };
enum class BounceOffMasterAudioCalType { Tune = 0, Chord = 1 };

enum class BounceInstrument { guitar = 0, ukulele = 1 };
/// The instrument a material names: "ukulele" is the ukulele, "guitar" and anything else the guitar.
BounceInstrument GetInstrumentType(std::string_view instrument);
inline bool isUkulele(std::string_view instrument) {
    return GetInstrumentType(instrument) == BounceInstrument::ukulele;
}
/// Strings of the instrument: 6 for the guitar, 4 for the ukulele.
int lineNumOf(bool ukulele);
/// The height of one string line, unless the game's template gives another.
constexpr float kLineHeight = 76;
/// The gap between two string lines that fills the staff's height.
float lineSpaceOf(float contentHeight, float lineHeight, int lineNum);

/// Layout units a second of the monster strip: the first beat's offset over its time; none when the first beat
/// stands at time 0 (or either is not a positive number), which would give no finite speed.
std::optional<float> masterSpeedOf(float firstOffsetWidth, float firstOffsetTime);

/// The frequency of a MIDI pitch, A4 = 440 Hz.
float frequencyOf(int midi);
/// A heard frequency answers a single-note target when it lies strictly within the tolerance.
bool pitchAnswers(float target, float heard, float tolerance);

/// Chord results in a row: two accepted ones in a row answer the chord; any other result starts the count again.
class ChordStreak {
public:
    /// One result of the chord recognizer: accepted when its status is 1 and its validity 0.
    void result(int status, int validStatus);
    bool answered() const { return chordAudioIsRight; }
    /// After a shot: the next chord needs its own answer (the count of accepted results goes on).
    void spend() { chordAudioIsRight = false; }
    int count() const { return chordRightCount; }

private:
    int chordRightCount = 0;
    bool chordAudioIsRight = false;
};

/// The recognizer's fret pairs of a beat's notes: each (string from 1, fret) becomes (string from 0, fret).
std::vector<int> ChordSoundArrToFretArr(const std::vector<int>& soundArr);

/// The oldest group still marching has come past the guards: it was carried farther than the screen less the
/// guard's width, counted from its place behind the first beat.
bool mastersWin(float moveDis, float groupOffsetWidth, float firstOffsetWidth, float screenWidth, float guardWidth);
/// The child wins once the score's time is over and no group is left.
bool playerWins(float gameTime, float totalTime, bool groupsLeft);

/// The answered share of the beats: 0 to 1, 0 when there are none.
float answeredShare(int answered, int beats);
/// The record a run posts: {"ReplayNum", "percentage", "time_consumed"}.
std::string bounceRecord(int replayNum, float percentage, float timeConsumed);

} // namespace pellomar::bounce
