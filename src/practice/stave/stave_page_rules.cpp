/*
 * Works out what the practice page shows and offers from plain arguments, keeping no state between
 * calls.
 */
#include "practice/stave/stave_page_rules.h"

#include "notation/tablature/cc_stave_layer.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

namespace pellomar {

namespace {
constexpr int kGuitar = 0, kUkulele = 1;
constexpr int kGuitarStrings = 6, kUkuleleStrings = 4;
} // namespace

std::string minutesSeconds(float seconds) {
    // The fraction is dropped, so 125.9 gives "02:05". Infinity and NaN become 0 before the cast,
    // which is undefined for them; an hour reads "60:00".
    const int s = std::isfinite(seconds) ? std::max(0, static_cast<int>(seconds)) : 0;
    return fmt::format("{:02d}:{:02d}", s / 60, s % 60);
}

std::vector<std::string> trackOptions(const std::vector<std::string>& names) {
    std::vector<std::string> options;
    options.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) options.push_back(std::to_string(i + 1) + "-" + names[i]);
    return options;
}

bool offersTrackSwitch(int trackCount, int instrument, int secondTrackStrings) {
    if (trackCount < 2) return false;
    if (instrument == kGuitar) return secondTrackStrings == kGuitarStrings;
    if (instrument == kUkulele) return secondTrackStrings == kUkuleleStrings;
    return true;
}

ListenChoice listenChoice(int target, int currentMode) {
    constexpr int kTeacher = 0, kStudent = 1;
    // The teacher plays: the score plays itself for the child to hear.
    if (target == kTeacher) return {GameMode_Listen, false};
    // Someone plays along again after listening: back to practice.
    const int mode = currentMode == GameMode_Listen ? GameMode_Practice : -1;
    // Choosing the student in listen mode gives practice mode with recognition on; choosing nobody
    // in score mode gives -1 and recognition off.
    return {mode, target == kStudent};
}

} // namespace pellomar
