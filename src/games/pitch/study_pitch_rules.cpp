/*
 * Holds the judging of the study-pitch game as functions without state, so every result depends on
 * the arguments alone. Points become a percentage, which then picks both the stars and the ending.
 * Pressed keys go through `keyTaken` and then `compareTap`, while heard frequencies go through
 * `takenFrequency` and the two `heard` tests.
 */
#include "games/pitch/study_pitch_rules.h"

#include "game_kit/base/game_result.h"
#include "game_kit/pictures/key_groups.h"
#include "game_kit/rules/bell_notes.h"

#include <algorithm>
#include <cmath>

namespace pellomar::studypitch {

namespace {
constexpr float kWrongHz = 35, kHeardFloorHz = 100, kRightHz = 10, kDealHz = 10;
constexpr int kHighestCandidate = 96, kLowestCandidate = 36;
} // namespace

int percentageOf(int scoreNum, int beatLength) {
    if (beatLength <= 0) return 0;
    // The division is done in doubles and rounded down: 20 points from 3 beats is 20 of 30, shown
    // as 66 and lit with three stars.
    const double share = static_cast<double>(scoreNum) / (kNotePoints * static_cast<double>(beatLength)) * 100;
    return std::min(static_cast<int>(std::floor(share)), 100);
}

int litStars(int percentage) {
    if (percentage <= 0) return 0;
    if (percentage < 45) return 2;
    if (percentage < 70) return 3;
    if (percentage < 85) return 4;
    return 5;
}

int cardStars(int percentage, bool won) {
    return won ? litStars(percentage) : std::min(litStars(percentage), kLostStarsAtMost);
}

StudyEnding endingOf(int percentage, int passRate, int gameIndex, int clearTimes) {
    if (percentage > 0 && percentage >= passRate) return {true, true, "恭喜你完成了本次练习", "下一关"};
    // Asked only after the win test, so a last permitted attempt that reaches the mark still
    // counts as won.
    if (gameIndex >= clearTimes) return {false, true, "这次没有达到目标，下次加油哦", "继续"};
    if (percentage > 0 && 2 * percentage >= passRate) return {false, false, "不要灰心哦，只差一点点"};
    return {false, false, "不要灰心哦，再试一次吧"};
}

int keyTaken(int held, int pressed, double sinceLastPress) {
    // A `held` of 0 means nothing waits. Once `held` is `kKeysTogether`, a further quick press
    // keeps it so.
    const bool together = held != 0 && held != pressed && sinceLastPress < kTogetherSeconds;
    return together ? kKeysTogether : pressed;
}

Tap compareTap(int pitch, int tapped, bool beatStartMove, bool isPitchError, bool isRight, bool missed) {
    // Must come first: -1 would fail the `tapped > 20` test below and pass as no answer.
    if (tapped == kKeysTogether) return !isPitchError && !isRight ? Tap::Wrong : Tap::None;
    if (pitch > 0 && pitch == tapped) return beatStartMove && !missed ? Tap::Right : Tap::None;
    if (pitch != tapped && tapped > 20 && !isPitchError && !isRight) return Tap::Wrong;
    return Tap::None;
}

// Between the two limits a pitch is neither: for 440 Hz, 445 is right, 480 wrong and 460 leaves
// the note waiting.
bool heardWrong(float expected, float heard) { return std::abs(expected - heard) > kWrongHz && heard > kHeardFloorHz; }

bool heardRight(float expected, float heard) { return heard > 0 && std::abs(expected - heard) < kRightHz; }

float takenFrequency(float expected, float reading, float steady) {
    return heardRight(expected, reading) ? reading : steady;
}

std::vector<float> dealCandidates(int pitch) {
    std::vector<float> out;
    auto add = [&](int p) {
        const float f = pitchFrequency(p);
        if (std::find(out.begin(), out.end(), f) == out.end()) out.push_back(f);
    };
    add(pitch);
    for (int p = pitch + 12; p <= kHighestCandidate; p += 12) add(p);
    for (int p = pitch - 12; p >= kLowestCandidate; p -= 12) add(p);
    return out;
}

bool Deal(int pitch, float fre) {
    for (float f : dealCandidates(pitch))
        if (std::abs(f - fre) <= kDealHz) return true;
    return false;
}

float NormalFree(int digit, int octaveMark) {
    if (digit == 1 && octaveMark != 0) return pitchFrequency(bells::degreePitch(8));
    if (digit < 1 || digit > 7) return 0;
    return pitchFrequency(bells::degreePitch(digit));
}

KeyWindow followHint(KeyWindow window, int w, int keyboardStartIndex) {
    if (w > window.maxKey) {
        window.minKey = keyboardStartIndex + (w - window.maxKey);
        window.maxKey = w;
    }
    if (w < window.minKey) {
        // The far end moves first because the shift is measured from the old `minKey`: 18 to 31
        // with key 17 becomes 17 to 30.
        window.maxKey = window.maxKey - (window.minKey - w);
        window.minKey = w;
    }
    return window;
}

} // namespace pellomar::studypitch
