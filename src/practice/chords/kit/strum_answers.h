// What a child's strums come to, frame by frame of the chord listener: one answer a strum, right once the practice
// takes the chord, wrong when the strum dies away before it is taken. The listener judges every frame, silent ones
// too, so that counting frames would make one strum dozens of answers.
#pragma once

#include <optional>

namespace pellomar {

class StrumAnswers {
public:
    /// One frame: whether it had sound enough to be judged, and whether the practice took the chord on it. Gives
    /// the verdict of a strum on the frame that settles it.
    std::optional<bool> frame(bool sounded, bool taken);

private:
    bool strumming = false, answered = false;
};

} // namespace pellomar
