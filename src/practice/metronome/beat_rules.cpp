/*
 * Holds the arithmetic of the metronome: accents of a bar, their expansion into sub-steps, the
 * length of a step, and the parsing and range checks of settings. A numerator goes through
 * getTempoRule to a list of accents, getSyncopationRule multiplies that list by a pattern, and
 * stepLength gives the wait between the resulting entries. The functions keep no state apart from
 * constant tables, so the sound loop and the light loop can call them separately and get the same
 * bar.
 */
#include "practice/metronome/beat_rules.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace pellomar {

namespace {

std::optional<int> parseInt(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // from_chars takes a minus sign but no plus, so a leading plus is dropped here.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text: "90" parses, while "90x" or a value too large for int
    // gives none.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace

const std::array<const char*, 17>& metronomeToneNames() {
    static const std::array<const char*, 17> names = {"Africa", "Congas1", "Congas2", "drum", "Latino", "Samba",
                                                      "dd",     "ee",      "ff",      "gg",   "hh",     "ii",
                                                      "jj",     "kk",      "aa",      "bb",   "cc"};
    return names;
}

std::string toneClipPath(int tone, TempoMode accent) {
    const auto& names = metronomeToneNames();
    // An index out of range picks the nearest tone. Tone 3 with a strong accent gives
    // "Audios/Metronome/drum3".
    const int t = std::clamp(tone, 0, static_cast<int>(names.size()) - 1);
    return std::string("Audios/Metronome/") + names[static_cast<std::size_t>(t)] +
           std::to_string(static_cast<int>(accent));
}

const std::array<const char*, 12>& presetTimeSignatures() {
    static const std::array<const char*, 12> presets = {"1/4", "2/4", "3/4", "4/4", "5/4", "7/4",
                                                        "3/8", "5/8", "6/8", "7/8", "9/8", "12/8"};
    return presets;
}

const std::vector<std::vector<int>>& syncopationPatterns() {
    static const std::vector<std::vector<int>> patterns = {{2}, {2, 1}, {2, 1, 1}, {2, 1, 1, 1}, {0, 1}, {2, 0}};
    return patterns;
}

// Builds the accents by how the bar divides: 6 gives 3 1 1 2 1 1, 4 gives 3 1 2 1, 8 gives 3 1 1 1
// 2 1 1 1. Zero or less gives an empty bar.
std::vector<int> getTempoRule(int n) {
    std::vector<int> rule;
    if (n < 0) return rule;
    const auto threes = [&rule](int count) {
        for (int i = 1; i <= count; ++i) rule.push_back(i == 1 ? 3 : i % 3 == 1 ? 2 : 1);
    };
    if (n % 3 == 0) {
        threes(n);
    } else if (n == 2) {
        rule = {3, 1};
    } else if (n % 2 == 0) {
        for (int i = 1; i <= n; ++i) rule.push_back(i == 1 ? 3 : i % (n / 2) == 1 ? 2 : 1);
    } else if (n == 1) {
        // This case must come before the next one, which would turn a single beat into the three
        // of its tail.
        rule = {3};
    } else if (n % 3 == 1) {
        // Pairs with a closing group of three: 7 gives 3 1 2 1, then 2 1 1.
        for (int i = 1; i <= n - 3; ++i) rule.push_back(i == 1 ? 3 : i % 2 == 1 ? 2 : 1);
        rule.insert(rule.end(), {2, 1, 1});
    } else {
        // Threes with a closing pair: 5 gives 3 1 1, then 2 1.
        threes(n - 2);
        rule.insert(rule.end(), {2, 1});
    }
    return rule;
}

// A sub-step never sounds louder than its beat: on a weak beat a pattern value of 2 still gives 1,
// and a silent beat stays silent.
int calcRule(int rule, int sync) {
    if (rule < 1) return rule;
    if (rule == 1) return sync != 0 ? 1 : 0;
    return sync >= 2 ? rule : sync == 1 ? 1 : 0;
}

std::vector<int> getSyncopationRule(const std::vector<int>& ruleArr, int mode, int& size) {
    size = 1;
    const auto& patterns = syncopationPatterns();
    // An unknown mode leaves the bar as it is with size 1, so callers can divide by size without a
    // check.
    if (mode < 0 || mode >= static_cast<int>(patterns.size())) return ruleArr;
    const auto& p = patterns[static_cast<std::size_t>(mode)];
    size = static_cast<int>(p.size());
    // Steps of a beat lie together, so step / size is the beat again. Bar 3 1 with pattern 2 1
    // becomes 3 1 1 1, and with pattern 0 1 becomes 0 1 0 1.
    std::vector<int> steps(ruleArr.size() * p.size());
    for (std::size_t i = 0; i < ruleArr.size(); ++i)
        for (std::size_t j = 0; j < p.size(); ++j) steps[j + p.size() * i] = calcRule(ruleArr[i], p[j]);
    return steps;
}

float stepLength(int tempo, int denominator, bool quarterNoteMode, int size) {
    // At tempo 90 with denominator 8, a beat is 0.667 s, or 0.333 s in quarter-note mode; two
    // steps a beat halve that.
    const float f = quarterNoteMode ? 4.0f / static_cast<float>(denominator) : 1.0f;
    const float beat = (60.0f / static_cast<float>(tempo)) * f;
    return beat / static_cast<float>(size);
}

// The bit test accepts powers of two but would also pass 0, which the range test rules out.
bool checkDen(int d) { return d >= MIN_DEN && d <= MAX_DEN && (d & (d - 1)) == 0; }

std::optional<int> parseTempo(std::string_view text) {
    const auto tempo = parseInt(text);
    if (!tempo || *tempo < MIN_TEMPO || *tempo > MAX_TEMPO) return std::nullopt;
    return tempo;
}

std::optional<TimeSignature> parseTimeSignature(std::string_view text) {
    const auto slash = text.find('/');
    // Exactly one slash is allowed.
    if (slash == std::string_view::npos || text.find('/', slash + 1) != std::string_view::npos) return std::nullopt;
    const auto num = parseInt(text.substr(0, slash));
    const auto den = parseInt(text.substr(slash + 1));
    if (!num || !den || *num < MIN_NUM || *num > MAX_NUM || !checkDen(*den)) return std::nullopt;
    return TimeSignature{*num, *den};
}

MetronomeSettings MetronomeSettings::sanitised() const {
    MetronomeSettings s = *this;
    const MetronomeSettings defaults;
    // Tempo and numerator move to the nearest limit, so 0 becomes 20 and 1. The other fields have
    // no useful nearest value and fall back to their defaults: denominator 6 becomes 4.
    s.tempo = std::clamp(tempo, MIN_TEMPO, MAX_TEMPO);
    s.numerator = std::clamp(numerator, MIN_NUM, MAX_NUM);
    if (!checkDen(denominator)) s.denominator = defaults.denominator;
    if (tone < 0 || tone >= static_cast<int>(metronomeToneNames().size())) s.tone = defaults.tone;
    if (blinking != 0 && blinking != 1) s.blinking = defaults.blinking;
    return s;
}

std::vector<double> frameSteppedClickTimes(double stepSeconds, double frameSeconds, double totalSeconds) {
    std::vector<double> times;
    // Written as a negated test so that NaN is turned away along with zero and negative lengths.
    if (!(stepSeconds > 0) || !(frameSeconds > 0)) return times;
    // Frame counts are kept as integers so that five minutes of frames add up without rounding creep.
    long long frame = 0;
    const auto frames = static_cast<long long>(totalSeconds / frameSeconds);
    while (frame <= frames) {
        times.push_back(static_cast<double>(frame) * frameSeconds);
        // The first later frame whose clock has reached the wait's end, compared as the routine clock compares.
        long long wait = std::max<long long>(1, static_cast<long long>(std::ceil(stepSeconds / frameSeconds)));
        while (wait > 1 && static_cast<double>(wait - 1) * frameSeconds >= stepSeconds) --wait;
        while (static_cast<double>(wait) * frameSeconds < stepSeconds) ++wait;
        // Waits are whole frames: a step of 0.25 s at 0.1 s a frame takes 3 frames, giving clicks
        // at 0, 0.3 and 0.6.
        frame += wait;
    }
    return times;
}

} // namespace pellomar
