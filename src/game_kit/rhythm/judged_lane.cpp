/*
 * Judges presses by time, keeps the tally of a play and turns it into a grade and a JSON report.
 * The scroll speed gives the windows, judgePress sorts a press into them, and advanceTarget says
 * which note the next press is held against. LaneTally holds the only state: a note starts pending
 * and becomes hit or missed once, with no way back. Call missRest before laneResultJson, or notes
 * still pending appear in no count.
 */
#include "game_kit/rhythm/judged_lane.h"

#include <array>
#include <cmath>
#include <nlohmann/json.hpp>

namespace pellomar::lane {

namespace {
constexpr float kPerfectUnits = 20, kGreatUnits = 50, kGoodUnits = 80;
// Indexed by level, as is the table of floors below; the two must stay in the same order.
constexpr std::array<std::string_view, kGradeCount> kGrades{"D", "C", "B", "A", "S", "SS", "SSS"};
/// The fallback name of a level outside the table.
constexpr std::string_view kOutsideGrade = "S";
/// The share of the maximum score that opens each grade; below the first the grade does not move.
constexpr std::array<double, kGradeCount> kGradeFloors{0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9};
// Indexed by the value of Judgement, so the order must follow that enum.
constexpr int kPoints[] = {3, 2, 1, 0};
constexpr int kPerfectsForEffect = 5;
} // namespace

std::string_view judgementName(Judgement j) {
    switch (j) {
    case Judgement::Perfect: return "Perfect";
    case Judgement::Great: return "Great";
    case Judgement::Good: return "Good";
    case Judgement::Miss: return "Miss";
    }
    return "Miss";
}

LaneWindows LaneWindows::forSpeed(float unitsPerSecond) {
    // Also catches NaN. The windows returned are all 0 wide, and no press can then be Perfect,
    // Great or Good.
    if (!(unitsPerSecond > 0) || !std::isfinite(unitsPerSecond)) return {};
    // At 200 units a second the half-widths are 0.1, 0.25 and 0.4 seconds.
    return {kPerfectUnits / unitsPerSecond, kGreatUnits / unitsPerSecond, kGoodUnits / unitsPerSecond};
}

std::optional<Judgement> judgePress(float noteTime, float now, const LaneWindows& w) {
    auto inside = [&](float half) { return noteTime - half < now && now < noteTime + half; };
    // Tested from narrow to wide, because a Perfect press lies inside the other two windows as
    // well. With half-widths 0.1, 0.25 and 0.4 and a note at 2.0, a press at 2.3 is Good, one at
    // 2.5 is Miss and one at 1.5 gives nothing.
    if (inside(w.perfect)) return Judgement::Perfect;
    if (inside(w.great)) return Judgement::Great;
    if (inside(w.good)) return Judgement::Good;
    if (now > noteTime + w.good) return Judgement::Miss;
    return std::nullopt;
}

int advanceTarget(const std::vector<float>& times, int target, float now, const LaneWindows& w) {
    const int n = static_cast<int>(times.size());
    // The last note stays the target for good, and an empty lane or a negative target comes back
    // unchanged.
    if (target < 0 || target + 1 >= n) return target;
    // With a Good half-width of 0.4 and notes at 2.0 and 4.0, the first stays the target until
    // 3.6, so a press at 3.0 is a Miss of that note and not an early press for the next.
    if (now > times[static_cast<std::size_t>(target)] + w.good && now > times[static_cast<std::size_t>(target) + 1] - w.good)
        return target + 1;
    return target;
}

std::string_view gradeName(int level) {
    if (level < 0 || level >= kGradeCount) return kOutsideGrade;
    return kGrades[static_cast<std::size_t>(level)];
}

std::optional<int> gradeLevelOf(std::string_view name) {
    for (int i = 0; i < kGradeCount; ++i)
        if (kGrades[static_cast<std::size_t>(i)] == name) return i;
    return std::nullopt;
}

int gradeLevel(int score, int maxScore, int previous) {
    if (maxScore <= 0 || score < 0) return previous;
    // The share is a single-precision fraction held against double-precision tenths: exactly 7 or 9 tenths of the
    // maximum fall just short of their grade.
    const float share = static_cast<float>(score) / static_cast<float>(maxScore);
    if (share > 1.0f) return previous;
    // Runs from the top so that the first floor reached is the highest: 24 of 30 gives level 5,
    // SS. The level can also drop: 10 of 30 gives level 0 whatever came before, while 8 of 30
    // keeps the previous one.
    for (int level = kGradeCount - 1; level >= 0; --level)
        if (static_cast<double>(share) >= kGradeFloors[static_cast<std::size_t>(level)]) return level;
    return previous;
}

int percentOf(int count, int total) {
    if (total <= 0) return 0;
    // nearbyint follows the current rounding mode, by default halves to even: 1 of 8 gives 12 and
    // 3 of 8 gives 38.
    return static_cast<int>(std::nearbyint(static_cast<double>(count) * 100.0 / static_cast<double>(total)));
}

LaneTally::LaneTally(int n) : state(static_cast<std::size_t>(n > 0 ? n : 0), State::Pending) {}

bool LaneTally::wasHit(int note) const { return valid(note) && state[static_cast<std::size_t>(note)] == State::Hit; }

void LaneTally::breakCombo() {
    combo = 0;
    perfectCombo = 0;
    perfectEffect = 0;
}

bool LaneTally::hit(int note, Judgement j) {
    // A Miss is refused here; it goes through lateMiss or passMiss instead. The pending test keeps
    // a note from scoring twice or being hit after it was counted missed.
    if (!valid(note) || j == Judgement::Miss || state[static_cast<std::size_t>(note)] != State::Pending) return false;
    state[static_cast<std::size_t>(note)] = State::Hit;
    score += kPoints[static_cast<int>(j)];
    ++combo;
    if (combo > maxCombo) maxCombo = combo;
    if (j == Judgement::Perfect) {
        ++perfect;
        ++perfectCombo;
        // Reads 1, 2, 3, 4, then 0 on the fifth Perfect, so the 5 is never seen outside, while
        // perfectCombo goes on to 5.
        if (++perfectEffect >= kPerfectsForEffect) perfectEffect = 0;
    } else {
        if (j == Judgement::Great) ++great;
        else ++good;
        perfectCombo = 0;
        perfectEffect = 0;
    }
    return true;
}

bool LaneTally::lateMiss(int note) {
    if (!valid(note) || note == lateMissNote || state[static_cast<std::size_t>(note)] == State::Hit) return false;
    // Only the note's number is remembered and its state stays pending, so passMiss can still
    // count it as missed later.
    lateMissNote = note;
    breakCombo();
    return true;
}

bool LaneTally::passMiss(int note) {
    // A repeated call for the same note returns here, before it could break a combo built up
    // since.
    if (!valid(note) || state[static_cast<std::size_t>(note)] != State::Pending) return false;
    state[static_cast<std::size_t>(note)] = State::Missed;
    ++miss;
    breakCombo();
    return true;
}

int LaneTally::missRest() {
    int counted = 0;
    for (int i = 0; i < notes(); ++i)
        if (passMiss(i)) ++counted;
    return counted;
}

std::string laneResultJson(const LaneTally& t, int replayTimes) {
    const int n = t.notes();
    auto share = [n](int count) { return std::to_string(percentOf(count, n)) + "%"; };
    nlohmann::ordered_json j;
    j["goodCount"] = t.good;
    j["missCount"] = t.miss;
    j["comboCount"] = t.maxCombo;
    j["greatCount"] = t.great;
    j["replayTimes"] = replayTimes;
    j["perfectCount"] = t.perfect;
    // The miss share is rounded first and then subtracted: 3 misses of 8 give 100 - 38 = 62. An
    // empty lane reports 0, not 100.
    j["percentage"] = std::to_string(n > 0 ? 100 - percentOf(t.miss, n) : 0);
    j["goodPercentage"] = share(t.good);
    j["missPercentage"] = share(t.miss);
    j["greatPercentage"] = share(t.great);
    j["perfectPercentage"] = share(t.perfect);
    return j.dump();
}

} // namespace pellomar::lane
