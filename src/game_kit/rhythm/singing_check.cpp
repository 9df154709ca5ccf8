/*
 * Marks sung syllables against the expected scale degrees, turns the results into a grade, and
 * holds the sample blocks waiting for recognition. `groupBeats` fixes which beats belong to a key,
 * `parseRecognizerAnswer` yields codes under such an index, and `nameResults` lines the two up
 * through `alignSyllables`. `singingShares` reduces these marks, the pitch score and the timing
 * offsets to fractions, which `gradeSinging` weights into points. `SampleBlockQueue` stands apart
 * from the grading; its lock keeps the block list and the key list in step.
 */
#include "game_kit/rhythm/singing_check.h"

#include "platform/data/json.h"

#include <algorithm>
#include <cstdlib>

namespace pellomar::rhythm {

namespace {
/// Offsets beyond this, either way, are not in time; the recognizer writes −9 for a beat it never heard.
constexpr int kRhythmWindow = 5;
constexpr int kNotHeard = -9;
/// The statuses of the scorer that count as in tune: its first three.
constexpr int kInTuneStatuses = 3;
/// Points of each part, out of 100.
constexpr float kPitchPoints = 35, kRhythmPoints = 35, kNamePoints = 20, kCompletenessPoints = 10;
constexpr int kBeatsPerGroup = 3;
} // namespace

// Codes 1 to 7 stand for one degree each, while 8 to 10 accept several. Degree 0 matches no code,
// which `nameResults` uses for beats of unknown degree.
bool syllableMatches(int code, int degree) {
    switch (code) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7: return degree == code;
    case 8: return degree == 1 || degree == 5;
    case 9: return degree == 2 || degree == 3 || degree == 7;
    case 10: return degree == 4 || degree == 6;
    default: return false;
    }
}

// Returns one 0 or 1 per beat, whatever the number of codes. Equal counts are compared place by
// place, without any search, so one wrong syllable does not shift the others.
std::vector<int> alignSyllables(const std::vector<int>& degrees, const std::vector<int>& codes) {
    const int n = static_cast<int>(degrees.size()), m = static_cast<int>(codes.size());
    std::vector<int> out(static_cast<std::size_t>(n), 0);
    if (m == 0) return out;
    auto matches = [&](int code, int beat) {
        return syllableMatches(codes[static_cast<std::size_t>(code)], degrees[static_cast<std::size_t>(beat)]);
    };
    if (m == n) {
        for (int k = 0; k < n; ++k) out[static_cast<std::size_t>(k)] = matches(k, k) ? 1 : 0;
        return out;
    }
    // The search reach grows with the difference in counts. Degrees 1, 2 against codes 1, 5, 2
    // give `a` = 1 and a window of 3: beat 0 takes code 0, and beat 1 passes over the 5 and takes
    // code 2. `used` stops one syllable from counting for two beats.
    const int a = std::abs(n - m), window = 2 * a + 1;
    if (m > n) {
        // Extra syllables: each beat looks for its own among the codes around its place.
        std::vector<bool> used(static_cast<std::size_t>(m), false);
        for (int k = 0; k < n; ++k) {
            for (int t = 0; t < window; ++t) {
                const int at = k - a + t;
                if (at < 0 || at >= m || used[static_cast<std::size_t>(at)]) continue;
                if (matches(at, k)) {
                    out[static_cast<std::size_t>(k)] = 1;
                    used[static_cast<std::size_t>(at)] = true;
                    break;
                }
            }
        }
        return out;
    }
    // Missing syllables: each code looks for its beat a little ahead; the beats it skips were not sung.
    int q = 0;
    // Degrees 1, 2, 3 against codes 1, 3: the first code takes beat 0, the second finds no match
    // at beat 1 but one at beat 2, so the result is 1, 0, 1. A code unmatched within a full window
    // is tried again from the next beat.
    int k = 0;
    while (k < n) {
        int nextBeat = k + 1;
        for (int t = 0; t < window; ++t) {
            if (q >= m || k + t >= n) {
                // A code whose search runs off the last beat is given up, so that the next one
                // gets a turn. Degrees 1, 2, 3 with codes 7, 3 drop the 7 at beat 1 and still
                // match the 3 at beat 2.
                ++q;
                break;
            }
            if (matches(q, k + t)) {
                out[static_cast<std::size_t>(k + t)] = 1;
                ++q;
                nextBeat = k + t + 1;
                break;
            }
        }
        k = nextBeat;
    }
    return out;
}

float shareOf(int part, int whole) { return whole > 0 ? static_cast<float>(part) / static_cast<float>(whole) : 0; }

SingingShares singingShares(const std::map<int, int>& nameResults, const GameScore& score,
                            const std::map<int, int>& offsets) {
    SingingShares shares;
    int named = 0;
    for (const auto& [beat, right] : nameResults)
        if (right == 1) ++named;
    // Names are shared over the beats that were marked, whereas pitch and rhythm below are shared
    // over the score's `involveCount`.
    shares.names = shareOf(named, static_cast<int>(nameResults.size()));
    int inTune = 0;
    for (int i = 0; i < std::min(kInTuneStatuses, score.statusExclusiveCountArr.count()); ++i)
        inTune += score.statusExclusiveCountArr[static_cast<std::size_t>(i)];
    shares.pitch = shareOf(inTune, score.involveCount);
    int inTime = 0;
    // The comparison is strict, so offsets from −4 to 4 are in time and 5 is not.
    for (const auto& [beat, offset] : offsets)
        if (offset != kNotHeard && std::abs(offset) < kRhythmWindow) ++inTime;
    shares.rhythm = shareOf(inTime, score.involveCount);
    return shares;
}

// Each bound belongs to the lower grade and fractions fall into the next: 80 is a B, 80.5 an A.
std::string singingLevel(float total) {
    if (total <= 19) return "E";
    if (total <= 39) return "D";
    if (total <= 59) return "C";
    if (total <= 80) return "B";
    return "A";
}

SingingGrade gradeSinging(const SingingShares& shares) {
    SingingGrade grade;
    grade.pitch = shares.pitch * kPitchPoints;
    grade.rhythm = shares.rhythm * kRhythmPoints;
    grade.names = shares.names * kNamePoints;
    grade.completeness = shares.pitch * kCompletenessPoints;
    grade.total = grade.pitch + grade.rhythm + grade.names + grade.completeness;
    grade.level = singingLevel(grade.total);
    return grade;
}

std::map<int, std::vector<int>> groupBeats(const Array<BeatRender>& beats, bool byMeasure) {
    std::map<int, std::vector<int>> groups;
    int key = 0;
    for (int i = 0; i < beats.count(); ++i) {
        const BeatRender& beat = beats[static_cast<std::size_t>(i)];
        // Counted before empty beats are dropped, so groups go by position and may hold fewer than
        // three: with beat 4 empty, beats 3 to 5 form group 2 with only 3 and 5.
        if (!byMeasure && i % kBeatsPerGroup == 0) ++key;
        if (beat.isEmpty == 1) continue;
        groups[byMeasure ? beat.measureRenderIndex : key].push_back(beat.beatRenderIndex);
    }
    return groups;
}

std::optional<RecognizerAnswer> parseRecognizerAnswer(const std::string& json) {
    const JsonNode node = JsonNode::parse(json);
    // Without an index the codes could not be assigned to a group, so the answer is dropped.
    if (!node.isObject() || !node["index"].exists()) return std::nullopt;
    RecognizerAnswer answer;
    answer.index = node["index"].asInt();
    const JsonNode& list = node["guess_list"];
    for (const JsonNode& code : list.items()) answer.codes.push_back(code.asInt());
    return answer;
}

std::map<int, int> nameResults(const std::map<int, std::vector<int>>& beatsByMeasure,
                               const std::map<int, std::vector<int>>& codesByMeasure,
                               const std::map<int, int>& degreeOfBeat) {
    std::map<int, int> results;
    for (const auto& [measure, beats] : beatsByMeasure) {
        const auto sung = codesByMeasure.find(measure);
        if (sung == codesByMeasure.end() || sung->second.empty()) {
            // Beats of a group with no codes are entered as wrong rather than left out, so they
            // still count in the share of names.
            for (int beat : beats) results[beat] = 0;
            continue;
        }
        std::vector<int> degrees;
        degrees.reserve(beats.size());
        for (int beat : beats) {
            const auto degree = degreeOfBeat.find(beat);
            degrees.push_back(degree == degreeOfBeat.end() ? 0 : degree->second);
        }
        const std::vector<int> right = alignSyllables(degrees, sung->second);
        for (std::size_t k = 0; k < beats.size(); ++k) results[beats[k]] = right[k];
    }
    return results;
}

// True means the queue was empty before, so this block is now the head. Pushing keys 4 and 5
// returns true, then false; `processAudioBytes(true)` then removes 4 and returns 5, and a second
// such call returns none.
bool SampleBlockQueue::push(std::vector<std::uint8_t> bytes, int key) {
    std::lock_guard lock(mutex_);
    bytesList.push_back(std::move(bytes));
    bytesIndexList.push_back(key);
    return bytesList.size() == 1;
}

// The head stays queued until it is reported complete; with false this only reads the key at the
// front.
std::optional<int> SampleBlockQueue::processAudioBytes(bool complate) {
    std::lock_guard lock(mutex_);
    if (complate && !bytesList.empty()) {
        bytesList.erase(bytesList.begin());
        bytesIndexList.erase(bytesIndexList.begin());
    }
    if (bytesIndexList.empty()) return std::nullopt;
    return bytesIndexList.front();
}

// Hands out a copy, so the block stays valid after the lock is released and the queue changes.
std::optional<SampleBlockQueue::Block> SampleBlockQueue::head() const {
    std::lock_guard lock(mutex_);
    if (bytesList.empty()) return std::nullopt;
    return Block{bytesList.front(), bytesIndexList.front()};
}

int SampleBlockQueue::size() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(bytesList.size());
}

void SampleBlockQueue::clear() {
    std::lock_guard lock(mutex_);
    bytesList.clear();
    bytesIndexList.clear();
}

} // namespace pellomar::rhythm
