/*
 * Pure calculations over counts, bounds and track layout; nothing here keeps state between calls.
 * An attempt's counts become shares, the shares a total out of 100, and the total a letter, which
 * the report and the live summary then write out. For segments, the bound list is first held to
 * the score, then turned into widths and starts. The accuracy and next-beat functions expect the
 * bounds that come out of that step, because in measure mode its first count no longer includes
 * the empty measures.
 */
#include "games/sight_singing/sing_rules.h"

#include "engines/score/render_tree.h"
#include "platform/data/json.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace pellomar::singrules {

namespace {

struct GradeRow {
    float upTo;
    const char* letter;
};
// Upper limits are inclusive and must stay in ascending order, because gradeFor takes the first
// row that fits: 19 is "C", 19.5 is already "B".
constexpr GradeRow kGrades[] = {{19, "C"}, {39, "B"}, {59, "B+"}, {90, "A"}};
constexpr const char* kTopGrade = "A+";

/// Offsets within this distance count as in time for the rhythm share.
constexpr int kRhythmWindow = 5;

// An empty whole gives 0 instead of a division by zero. The result is not capped, so a part larger
// than the whole gives more than 1.
float share(int part, int whole) { return whole > 0 ? static_cast<float>(part) / static_cast<float>(whole) : 0.f; }

// Cross-multiplied to stay in integers, so an unreduced 2/16 counts as an eighth too (2 * 8 ==
// 16).
bool isEighth(int num, int den) { return den > 0 && num * 8 == den; }

/// x of beat k of a track; the track's end past its last beat.
float beatX(const TrackRender& track, int k) {
    const int n = track.beatRenderArr.count();
    if (k < 0) k = 0;
    // Asking for the beat after the last one is normal here: a segment that ends with the track
    // takes the track's full width as its right edge.
    if (k >= n) return track.totalWidth;
    return track.beatRenderArr[static_cast<std::size_t>(k)].beatOffsetWidth;
}

// Sums the half-open range [from, to). Both ends are cut to the measures that exist, so an empty
// or outlying range gives 0.
float measureSum(const TrackRender& track, int from, int to) {
    float sum = 0;
    const int n = track.measureRenderArr.count();
    for (int m = std::max(0, from); m < std::min(to, n); ++m)
        sum += track.measureRenderArr[static_cast<std::size_t>(m)].measureWidth;
    return sum;
}

// The offsets are 0 or negative, so the distance is returned as a positive number. Index 0 and
// indexes outside the list count as no offset.
float splitAt(const std::vector<float>& splits, int k) {
    return k > 0 && k < static_cast<int>(splits.size()) ? std::abs(splits[static_cast<std::size_t>(k)]) : 0.f;
}

/// The beats of a segment: in beat mode those of the first part from index `from` up to `to` (not included), in
/// measure mode those of measures `from` to `to`.
struct SegmentSpan {
    bool beatMode = false;
    int from = 0, to = 0;

    bool holds(const BeatRender& b) const {
        // The upper end differs by mode: `to` is excluded for beats but included for measures.
        // spanOf fills it accordingly, and past() has to use the matching comparison.
        return beatMode ? b.beatRenderIndex >= from && b.beatRenderIndex < to
                        : b.measureRenderIndex >= from && b.measureRenderIndex <= to;
    }
    bool past(const BeatRender& b) const { return beatMode ? b.beatRenderIndex >= to : b.measureRenderIndex > to; }
};

/// `segment` must be one of `bounds`.
SegmentSpan spanOf(const std::vector<int>& bounds, int segment, bool beatMode, int startBeat, int firstSung) {
    // Beat bounds are end positions, so a segment starts where the one before it ended. Measure
    // bounds are counts and have to be added up: with firstSung 2 and counts {2, 4}, segment 0
    // covers measures 2 to 3 and segment 1 covers 4 to 7.
    const auto s = static_cast<std::size_t>(segment);
    if (beatMode) return {true, segment == 0 ? startBeat : bounds[s - 1], bounds[s]};
    int a = firstSung;
    for (std::size_t i = 0; i < s; ++i) a += bounds[i];
    return {false, a, a + bounds[s] - 1};
}

} // namespace

Grade gradeFor(float total) {
    // The level is the index of the matching row, so adding or removing a row shifts the levels
    // after it. A total of 90.5 passes the last row and gets level 4.
    for (std::size_t i = 0; i < std::size(kGrades); ++i)
        if (total <= kGrades[i].upTo) return {kGrades[i].letter, static_cast<int>(i)};
    return {kTopGrade, static_cast<int>(std::size(kGrades))};
}

float panelTotal(float pitch, float rhythm, float syllables) {
    // Expects shares from 0 to 1. Pitch counts twice, for 45 points together: pitch 0.8, rhythm
    // 0.5 and syllables 1 give 28 + 17.5 + 20 + 8 = 73.5.
    return 35 * pitch + 35 * rhythm + 20 * syllables + 10 * pitch;
}

// Pitch carries 65 of the 100 points and rhythm 35. With 10 beats involved, 8 in a status class
// and 5 in time, the total is 52 + 17.5 = 69.5, an "A".
AttemptGrade gradeAttempt(const AttemptCounts& counts) {
    AttemptGrade g;
    g.totalCount = std::max(0, counts.involved);
    int inTime = 0;
    for (int offset : counts.offsets) {
        // Without this skip the marker value would be counted as a right beat, since rightCount
        // takes every offset that was measured, however large.
        if (offset == kNoOffset) continue;
        ++g.rightCount;
        if (std::abs(offset) < kRhythmWindow) ++inTime;
    }
    // The counts and the offset list arrive separately and may disagree, so the shares are capped
    // at 1 to keep the total within 100.
    g.pitch = std::clamp(share(counts.inClasses, g.totalCount), 0.f, 1.f);
    g.rhythm = std::clamp(share(inTime, g.totalCount), 0.f, 1.f);
    g.total = 10 * g.pitch + 20 * g.pitch + 35 * g.pitch + 35 * g.rhythm;
    g.grade = gradeFor(g.total);
    return g;
}

// The four part scores add up to "score", because the syllable and completion parts are both taken
// from the pitch share. Changing a weight here means changing it in gradeAttempt too. The odd key
// spellings are part of the output.
std::string reportJson(const AttemptGrade& g, const ReportExtras& x) {
    JsonNode r = JsonNode::object();
    r.set("level", g.grade.letter);
    r.set("score", g.total);
    r.set("totalCount", g.totalCount);
    r.set("rightCount", g.rightCount);
    // Total over right, as the report has always carried it.
    r.set("percentage", share(g.totalCount, g.rightCount));
    r.set("pitchRightPercent", g.pitch);
    r.set("rhythmRightPercent", g.rhythm);
    r.set("asrRightPercent", g.pitch);
    r.set("pitchScore", 35 * g.pitch);
    r.set("rhythmScore", 35 * g.rhythm);
    r.set("asrScore", 20 * g.pitch);
    r.set("completionScore", 10 * g.pitch);
    r.set("isPlayAll", x.isPlayAll);
    r.set("twoSegmentStandsrd", x.twoSegmentStandsrd);
    r.set("touchSegment", x.touchSegment);
    r.set("touchTeacher", x.touchTeacher);
    r.set("game_type", x.gameType);
    JsonNode times = JsonNode::array();
    for (float t : x.teachePlayTimeList) times.add(t);
    r.set("teachePlayTimeList", std::move(times));
    JsonNode segments = JsonNode::array();
    for (const auto& row : x.segMentPercentage) {
        JsonNode attempts = JsonNode::array();
        for (float p : row) attempts.add(p);
        segments.add(std::move(attempts));
    }
    r.set("segMentPercentage", std::move(segments));
    // The single result is wrapped in an array of one element, as the key holds a list.
    JsonNode passed = JsonNode::array();
    passed.add(x.resultArr);
    r.set("resultArr", std::move(passed));
    return r.dump();
}

std::string liveSummary(const AttemptGrade& g) {
    // The score is written through JsonNode because std::to_string would pad a float to six
    // decimals.
    JsonNode score(g.total);
    return g.grade.letter + " " + score.dump() + " " + std::to_string(g.totalCount) + " ";
}

int countInBeats(int numerator) {
    // Six beats are counted as three. A numerator of 0 or less falls back to four.
    if (numerator == 6) return 3;
    return numerator > 0 ? numerator : 4;
}

std::vector<CountInStep> countInPlan(bool withSegments, int beats, int emptyMeasures, float beatSeconds, bool sounds) {
    std::vector<CountInStep> steps;
    if (!withSegments) {
        for (int n = 4; n >= 1; --n) steps.push_back({n, "", 1.f});
        return steps;
    }
    // With two beats, one or two empty measures give as many rounds, and three or more give two.
    // With no empty measures and fewer than three beats there are no rounds, so the plan is empty.
    const int rounds = beats > 2 ? 1 : (beats == 2 && emptyMeasures > 2 ? 2 : emptyMeasures);
    for (int r = 0; r < rounds; ++r)
        for (int j = 1; j <= beats; ++j) {
            CountInStep step{j, "", beatSeconds};
            if (sounds) {
                // Just the sound of the very last step changes; the number shown stays j. Two
                // rounds of two beats show 1, 2, 1, 2 and play 1, 2, 1, 4.
                const bool last = r == rounds - 1 && j == beats;
                step.sound = "mp3/number/" + std::to_string(last ? 4 : j) + ".mp3";
            }
            steps.push_back(step);
        }
    return steps;
}

std::vector<int> standardGroups(const std::vector<int>& numArr, const std::vector<int>& denArr, int num, int den) {
    const int length = static_cast<int>(std::min(numArr.size(), denArr.size()));
    // Tests four notes in a row from `from`; a window that reaches outside the run fails.
    auto eighths = [&](int from) {
        for (int i = from; i < from + 4; ++i)
            if (i < 0 || i >= length || !isEighth(numArr[static_cast<std::size_t>(i)], denArr[static_cast<std::size_t>(i)]))
                return false;
        return true;
    };
    if (num == 4 && den == 4) {
        // Starts from four single beats and merges pairs. Eight eighths give {2, 2}; two quarters
        // followed by four eighths give {1, 1, 2}.
        std::vector<int> groups{1, 1, 1, 1};
        if (length > 3) {
            const bool startPair = eighths(0);
            if (startPair) {
                groups[0] = 2;
                groups.pop_back();
            }
            if (eighths(length - 4)) {
                // A merged start has already shortened the list to {2, 1, 1}, so the closing pair
                // then sits at index 1 instead of 2.
                groups[startPair ? 1 : 2] = 2;
                groups.pop_back();
            }
        }
        return groups;
    }
    // The number of notes alone decides here; their durations are not looked at.
    if (num == 2 && den == 4) return length == 4 ? std::vector<int>{2} : std::vector<int>{1, 1};
    return {};
}

std::vector<int> heldBounds(const std::vector<int>& bounds, bool beatMode, int startBeat, int beatCount,
                            int measureCount, int firstSung) {
    std::vector<int> held;
    if (beatMode) {
        int last = std::max(0, startBeat);
        for (int b : bounds) {
            // A bound that doesn't advance, or lies past the last beat, is dropped and the rest go
            // on: from start 0 with 10 beats, {4, 4, 12, 8} becomes {4, 8}.
            if (b <= last || b > beatCount) continue;
            held.push_back(b);
            last = b;
        }
        return held;
    }
    // The first count reaches from the score's start; the others follow on.
    int reached = 0;
    for (std::size_t i = 0; i < bounds.size(); ++i) {
        const int room = measureCount - reached;
        if (room <= 0) break;
        int count = bounds[i];
        // Until a first count is kept, it must reach beyond the empty measures, because
        // segmentGeometry subtracts them and has to be left with at least one. With 10 measures
        // and firstSung 2, {2, 5, 8} becomes {5, 5}: the 2 is dropped and the 8 is cut to the room
        // left.
        if (held.empty() && count <= firstSung) continue;
        if (count < 1) continue;
        count = std::min(count, room);
        held.push_back(count);
        reached += count;
    }
    return held;
}

int firstSungMeasure(const TrackRender& track) {
    // Takes the first sounding beat in list order, so the beats must be stored in score order.
    for (const BeatRender& b : track.beatRenderArr)
        if (b.isEmpty != 1) return b.measureInforIndex;
    return 0;
}

SegmentGeometry segmentGeometry(const TrackRender& track, std::vector<int> bounds, bool beatMode, int startBeat,
                                int firstSung, const std::vector<float>& splits) {
    SegmentGeometry g;
    const int L = track.measureRenderArr.count();
    g.bounds = heldBounds(bounds, beatMode, startBeat, track.beatRenderArr.count(), L, firstSung);
    const int n = static_cast<int>(g.bounds.size());
    // With no bound left, all three lists stay empty, so callers must not expect the usual extra
    // entry in `starts`.
    if (n == 0) return g;
    auto& S = g.bounds;
    if (beatMode) {
        for (int i = 0; i < n; ++i) {
            const int from = i == 0 ? startBeat : S[static_cast<std::size_t>(i - 1)];
            const int to = S[static_cast<std::size_t>(i)];
            // The last segment runs from its start to its last beat and a little past it.
            const float w = (i == n - 1 && i >= 1) ? beatX(track, to - 1) - beatX(track, from) + 71
                                                   : beatX(track, to) - beatX(track, from);
            g.widths.push_back(w);
        }
        g.starts.push_back(beatX(track, startBeat));
    } else {
        // `S` refers to g.bounds, so the reduced first count is what callers receive. spanOf
        // depends on that, since it starts counting from firstSung.
        S[0] -= firstSung;
        int a = firstSung;
        for (int i = 0; i < n; ++i) {
            const int b = std::min(a + S[static_cast<std::size_t>(i)], L);
            const float w = b < L ? splitAt(splits, a) + measureSum(track, a, b) - splitAt(splits, b)
                                  : splitAt(splits, a) + measureSum(track, a, b) - 10;
            g.widths.push_back(w);
            a = b;
        }
        g.starts.push_back(measureSum(track, 0, firstSung) - splitAt(splits, firstSung));
    }
    // Each start is the previous start plus the previous width, so the list ends with the right
    // edge of the last segment.
    for (int i = 1; i <= n; ++i) g.starts.push_back(g.starts.back() + g.widths[static_cast<std::size_t>(i - 1)]);
    return g;
}

// Sung beats without a verdict still count in the total and so lower the share: 8 sung beats of
// which 6 were judged right give 0.75.
float segmentAccuracy(const TrackRender& first, const TrackRender* second, const std::vector<int>& bounds,
                      int segment, bool beatMode, int startBeat, int firstSung,
                      const std::vector<std::pair<int, int>>& firstStatuses,
                      const std::vector<std::pair<int, int>>& secondStatuses) {
    if (segment < 0 || segment >= static_cast<int>(bounds.size())) return 0;
    int total = 0, correct = 0;
    auto isRest = [](const TrackRender& t, int beat) {
        return beat < 0 || beat >= t.beatRenderArr.count() || t.beatRenderArr[static_cast<std::size_t>(beat)].isEmpty == 1;
    };
    auto count = [&](const TrackRender& t, const std::vector<std::pair<int, int>>& statuses, auto inside) {
        for (int k = 0; k < t.beatRenderArr.count(); ++k)
            if (!isRest(t, k) && inside(t.beatRenderArr[static_cast<std::size_t>(k)])) ++total;
        std::set<int> seen;
        // Each beat counts at most once, even if the status list names it twice. Verdicts on rests
        // or on beats outside the track are ignored, which keeps the share at 1 or below.
        for (auto [beat, status] : statuses)
            if (status >= 1 && !isRest(t, beat) && seen.insert(beat).second &&
                inside(t.beatRenderArr[static_cast<std::size_t>(beat)]))
                ++correct;
    };
    const SegmentSpan span = spanOf(bounds, segment, beatMode, startBeat, firstSung);
    auto inside = [&](const BeatRender& b) { return span.holds(b); };
    count(first, firstStatuses, inside);
    // Beat bounds are indexes into the first part and say nothing about the second, so that part
    // joins in measure mode only.
    if (second && !beatMode) count(*second, secondStatuses, inside);
    return share(correct, total);
}

int beatAfterSegment(const TrackRender& first, const std::vector<int>& bounds, int segment, bool beatMode,
                     int startBeat, int firstSung) {
    // Relies on beats being in score order: the first one past the span is also the nearest one
    // after the segment.
    if (segment < 0 || segment >= static_cast<int>(bounds.size())) return -1;
    const SegmentSpan span = spanOf(bounds, segment, beatMode, startBeat, firstSung);
    for (int k = 0; k < first.beatRenderArr.count(); ++k)
        if (span.past(first.beatRenderArr[static_cast<std::size_t>(k)])) return k;
    return -1;
}

std::string segmentOrdinal(int number) {
    static const char* const kNumbers[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九"};
    // Guards the table lookup, which is shifted by one because segments are numbered from 1.
    if (number < 1 || number > 9) return {};
    return std::string("第") + kNumbers[number - 1] + "段";
}

TimelineStart timelineStart(float x, float countdown, float elapsed, float totalTime) {
    // Once the countdown is over, the surplus moves the start on: countdown 3, elapsed 5 and total
    // 40 give x + 0.05. Before that the remainder is cut to whole seconds, so 2.5 seconds left
    // give 2.
    if (elapsed >= countdown)
        return {totalTime > 0 ? x + (elapsed - countdown) / totalTime : x, 0};
    return {x, static_cast<int>(countdown - elapsed)};
}

} // namespace pellomar::singrules
