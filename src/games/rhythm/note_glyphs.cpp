/*
 * Picks a note picture for each beat in two steps. SplitEight_NodeDataByDuration cuts the beats
 * into runs, and glyphsOf turns a beat's place in its run into a lone, left, middle or right
 * picture. The first beat of a group decides how the whole group is drawn, so a group must not mix
 * sounding eighths with other beats.
 */
#include "games/rhythm/note_glyphs.h"

namespace pellomar::rhythm_games {

namespace {
bool soundingEighth(const GlyphBeat& b) { return !b.rest && b.duration == 8; }

RhythmGameNoteType lone(const GlyphBeat& b) {
    using T = RhythmGameNoteType;
    // Rests shorter than a quarter share the quarter rest's picture. The dot changes the picture
    // of a half note alone.
    if (b.rest) return b.duration == 1 ? T::Empty_All : b.duration == 2 ? T::Empty_Two : T::Empty_Four;
    switch (b.duration) {
    case 1: return T::All;
    case 2: return b.dotted ? T::Two_Dot : T::Two;
    case 4: return T::Four;
    default: return T::Empty_Four;
    }
}
} // namespace

std::vector<std::vector<int>> SplitEight_NodeDataByDuration(const std::vector<GlyphBeat>& beats) {
    std::vector<std::vector<int>> groups;
    std::vector<int> others, eighths;
    auto store = [&groups](std::vector<int>& run) {
        if (run.empty()) return;
        groups.push_back(std::move(run));
        // A moved-from vector has no specified content, and the same run is filled again
        // afterwards.
        run.clear();
    };
    const int n = static_cast<int>(beats.size());
    for (int i = 0; i < n; ++i) {
        const GlyphBeat& b = beats[static_cast<std::size_t>(i)];
        if (!soundingEighth(b)) {
            others.push_back(i);
            continue;
        }
        store(others);
        eighths.push_back(i);
        if (i + 1 < n) {
            const GlyphBeat& next = beats[static_cast<std::size_t>(i + 1)];
            // Looking ahead closes a beam at the bar line. Eighths 0 and 1 in measure 0, eighth 2
            // in measure 1 and quarter 3 give [0,1], [2], [3].
            if (!(soundingEighth(next) && next.measure == b.measure)) store(eighths);
        }
    }
    // At most one of the two runs still holds beats here, so the order of these calls does not
    // affect the result.
    store(others);
    store(eighths);
    return groups;
}

std::vector<RhythmGameNoteType> glyphsOf(const std::vector<GlyphBeat>& beats,
                                         const std::vector<std::vector<int>>& groups) {
    using T = RhythmGameNoteType;
    // A beat that appears in no group keeps this value.
    std::vector<T> glyphs(beats.size(), T::Empty_Four);
    for (const std::vector<int>& group : groups) {
        if (group.empty()) continue;
        const bool eighthGroup = soundingEighth(beats.at(static_cast<std::size_t>(group.front())));
        // Three eighths become left, middle, right; two become left and right with no middle.
        for (std::size_t k = 0; k < group.size(); ++k) {
            const auto i = static_cast<std::size_t>(group[k]);
            if (!eighthGroup)
                glyphs.at(i) = lone(beats.at(i));
            else if (group.size() == 1)
                glyphs.at(i) = T::Eight_Single;
            else
                glyphs.at(i) = k == 0 ? T::Eight_Mult_L : k + 1 == group.size() ? T::Eight_Mult_R : T::Eight_Mult_M;
        }
    }
    return glyphs;
}

std::string describeGroups(const std::vector<GlyphBeat>& beats, const std::vector<std::vector<int>>& groups) {
    std::string out;
    for (std::size_t key = 0; key < groups.size(); ++key) {
        out += std::to_string(key) + ":";
        for (int i : groups[key]) {
            const GlyphBeat& b = beats.at(static_cast<std::size_t>(i));
            out += " [" + std::to_string(b.duration) + "," + std::to_string(b.rest ? 1 : 0) + "," +
                   std::to_string(b.measure) + "]";
        }
        out += "; ";
    }
    return out;
}

} // namespace pellomar::rhythm_games
