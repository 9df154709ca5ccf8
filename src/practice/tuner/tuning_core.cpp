/*
 * Holds the rules that judge a pitch, mostly as functions of their arguments. decideReading is the
 * hub: it picks a string with getMatchPos, measures the distance with getOffset, tests it against
 * toleranceFor and scales it for the needle with getCursorOffset. Memory between readings lives in
 * a caller's TipMemory and in the small state of WrongReadingHints and SkipOffer. Other functions
 * turn practice flags into success, enabled keys and a last string.
 */
#include "practice/tuner/tuning_core.h"

#include "utils/log/log.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

namespace {

// traitsFor indexes this table by the enum's value, so the rows must stay in the order of
// Instrument.
constexpr InstrumentTraits kTraits[] = {
    {Instrument::Guitar, "GuitarLandModel", FilterKind::Standard, ToleranceRule::FixedHertz, true, true, false},
    {Instrument::Ukulele, "UkuleleLandModel", FilterKind::Standard, ToleranceRule::FixedHertz, true, true, false},
    {Instrument::Kalimba, "KalimbaModel", FilterKind::Lenient, ToleranceRule::ByTarget, false, false, true},
};

bool inOpenRange(float fre) { return fre > PitchUtil::MinFre && fre < PitchUtil::MaxFre; }

} // namespace

const InstrumentTraits& traitsFor(Instrument instrument) { return kTraits[static_cast<int>(instrument)]; }

// getMatchPos returns a rule's pos and decideReading uses it as an index, so pos must equal the
// row number. The bands leave gaps: 275 Hz lies above C4's 268 and below D4's 288, so it belongs
// to no key.
const std::vector<TunerRule>& kalimbaRules17() {
    static const std::vector<TunerRule> rules = {
        {0, "C4", 261.6f, 256, 268, 1, "1"},       {1, "D4", 293.6f, 288, 298, 1, "2"},
        {2, "E4", 329.6f, 320, 340, 1, "3"},       {3, "F4", 349.2f, 341, 360, 1, "4"},
        {4, "G4", 392, 361, 410, 1, "5"},          {5, "A4", 440, 420, 460, 1, "6"},
        {6, "B4", 493.9f, 461, 510, 1, "7"},       {7, "C5", 523.2f, 511, 540, 1, "1_1"},
        {8, "D5", 587.3f, 541, 620, 1, "2_1"},     {9, "E5", 659.3f, 621, 670, 1, "3_1"},
        {10, "F5", 698.5f, 671, 740, 1, "4_1"},    {11, "G5", 784, 741, 830, 1, "5_1"},
        {12, "A5", 880, 831, 930, 1, "6_1"},       {13, "B5", 987.8f, 931, 1000, 1, "7_1"},
        {14, "C6", 1046.5f, 1001, 1100, 1, "1_2"}, {15, "D6", 1174.6f, 1101, 1240, 1, "2_2"},
        {16, "E6", 1318.5f, 1241, 1390, 1, "3_2"},
    };
    return rules;
}

// The first ten rows, C4 to E5, keep pos 0 to 9 and so still match their indexes.
const std::vector<TunerRule>& kalimbaRules10() {
    static const std::vector<TunerRule> rules(kalimbaRules17().begin(), kalimbaRules17().begin() + 10);
    return rules;
}

const std::vector<TunerRule>& defaultRulesFor(Instrument instrument) {
    switch (instrument) {
    case Instrument::Guitar: return guitarRules();
    case Instrument::Ukulele: return ukuleleRules();
    case Instrument::Kalimba: break;
    }
    return kalimbaRules17();
}

// Tries the bands first, then, when flags apply, the nearest flagged target. With just D4 flagged
// among 17 keys, 275 Hz fits no flagged band and goes to position 1, 18.6 Hz from 293.6. Without
// usable flags an unmatched pitch gives 0, which is also the first string's position.
int getMatchPos(std::span<const TunerRule> rules, float fre, std::span<const int> practiceRuleArr) {
    if (!inOpenRange(fre)) return 0;
    const bool practised = !practiceRuleArr.empty() && practiceRuleArr.size() == rules.size();
    for (std::size_t i = 0; i < rules.size(); ++i) {
        if (practised && practiceRuleArr[i] == 0) continue;
        if (rules[i].minFre <= fre && fre <= rules[i].maxFre) return rules[i].pos;
    }
    if (!practised) return 0;
    int best = 0;
    float bestDistance = 1000;
    for (std::size_t i = 0; i < rules.size(); ++i) {
        if (practiceRuleArr[i] == 0) continue;
        const float d = std::fabs(rules[i].fre - fre);
        // On a tie the earlier string wins, and a target 1000 Hz or more away is passed over.
        if (d < bestDistance) {
            bestDistance = d;
            best = rules[i].pos;
        }
    }
    return best;
}

float getOffset(std::span<const TunerRule> rules, int index, float fre) {
    if (index < 0 || index >= static_cast<int>(rules.size())) return kNoStringOffset;
    return fre - rules[static_cast<std::size_t>(index)].fre;
}

// By target, the product is cut to a whole number and held between 1 and 2: 261.6 gives 0.60, so 1
// Hz; 784 gives 1.80, still 1 Hz; 880 gives 2.02, so 2 Hz.
float toleranceFor(ToleranceRule rule, float target) {
    if (rule == ToleranceRule::FixedHertz) return 1;
    const int t = static_cast<int>(target * 0.0023f);
    return t <= 0 ? 1.0f : t >= 3 ? 2.0f : static_cast<float>(t);
}

float getCursorOffset(const InstrumentTraits& traits, std::span<const TunerRule> rules, int index, float fre) {
    const float off = getOffset(rules, index, fre);
    // kNoStringOffset (-9999) lies below this threshold, so an unknown index leaves here before it
    // could be used as a subscript.
    if (off <= kNoStringCursor) return traits.cursorFloor ? kNoStringCursor : off;
    return off * rules[static_cast<std::size_t>(index)].cursorStep;
}

std::string deviationText(float off) {
    // The inner clamp comes first because casting a float outside int's range is undefined.
    // Truncation makes both 0.9 and -0.9 "0".
    const int n = std::clamp(static_cast<int>(std::trunc(std::clamp(off, -1e6f, 1e6f))), -999, 999);
    return n >= 1 ? "+" + std::to_string(n) : std::to_string(n);
}

// Compares a reading with the previous one through the memory. From a fresh memory, offsets -5,
// -8, -9, -6, -4 give Lower, LowerWrong, LowerWrongWrong, LowerCarryOn, LowerCarryOnAudio; +3 next
// gives LowerTooHight. An unchanged offset counts as carrying on. No tolerance is applied here, so
// a reading that is merely close must be passed as 0 to earn Correct.
TuneTipsState dispatchTunePath(float freOff, TipMemory& m) {
    using S = TuneState;
    using T = TuneTipsState;
    const S d = freOff > 0 ? S::Highter : freOff < 0 ? S::Lower : S::Correct;
    T tip = T::None;
    if (d == S::Correct) {
        tip = T::Correct;
    } else if (m.lastTuneState == S::None || m.lastTuneState == S::Correct) {
        tip = d == S::Highter ? T::Highter : T::Lower;
    } else if (m.lastTuneState == S::Lower) {
        if (d == S::Highter) {
            tip = T::LowerTooHight;
        } else if (freOff < m.lastFreOff) {
            const bool again = m.lastTuneTipsState == T::LowerWrongWrong || m.lastTuneTipsState == T::LowerWrong;
            tip = again ? T::LowerWrongWrong : T::LowerWrong;
        } else {
            const bool again = m.lastTuneTipsState == T::LowerCarryOnAudio || m.lastTuneTipsState == T::LowerCarryOn;
            tip = again ? T::LowerCarryOnAudio : T::LowerCarryOn;
        }
    } else if (m.lastTuneState == S::Highter) {
        if (d == S::Lower) {
            tip = T::HightTooLow;
        } else if (freOff > m.lastFreOff) {
            const bool again = m.lastTuneTipsState == T::HighterWrong || m.lastTuneTipsState == T::HightWrongWrong;
            tip = again ? T::HightWrongWrong : T::HighterWrong;
        } else {
            const bool again = m.lastTuneTipsState == T::HightCarryOnAudio || m.lastTuneTipsState == T::HighterCarryOn;
            tip = again ? T::HightCarryOnAudio : T::HighterCarryOn;
        }
    }
    // Stored last, since the branches above compare against the previous values.
    m.lastFreOff = freOff;
    m.lastTuneState = d;
    m.lastTuneTipsState = tip;
    Log::i("Tuner", std::string("Tuner—————————————————————————————————————") + tipLogName(tip), false);
    return tip;
}

const char* tipLogName(TuneTipsState tip) {
    switch (tip) {
    case TuneTipsState::Correct: return "Correct";
    case TuneTipsState::Highter: return "Highter";
    case TuneTipsState::Lower: return "Lower";
    case TuneTipsState::LowerTooHight: return "Lower To Hight";
    case TuneTipsState::LowerWrongWrong: return "Lower Wrong Wrong Direction!";
    case TuneTipsState::LowerWrong: return "Lower Wrong Direction!";
    case TuneTipsState::LowerCarryOnAudio: return "Lower Carry on Audio";
    case TuneTipsState::LowerCarryOn: return "Lower Carry on";
    case TuneTipsState::HightWrongWrong: return "Highter Wrong Wrong Direction!";
    case TuneTipsState::HighterWrong: return "Highter Wrong Direction!";
    case TuneTipsState::HightCarryOnAudio: return "Highter Carry on Audio";
    case TuneTipsState::HighterCarryOn: return "Highter Carry on";
    case TuneTipsState::HightTooLow: return "Highter To Low";
    default: return "";
    }
}

bool checkTunerSuccess(std::span<const int> practiceRuleArr, const std::vector<bool>& done) {
    // With no strings the loop below would have nothing to check and would report success.
    if (done.empty()) return false;
    // Flags that do not fit the strings (a lesson's pass rule handed on as they are) are no practice rule: they
    // would otherwise require no string at all, and the first string in tune would pass.
    const bool ruled = practiceRuleArr.size() == done.size();
    for (std::size_t i = 0; i < done.size(); ++i) {
        const bool required = !ruled || practiceRuleArr[i] != 0;
        if (required && !done[i]) return false;
    }
    return true;
}

bool hasLessonVoices(const std::vector<std::string>& voiceArr) { return voiceArr.size() >= 3; }

// In Audio mode three misses are silent and the fourth speaks; with lesson voices the fifth does,
// or the first if guideType is 1. Both paths share one counter, so misses carry over when the mode
// changes. Video mode leaves the count as it was. An offset of exactly 0 would be reported as too
// low.
HintVoice WrongReadingHints::onWrongReading(GuideMode mode, bool lessonVoices, int guideType, float cursorOffset) {
    const HintVoice direction = cursorOffset > 0 ? HintVoice::TooHigh : HintVoice::TooLow;
    if (mode == GuideMode::Video) return HintVoice::None;
    if (mode == GuideMode::Audio) {
        if (++curWrongTimes_ < 4) return HintVoice::None;
        curWrongTimes_ = 0;
        return direction;
    }
    if (curWrongTimes_ < 0 || !lessonVoices) return HintVoice::None;
    ++curWrongTimes_;
    if (curWrongTimes_ <= 4 && guideType != 1) return HintVoice::None;
    curWrongTimes_ = 0;
    return direction;
}

// With the 17 kalimba rules in automatic mode, 441.5 Hz falls in A4's band: index 5, off 1.5,
// reportedOff 1, and not in tune because 1.5 is not below 1 Hz. The limit is strict, so exactly 1
// Hz off fails as well.
ReadingDecision decideReading(const InstrumentTraits& traits, std::span<const TunerRule> rules, int currentIndex,
                              bool autoMode, std::span<const int> practiceRuleArr, float fre) {
    ReadingDecision d;
    d.index = currentIndex;
    if (autoMode) {
        const int i = getMatchPos(rules, fre, practiceRuleArr);
        if (i >= 0 && i < static_cast<int>(rules.size())) {
            d.index = i;
            d.stringChosen = true;
        }
    }
    d.off = getOffset(rules, d.index, fre);
    d.reportedOff = static_cast<int>(std::trunc(d.off));
    // An index set by hand may lie outside the rules; this keeps the target from being read out of
    // bounds.
    const bool known = d.index >= 0 && d.index < static_cast<int>(rules.size());
    const float target = known ? rules[static_cast<std::size_t>(d.index)].fre : 0.0f;
    d.inTune = known && std::fabs(d.off) < toleranceFor(traits.tolerance, target);
    d.cursorOffset = getCursorOffset(traits, rules, d.index, fre);
    return d;
}

CursorMove planCursorMove(float curOff, float currentX, float trackWidth, float deadBand) {
    // The floor of 0 keeps clamp's bounds in order on a narrow track, where the needle stays at 0.
    // For width 400 the limit is 164, so 200 becomes 164; from 162 with a dead band of 5 that is
    // no move.
    const float limit = std::max(0.0f, trackWidth * 0.5f - 36);
    CursorMove m;
    m.x = std::clamp(curOff, -limit, limit);
    // A zero product means the needle starts or ends at the centre; ignoring the dead band there
    // lets it settle at exactly 0.
    m.moves = m.x * currentX == 0 || std::fabs(m.x - currentX) > deadBand;
    m.flat = curOff < 0;
    (m.flat ? m.leftTail : m.rightTail) = std::fabs(m.x);
    return m;
}

} // namespace pellomar

namespace pellomar {

bool hasStringVoices(int instrumentIndex, std::size_t voiceCount) {
    // Both ukulele models have four strings; the organisation's model is the one lessons use.
    const bool ukulele = instrumentIndex == 1 || instrumentIndex == 2;
    return voiceCount >= (ukulele ? 8u : 10u);
}

} // namespace pellomar

namespace pellomar {

// An enabled key overwrites target, so the last one wins: flags 0,1,1,0,0,0 for six keys give
// target 2 and hide the auto switch. The early return leaves target at -1 and the switch shown.
PracticeKeys applyPracticeRule(std::span<const int> flags, int keyCount) {
    PracticeKeys keys;
    keys.enabled.assign(static_cast<std::size_t>(std::max(keyCount, 0)), true);
    if (flags.empty() || flags.size() != keys.enabled.size()) return keys;
    int enabledCount = 0;
    for (std::size_t i = 0; i < flags.size(); ++i) {
        keys.enabled[i] = flags[i] != 0;
        if (keys.enabled[i]) {
            ++enabledCount;
            keys.target = static_cast<int>(i);
        }
    }
    keys.showAutoSwitch = enabledCount == keyCount;
    return keys;
}

int getMaxStringIndex(std::span<const int> practiceRuleArr, int instrumentIndex) {
    if (practiceRuleArr.empty()) return instrumentIndex == 1 || instrumentIndex == 2 ? 3 : 5;
    // Searches from the end for a flag of exactly 1, whereas applyPracticeRule accepts any nonzero
    // value; 1,1,0,1,0,0 gives 3, and no such flag gives -1.
    for (int i = static_cast<int>(practiceRuleArr.size()) - 1; i >= 0; --i)
        if (practiceRuleArr[static_cast<std::size_t>(i)] == 1) return i;
    return -1;
}

// open_ stays set after answered(), so no second offer is made until reset() clears both flags.
bool SkipOffer::shouldOffer(bool inLesson, std::span<const int> bypassFlags, const std::vector<bool>& done) {
    if (!inLesson || open_ || answered_) return false;
    if (!checkTunerSuccess(bypassFlags, done)) return false;
    open_ = true;
    return true;
}

} // namespace pellomar
