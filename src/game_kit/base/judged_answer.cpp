/*
 * Sends both kinds of verdict to the trace as "answer" entries; only the text tells a shown one
 * from a sounded one.
 */
#include "game_kit/base/judged_answer.h"

#include "platform/program/trace.h"

namespace pellomar {

void judgedAnswer(bool right, std::string_view what) { Trace::write("answer", right ? "right" : "wrong", what); }

std::string shownVerdictText(std::string_view what, std::string_view shownBy) {
    std::string text(what);
    // "note 3" and "the note turns red" give "note 3; shown: the note turns red".
    text += kShownBy;
    text += shownBy;
    return text;
}

void judgedAnswerShown(bool right, std::string_view what, std::string_view shownBy) {
    Trace::write("answer", right ? "right" : "wrong", shownVerdictText(what, shownBy));
}

} // namespace pellomar
