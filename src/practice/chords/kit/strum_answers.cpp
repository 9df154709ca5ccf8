/*
 * Keeps two flags per strum: `strumming` from its first sounding or taken frame, and `answered`
 * once its right verdict is out.
 */
#include "practice/chords/kit/strum_answers.h"

namespace pellomar {

std::optional<bool> StrumAnswers::frame(bool sounded, bool taken) {
    if (!sounded && !taken) {
        const bool missed = strumming && !answered;
        // Both flags clear on the quiet frame, so a missed strum gives false once and further
        // silence gives nothing.
        strumming = answered = false;
        if (missed) return false;
        return std::nullopt;
    }
    strumming = true;
    if (!taken || answered) return std::nullopt;
    answered = true;
    return true;
}

} // namespace pellomar
