// The rules of the melody-memory game as plain functions: the eight keys C4 to C5, which key a note of a melody
// is, how a press answers the pending note group, and when the heard piano plays it.
#pragma once

#include <span>
#include <vector>

namespace pellomar::MelodyRules {

inline constexpr int kKeys = 8;
/// Wrong presses after which only the expected keys stay usable.
inline constexpr int kLockAfter = 3;

/// The MIDI pitch of white key `index` (0 C4 to 7 C5).
int keyPitch(int index);
/// The key of a note by its numbered digit and octave mark: a 1 with any mark is C5 (7), else the digit less one;
/// -1 for a digit outside 1 to 7.
int noteKey(int numbered, int octave);

/// What one press did to the pending group.
struct PressStep {
    /// The entry examined and the key it expected.
    int entry = 0, expected = 0;
    bool right = false;
};
/// Judges a press of key `key` against the group's expected keys, in order: a right entry is taken out of the
/// group when `takeRight` (the screen keys), and the examination goes on past it, so that the entry moving into its
/// place is not examined by this press.
std::vector<PressStep> judgePress(std::vector<int>& expected, int key, bool takeRight);

/// Whether a heard frequency plays the pending group: within 10 Hz of any of its pitches.
bool heardGroup(float fre, std::span<const int> pitches);

/// Whether a heard frequency is a note of the keyboard's octave, a white or black key from C4 to C5 within a quarter
/// tone: what the child may play in the place of the group. Higher and lower sounds are no key of the game.
bool onTheKeys(float fre);

} // namespace pellomar::MelodyRules
