/*
 * Folds beats into pictures, maps note values to picture and tip choices, and keeps the tally by
 * which a run of taps is graded. The folding and span functions only read the render tree, while
 * TapBook carries state from tap to tap. In it a stray tap leaves one debt, which either reached
 * or lostToStray moves onto a single beat. Beats are remembered by index, so clear has to run
 * before another run reuses the same indices. The right count then feeds both the pass check and
 * the JSON record.
 */
#include "games/rhythm/beat_groups.h"

#include "game_kit/rhythm/rhythm_cursor.h"
#include "platform/data/json.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace pellomar::rhythm_games {

namespace {
/// The size of a group of each kind of short note; 1 for any other note.
int groupSize(int duration) {
    // Each kind covers four consecutive values, so 17 groups like 16. fruitTip tests the same two
    // ranges, and the two must stay in step.
    if (duration >= 16 && duration <= 19) return 4;
    if (duration >= 8 && duration <= 11) return 2;
    return 1;
}
} // namespace

bool isNote(const BeatRender& beat) { return beat.isEmpty != 1 && beat.noteRenderArr.count() > 0; }

std::vector<PatternPiece> patternPieces(const Array<BeatRender>& beats, int from, int to) {
    std::vector<PatternPiece> pieces;
    int counter = 0;
    int lastDuration = 0;
    for (int i = std::max(from, 0); i < std::min(to, beats.count()); ++i) {
        const BeatRender& beat = beats[static_cast<std::size_t>(i)];
        if (isNote(beat)) {
            lastDuration = beat.duration;
            const int size = groupSize(beat.duration);
            // Four sixteenths on beats 0 to 3 raise the counter to 4, and one piece named after
            // beat 3 comes out. A group still open when the range ends yields no piece.
            if (size > 1) {
                // Eighths and sixteenths share one counter.
                if (++counter < size) continue;
                counter = 0;
            }
            pieces.push_back({i, beat.duration, true});
            continue;
        }
        // A rest also resets lastDuration, so a beat without notes that follows a rest shows 0 as
        // well, as does one that opens the range.
        const int duration = beat.isEmpty == 1 ? 0 : lastDuration;
        lastDuration = duration;
        pieces.push_back({i, duration, false});
    }
    return pieces;
}

MeasureSpan measureSpan(const TrackRender& track, int beatIndex) {
    const int count = track.beatRenderArr.count();
    if (beatIndex < 0 || beatIndex >= count) return {};
    const int m = track.beatRenderArr[static_cast<std::size_t>(beatIndex)].measureRenderIndex;
    if (m < 0 || m >= track.measureRenderArr.count()) return {};
    const MeasureRender& measure = track.measureRenderArr[static_cast<std::size_t>(m)];
    MeasureSpan span;
    span.first = measure.beatOffsetLength;
    // The measure is cut at the end of the track: first 4 and length 4 in a track of 6 beats gives
    // last 5.
    span.last = std::min(span.first + measure.length, count) - 1;
    // Walks back from the end and stops at the first beat not marked empty; a measure of rests
    // leaves lastRaised at -1.
    for (int i = span.last; i >= span.first && span.lastRaised < 0; --i)
        if (track.beatRenderArr[static_cast<std::size_t>(i)].isEmpty != 1) span.lastRaised = i;
    return span;
}

int countedPieces(const std::vector<PatternPiece>& pieces) {
    int n = 0;
    for (const PatternPiece& p : pieces)
        if (p.counts) ++n;
    return n;
}

int fruitPicture(int duration) {
    switch (duration) {
    case 1:
    case 2: return 0;
    case 4: return 1;
    case 8: return 2;
    case 16: return 3;
    default: return 4;
    }
}

int drumPicture(int duration) {
    switch (duration) {
    case 1:
    case 2: return 0;
    case 4: return 1;
    case 8: return 2;
    default: return 3;
    }
}

FruitTip fruitTip(int duration, int& alternate) {
    const bool sixteenth = duration >= 16 && duration <= 19, eighth = duration >= 8 && duration <= 11;
    if (sixteenth || eighth) {
        // Starting from 0, successive short notes sound, stay silent, then sound again. Longer
        // notes leave the counter alone, so the caller must keep it between calls.
        const bool sound = alternate == 0;
        alternate = sound ? 1 : 0;
        if (!sound) return FruitTip::None;
        return sixteenth ? FruitTip::Grape : FruitTip::Cherry;
    }
    return duration == 2 ? FruitTip::Peach : FruitTip::Pear;
}

const char* fruitTipName(FruitTip tip) {
    switch (tip) {
    case FruitTip::Pear: return "pearTip";
    case FruitTip::Peach: return "peachTip";
    case FruitTip::Cherry: return "cherryTip";
    case FruitTip::Grape: return "grapeTip";
    case FruitTip::None: break;
    }
    return "";
}

bool TapBook::judge(int beat) {
    if (beat < 0 || judged(beat)) return false;
    curBeatIndexList.push_back(beat);
    return true;
}

bool TapBook::judged(int beat) const {
    for (int b : curBeatIndexList)
        if (b == beat) return true;
    return false;
}

void TapBook::reached(int beat) {
    // A beat already judged does not pay; the debt stays for a later one.
    if (!strayOwed || beat < 0 || judged(beat)) return;
    lostBeats.push_back(beat);
    strayOwed = false;
}

// Lost beats are looked up before the debt, so a beat that has already paid does not pay twice: if
// another stray follows, its debt passes on to a later beat.
bool TapBook::lostToStray(int beat) {
    for (int b : lostBeats)
        if (b == beat) return true;
    if (!strayOwed) return false;
    lostBeats.push_back(beat);
    strayOwed = false;
    return true;
}

void TapBook::clear() {
    curBeatIndexList.clear();
    rightFruitNumber = 0;
    strayOwed = false;
    lostBeats.clear();
}

float shareOf(int right, int total) { return total > 0 ? static_cast<float>(right) / static_cast<float>(total) : 0; }

// Equality fails: 3 right of 4 does not pass a threshold of 0.75.
bool passes(float share, float threshold) { return share > threshold; }

bool passesBeyondTapping(int right, int total, float threshold) {
    return passes(shareOf(right, total), threshold) && rhythm::beyondTapping(right, total);
}

std::string resultRecord(int right, int total) {
    JsonNode record = JsonNode::object();
    record.set("score", -1);
    // The cast comes before the division, as dividing the integers would turn 3 of 4 into 0.
    record.set("percentage", total > 0 ? static_cast<double>(right) / total : 0.0);
    record.set("time_consumed", -1);
    return record.dump();
}

std::string clockText(float secondsLeft) {
    // Fractions are dropped and negative time shows as zero: 75.9 gives "01:15", -2 gives "00:00".
    const int left = secondsLeft > 0 ? static_cast<int>(secondsLeft) : 0;
    char out[16];
    std::snprintf(out, sizeof out, "%02d:%02d", left / 60, left % 60);
    return out;
}

} // namespace pellomar::rhythm_games
