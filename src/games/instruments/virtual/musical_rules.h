// The virtual instruments' rules as plain data and functions: the instrument kinds and the text that names each,
// the table of the fourteen playable instruments (family, tool-box sound, volume, what a press switches off, what a
// drag moves), the notes of the note instruments, the piano camera's factor, the count-down's text and the drag box.
#pragma once

#include <glm/vec3.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pellomar::KBTMusical {

/// The instrument kinds; the name of each is also the name of its model.
enum class EMusicalType {
    Piano = 0,
    Djembe = 1,
    Triangle = 2,
    Violin = 3,
    Cello = 4,
    Viola = 5,
    Clarinet = 6,
    Oboe = 7,
    Saxophone = 8,
    Violoncello = 9,
    Ukulele = 10,
    Guitar = 11,
    Harp = 12,
    Trumpet = 13,
    Trombone = 14,
    Tuba = 15,
    Horn = 16,
    Flute = 17,
    Basson = 18,
    Maraca = 19,
    Timbrel = 20,
    Xylophone = 21,
};
inline constexpr int kMusicalTypeCount = 22;

/// "Piano", "Djembe", ...; "Piano" for a value outside the table.
const char* musicalName(EMusicalType type);
/// The kind a material's "modelType" names, lower-cased and trimmed; the piano for any other text.
EMusicalType musicalTypeOf(std::string_view modelType);

enum class MusicalFamily { Note, Keyboard, Hold };
/// Which highlight a press of a hold-to-play instrument switches off.
enum class PressLight { None, FirstKey, Touched };
/// What a drag moves.
enum class MovedPart { None, Bow, Slide, Valves, Strings, Beater, Mallet };

struct InstrumentRow {
    EMusicalType type;
    MusicalFamily family;
    /// The tool-box track's sound: bank and preset.
    int bank, preset;
    /// The score track whose volume is set at 100, or none.
    std::optional<int> volumeTrack;
    /// Every key glows yellow when set up.
    bool lightKeys;
    PressLight pressLight;
    MovedPart moves;
    /// A note instrument's part i plays `firstPitch` + `step` × i.
    int firstPitch, step;
};

/// The row of a playable kind; none for the eight kinds without an instrument.
const InstrumentRow* instrumentRow(EMusicalType type);
const std::vector<InstrumentRow>& instrumentRows();

/// The note of a note instrument's part at a sibling index.
int notePitch(const InstrumentRow& row, int siblingIndex);

/// How much the piano widens its camera's view on a screen of this size: R / 750 when the screen is narrower than
/// 1334 × 750 (R its height at the design width, rounded), else 1.
float pianoFieldOfViewFactor(float width, float height);

/// The count-down's text: whole seconds and "s".
std::string countDownText(float seconds);
/// Seconds left after `completedCycles` ticks of one second.
float secondsLeft(float duration, int completedCycles);

/// A drag box: corners from its size and centre.
struct DragBox {
    glm::vec3 min{0}, max{0};
};
DragBox dragBox(glm::vec3 bounds, glm::vec3 offset);
glm::vec3 clampInto(const DragBox& box, glm::vec3 point);
/// The slide's place 0..1 for a clamped x: 1 at the box's lower edge, 0 at its upper one.
float slideValue(const DragBox& box, float boundsX, float x);

/// Whether two lists of pitches are the same, element by element.
bool samePitches(const std::vector<int>& a, const std::vector<int>& b);

} // namespace pellomar::KBTMusical
