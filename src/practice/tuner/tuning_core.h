#pragma once

#include "practice/tuner/pitch_util.h"
#include "practice/tuner/tone_filter.h"

#include <span>
#include <string>
#include <vector>

namespace pellomar {

/// What the three tuners share is written once; this is everything in which they differ.
enum class Instrument { Guitar = 0, Ukulele = 1, Kalimba = 2 };

enum class ToleranceRule {
    FixedHertz, // in tune within 1 Hz of the target
    ByTarget,   // 1 Hz for low keys, 2 Hz for high ones
};

struct InstrumentTraits {
    Instrument instrument;
    const char* modelTemplate;
    FilterKind filter;
    ToleranceRule tolerance;
    bool cursorFloor;     // an unknown string parks the needle at the far left instead of following the reading
    bool reportsReadings; // every reading is reported to the lesson, not only the match
    bool offersSkip;      // in a lesson, a match may offer to skip the remaining keys
};

const InstrumentTraits& traitsFor(Instrument instrument);

/// The built-in rules of an instrument; the kalimba's with 17 or 10 keys.
const std::vector<TunerRule>& defaultRulesFor(Instrument instrument);
const std::vector<TunerRule>& kalimbaRules17();
const std::vector<TunerRule>& kalimbaRules10();

/// Direction of one reading, and the tip it earns given the one before.
enum class TuneState { None = -1, Correct = 0, Lower = 1, Highter = 2, NoAudio = 3 };
enum class TuneTipsState {
    None = -1,
    BeginTune = 0,
    Correct = 1,
    Lower = 2,
    Highter = 3,
    LowerCarryOn = 4,
    LowerWrong = 5,
    LowerTooHight = 6,
    HighterCarryOn = 7,
    HighterWrong = 8,
    HightTooLow = 9,
    LowerWrongWrong = 10,
    LowerCarryOnAudio = 11,
    HightWrongWrong = 12,
    HightCarryOnAudio = 13,
};

inline constexpr float kNoStringOffset = -9999;
inline constexpr float kNoStringCursor = -9000;

/// The string (rule position) of a frequency; practice flags, when as many as the rules, limit the choice
/// to the strings being practised.
int getMatchPos(std::span<const TunerRule> rules, float fre, std::span<const int> practiceRuleArr = {});

/// Hertz from the target of rule `index` (negative: too low); kNoStringOffset for an unknown index.
float getOffset(std::span<const TunerRule> rules, int index, float fre);

/// Hertz within which a reading counts as in tune.
float toleranceFor(ToleranceRule rule, float target);

/// Needle units for a reading, `cursorStep` per hertz.
float getCursorOffset(const InstrumentTraits& traits, std::span<const TunerRule> rules, int index, float fre);

/// The deviation label: whole hertz toward zero, "+" for sharp ("+5", "0", "-3").
std::string deviationText(float off);

/// The tip state machine's memory between readings.
struct TipMemory {
    float lastFreOff = 0;
    TuneState lastTuneState = TuneState::None;
    TuneTipsState lastTuneTipsState = TuneTipsState::None;
};

TuneTipsState dispatchTunePath(float freOff, TipMemory& memory);
/// The words the tip is logged with.
const char* tipLogName(TuneTipsState tip);

/// True when every string required by the practice flags (all strings without flags) is done.
bool checkTunerSuccess(std::span<const int> practiceRuleArr, const std::vector<bool>& done);

/// A lesson's voice list holds the too-high, too-low and correct voices first; a shorter one is treated as none.
bool hasLessonVoices(const std::vector<std::string>& voiceArr);

enum class HintVoice { None, TooHigh, TooLow };

enum class GuideMode { Default = 0, Video = 1, Audio = 2, NoAudio = 3, InClassAudio = 4 };

/// Counts wrong readings and says when a spoken hint is due: the audio guide speaks every fourth, the lesson's
/// voices every fifth (every one when the lesson uses the video guide type). The count runs across strings and starts
/// again only when a hint is due.
class WrongReadingHints {
public:
    HintVoice onWrongReading(GuideMode mode, bool lessonVoices, int guideType, float cursorOffset);
    int count() const { return curWrongTimes_; }

private:
    int curWrongTimes_ = 0;
};

/// What one steady reading means for the tuner: which string, how far off, whether in tune.
struct ReadingDecision {
    int index = 0;             // the string measured against
    bool stringChosen = false; // automatic mode picked `index` from the pitch
    float off = 0;             // hertz from the target
    int reportedOff = 0;       // hertz toward zero, as the lesson hears it
    bool inTune = false;
    float cursorOffset = 0; // needle units
};

ReadingDecision decideReading(const InstrumentTraits& traits, std::span<const TunerRule> rules, int currentIndex,
                              bool autoMode, std::span<const int> practiceRuleArr, float fre);

/// A needle's move: clamped to its track, and left alone for jitter of `deadBand` units or less (unless it starts or
/// ends in the middle).
struct CursorMove {
    bool moves = false;
    float x = 0;
    float leftTail = 0;
    float rightTail = 0;
    bool flat = false; // drawn yellow when flat, red when sharp
};

CursorMove planCursorMove(float curOff, float currentX, float trackWidth, float deadBand);

} // namespace pellomar

namespace pellomar {

/// Whether a lesson's voice list holds the spoken string names (entries from 3 on), for the model index the tuner
/// shows: 0 guitar, 1 and 2 the two ukulele models.
bool hasStringVoices(int instrumentIndex, std::size_t voiceCount);

} // namespace pellomar

namespace pellomar {

/// How a practice rule shows on the keys: which are enabled, whether the child may switch to automatic choice,
/// and the key to start on (-1 for none).
struct PracticeKeys {
    std::vector<bool> enabled;
    bool showAutoSwitch = true;
    int target = -1;
};

/// Flags of another length than the keys leave every key enabled.
PracticeKeys applyPracticeRule(std::span<const int> flags, int keyCount);

/// The last string the child is asked to tune: the highest flagged one, or the instrument's last string.
int getMaxStringIndex(std::span<const int> practiceRuleArr, int instrumentIndex);

/// The kalimba's offer to skip the remaining keys once the practised ones are in tune: made once, not on
/// every further match while it waits for an answer.
class SkipOffer {
public:
    bool shouldOffer(bool inLesson, std::span<const int> bypassFlags, const std::vector<bool>& done);
    void answered() { answered_ = true; }
    void reset() { open_ = answered_ = false; }
    bool isOpen() const { return open_ && !answered_; }

private:
    bool open_ = false;
    bool answered_ = false;
};

} // namespace pellomar
