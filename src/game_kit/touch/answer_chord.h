// The answer buttons of a question that takes one of them. A child who holds several of them down at once has chosen
// none: the first one let go is one wrong try, and those still held then answer nothing when they are let go, so
// that pressing every answer never finds the right one.
#pragma once

#include "platform/base/lifetime.h"

#include <vector>

namespace pellomar {

class Selectable;

class AnswerChord {
public:
    enum class Press {
        /// One answer alone: judge it.
        Alone,
        /// Let go while other answers were held: one wrong try, whichever it was.
        Chord,
        /// Held in a chord already judged: nothing.
        Spent,
    };

    void add(Selectable& answer);
    /// What the click of `answer`, one of those added, is.
    Press clicked(const Selectable& answer);

private:
    struct Held {
        Ref<Selectable> answer;
        unsigned press = 0;
    };
    std::vector<Ref<Selectable>> answers_;
    std::vector<Held> spent_;
};

} // namespace pellomar
