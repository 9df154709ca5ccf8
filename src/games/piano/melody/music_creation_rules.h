// The rules of melody creation as plain functions: what a beat's note-kind code shows and records, where a bar's
// note slots stand, the waits of a bar's playback, and where the result staff draws a pitch.
#pragma once

#include <glm/vec2.hpp>

#include <vector>

namespace pellomar::MusicCreationRules {

/// The pitches the eight keys accept, C4 to C5.
inline constexpr int kAcceptedPitches[] = {60, 62, 64, 65, 67, 69, 71, 72};
/// The position of a pitch among them, or -1.
int pitchSlot(int pitch);

/// What a note-kind code 0 to 6 of a beat means.
struct NoteKind {
    /// Pictures of `beatNodeSprite`: pending and filled (-1 for none: transparent).
    int pending = -1, filled = -1;
    /// The box is grey (rests and empty beats) or white.
    bool grey = false;
    /// The pitch recorded for the beat's slots: the pressed one, a rest (-1) or none (0).
    enum class Records { Pressed, Rest, Nothing } records = Records::Pressed;
};
NoteKind noteKind(int code);

/// Where a beat's slots stand in their container: one value at (0, 80), two at (-46, 80) and (46, 80).
std::vector<glm::vec2> slotPlaces(int values);

/// The waits after each note of a bar: its non-zero values, in order.
std::vector<float> barDelays(const std::vector<std::vector<float>>& beats);
/// The note type of each non-zero value: 8 for a beat of two slots (beamed), else the value itself.
std::vector<float> barNoteTypes(const std::vector<std::vector<float>>& beats);

/// Where the result staff draws a pitch: y over the lines L0..L4 (top first) and spacing h, whether it carries a
/// ledger line and whether it is turned (stem down). Unknown pitches give `drawn` false.
struct StaffPlace {
    bool drawn = false;
    float y = 0;
    bool ledger = false, turned = false;
};
StaffPlace staffPlace(int pitch, const float (&lines)[5], float h);
/// The place of a note turned to match its beamed partner (the other one stem-down).
StaffPlace turnedPlace(int pitch, const float (&lines)[5], float h);

/// The result staff's line spacing for a screen height: 3 % of it.
inline float lineSpacing(float screenHeight) { return 0.03f * screenHeight; }
/// The upper time-signature digit's picture among the staff symbols: 2 → 2, 3 → 3, 4 → 4, 6 → 5, 8 → 6; -1 else.
int upperDigitSymbol(int beats);
/// The lower digit's: 2 → 2, 3 → 3, 4 → 4; -1 else.
int lowerDigitSymbol(int unit);

} // namespace pellomar::MusicCreationRules
