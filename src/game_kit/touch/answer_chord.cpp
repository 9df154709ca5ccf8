#include "game_kit/touch/answer_chord.h"

#include "platform/ui/controls/selectable.h"

#include <algorithm>

namespace pellomar {

void AnswerChord::add(Selectable& answer) {
    if (std::find(answers_.begin(), answers_.end(), &answer) == answers_.end()) answers_.emplace_back(&answer);
}

AnswerChord::Press AnswerChord::clicked(const Selectable& answer) {
    // A press of a chord counts until its finger lifts; a later press of the same answer is a new one.
    std::erase_if(spent_, [](const Held& h) { return !h.answer || h.answer->presses() != h.press; });
    const auto held = std::find_if(spent_.begin(), spent_.end(), [&](const Held& h) { return h.answer == &answer; });
    if (held != spent_.end()) {
        spent_.erase(held);
        return Press::Spent;
    }
    bool chord = false;
    for (const Ref<Selectable>& other : answers_) {
        Selectable* o = other.get();
        if (!o || o == &answer || !o->pressed() || !o->isActiveAndEnabled()) continue;
        spent_.push_back({other, o->presses()});
        chord = true;
    }
    return chord ? Press::Chord : Press::Alone;
}

} // namespace pellomar
