// The drum score panel's rules as plain functions: which footprint and which mark a drum hit shows, which picture
// a note value shows, which feedback a verdict gets, and the panel's geometry. The panel (drum_game_manager.h)
// applies them to its nodes.
#pragma once

#include <glm/vec2.hpp>

#include <optional>
#include <string_view>

namespace pellomar::drum {

/// Where beat offset 0 stands at the start, in the space of the beats' parent: the judge line. The progress slider
/// is written and read over the same span, so a resume starts where the run stopped.
inline constexpr float kCursorOffset = 464;
/// The score engine's line spacing and base note width for the panel.
inline constexpr float kSpaceHeight = 70, kBaseNoteWidth = 120;
inline constexpr float kBeatHeight = 80;
inline constexpr float kLyricsY = -230, kLyricsHeight = 53;
inline constexpr float kCursorWidth = 77;

/// The animals whose footprints stand for the drums.
enum class Foot { Star, Zebra, Elephant };

/// A drum hit's pictures: the footprint (animal and variant 0 or 1) and the variant of its "About" mark.
struct DrumHead {
    Foot foot;
    int footVariant;
    int aboutVariant;
};

/// The head of a General MIDI drum pitch: 35 bass drum, 38 snare, 41 and 43 floor toms, 45 low tom, 47 low-mid tom.
/// Other pitches keep the template's pictures.
std::optional<DrumHead> drumHead(int pitch);

/// The note-value picture of a beat's duration (1, 2, 4, 8, 16: whole to sixteenth) as an index 0..4.
std::optional<int> noteValueIndex(int duration);
/// A whole note shows no "About" mark.
inline bool hidesAbout(int duration) { return duration == 1; }

/// The feedback picture of a verdict: 0 on time, 1 early, 2 late, 3 missed; none for an unknown status.
std::optional<int> feedbackPicture(int status);

/// How high the feedback rises over a beat: above a stroke or arpeggio of `notes` notes it clears the whole chord.
float feedbackRise(bool strokeOrArpeggio, int notes);

/// The drum under the cursor and the judge glow, for a panel `height` units high.
glm::vec2 drumBackSize(float height);
glm::vec2 glowSize(float height);
/// The y of staff line i (0, 1, 2) of the panel.
float staffLineY(int i);

/// The scroll distance from the start after which the run is over: the last beat's end passed the judge line by
/// the cursor's offset.
bool runIsOver(float displacement, float lastOffset, float lastWidth);

} // namespace pellomar::drum
