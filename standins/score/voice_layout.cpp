/*
 * Turns the beats of one voice in one measure into drawing data, in passes that fill one shared
 * result. The first passes find beam groups and tuplets; then notes get staff positions and each
 * beat a stem direction, which later passes unify within a group, turn into stem ends and use to
 * move colliding heads. Positions count half staff spaces up from the bottom line, and y grows the
 * same way. Passes over groups find their beats by adding up the group counts, so the counts must
 * sum to the number of beats.
 */
#include "voice_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>

namespace pellomar::score {
namespace {

constexpr float kStemSpaces = 3.5f; // a stem's length beyond its farthest head, in staff spaces

// Good for one run only, since `run` moves the result out. It holds references to its arguments
// and lives just inside the `layoutVoice` expression, so nothing outlives them.
class VoiceLayouter {
public:
    VoiceLayouter(const Engraver& engraver, const TrackWork& track, const MeasureContext& measure,
                  const std::vector<Beat>& beats, int slot, bool hasVoices)
        : engraver(engraver), track(track), measure(measure), played(*measure.played), beats(beats), n(beats.size()),
          slot(slot), hasVoices(hasVoices) {
        // Sized up front because the passes index both by beat; an empty beat keeps its entry too,
        // so index k means the same beat throughout.
        layout.geometry.resize(n);
        layout.notes.resize(n);
    }

    VoiceLayout run() {
        // The order matters: `turnGroupStems` needs the groups and the positions, `placeStemEnds`
        // needs the final directions, and `levelBeams` needs the stem ends. `shiftSeconds` also
        // reads the direction, so it can't come before the turning.
        groupBeams();
        findTuplets();
        placeNotes();
        turnGroupStems();
        placeStemEnds();
        levelBeams();
        shiftSeconds();
        return std::move(layout);
    }

private:
    // Beam groups, as beat counts: spans from the request's callback or the usual rule, pulses after them.
    void groupBeams() {
        std::vector<int> num(n), den(n), empty(n);
        for (size_t i = 0; i < n; ++i) {
            auto [nu, de] = reduced(beats[i].duration);
            num[i] = nu;
            den[i] = de;
            empty[i] = beats[i].empty() ? 1 : 0;
        }
        std::vector<int> spans;
        const auto& group = engraver.request.group;
        if (group && n > 0) {
            int32_t outLen = 0;
            // The array that comes back is released with `free` below, so the callback must
            // allocate it with `malloc`. A null result or a count of zero leaves `spans` empty and
            // the usual rule applies.
            int32_t* res = group(num.data(), den.data(), empty.data(), static_cast<int32_t>(n), played.beats,
                                 played.beatType, &outLen);
            if (res) {
                // A span of 0 only repeats the boundary before it, which the walk below steps
                // over; a negative one would make the boundaries run backwards, so it becomes 0.
                for (int k = 0; k < std::clamp(outLen, 0, 64); ++k) spans.push_back(std::clamp(res[k], 0, 64));
                std::free(res);
            }
        }
        if (spans.empty()) spans = standardGroups(num, den, played.beats, played.beatType);
        int64_t pulse = kWhole / std::max(played.beatType, 1);
        // Compound meters beat in dotted values: 6/8 gets a pulse of three eighths, so six eighths
        // beam as 3 + 3.
        if (played.beatType == 8 && played.beats % 3 == 0 && played.beats > 3) pulse *= 3;
        // Span boundaries in ticks: given spans in quarters, and pulses after them.
        std::vector<int64_t> bounds;
        int64_t at = 0;
        for (int q : spans) {
            at += q * kTicksPerQuarter;
            bounds.push_back(at);
        }
        // Pulses fill what the spans leave open: a single span of 2 in 4/4 gives boundaries at 2,
        // 3 and 4 quarters. The step is at least one tick, so the loop ends.
        while (at < played.length) {
            at += std::max<int64_t>(pulse, 1);
            bounds.push_back(at);
        }
        size_t i = 0, bi = 0;
        // Relies on beats sorted by start, as `bi` only moves forward. A beat that starts right on
        // a boundary belongs to the span after it, hence the `<=`.
        while (i < n) {
            while (bi < bounds.size() && bounds[bi] <= beats[i].start) ++bi;
            int64_t limit = bi < bounds.size() ? bounds[bi] : played.length;
            bool beamable = valueOf(beats[i]).divisor >= 8;
            if (!beamable) {
                layout.groups.push_back(1);
                ++i;
                continue;
            }
            // What counts is where a beat starts, so one that lasts past the limit still joins.
            // Short empty beats join as well, which is why the stem passes skip beats without
            // notes.
            size_t j = i + 1;
            while (j < n && beats[j].start < limit && valueOf(beats[j]).divisor >= 8) ++j;
            layout.groups.push_back(static_cast<int>(j - i));
            i = j;
        }
    }

    // Tuplets: runs of beats with the same ratio, closed where the file closes one.
    void findTuplets() {
        for (size_t k = 0; k < n;) {
            const Note* l = beats[k].lead();
            if (!l || l->tupletActual <= 0 || l->tupletActual == l->tupletNormal) {
                ++k;
                continue;
            }
            size_t e = k;
            int64_t covered = 0;
            // The time the whole tuplet fills if all its beats are as long as the first: a triplet
            // eighth lasts 1/12 of a whole note, so the run closes at 3/12, after three of them. A
            // stop mark closes it sooner, as does a beat with no lead note or another ratio. The
            // first beat always matches itself, so `e` ends beyond `k` and the outer loop moves
            // on.
            int64_t full = beats[k].duration * l->tupletActual;
            while (e < n) {
                const Note* le = beats[e].lead();
                if (!le || le->tupletActual != l->tupletActual) break;
                covered += beats[e].duration;
                ++e;
                if (le->tupletStop || covered >= full) break;
            }
            layout.tuplets.push_back(l->tupletActual);
            layout.tupletIndex.push_back(static_cast<int>(k));
            layout.tupletCount.push_back(static_cast<int>(e - k));
            k = e;
        }
    }

    // Strings, staff positions and accidentals of the notes, and each beat's natural stem direction.
    void placeNotes() {
        const float space = engraver.space;
        for (size_t k = 0; k < n; ++k) {
            const Beat& b = beats[k];
            auto& infos = layout.notes[k];
            infos.resize(b.notes.size());
            if (b.notes.empty()) {
                // No stem, and both positions in the middle of the staff: position 4 is two spaces
                // up.
                layout.geometry[k] = {0, 4, 4, 2 * space, 2 * space};
                continue;
            }
            assignStrings(b, track.tuning, track.capo, track.fretted, infos);
            Clef c = measure.clefAt(b.start);
            for (size_t q = 0; q < b.notes.size(); ++q) {
                const Note* note = b.notes[q];
                // Seven steps to the octave, less the step number of the clef's bottom line, so
                // that line is 0 and the space above it 1. For percussion the request may give a
                // position by pitch; a pitch it doesn't list keeps the computed one.
                int pos = note->octave * 7 + note->step - bottomLine(c);
                if (track.part.percussion) {
                    auto it = engraver.request.drumPositions.find(note->pitch);
                    if (it != engraver.request.drumPositions.end()) pos = it->second;
                }
                infos[q].position = std::clamp(pos, -40, 60);
                infos[q].accidental = measure.accidentalOf(note);
            }
            BeatGeometry& g = layout.geometry[k];
            g.minPos = infos.front().position;
            g.maxPos = infos.front().position;
            for (auto& ni : infos) {
                g.minPos = std::min(g.minPos, ni.position);
                g.maxPos = std::max(g.maxPos, ni.position);
            }
            // With several voices the slot alone decides. Otherwise the stem points away from the
            // side that reaches farther from the middle line; a tie, such as one note right on
            // that line, goes up.
            if (hasVoices) g.direction = slot == 0 ? 1 : -1;
            else g.direction = (g.maxPos - kMiddleLine) > (kMiddleLine - g.minPos) ? -1 : 1;
        }
    }

    // One direction for a beamed group, chosen by the note farthest from the middle line.
    void turnGroupStems() {
        if (hasVoices) return;
        size_t start = 0;
        for (int len : layout.groups) {
            if (len >= 2) {
                // Signed distance of the farthest note so far, above the middle line being
                // positive. A group with one note 2 below and another 3 above ends at 3, so all
                // its stems point down. The comparisons are strict, so on a tie the earlier find
                // stays.
                int far = 0;
                for (size_t k = start; k < start + static_cast<size_t>(len); ++k) {
                    if (beats[k].notes.empty()) continue;
                    int up = layout.geometry[k].maxPos - kMiddleLine, down = kMiddleLine - layout.geometry[k].minPos;
                    if (std::abs(up) > std::abs(far)) far = up;
                    if (std::abs(down) > std::abs(far)) far = -down;
                }
                int dir = far > 0 ? -1 : 1;
                for (size_t k = start; k < start + static_cast<size_t>(len); ++k)
                    if (!beats[k].notes.empty()) layout.geometry[k].direction = dir;
            }
            start += static_cast<size_t>(len);
        }
    }

    // Stem ends: a stem reaches a set length past its farthest head, and at least to the middle line.
    void placeStemEnds() {
        const float space = engraver.space;
        auto half = [space](int p) { return static_cast<float>(p) * space / 2; };
        for (size_t k = 0; k < n; ++k) {
            BeatGeometry& g = layout.geometry[k];
            if (beats[k].notes.empty()) continue;
            int div = valueOf(beats[k]).divisor;
            // Room for the additional beams or flags: 0.75 of a space for 32nds, 1.5 for 64ths and
            // shorter.
            float extra = div >= 32 ? (div >= 64 ? 1.5f : 0.75f) * space : 0;
            if (g.direction >= 1) {
                g.startY = half(g.minPos);
                // Heads at positions 0 and 2 with an up stem: it starts at 0 and ends at 1 + 3.5 =
                // 4.5 spaces. Notes far below the staff would end short of the middle line, so
                // `max` lifts them to it.
                g.endY = std::max(half(g.maxPos) + kStemSpaces * space + extra, half(kMiddleLine));
            } else {
                g.startY = half(g.maxPos);
                g.endY = std::min(half(g.minPos) - kStemSpaces * space - extra, half(kMiddleLine));
            }
        }
    }

    // A beamed group gets one level for its beam: that of its longest stem.
    void levelBeams() {
        size_t start = 0;
        for (int len : layout.groups) {
            if (len >= 2) {
                float level = 0;
                bool up = true, any = false;
                for (size_t k = start; k < start + static_cast<size_t>(len); ++k) {
                    if (beats[k].notes.empty()) continue;
                    const BeatGeometry& g = layout.geometry[k];
                    // The level starts from a real stem end, not from 0, which `min` could keep
                    // for down stems that all end above it. The first beat with notes also speaks
                    // for the group's direction.
                    if (!any) {
                        up = g.direction >= 1;
                        level = g.endY;
                        any = true;
                    }
                    level = up ? std::max(level, g.endY) : std::min(level, g.endY);
                }
                for (size_t k = start; k < start + static_cast<size_t>(len); ++k)
                    if (!beats[k].notes.empty()) layout.geometry[k].endY = level;
            }
            start += static_cast<size_t>(len);
        }
    }

    // Seconds in a chord: the upper head moves right of an up stem, the lower left of a down stem.
    void shiftSeconds() {
        for (size_t k = 0; k < n; ++k) {
            auto& infos = layout.notes[k];
            if (infos.size() < 2) continue;
            // Sorts indices, not the notes, because `infos` must stay in step with the beat's own
            // note order.
            std::vector<size_t> order(infos.size());
            std::iota(order.begin(), order.end(), 0);
            std::stable_sort(order.begin(), order.end(),
                             [&](size_t x, size_t y) { return infos[x].position < infos[y].position; });
            if (layout.geometry[k].direction >= 1) {
                // Goes from the lowest head up and moves a head only if its lower neighbour
                // stayed, so clusters alternate: of positions 2, 3 and 4 only 3 moves.
                for (size_t q = 1; q < order.size(); ++q)
                    if (infos[order[q]].position - infos[order[q - 1]].position == 1 && infos[order[q - 1]].shift == 0)
                        infos[order[q]].shift = -1;
            } else {
                // The mirror image, from the highest head down. `q-- > 0` makes the first `q` the
                // second highest and stops after 0 without wrapping the unsigned index.
                for (size_t q = order.size() - 1; q-- > 0;)
                    if (infos[order[q + 1]].position - infos[order[q]].position == 1 && infos[order[q + 1]].shift == 0)
                        infos[order[q]].shift = 1;
            }
        }
    }

    const Engraver& engraver;
    const TrackWork& track;
    const MeasureContext& measure;
    const PlayedMeasure& played;
    const std::vector<Beat>& beats;
    const size_t n;
    const int slot;
    const bool hasVoices;
    VoiceLayout layout;
};

} // namespace

VoiceLayout layoutVoice(const Engraver& engraver, const TrackWork& track, const MeasureContext& measure,
                        const std::vector<Beat>& beats, int slot, bool hasVoices) {
    return VoiceLayouter(engraver, track, measure, beats, slot, hasVoices).run();
}

// Spans in quarters for 4/4 and 2/4. An empty result for other meters leaves the grouping to the
// caller's pulses.
std::vector<int> standardGroups(const std::vector<int>& num, const std::vector<int>& den, int beats, int beatType) {
    const size_t n = num.size();
    auto eighth = [&](size_t i) { return num[i] * 8 == den[i]; };
    if (beats == 4 && beatType == 4) {
        std::vector<int> g = {1, 1, 1, 1};
        int len = 4;
        if (n >= 4) {
            // Four plain eighths at the start merge the first two quarters, four at the end the
            // last two. Eight eighths give {2, 2}; four eighths and two quarters give {2, 1, 1};
            // the reverse gives {1, 1, 2}.
            if (eighth(0) && eighth(1) && eighth(2) && eighth(3)) {
                g[0] = 2;
                len = 3;
            }
            if (eighth(n - 1) && eighth(n - 2) && eighth(n - 3) && eighth(n - 4)) {
                // If the front has merged, the second half begins at entry 1 rather than 2; `len`
                // then cuts off the unused entries.
                g[g[0] == 2 ? 1 : 2] = 2;
                --len;
            }
        }
        g.resize(static_cast<size_t>(len));
        return g;
    }
    if (beats == 2 && beatType == 4) return n == 4 ? std::vector<int>{2} : std::vector<int>{1, 1};
    return {};
}

} // namespace pellomar::score
