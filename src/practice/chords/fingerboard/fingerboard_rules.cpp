/*
 * Computes what the drawn fingerboard shows and how a run is judged, without touching a node, a
 * clock or a sound. The queue functions turn a number of chosen chords into repeats and block
 * positions, and updateWindow compares those positions with the strip's x to tell the caller which
 * blocks to show or hide. A chord's timing gives its score, the scores give a share of the best
 * total, and the share gives a grade. What lasts between steps (the window, the shown flags, the
 * beat counters) belongs to the caller and is passed in by reference.
 */
#include "practice/chords/fingerboard/fingerboard_rules.h"

#include <algorithm>
#include <cmath>

namespace pellomar::fingerboard {

namespace {
/// The selection is played this many bars at least in a timed run.
constexpr int kShortestTimedQueue = 5;
/// Blocks of a timed strip lie this far apart, one bar each; a free strip packs them closer.
constexpr float kTimedSpacing = 100, kFreeSpacing = 20;
constexpr float kTimedFirstX = 360, kFreeFirstX = 10;

/// A real neck's strings span about this many inches, and its first four frets about this many.
constexpr float kNeckInches = 2.3f, kFretsInches = 4.1f;
/// Strings start this far below the screen's top in the template's layout, and the toolbar row takes this much.
constexpr float kTopMarginUnits = 80, kToolbarUnits = 120;
/// A finger dot's side where the neck is shown life-size on a screen exactly 2.3 inches high.
constexpr float kDotSideUnits = 130;
/// A string's line lies this far below the top of its row.
constexpr float kStringLineOffset = 7.5f;
/// A lone dot sits at this share of its fret's column, its bar this wide.
constexpr float kLoneDotAt = 0.63f, kCheckBarShare = 0.2f;

constexpr const char* kSmallSpace = "<size=10> </size>";
} // namespace

// Integer division plus one takes a short timed queue past five bars: 1 chord gives 6 repeats, 3
// chords give 5 / 3 + 1 = 2 repeats and so 6 bars, 5 chords give 2 repeats and 10 bars. Any mode
// other than FIXATION, Null included, plays the selection once.
int queueRepeats(int chosen, SimulateFingerboardType mode) {
    if (chosen <= 0) return 0;
    if (chosen > kShortestTimedQueue || mode != SimulateFingerboardType::FIXATION) return 1;
    return kShortestTimedQueue / chosen + 1;
}

// A timed queue of 2 has its blocks at 360 and 360 + 260 + 100 = 720 and is 1080 wide; a free one
// has them at 10 and 290 and is 570 wide. With a count of zero or less posX stays empty and the
// width is firstX alone.
StripLayout stripLayout(int count, SimulateFingerboardType mode) {
    const bool timed = mode == SimulateFingerboardType::FIXATION;
    StripLayout out;
    out.spacing = timed ? kTimedSpacing : kFreeSpacing;
    out.firstX = timed ? kTimedFirstX : kFreeFirstX;
    float x = out.firstX;
    for (int i = 0; i < std::max(count, 0); ++i) {
        out.posX.push_back(x);
        x += kChordWidth + out.spacing;
    }
    out.width = x;
    return out;
}

// Works in strip coordinates, where the screen covers -a to screenWidth - a. The view is searched
// afresh at each call, so a large jump of a can change several blocks at once, and repeating a
// call with the same values returns no changes. posX must ascend, since the blocks in view are
// taken as one unbroken run.
std::vector<BlockChange> updateWindow(BlockWindow& window, std::vector<bool>& shown, std::span<const float> posX,
                                      float blockWidth, float a, float screenWidth) {
    std::vector<BlockChange> changes;
    const int count = static_cast<int>(posX.size());
    // New entries start hidden; when the queue has shrunk, the flags past its end are dropped
    // without a hide change.
    shown.resize(posX.size(), false);
    // A block exists while any of it lies on the screen: its right edge past the screen's left, its left edge
    // before the screen's right.
    auto inView = [&](int i) {
        const float left = posX[static_cast<std::size_t>(i)];
        // With blocks 260 wide at 10, 290 and 570, a = -280 and a screen 250 wide, the view is 280
        // to 530: block 0 ends at 270 and is out, block 1 is in, block 2 begins too far right.
        return left + blockWidth >= -a && left <= screenWidth - a;
    };
    int first = 0;
    while (first < count && !inView(first)) ++first;
    int last = first;
    while (last + 1 < count && inView(last + 1)) ++last;
    // With no block in view first equals count, which is no valid index, so the code below looks
    // at any before using it.
    const bool any = first < count;
    // Blocks of the old window that left the view go first, then the new ones come.
    if (window.left >= 0)
        for (int i = window.left; i <= std::min(window.right, count - 1); ++i)
            if (shown[static_cast<std::size_t>(i)] && (!any || i < first || i > last)) {
                shown[static_cast<std::size_t>(i)] = false;
                changes.push_back({i, false});
            }
    if (any)
        for (int i = first; i <= last; ++i)
            if (!shown[static_cast<std::size_t>(i)]) {
                shown[static_cast<std::size_t>(i)] = true;
                changes.push_back({i, true});
            }
    window.left = any ? first : -1;
    window.right = any ? last : -1;
    window.lastX = a;
    return changes;
}

// With P = 500 and w = 260, X below 448 is Early, between 500 and 552 Perfect, between 552 and 630
// Late and above 630 Closed. From 448 to 500, and exactly on the limits 552 and 630, no test holds
// and the answer is Unchanged.
TimingStep timingAt(float P, float w, float X) {
    if (P + 0.5f * w > X && P + 0.2f * w < X) return TimingStep::Late;
    if (P - 0.2f * w > X) return TimingStep::Early;
    if (P + 0.2f * w > X && P < X) return TimingStep::Perfect;
    if (P + 0.5f * w < X) return TimingStep::Closed;
    return TimingStep::Unchanged;
}

// checkType carries a Timing value as an int; a value that is neither Perfect nor Early scores as
// Late.
int scoreFor(int checkType) {
    switch (checkType) {
    case 1: return 60;
    case 0: return 50;
    default: return 40;
    }
}

// The floors fall, so the first one reached is the best level: 0.87 misses 0.95 and 0.9, reaches
// 0.85 and gives level 2, a B with a plus. NaN reaches no floor and ends at 8.
int gradeLevel(float r) {
    static constexpr float kFloors[] = {0.95f, 0.9f, 0.85f, 0.8f, 0.75f, 0.7f, 0.6f, 0.5f};
    for (int level = 0; level < 8; ++level)
        if (r >= kFloors[level]) return level;
    return 8;
}

const char* gradeLetter(int level) {
    static constexpr const char* kLetters[] = {"A", "A", "B", "B", "C", "C", "D", "E", "F"};
    return level >= 0 && level <= 8 ? kLetters[level] : kLetters[8];
}

bool gradeHasPlus(int level) { return level >= 0 && level <= 4 && level % 2 == 0; }

// Four entries with a sum of 180 give 180 / (4 * 60) = 0.75, which is grade level 4.
float scoreShare(float scoreSum, int entries) {
    if (entries <= 0 || !std::isfinite(scoreSum)) return 0;
    return scoreSum / (static_cast<float>(entries) * kBestScore);
}

std::string addSpace(float value) {
    // Written as a negation so that NaN also gives "0".
    if (!(value >= 1)) return "0";
    // The cap keeps the cast within long long, even for infinity. The fraction is cut off, not
    // rounded: 120.7 gives the digits 1, 2 and 0.
    const std::string digits = std::to_string(static_cast<long long>(std::min(value, 1e15f)));
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0) out += kSmallSpace;
        out += digits[i];
    }
    return out;
}

// rows, totals and rights share their indexes. The names C, G, C with the flags true, true, false
// give C 0.5 and G 1; a name without a flag counts as wrong.
std::vector<ResultRow> resultRows(std::span<const std::string> names, const std::vector<bool>& correct) {
    std::vector<ResultRow> rows;
    std::vector<int> totals;
    std::vector<int> rights;
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto it = std::find_if(rows.begin(), rows.end(), [&](const ResultRow& r) { return r.key == names[i]; });
        // Turned into an index before push_back, which may move the rows and make the iterator
        // invalid. For a new name it is the index of the row about to be added.
        std::size_t at = static_cast<std::size_t>(it - rows.begin());
        if (it == rows.end()) {
            rows.push_back({names[i], 0});
            totals.push_back(0);
            rights.push_back(0);
        }
        ++totals[at];
        if (i < correct.size() && correct[i]) ++rights[at];
    }
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i].value = static_cast<float>(rights[i]) / static_cast<float>(totals[i]);
    return rows;
}

// A beat is due when the whole part of its shifted time changes, so a step that crosses several
// bars still sounds it once. Truncation goes towards zero: from counters at 0 nothing is due while
// the shifted times stay between -1 and 1, so beat 1 first comes at 1, beat 2 at 1.25 and beat 3
// at 1.5.
std::vector<int> beatsDue(float curTime, BeatCounters& c) {
    std::vector<int> beats;
    auto whole = [](float v) { return static_cast<int>(std::trunc(v)); };
    if (int v = whole(curTime); v != c.t1) c.t1 = v, beats.push_back(1);
    if (int v = whole(curTime - 0.25f); v != c.t2) c.t2 = v, beats.push_back(2);
    if (int v = whole(curTime - 0.5f); v != c.t3) c.t3 = v, beats.push_back(3);
    if (int v = whole(curTime - 0.75f); v != c.t4) c.t4 = v, beats.push_back(4);
    return beats;
}

int beatClip(int beat) {
    switch (beat) {
    case 1: return 3;
    case 3: return 2;
    default: return 1;
    }
}

StringLayout stringLayout(bool measured, bool ios, float shortInches, float logicalHeight, int top, int bottom,
                          int stringNum) {
    StringLayout out{top, bottom, 0};
    if (measured && shortInches > 0 && std::isfinite(shortInches)) {
        // k is the share of the screen's short side that the strings may take. At 4.6 inches k is
        // 0.5, and with R = 800 iOS gets bottom 360 and top 80, others bottom 400 and top 40. Both
        // add up to 440, so the strings are equally far apart and just sit at another height.
        const float k = kNeckInches / shortInches;
        if (k < 1) {
            const float R = logicalHeight;
            if (ios) {
                out.bottom = static_cast<int>(R - k * R - kTopMarginUnits * (1 - k));
                out.top = static_cast<int>(kTopMarginUnits);
            } else {
                out.bottom = static_cast<int>(R - k * R);
                out.top = static_cast<int>(k * kTopMarginUnits);
            }
        }
    }
    // Rows are two stringDisY apart. In the example above six strings get (800 - 120 - 440) / 12 =
    // 20; without strings the value stays 0, which strumString takes as no layout.
    if (stringNum > 0)
        out.stringDisY = (logicalHeight - kToolbarUnits - static_cast<float>(out.top) - static_cast<float>(out.bottom)) /
                         (2.0f * static_cast<float>(stringNum));
    return out;
}

float horizontalScale(bool measured, float longInches) {
    if (!measured || !(longInches > 0) || !std::isfinite(longInches)) return 1;
    const float c = kFretsInches / longInches;
    return c < 1 ? c : 1;
}

std::optional<float> dotSide(bool measured, float shortInches) {
    if (!measured || !(shortInches > 0) || !std::isfinite(shortInches)) return std::nullopt;
    const float k = kNeckInches / shortInches;
    if (k >= 1) return std::nullopt;
    return kDotSideUnits * k;
}

// y is negative because it runs down from the top, and string k counts from 0. With fretDis 100,
// fret 3 and baseFret 1 the column starts at 200: a lone dot sits at 263, while two sharing
// fingers sit at 225 and 275, the middles of their halves.
DotPlace dotPlace(int k, int fret, int baseFret, float fretDis, int top, float stringDisY, int place, int shared) {
    DotPlace out;
    out.y = -static_cast<float>(top) - stringDisY * 2.0f * static_cast<float>(k) - kStringLineOffset;
    const float column = fretDis * static_cast<float>(fret - baseFret);
    if (shared > 1) {
        out.checkWidth = 0;
        out.x = column + fretDis * static_cast<float>(place) / static_cast<float>(shared) -
                fretDis * 0.5f / static_cast<float>(shared);
    } else {
        out.checkWidth = kCheckBarShare * fretDis;
        out.x = kLoneDotAt * fretDis + column;
    }
    return out;
}

std::optional<int> strumString(float y, int bottom, float stringDisY, int stringNum) {
    if (!(stringDisY > 0) || !(y > static_cast<float>(bottom) + kToolbarUnits)) return std::nullopt;
    // Counts string rows up from the lowest. With bottom 360, stringDisY 20 and six strings, y =
    // 500 gives t = 0 and string 6, y = 700 gives t = 5 and string 1, and y = 740 gives 0, above
    // the top string, so nothing is returned.
    const float t = std::trunc((y - kToolbarUnits - stringDisY - static_cast<float>(bottom)) / stringDisY * 0.5f);
    const int n = stringNum - static_cast<int>(t);
    if (n < 1) return std::nullopt;
    return n;
}

// Values of 0 or less are strings without a finger and may repeat. Fingers 0, 1, 2, 2 are refused
// for the second 2.
ChordRefusal chordRefusal(std::span<const int> fingers) {
    bool anyFinger = false;
    for (std::size_t i = 0; i < fingers.size(); ++i) {
        if (fingers[i] <= 0) continue;
        anyFinger = true;
        for (std::size_t j = i + 1; j < fingers.size(); ++j)
            if (fingers[j] == fingers[i]) return ChordRefusal::RepeatedFinger;
    }
    return anyFinger ? ChordRefusal::None : ChordRefusal::NoFinger;
}

int normalisedBaseFret(std::span<const int> frets, int baseFret, int span) {
    int lowest = -1, highest = 0;
    for (int f : frets) {
        if (f > 0 && (lowest < 0 || f < lowest)) lowest = f;
        highest = std::max(highest, f);
    }
    // With baseFret 1 and span 6 a highest fret of 5 keeps the base, while frets 7 to 9 move it to
    // 7. A chord of open strings keeps any base from 1 up, so the -1 in lowest does not come out
    // for it.
    if (highest + 1 - baseFret < span) return baseFret;
    return lowest;
}

} // namespace pellomar::fingerboard
