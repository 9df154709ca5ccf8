/*
 * Judges answers to a picture and picks the picture to show, with no state apart from the keys
 * ChordPresses holds while a chord is played key by key. press either hands the keys straight to
 * judgeKeys or gathers them and then asks it about the whole chord. judgeHeard does the same job
 * for a heard frequency through heardAnswers.
 */
#include "games/pictures/single_picture_rules.h"

#include <algorithm>

namespace pellomar::pictures {

namespace {
// A multiple of 12 leaves no remainder whatever its sign, so 48 against 72 matches as well as 72
// against 48.
bool samePitchClass(int a, int b) { return (a - b) % 12 == 0; }
} // namespace

Verdict judgeKeys(std::span<const int> pressed, std::span<const int> expected) {
    if (pressed.empty() || expected.empty()) return Verdict::None;
    if (GetKeyType(pressed) != GetKeyType(expected)) return Verdict::Wrong;
    if (expected.size() == 1) return samePitchClass(expected[0], pressed[0]) ? Verdict::Right : Verdict::Wrong;
    // A chord is judged once the hand holds as many keys as it has.
    if (pressed.size() != expected.size()) return Verdict::None;
    const bool all = std::all_of(expected.begin(), expected.end(), [&](int want) {
        return std::any_of(pressed.begin(), pressed.end(), [&](int p) { return samePitchClass(p, want); });
    });
    return all ? Verdict::Right : Verdict::Wrong;
}

Verdict ChordPresses::press(std::span<const int> pressed, std::span<const int> expected) {
    if (expected.size() < 2 || pressed.size() >= expected.size()) {
        held_.clear();
        return judgeKeys(pressed, expected);
    }
    for (int p : pressed) {
        const bool belongs =
            std::any_of(expected.begin(), expected.end(), [&](int want) { return samePitchClass(p, want); });
        if (!belongs) {
            held_.clear();
            return Verdict::Wrong;
        }
        // A key counts once however often it is pressed: for 60, 64, 67 the presses 60, 60, 64
        // hold two keys, so there is no verdict yet.
        if (std::find(held_.begin(), held_.end(), p) == held_.end()) held_.push_back(p);
    }
    if (held_.size() < expected.size()) return Verdict::None;
    const std::vector<int> chord = std::move(held_);
    // A moved-from vector has no promised content, so it is emptied for the next try.
    held_.clear();
    return judgeKeys(chord, expected);
}

Verdict judgeHeard(float fre, std::span<const int> expected) {
    if (expected.empty() || fre <= 0) return Verdict::None;
    return heardAnswers(expected, fre) ? Verdict::Right : Verdict::Wrong;
}

std::optional<ListedPicture> pictureForKeys(std::span<const ListedPicture> list, std::span<const int> keys) {
    if (keys.empty()) return std::nullopt;
    for (const ListedPicture& p : list)
        if (p.pitch == keys[0]) return p;
    return std::nullopt;
}

NextStep stepAfter(int index, int beatCount, bool isRest) {
    // With five beats, index 4 shows and index 5 ends.
    return index < 0 || index >= beatCount || isRest ? NextStep::End : NextStep::Show;
}

} // namespace pellomar::pictures
