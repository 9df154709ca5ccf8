// The crocodile picture game's rules as plain functions: which note a numbered note is heard as (a Do at the top of a
// score that spans octaves is high Do), the frequency each instrument is judged against, whether a heard frequency or
// a pressed key answers the picture on show, where a picture's key markers go, the two bells of a chord, and what the
// run reports.
#pragma once

#include "game_kit/pictures/key_groups.h"

#include <string>
#include <string_view>
#include <vector>

namespace pellomar::crocodile {

/// The instrument the child answers with: desk bells (judged by the recogniser and by taps) or a melodica (judged by
/// the tuner against the melodica's own frequencies).
enum class VoiceType { AnZhong = 0, KouFengQin = 1 };

inline constexpr int kRightPoints = 10;
/// A time-out per picture below one second (or none) is this long.
inline constexpr float kDefaultOverTime = 15;
/// A right pitch heard, or a bell, lies within this many hertz of the target.
inline constexpr float kMatchHz = 14;
/// The picture's own feedback takes a frequency strictly within this many hertz of the target.
inline constexpr float kFeedbackHz = 15;
/// The second bell of a chord must come within this many seconds of the first.
inline constexpr float kChordSeconds = 0.3f;

/// The octaves a track's beats span; it starts at 0 and only widens.
struct OctaveRange {
    int minOctav = 0, maxOctav = 0;
    void widen(int octave);
};

/// The time-out of a picture: the data's seconds, 15 for anything below 1.
float overTimeOf(int seconds);

/// The degree a numbered note is heard as: 1 becomes 8 (high Do) in the top octave of a score spanning more than one.
int heardDegree(int numbered, int octave, OctaveRange range);
/// The target frequency of a numbered note: the melodica's own (525 Hz for Do ... 1061 Hz for high Do) or the
/// frequency of the bell pitch (84 ... 96); 0 for a degree outside 1 to 8.
float NormalFree(int numbered, int octave, OctaveRange range, VoiceType voice);
/// The bell pitch of a degree (84 ... 96); 60 for any other.
int bellPitchOf(int degree);
/// The melodica's frequency of a degree; 0 for any other.
float melodicaFrequency(int degree);

/// A pitch folded into the octave above middle C, the remainder keeping the dividend's sign: 72 is 60, 59 stays 59.
int NormalPitch(int pitch);
/// Whether the first pressed key answers the beat's first pitch, folded.
bool keyAnswers(int pressed, int expected);

/// Whether a heard (or tapped) frequency answers a one-note beat: a black key of a group in any octave of the group
/// table, any other note within 14 Hz of `needFre`.
bool heardAnswers(float fre, const KeyData& keys, float needFre);
/// Whether a frequency is one of a chord's notes (`targets`, each within 14 Hz), or its black key in any octave.
bool chordNoteAnswers(float fre, const KeyData& keys, const std::vector<float>& targets);
/// After a sound of the game's own (a bell it rang, its right or wrong sound) the microphone is not judged for this
/// long: in a room the game would hear itself.
inline constexpr float kOwnSoundSeconds = 1.2f;

/// The bell's key in the data: its name in lower case, "hdo" for a Do numbered 8.
std::string clockKey(std::string_view clockName, int numbered);

/// Where a picture's key markers go: the first one's x, the step between them and their y.
struct MarkerPlace {
    float firstNumberX = 0, step = 0, y = 0;
    bool operator==(const MarkerPlace&) const = default;
};
MarkerPlace markerPlace(int keyGroupType, int pictureType, int handFlag, int duration);
/// The markers' anchored positions: one per key, at its position in the group (0 when there is none).
std::vector<float> markerXs(const MarkerPlace& place, const KeyData& keys);

/// The two bells of a chord: a right bell waits for another right bell within 0.3 s. Each tap and the end of the
/// wait gives a verdict; `Waiting` after the first right bell.
class ChordBells {
public:
    enum class Verdict { Waiting, Right, Wrong };
    /// A tap on bell `bell` (any id that tells bells apart), right or not for this chord.
    Verdict tap(int bell, bool hit);
    /// The wait ran out.
    Verdict expire();
    bool waiting() const { return first_ >= 0; }
    void clear() { first_ = -1; }

private:
    int first_ = -1;
};

/// A numbered note with its octave, as beats compare them.
struct NumberedNote {
    int numbered = 0, octave = 0;
};
/// Whether the list holds a note of the same number and octave.
bool IsExisBeat(const std::vector<NumberedNote>& list, NumberedNote beat);
/// Whether a beat of `notes` notes is a chord (two or more).
inline bool IsBeatMulit(int notes) { return notes >= 2; }
/// The numbered note of a MIDI pitch: (p − 24) mod 12 + 1, the remainder keeping the dividend's sign.
int PitchToNumbered(int pitch);
/// The frequencies of MIDI pitches.
std::vector<float> FreeToPitch(const std::vector<int>& pitches);
/// Each beat's speed across the view: its width over its time (0 for a beat of no time).
std::vector<float> beatSpeeds(const std::vector<float>& widths, const std::vector<float>& times);
/// The content's speed at each beat: 400 for the first, then the distance from the beat before over 0.6 s.
std::vector<float> contentSpeeds(const std::vector<float>& offsets);

/// The share of right pictures, in percent: 0 when the track has no notes.
float accuracyOf(int score, int allBeatNum);
/// What the record says: 1 when the share is below the pass mark, else 0; 0 for a track without notes.
int passCutOf(int score, int allBeatNum, int passRate);

} // namespace pellomar::crocodile
