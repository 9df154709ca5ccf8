/*
 * Turns numbered notes into target frequencies and checks keys, bells and heard sounds against
 * targets, then works out marker places, scroll speeds and the run's result. NormalFree first
 * settles the degree through heardDegree and then looks it up for the instrument. The free
 * functions keep no state, so the caller holds the OctaveRange and widens it before asking.
 * ChordBells is the exception: it remembers the first right bell until a second tap or expire.
 */
#include "games/pitch/crocodile_rules.h"

#include "game_kit/rules/bell_notes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

namespace pellomar::crocodile {

namespace {
constexpr int kHighDo = 8;
// A melodica's Do to high Do, as it sounds.
constexpr std::array<float, 8> kMelodica = {525, 593, 661, 715, 795, 879, 1000, 1061};

// Strictly below the limit: a difference of exactly kMatchHz does not match.
bool near(float a, float b) { return std::abs(a - b) < kMatchHz; }

bool blackKeyAnswers(float fre, const KeyData& keys) {
    if (keys.keyGroupKeyPositionArr.empty()) return false;
    return blackKeyHeard(keys.keyGroupType, keys.keyGroupKeyPositionArr.front(), fre);
}
} // namespace

void OctaveRange::widen(int octave) {
    minOctav = std::min(minOctav, octave);
    maxOctav = std::max(maxOctav, octave);
}

float overTimeOf(int seconds) { return seconds < 1 ? kDefaultOverTime : static_cast<float>(seconds); }

int heardDegree(int numbered, int octave, OctaveRange range) {
    // The range must already cover the whole score: with octaves 0 to 1 a 1 in octave 1 becomes 8,
    // while with 0 to 0 it stays 1.
    if (numbered == 1 && octave == range.maxOctav && range.minOctav != range.maxOctav) return kHighDo;
    return numbered;
}

int bellPitchOf(int degree) { return bells::degreePitch(degree); }

float melodicaFrequency(int degree) {
    if (degree < 1 || degree > kHighDo) return 0;
    return kMelodica[static_cast<std::size_t>(degree - 1)];
}

float NormalFree(int numbered, int octave, OctaveRange range, VoiceType voice) {
    const int degree = heardDegree(numbered, octave, range);
    if (degree < 1 || degree > kHighDo) return 0;
    return voice == VoiceType::KouFengQin ? melodicaFrequency(degree) : pitchFrequency(bellPitchOf(degree));
}

int NormalPitch(int pitch) { return (pitch - 60) % 12 + 60; }

// Only the expected pitch is folded: an expected 72 is answered by key 60.
bool keyAnswers(int pressed, int expected) { return pressed == NormalPitch(expected); }

bool heardAnswers(float fre, const KeyData& keys, float needFre) {
    if (keys.keyGroupType == kTwoBlackKeys || keys.keyGroupType == kThreeBlackKeys) return blackKeyAnswers(fre, keys);
    return near(fre, needFre);
}

bool chordNoteAnswers(float fre, const KeyData& keys, const std::vector<float>& targets) {
    if (keys.keyGroupType == kTwoBlackKeys || keys.keyGroupType == kThreeBlackKeys) return blackKeyAnswers(fre, keys);
    return std::any_of(targets.begin(), targets.end(), [&](float t) { return near(fre, t); });
}

std::string clockKey(std::string_view clockName, int numbered) {
    std::string key(clockName);
    // tolower is undefined for negative values other than EOF, so each character goes in as
    // unsigned.
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    return key == "do" && numbered == kHighDo ? "hdo" : key;
}

MarkerPlace markerPlace(int keyGroupType, int pictureType, int handFlag, int duration) {
    const bool pair = keyGroupType == kTwoBlackKeys;
    if (pictureType != 2) return pair ? MarkerPlace{100, 100, 0} : MarkerPlace{75, 75, 0};
    if (handFlag == 0) return pair ? MarkerPlace{50, 54, 95} : MarkerPlace{25, 50, 79};
    if (duration == 2) return pair ? MarkerPlace{44, 50, -38} : MarkerPlace{25, 45, -38};
    return pair ? MarkerPlace{50, 54, -92} : MarkerPlace{25, 50, -82};
}

std::vector<float> markerXs(const MarkerPlace& place, const KeyData& keys) {
    std::vector<float> xs;
    for (int k = 0; k < keys.keyNum; ++k) {
        const auto at = static_cast<std::size_t>(k);
        // A key without a listed position lands on firstNumberX. With a first x of 25 and a step
        // of 50, position 2 gives 25 + 50 * 2 = 125.
        const int position = at < keys.keyGroupKeyPositionArr.size() ? keys.keyGroupKeyPositionArr[at] : 0;
        xs.push_back(place.firstNumberX + place.step * static_cast<float>(position));
    }
    return xs;
}

ChordBells::Verdict ChordBells::tap(int bell, bool hit) {
    if (first_ < 0) {
        if (!hit) return Verdict::Wrong;
        first_ = bell;
        return Verdict::Waiting;
    }
    // Compared before first_ is cleared. The second tap ends the wait whatever it is, and the same
    // bell twice is wrong.
    const bool other = bell != first_;
    first_ = -1;
    return hit && other ? Verdict::Right : Verdict::Wrong;
}

ChordBells::Verdict ChordBells::expire() {
    // An expiry that comes when no bell is waiting costs nothing.
    if (first_ < 0) return Verdict::Waiting;
    first_ = -1;
    return Verdict::Wrong;
}

bool IsExisBeat(const std::vector<NumberedNote>& list, NumberedNote beat) {
    return std::any_of(list.begin(), list.end(),
                       [&](const NumberedNote& n) { return n.numbered == beat.numbered && n.octave == beat.octave; });
}

// From 24 up this counts semitones from 1 to 12, so 84 gives 1 and 95 gives 12.
int PitchToNumbered(int pitch) { return (pitch - 24) % 12 + 1; }

std::vector<float> FreeToPitch(const std::vector<int>& pitches) {
    std::vector<float> out;
    for (int p : pitches) out.push_back(pitchFrequency(p));
    return out;
}

std::vector<float> beatSpeeds(const std::vector<float>& widths, const std::vector<float>& times) {
    std::vector<float> out;
    // The shorter list sets the length.
    for (std::size_t i = 0; i < widths.size() && i < times.size(); ++i)
        out.push_back(times[i] > 0 ? widths[i] / times[i] : 0);
    return out;
}

std::vector<float> contentSpeeds(const std::vector<float>& offsets) {
    constexpr float kFirst = 400, kStepSeconds = 0.6f;
    std::vector<float> out;
    // Offsets 0, 60 and 180 give 400, 60 / 0.6 = 100 and 120 / 0.6 = 200.
    for (std::size_t i = 0; i < offsets.size(); ++i)
        out.push_back(i == 0 ? kFirst : (offsets[i] - offsets[i - 1]) / kStepSeconds);
    return out;
}

float accuracyOf(int score, int allBeatNum) {
    if (allBeatNum <= 0) return 0;
    return static_cast<float>(score) / static_cast<float>(allBeatNum * kRightPoints) * 100.0f;
}

int passCutOf(int score, int allBeatNum, int passRate) {
    if (allBeatNum <= 0) return 0;
    // A share equal to the mark passes: 50 points over 10 notes is 50 / 100 * 100 = 50 percent,
    // which gives 0 at a pass rate of 50.
    return accuracyOf(score, allBeatNum) < static_cast<float>(passRate) ? 1 : 0;
}

} // namespace pellomar::crocodile
