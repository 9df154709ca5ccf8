/*
 * Converts between note numbers, frequencies and note names, and supplies the string rules and
 * tunings the tuners work from. A tuning, built in or parsed from JSON, is a TunerInfo whose keys,
 * values and freArr run in string order. initSpecialTuner turns one into rules by placing each
 * string's band between its nearest neighbours in pitch. The standard guitar and ukulele rules are
 * fixed tables instead. The built-in lists are made on first use and returned by reference for the
 * rest of the run.
 */
#include "practice/tuner/pitch_util.h"

#include "platform/data/json.h"
#include "platform/data/text.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

// Indexed by pitch % 12, so C has to stay first and both spellings have to keep the same order.
const std::array<const char*, 12> PitchUtil::PitchNameArr1 = {"C",  "C#", "D",  "D#", "E",  "F",
                                                              "F#", "G",  "G#", "A",  "A#", "B"};
const std::array<const char*, 12> PitchUtil::PitchNameArr2 = {"C",  "Db", "D",  "Eb", "E",  "F",
                                                              "Gb", "G",  "Ab", "A",  "Bb", "B"};

namespace {

// The arguments are moved into info, so the frequencies must be worked out from info.values and
// not from the emptied parameter.
TunerInfo tuning(std::string name, std::vector<std::string> keys, std::vector<int> values) {
    TunerInfo info{std::move(name), std::move(keys), std::move(values), {}};
    for (int v : info.values) info.freArr.push_back(PitchUtil::getFreNew(v));
    return info;
}

} // namespace

// Equal temperament around note 69 at 440 Hz, doubling every 12 notes: 57 gives 220 and 60 gives
// about 261.63.
float PitchUtil::getFreNew(int pitch) {
    const float exponent = static_cast<float>(pitch - 69) / 12.0f;
    return static_cast<float>(440.0 * std::pow(2.0, static_cast<double>(exponent)));
}

// Adding 0.5 before the cast rounds to the nearest note: 450 Hz comes to about 69.39 and gives 69,
// 455 Hz to about 69.58 and gives 70. The frequency must be above zero, as the logarithm has no
// finite value there.
int PitchUtil::getPitch(float fre) {
    return static_cast<int>(12.0 * std::log2(static_cast<double>(fre) / 440.0) + 69.0 + 0.5);
}

std::string PitchUtil::getPitchName(int pitch, bool flatMode) {
    if (pitch < 0 || pitch > 127) return {};
    const auto& names = flatMode ? PitchNameArr2 : PitchNameArr1;
    // Note 60 becomes "C4" and note 0 "C-1"; note 61 is "C#4", or "Db4" in flat mode.
    return std::string(names[static_cast<std::size_t>(pitch % 12)]) + std::to_string(pitch / 12 - 1);
}

std::string PitchUtil::getPitchName(float fre, bool flatMode) {
    // The negated range test also refuses NaN, which fails every comparison. The lower limit of 16
    // Hz maps to note 12, so the remainder below cannot be negative; the upper one maps to note
    // 131, so this overload names notes beyond the 127 that the other accepts.
    if (!(fre >= minPitchFre && fre <= maxPitchFre)) return {};
    const int pitch = getPitch(fre);
    const auto& names = flatMode ? PitchNameArr2 : PitchNameArr1;
    return std::string(names[static_cast<std::size_t>(pitch % 12)]) + std::to_string(pitch / 12 - 1);
}

std::optional<std::vector<TunerRule>> PitchUtil::initSpecialTuner(const TunerInfo& info, int interval) {
    if (info.keys.empty()) return std::nullopt;
    const std::size_t n = info.keys.size();
    std::vector<TunerRule> rules;
    std::vector<float> sorted;
    for (std::size_t i = 0; i < n; ++i) {
        // A description with fewer note numbers than keys gets no target for the missing ones.
        const float fre = i < info.values.size() ? getFreNew(info.values[i]) : 0.0f;
        rules.push_back({static_cast<int>(i), info.keys[i], fre, fre - static_cast<float>(interval),
                         fre + static_cast<float>(interval), 6, lowerAscii(info.keys[i])});
        sorted.push_back(fre);
    }
    // Neighbours are found by pitch, not by string position: ukulele strings run 69, 64, 60, 67,
    // so the last one belongs between the first two.
    std::sort(sorted.begin(), sorted.end());
    for (auto& rule : rules) {
        // Comparing floats for equality works here because sorted holds the very values stored in
        // the rules. first is the first copy of this pitch and above lies past the last one, so
        // first - 1 and above are the nearest different pitches.
        const auto first = std::lower_bound(sorted.begin(), sorted.end(), rule.fre);
        const auto above = std::upper_bound(sorted.begin(), sorted.end(), rule.fre);
        // Strings that share a pitch share one band, bounded by the nearest different pitches on either side.
        if (first == sorted.begin()) {
            // With no lower neighbour, the band reaches down to the lowest frequency the tuner
            // handles; the highest string is opened up to MaxFre in the same way.
            rule.minFre = MinFre;
        } else {
            const float lowerFre = *(first - 1);
            // Neighbouring bands end 1 Hz to either side of the midpoint, which leaves 2 Hz
            // between them. For strings at 110 and 146.83 Hz the midpoint is about 128.4, so the
            // lower band ends near 127.4 and the upper one starts near 129.4.
            rule.minFre = rule.fre - (rule.fre - (lowerFre + 2)) * 0.5f;
        }
        if (above == sorted.end()) {
            rule.maxFre = MaxFre;
        } else {
            rule.maxFre = rule.fre + ((*above - 2) - rule.fre) * 0.5f;
        }
    }
    return rules;
}

// Position 0 is the highest string and 5 the lowest. The bands follow one another with a 0.01 Hz
// step, as from 288 to 288.01 between B and the high E, so a change to one limit needs the same
// change next door. The two E strings share name and resName and differ by position and frequency.
const std::vector<TunerRule>& guitarRules() {
    static const std::vector<TunerRule> rules = {
        {0, "E", 329.6f, 288.01f, 440, 6, "e"}, {1, "B", 246.9f, 220.01f, 288, 6, "b"},
        {2, "G", 196, 171.01f, 220, 6, "g"},    {3, "D", 146.8f, 129.01f, 171, 6, "d"},
        {4, "A", 110, 95.01f, 129, 6, "a"},     {5, "E", 82.4f, 27, 95, 6, "e"},
    };
    return rules;
}

// The order is by string, not by pitch: G at position 3 lies between E and A, so its band has to
// fit between theirs.
const std::vector<TunerRule>& ukuleleRules() {
    static const std::vector<TunerRule> rules = {
        {0, "A", 440, 415.01f, 630, 6, "a"},
        {1, "E", 329.6f, 293.01f, 358, 6, "e"},
        {2, "C", 261.63f, 162.01f, 293, 6, "c"},
        {3, "G", 392, 358.01f, 414, 6, "g"},
    };
    return rules;
}

// Empty text or a root that is not an array gives an empty list. The lengths of keys and values
// are not compared here; initSpecialTuner copes with too few values.
std::vector<TunerInfo> parseSpecialTunings(std::string_view json) {
    std::vector<TunerInfo> list;
    if (json.empty()) return list;
    const JsonNode root = JsonNode::parse(json);
    if (!root.isArray()) return list;
    for (std::size_t i = 0; i < root.size(); ++i) {
        const JsonNode& entry = root[i];
        const JsonNode& keys = entry["keys"];
        const JsonNode& values = entry["values"];
        // An entry lacking either list is left out, and the rest are still read.
        if (!keys.isArray() || !values.isArray()) continue;
        TunerInfo info;
        info.name = entry["name"].asString();
        for (std::size_t k = 0; k < keys.size(); ++k) info.keys.push_back(keys[k].asString());
        for (std::size_t k = 0; k < values.size(); ++k) {
            info.values.push_back(values[k].asInt());
            info.freArr.push_back(PitchUtil::getFreNew(info.values.back()));
        }
        list.push_back(std::move(info));
    }
    return list;
}

// The names spell the strings from low to high, but keys and values start with string 0, the high
// one, and must stay parallel. Values need not fall steadily: in the Nashville tuning the four
// lower strings sit an octave up, so 59 is followed by 67. Open D5 holds note 50 twice, and
// initSpecialTuner gives both strings the same band.
const std::vector<TunerInfo>& defaultGuitarTunings() {
    static const std::vector<TunerInfo> list = {
        tuning("Standard(E A D G B E)", {"E", "B", "G", "D", "A", "E"}, {64, 59, 55, 50, 45, 40}),
        tuning("Tune down 1/2 step(Eb Ab Db Gb Bb Eb)", {"Eb", "Bb", "Gb", "Db", "Ab", "Eb"}, {63, 58, 54, 49, 44, 39}),
        tuning("Tune down 1 step(D G C F A D)", {"D", "A", "F", "C", "G", "D"}, {62, 57, 53, 48, 43, 38}),
        tuning("Tune down 2 step(C F Bb Eb G C)", {"C", "G", "Eb", "Bb", "F", "C"}, {60, 55, 51, 46, 41, 36}),
        tuning("Dropped D(D A D G B E)", {"E", "B", "G", "D", "A", "D"}, {64, 59, 55, 50, 45, 38}),
        tuning("Dropped Variant D(D A D G A E)", {"E", "A", "G", "D", "A", "D"}, {64, 57, 55, 50, 45, 38}),
        tuning("Double Dropped D(D A D G B D)", {"D", "B", "G", "D", "A", "D"}, {62, 59, 55, 50, 45, 38}),
        tuning("Dropped C(C G C F A D)", {"D", "A", "F", "C", "G", "C"}, {62, 57, 53, 48, 43, 36}),
        tuning("Dropped E(E B E A Db Gb)", {"Gb", "Db", "A", "E", "B", "E"}, {66, 61, 57, 52, 47, 40}),
        tuning("Dropped B(B Gb B E Ab Db)", {"Db", "Ab", "E", "B", "Gb", "B"}, {61, 56, 52, 47, 42, 35}),
        tuning("Baritone(B E A D Gb B)", {"B", "Gb", "D", "A", "E", "B"}, {59, 54, 50, 45, 40, 35}),
        tuning("Open C(C G C G C E)", {"E", "C", "G", "C", "G", "C"}, {64, 60, 55, 48, 43, 36}),
        tuning("Open Cm(C G C G C Eb)", {"Eb", "C", "G", "C", "G", "C"}, {63, 60, 55, 48, 43, 36}),
        tuning("Open C6(C G C G A E)", {"E", "A", "G", "C", "G", "C"}, {64, 57, 55, 48, 43, 36}),
        tuning("Open CM7(C G E G B E)", {"E", "B", "G", "E", "G", "C"}, {64, 59, 55, 52, 43, 36}),
        tuning("Open D(D A D Gb A D)", {"D", "A", "Gb", "D", "A", "D"}, {62, 57, 54, 50, 45, 38}),
        tuning("Open Dm(D A D F A D)", {"D", "A", "F", "D", "A", "D"}, {62, 57, 53, 50, 45, 38}),
        tuning("Open D5(D A D D A D)", {"D", "A", "D", "D", "A", "D"}, {62, 57, 50, 50, 45, 38}),
        tuning("Open D6(D A D Gb B D)", {"D", "B", "Gb", "D", "A", "D"}, {62, 59, 54, 50, 45, 38}),
        tuning("Open Dsus4(D A D G A D)", {"D", "A", "G", "D", "A", "D"}, {62, 57, 55, 50, 45, 38}),
        tuning("Open E(E B E Ab B E)", {"E", "B", "Ab", "E", "B", "E"}, {64, 59, 56, 52, 47, 40}),
        tuning("Open Em(E B E G B E)", {"E", "B", "G", "E", "B", "E"}, {64, 59, 55, 52, 47, 40}),
        tuning("Open Esus11(E A E G B E)", {"E", "B", "G", "E", "A", "E"}, {64, 59, 55, 52, 45, 40}),
        tuning("Open F(F A C F C F)", {"F", "C", "F", "C", "A", "F"}, {65, 60, 53, 48, 45, 41}),
        tuning("Open G(D G D G B D)", {"D", "B", "G", "D", "G", "D"}, {62, 59, 55, 50, 43, 38}),
        tuning("Open Gm(D G D G Bb D)", {"D", "Bb", "G", "D", "G", "D"}, {62, 58, 55, 50, 43, 38}),
        tuning("Open Gsus4(D G D G C D)", {"D", "C", "G", "D", "G", "D"}, {62, 60, 55, 50, 43, 38}),
        tuning("Open G6(D G D G B E)", {"E", "B", "G", "D", "G", "D"}, {64, 59, 55, 50, 43, 38}),
        tuning("Open A(E A E A Db E)", {"E", "Db", "A", "E", "A", "E"}, {64, 61, 57, 52, 45, 40}),
        tuning("Open Am(E A E A C E)", {"E", "C", "A", "E", "A", "E"}, {64, 60, 57, 52, 45, 40}),
        tuning("Dobor Open G(G B D G B D)", {"D", "B", "G", "D", "B", "G"}, {62, 59, 55, 50, 47, 43}),
        tuning("Nashville(E A D G B E)", {"E", "B", "G", "D", "A", "E"}, {64, 59, 67, 62, 57, 52}),
        tuning("Lute or Vihuela(E A D Gb B E)", {"E", "B", "Gb", "D", "A", "E"}, {64, 59, 54, 50, 45, 40}),
    };
    return list;
}

// C Tuning and Low G have the same keys and differ only in the last note, 67 against 55, an octave
// lower.
const std::vector<TunerInfo>& defaultUkuleleTunings() {
    static const std::vector<TunerInfo> list = {
        tuning("C Tuning(G C E A)", {"A", "E", "C", "G"}, {69, 64, 60, 67}),
        tuning("D Tuning(A D Gb B)", {"B", "Gb", "D", "A"}, {71, 66, 62, 69}),
        tuning("Low G(G C E A)", {"A", "E", "C", "G"}, {69, 64, 60, 55}),
        tuning("B Tuning(F# B D# G#)", {"G#", "D#", "B", "F#"}, {68, 63, 59, 66}),
        tuning("C# Tuning(G# C# F A#)", {"A#", "F", "C#", "G#"}, {70, 65, 61, 68}),
    };
    return list;
}

// Only empty text selects a built-in list; stored text that holds no usable entries gives an empty
// one. The caller gets its own copy either way.
std::vector<TunerInfo> specialTuningsOrDefault(std::string_view stored, bool ukulele) {
    if (stored.empty()) return ukulele ? defaultUkuleleTunings() : defaultGuitarTunings();
    return parseSpecialTunings(stored);
}

} // namespace pellomar
