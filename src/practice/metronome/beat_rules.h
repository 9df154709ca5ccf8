#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pellomar {

/// Accent of one beat; 1 to 3 also pick the clip of the tone set.
enum class TempoMode { None = 0, Weak = 1, SecondStrong = 2, Strong = 3 };

inline constexpr int MIN_TEMPO = 20;
inline constexpr int MAX_TEMPO = 360;
inline constexpr int MIN_NUM = 1;
inline constexpr int MAX_NUM = 16;
inline constexpr int MIN_DEN = 1;
inline constexpr int MAX_DEN = 32;

/// The seventeen tone sets; each has three clips, one per accent.
const std::array<const char*, 17>& metronomeToneNames();
std::string toneClipPath(int tone, TempoMode accent);

const std::array<const char*, 12>& presetTimeSignatures();

/// Sub-step patterns of one beat: 0 silent, 1 a weak click, 2 the beat's own accent.
const std::vector<std::vector<int>>& syncopationPatterns();

std::vector<int> getTempoRule(int numerator);
int calcRule(int rule, int sync);
/// A bar expanded into steps, `size` steps per beat; the bar itself for no pattern.
std::vector<int> getSyncopationRule(const std::vector<int>& ruleArr, int mode, int& size);

/// Seconds of one step: a beat (or, in quarter-note mode, a quarter note) split into `size` steps.
float stepLength(int tempo, int denominator, bool quarterNoteMode, int size);

struct TimeSignature {
    int numerator = 4;
    int denominator = 4;
};

bool checkDen(int denominator);
std::optional<int> parseTempo(std::string_view text);
std::optional<TimeSignature> parseTimeSignature(std::string_view text);

/// Metronome settings as stored or as a lesson gives them; `sanitised` brings any of them into range.
struct MetronomeSettings {
    int tempo = 90;
    int numerator = 4;
    int denominator = 4;
    int tone = 5;
    int blinking = 0;
    bool quarterNoteMode = false;

    MetronomeSettings sanitised() const;
};

/// Times at which a frame-stepped loop sounds its steps: each wait ends on the first frame at or after its length
/// and the next starts from that frame, so lateness is never made up.
std::vector<double> frameSteppedClickTimes(double stepSeconds, double frameSeconds, double totalSeconds);

} // namespace pellomar
