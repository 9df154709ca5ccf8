// The single-picture game's judgement, as plain functions: what a press on the keyboard or a heard note says about
// the picture on show, which picture of the material's list a beat shows, and where the run goes after a picture.
#pragma once

#include "game_kit/pictures/key_groups.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pellomar::pictures {

/// What one answer to a picture is: right, wrong, or nothing to judge (a press of another number of keys than the
/// chord has, or a chord whose keys were not all found).
enum class Verdict { None, Right, Wrong };

/// A press of the on-screen keyboard against the expected keys. The group kinds must agree; one expected key is
/// answered by its pitch class in any octave; a chord needs as many keys pressed, each expected key's pitch class
/// among them. An answer gets one verdict.
Verdict judgeKeys(std::span<const int> pressed, std::span<const int> expected);

/// A touch screen tells each key as it is pressed, so the keys of a chord come one press after another. This keeps
/// the keys pressed for one picture and judges them once the hand has pressed as many as the chord has; a key
/// that belongs to no key of the chord is wrong at once, and the hand starts over.
class ChordPresses {
public:
    Verdict press(std::span<const int> pressed, std::span<const int> expected);
    void clear() { held_.clear(); }

private:
    std::vector<int> held_;
};

/// A steady heard frequency against the expected keys: a chord is answered by any one of its keys; a black key counts
/// in any octave of its group, a white key within 14 Hz of its written pitch.
Verdict judgeHeard(float fre, std::span<const int> expected);

/// One picture of a picture list: the key it stands for, its right and its wrong picture.
struct ListedPicture {
    int pitch = 0;
    std::string imgUrl, wrongImg;
};
/// The first entry for the beat's first key; none for a beat without keys or a key the list does not have.
std::optional<ListedPicture> pictureForKeys(std::span<const ListedPicture> list, std::span<const int> keys);

/// What the run does once a picture has gone: show the beat at `index`, or end (past the last beat, or at a rest).
enum class NextStep { Show, End };
NextStep stepAfter(int index, int beatCount, bool isRest);

/// What the child did in a run: pictures shown, answered right at the first try, and left until their time was up.
struct PictureTally {
    int shown = 0;
    int firstTry = 0;
    int timedOut = 0;
};

} // namespace pellomar::pictures
