/*
 * Works out, from a parsed track and a few numbers, how the tablature strip looks and how a
 * finished run is graded. Nothing is kept between calls: each function reads its arguments and
 * returns a fresh value, so order does not matter, except that a caller of `judgeRun` must carry
 * the returned run counter into the next call. `fretMark` and `ringingPairs` fetch beats through
 * `beatAt`, which turns an index out of range into null, and then return an empty result.
 */
#include "notation/fish/fish_strip_rules.h"

#include "engines/score/render_tree.h"

#include <algorithm>

namespace pellomar::fishstrip {

namespace {
/// A strum stroke value above this is a strum; 1 up to it an arpeggio.
constexpr int kStrumAbove = 16;
/// A beat longer than this rings while the next starts within this time.
constexpr float kShortBeat = 0.25f, kRingSeconds = 0.75f;

const BeatRender* beatAt(const TrackRender& track, int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= track.beatRenderArr.size()) return nullptr;
    return &track.beatRenderArr[static_cast<std::size_t>(i)];
}

/// The chord a beat's notes are read against: its own fingering, or the fingering of its measure's first beat.
const BeatRender* chordSource(const TrackRender& track, int i) {
    const BeatRender* b = beatAt(track, i);
    if (!b) return nullptr;
    if (!b->fingerArr.empty()) return b;
    // Stepping back by the beat's place in its measure finds the measure's first beat: beat 7 with
    // place 3 reads beat 4.
    const BeatRender* first = beatAt(track, i - b->beatInMeasureIndex);
    return first && !first->fingerArr.empty() ? first : nullptr;
}

bool sameSounds(const BeatRender& a, const BeatRender& b) { return a.soundArr.vector() == b.soundArr.vector(); }
} // namespace

float stringY(int stringNum, int k) {
    // Four strings give 75, 25, -25 and -75; the clamp keeps zero strings from shifting the top
    // below the middle.
    const float top = kSpaceHeight * static_cast<float>(std::max(stringNum - 1, 0)) / 2;
    return top - kSpaceHeight * static_cast<float>(k);
}

float stringThickness(int stringNum, int k) {
    static constexpr float ukulele[] = {4, 8, 12, 6};
    if (stringNum == 6) return 6 + 2 * static_cast<float>(k);
    if (stringNum == 4 && k >= 0 && k < 4) return ukulele[k];
    return 3;
}

FretMark fretMark(const TrackRender& track, int i, int fret) {
    const BeatRender* beat = beatAt(track, i);
    if (!beat) return {};
    if (const BeatRender* source = chordSource(track, i)) {
        // `fret` is not read on this path, so every note item of the beat gets the same mark.
        const auto& chord = source->fretArr;
        for (const NoteRender& note : beat->noteRenderArr)
            if (note.index < chord.size() && chord[note.index] == note.fret) return {FretMark::Kind::ChordTone, 10};
        return {};
    }
    if (fret < 0) return {};
    if (fret < 10) return {FretMark::Kind::OneDigit, fret};
    return {FretMark::Kind::TwoDigit, fret % 10};
}

bool isStrokeBeat(const BeatRender& b) { return b.upStroke || b.downStroke || b.upArpeggio || b.downArpeggio; }

StrokeArrow strokeArrow(const BeatRender& b) {
    if (!isStrokeBeat(b)) return {};
    // Strums are tested before arpeggios, so upStroke 5 with downStroke 20 gives a down strum. The
    // limit itself is an arpeggio: 16 is wavy, 17 straight.
    if (b.upStroke > kStrumAbove) return {true, false, false};
    if (b.downStroke > kStrumAbove) return {true, true, false};
    if (b.upStroke >= 1) return {true, false, true};
    if (b.downStroke >= 1) return {true, true, true};
    return {true, false, false};
}

int countedBeats(const TrackRender& track) {
    int count = 0;
    for (const BeatRender& b : track.beatRenderArr)
        if (b.isEmpty != 1 && !b.noteRenderArr.empty()) ++count;
    return count;
}

RunVerdict judgeRun(int rightBeats, int counted, float passPercentage, int playTimesBefore) {
    RunVerdict v;
    v.playTimes = playTimesBefore + 1;
    // With 2 runs before, this one is the third: status 2 stands even if the run passed, and the
    // counter returns to 0.
    if (v.playTimes >= 3) {
        v.third = true;
        v.status = 2;
        v.playTimes = 0;
    }
    const float share = counted > 0 ? static_cast<float>(rightBeats) / static_cast<float>(counted)
                                    : (rightBeats > 0 ? 1.f : 0.f);
    // The comparison is strict: 3 right of 4 against 0.75 does not pass.
    v.passed = counted > 0 ? passPercentage < share : rightBeats > 0;
    if (!v.third) v.status = v.passed ? 0 : 3;
    return v;
}

std::string resultJson(int score) {
    return "{\"score\":" + std::to_string(score) + ",\"percentage\":-1,\"time_consumed\":-1}";
}

std::vector<int> ringingPairs(const TrackRender& track, int i, int stringNum) {
    const BeatRender* beat = beatAt(track, i);
    if (!beat || stringNum <= 0) return {};
    // Per string: -1 is free, -2 is sounded by the beat itself, and 0 or more is the fret of an
    // earlier beat still ringing.
    std::vector<int> slot(static_cast<std::size_t>(stringNum), -1);
    for (std::size_t k = 0; k + 1 < beat->soundArr.size(); k += 2) {
        const int s = beat->soundArr[k] - 1;
        if (s >= 0 && s < stringNum) slot[static_cast<std::size_t>(s)] = -2;
    }
    // Walking backwards lets the nearest earlier beat claim a string first; older ones fill only
    // strings still at -1.
    for (int j = i - 1; j >= 1; --j) {
        const BeatRender& other = track.beatRenderArr[static_cast<std::size_t>(j)];
        // Skipped beats do not end the walk, so older beats behind a repeat can still ring.
        if (other.isEmpty == 1 || sameSounds(other, *beat)) continue;
        // A beat of 0.5 at 2.0 lets one begun at 1.5 ring, but not one at 1.25. A beat of 0.25 at
        // 2.0 measures from the other's end: ended at 1.5, the gap 0.5 is under 0.75.
        const bool rings = beat->beatTime > kShortBeat
                               ? beat->beatOffsetTime - other.beatOffsetTime < kRingSeconds
                               : beat->beatOffsetTime - (other.beatTime + other.beatOffsetTime) < 1 - beat->beatTime;
        if (!rings) break;
        for (std::size_t k = 0; k + 1 < other.soundArr.size(); k += 2) {
            const int s = other.soundArr[k] - 1;
            if (s >= 0 && s < stringNum && slot[static_cast<std::size_t>(s)] == -1)
                slot[static_cast<std::size_t>(s)] = other.soundArr[k + 1];
        }
    }
    std::vector<int> pairs;
    for (int s = 0; s < stringNum; ++s)
        if (slot[static_cast<std::size_t>(s)] >= 0) {
            pairs.push_back(s + 1);
            pairs.push_back(slot[static_cast<std::size_t>(s)]);
        }
    return pairs;
}

} // namespace pellomar::fishstrip
