/*
 * Turns plain values into the bird games' decisions and texts, keeping no state between calls. In
 * singing, the `StandardPitches` table feeds `birdPitchLine`, whose `difference` is what
 * `birdPitchVerdict` grades. For rhythm staffs, `sixEightOf` yields the layout that `showsPicture`
 * and `marksToJudge` both read, so the pictures shown and the number judged agree. The pass rules
 * combine a share of right answers with a test against luck, and `toJson` writes the finished
 * record under keys that depend on its form.
 */
#include "games/birds/bird_rules.h"

#include "game_kit/rhythm/rhythm_cursor.h"
#include "game_kit/rules/tried_run.h"
#include "games/birds/exercise_route.h"
#include "platform/data/json.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace pellomar {

namespace {
/// The old layer's shortest limit, and what it gives instead.
constexpr float kShortestLimit = 5;
constexpr float kFallbackLimit = 60;
/// Hz either side of a target that still count as in tune.
constexpr float kInTune = 7;
/// The meter's range in dB.
constexpr float kLoudest = -10, kQuietest = -40;
/// Semitone steps between the white keys, from C.
constexpr int kWhiteSteps[7] = {2, 2, 1, 2, 2, 2, 1};
/// E4, on the bottom staff line, is the tenth white key from C3.
constexpr int kBottomLineKey = 9;
/// Beyond the outermost keys the line is drawn up to this far away, between these frequencies.
constexpr float kOuterMargin = 50, kLowestFre = 110, kHighestFre = 1100;

// Equal temperament from A4, MIDI 69, at 440 Hz; twelve steps double the frequency, so 57 gives
// 220 and 81 gives 880.
float midiFre(int midi) { return 440.0f * std::pow(2.0f, (static_cast<float>(midi) - 69) / 12.0f); }
} // namespace

// Two digits are a minimum, not a limit: minute 100 and second 5 give "100:05".
std::string birdClockText(int minute, int second) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", minute, second);
    return buffer;
}

float oldTimeLimitSeconds(float countdown) { return countdown < kShortestLimit ? kFallbackLimit : countdown; }

// `given` decides, not the value: 90 seconds become 1.5 minutes, while a given 0 becomes a limit
// that `newLimitReached` meets at minute 0.
float newTimeLimitMinutes(bool given, float countdownSeconds, float current) {
    return given ? countdownSeconds / 60.0f : current;
}

// Only whole minutes are compared, so a limit of 1.5 is not reached at minute 1 but at minute 2.
bool newLimitReached(float limitMinutes, int minute) { return limitMinutes <= static_cast<float>(minute); }

float birdShare(int right, int all) {
    if (all <= 0) return 0;
    return static_cast<float>(right) / static_cast<float>(all);
}

GameVerdict everyNoteVerdict(bool won, int right, int all, std::optional<int> score, std::string words) {
    GameVerdict verdict = GameVerdict::of(won, right, all, score, std::move(words));
    // Capping with min leaves a result of no star or one star as it is.
    if (right < all) verdict.stars = std::min(verdict.stars, 2);
    return verdict;
}

bool tapsPassed(int hit, int marks, float passRate) {
    return marks > 0 && birdShare(hit, marks) >= passRate && rhythm::beyondTapping(hit, marks);
}

// The share is checked first. With one bullet there is nothing to choose, so the luck test is
// skipped; with seven, each note is a one in seven guess. The allowed luck is divided by the turns
// a round may take, the first plus its retries.
bool shotsPassed(int right, int notes, float passRate, int bullets) {
    if (notes <= 0 || birdShare(right, notes) < passRate) return false;
    constexpr int kTurnsARound = 1 + ExerciseRoute::kRetries;
    return bullets <= 1 || beyondChance(notes, right, 1.f / static_cast<float>(bullets), kRarelyByLuck / kTurnsARound);
}

std::string putBirdWonWords(int wrongDrops) {
    if (wrongDrops <= 0) return {};
    return "小鸟都放对了，放错了" + std::to_string(wrongDrops) + "次";
}

// Octave 0 has no prefix: digit 5 gives "Soul", in octave 1 "高1Soul", in octave -1 "低1Soul". The
// bound of 8 keeps the index inside the table whatever `topDigit` says.
std::string birdNoteName(int digit, int octave, int topDigit) {
    static const char* const names[] = {"Do", "Re", "Mi", "Fa", "Soul", "La", "Si", "GDo"};
    if (digit < 1 || digit > topDigit || digit > 8) return "";
    std::string prefix;
    if (octave >= 1) prefix = "高" + std::to_string(octave);
    else if (octave < 0) prefix = "低" + std::to_string(-octave);
    return prefix + names[digit - 1];
}

// The match is exact, and `upper` is left untouched when 0 is returned. With `topDigit` 7 the loop
// ends before "gc", which is then unknown.
int birdNoteLetter(const std::string& letter, int topDigit, std::string* upper) {
    static const char* const letters[] = {"c", "d", "e", "f", "g", "a", "b", "gc"};
    static const char* const uppers[] = {"C", "D", "E", "F", "G", "A", "B", "GC"};
    for (int k = 0; k < topDigit && k < 8; ++k)
        if (letter == letters[k]) {
            if (upper) *upper = uppers[k];
            return k + 1;
        }
    return 0;
}

int birdBulletNumber(int numbered, int octave, int previous, bool knowsHighDo) {
    if (!knowsHighDo) return numbered;
    if (octave == 1) return 8;
    if (octave == 0) return numbered;
    // Other octaves keep the number the caller passes in as `previous`.
    return previous;
}

std::string birdVoiceFolder(int voiceType, const BirdLooks& looks) {
    if (voiceType == 1) return "Voice";
    if (!looks.bellVoices) return "PainoSound";
    if (voiceType == 2) return "PainoSound";
    if (voiceType == 3) return "PressClock";
    return "";
}

// Starts at C3, MIDI 48. Neighbouring white keys lie half a space apart, so with a space of 40 C3
// is at -180, E4 at 0 and B5 at 220.
StandardPitches::StandardPitches(float spaceHeight) {
    int midi = 48;
    for (int n = 0; n < 21; ++n) {
        fre[static_cast<std::size_t>(n)] = midiFre(midi);
        y[static_cast<std::size_t>(n)] = static_cast<float>(n - kBottomLineKey) * 0.5f * spaceHeight;
        midi += kWhiteSteps[n % 7];
    }
}

// Frequencies rise with the index, so the last match is the highest. A pitch exactly on a key
// gives the key below it: 440 gives 11, which is G4.
int StandardPitches::below(float f) const {
    int found = -1;
    for (int n = 0; n < 21; ++n)
        if (fre[static_cast<std::size_t>(n)] < f) found = n;
    return found;
}

// The frequency bracket follows the nearer target, the height bracket follows `pitch`. For targets
// 440 and 220 and a sung 220, the bracket is 196 to 220 Hz, the fraction is 1 and the line lands
// at A4's height. The fraction is not clamped, so a voice outside the bracket is drawn beyond it.
PitchLine birdPitchLine(const StandardPitches& t, float f, float pitch, float pitch2) {
    const int i1 = t.below(pitch), i2 = t.below(pitch2);
    const float d1 = f - pitch, d2 = f - pitch2;
    const bool first = std::fabs(d1) < std::fabs(d2);
    const int i = first ? i1 : i2;
    const float lo = i == -1 ? kLowestFre : t.fre[static_cast<std::size_t>(i)];
    const float hi = i >= 20 ? kHighestFre : t.fre[static_cast<std::size_t>(i + 1)];
    const float ylo = i1 == -1 ? t.y[0] - kOuterMargin : t.y[static_cast<std::size_t>(i1)];
    const float yhi = i1 >= 20 ? t.y[20] + kOuterMargin : t.y[static_cast<std::size_t>(i1 + 1)];
    PitchLine line;
    line.difference = first ? d1 : d2;
    line.y = hi > lo ? ylo + (f - lo) / (hi - lo) * (yhi - ylo) : ylo;
    return line;
}

PitchVerdict birdPitchVerdict(float difference) {
    if (difference >= kInTune) return PitchVerdict::High;
    if (difference <= -kInTune) return PitchVerdict::Low;
    return PitchVerdict::InTune;
}

const char* birdPitchWord(PitchVerdict verdict) {
    switch (verdict) {
    case PitchVerdict::High: return "高";
    case PitchVerdict::Low: return "低";
    default: return "准";
    }
}

// The distance is a ratio in cents, 100 to a semitone: 440 and 450 are about 39 apart and match,
// 110 and 114 about 62 and do not. The negated tests also turn away NaN.
bool birdSameNote(float a, float b) {
    if (!(a > 0) || !(b > 0)) return false;
    return std::fabs(1200 * std::log2(a / b)) < 50;
}

bool birdRescues(float f, float pitch, float pitch2) {
    if (!(f > 0)) return false;
    const float d1 = f - pitch, d2 = f - pitch2;
    // Without the `pitch2 > 0` test, an absent octave of 0 would rescue a bird for any f below 7
    // Hz.
    return (d1 > -kInTune && d1 < kInTune) || (pitch2 > 0 && d2 > -kInTune && d2 < kInTune);
}

float birdMicFill(float db, bool rises) {
    float ratio;
    // Written negated so that NaN counts as silence. Between the ends the fill is linear: -16 dB
    // gives 0.8, or 0.2 when reversed.
    if (!(db > kQuietest)) ratio = 0;
    else if (db >= kLoudest) ratio = 1;
    else ratio = (db - kQuietest) / (kLoudest - kQuietest);
    return rises ? ratio : 1 - ratio;
}

std::string GameOverData1::toJson() const {
    JsonNode out = JsonNode::object();
    out.set("total_time", total_time);
    out.set("is_timing", is_timing);
    out.set("game_type", game_type);
    out.set("game_id", game_id);
    JsonNode turns = JsonNode::array();
    for (const Material_Data1& m : material_datasArr) {
        JsonNode turn = JsonNode::object();
        turn.set("use_time", m.use_time);
        turn.set("correct_rate", m.correct_rate);
        turns.add(std::move(turn));
    }
    out.set("material_datasArr", std::move(turns));
    JsonNode results = JsonNode::array();
    for (int r : resultArr) results.add(r);
    out.set("resultArr", std::move(results));
    out.set(rhythmForm ? "end_time" : "min_time", min_time);
    out.set("max_rate", max_rate);
    out.set("percentage", percentage);
    out.set("time_consumed", time_consumed);
    out.set("label_one_id", label_one_id);
    out.set("completed_status", completed_status);
    out.set("index", index);
    out.set("questionBack", questionBack);
    out.set("score_level", score_level);
    if (!rhythmForm) out.set("integral", integral);
    out.set("question_id", question_id);
    return out.dump();
}

// ---- Six-eight on a rhythm staff.

SixEight sixEightOf(int numerator, int denominator, int tempoMarks, int measures) {
    // The defaults are the layout for other metres, which the functions below read as a picture on
    // each mark from `first` on.
    SixEight six;
    if (numerator != 6 || denominator != 8 || measures <= 0 || tempoMarks <= 0) return six;
    six.on = true;
    // Two dotted quarters a measure.
    six.stride = std::max(1, tempoMarks / (2 * measures));
    // With 24 marks over 4 measures the stride is 3 and the first picture stands on mark 6, after
    // one counted-in measure. The stride is held at 1 or more because `showsPicture` and
    // `marksToJudge` divide by it.
    six.first = 2 * six.stride;
    return six;
}

bool showsPicture(int mark, int first, const SixEight& six) {
    if (mark < first) return false;
    return !six.on || (mark - first) % six.stride == 0;
}

int marksToJudge(int tempoMarks, int first, const SixEight& six) {
    if (tempoMarks <= first) return 0;
    const int stride = six.on ? six.stride : 1;
    // Rounds up, since a group cut short still has its picture on its first mark: 7 marks from 0
    // with stride 3 show 0, 3 and 6.
    return (tempoMarks - first + stride - 1) / stride;
}

} // namespace pellomar
