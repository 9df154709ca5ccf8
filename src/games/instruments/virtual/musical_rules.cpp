/*
 * Holds the fixed facts about the instruments and the small calculations that the components
 * share. Names and kinds convert both ways through one table, and a kind is playable only if it
 * has a row in the instrument table. The remaining functions are pure arithmetic on their
 * arguments for pitches, camera width, count-down and drag box. Odd input gets a fallback value
 * here, not an error.
 */
#include "games/instruments/virtual/musical_rules.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

namespace pellomar::KBTMusical {

namespace {
// Indexed by the enum's value, so the order must follow EMusicalType exactly: entry 4 is "Cello"
// and entry 9 is "Violoncello". Swapping two entries would load the wrong model for both kinds.
constexpr std::array<const char*, kMusicalTypeCount> kNames{
    "Piano",     "Djembe",      "Triangle", "Violin", "Cello",   "Viola",    "Clarinet", "Oboe",
    "Saxophone", "Violoncello", "Ukulele",  "Guitar", "Harp",    "Trumpet",  "Trombone", "Tuba",
    "Horn",      "Flute",       "Basson",   "Maraca", "Timbrel", "Xylophone"};

constexpr float kDesignWidth = 1334, kDesignHeight = 750;
} // namespace

const char* musicalName(EMusicalType type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < kMusicalTypeCount ? kNames[static_cast<std::size_t>(i)] : kNames[0];
}

// The casts to unsigned char are required: the character functions are undefined for negative
// values, which bytes of non-ASCII text can have.
EMusicalType musicalTypeOf(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Compares whole names, so " Guitar " becomes "guitar" and finds 11, while "cello" finds 4 and
    // never "Violoncello". Empty text matches nothing and ends as the piano.
    for (int i = 0; i < kMusicalTypeCount; ++i) {
        std::string name = kNames[static_cast<std::size_t>(i)];
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (name == lower) return static_cast<EMusicalType>(i);
    }
    return EMusicalType::Piano;
}

const std::vector<InstrumentRow>& instrumentRows() {
    using T = EMusicalType;
    using F = MusicalFamily;
    using L = PressLight;
    using M = MovedPart;
    // Built once and never changed, so the pointers that instrumentRow hands out stay valid while
    // the program runs. The columns follow InstrumentRow's order. An empty volume track differs
    // from 0, which is the first track.
    static const std::vector<InstrumentRow> rows{
        {T::Piano, F::Keyboard, 0, 0, 0, false, L::None, M::None, 0, 0},
        {T::Djembe, F::Note, 0, 116, std::nullopt, false, L::None, M::None, 60, 30},
        {T::Triangle, F::Note, 0, 14, std::nullopt, false, L::None, M::Beater, 84, 1},
        {T::Violin, F::Hold, 0, 57, 0, true, L::Touched, M::Bow, 0, 0},
        {T::Cello, F::Hold, 0, 57, 0, true, L::FirstKey, M::Bow, 0, 0},
        {T::Clarinet, F::Hold, 0, 71, 0, true, L::Touched, M::None, 0, 0},
        {T::Saxophone, F::Hold, 0, 64, 0, true, L::FirstKey, M::None, 0, 0},
        {T::Ukulele, F::Hold, 1, 24, 0, true, L::Touched, M::None, 0, 0},
        {T::Guitar, F::Note, 0, 24, 1, false, L::None, M::None, 60, 2},
        {T::Harp, F::Hold, 0, 91, 0, false, L::None, M::Strings, 0, 0},
        {T::Trumpet, F::Hold, 0, 56, 0, false, L::None, M::Valves, 0, 0},
        {T::Trombone, F::Hold, 0, 57, 0, true, L::FirstKey, M::Slide, 0, 0},
        {T::Flute, F::Hold, 0, 73, 0, true, L::FirstKey, M::None, 0, 0},
        {T::Xylophone, F::Keyboard, 0, 13, 0, false, L::None, M::Mallet, 0, 0},
    };
    return rows;
}

const InstrumentRow* instrumentRow(EMusicalType type) {
    for (const InstrumentRow& r : instrumentRows())
        if (r.type == type) return &r;
    return nullptr;
}

// A guitar part at index 3 plays 60 + 2 × 3 = 66. Keyboard and hold rows carry zeros for both
// numbers, so they would give 0 for any index.
int notePitch(const InstrumentRow& row, int siblingIndex) { return row.firstPitch + row.step * siblingIndex; }

float pianoFieldOfViewFactor(float width, float height) {
    // Written as negated comparisons so that NaN is turned away together with zero and negative
    // sizes. A 667 × 750 screen is taller in proportion than the design: 1334 / 667 × 750 = 1500,
    // so the factor is 2.
    if (!(width > 0) || !(height > 0) || height / width <= kDesignHeight / kDesignWidth) return 1;
    const float r = std::round(kDesignWidth / width * height);
    return r / kDesignHeight;
}

std::string countDownText(float seconds) {
    // Fractions are dropped, not rounded, and negatives stop at zero: 59.9 gives "59s" and -2
    // gives "0s".
    return std::to_string(static_cast<int>(std::max(0.0f, std::trunc(seconds)))) + "s";
}

float secondsLeft(float duration, int completedCycles) { return duration - static_cast<float>(completedCycles); }

DragBox dragBox(glm::vec3 bounds, glm::vec3 offset) { return {offset - bounds / 2.0f, offset + bounds / 2.0f}; }

glm::vec3 clampInto(const DragBox& box, glm::vec3 p) {
    // A negative size makes dragBox return its corners swapped: -2 around 0 gives a min of 1 and a
    // max of -1. Sorting each axis first gives the clamp a valid range.
    return glm::clamp(p, glm::min(box.min, box.max), glm::max(box.min, box.max));
}

float slideValue(const DragBox& box, float boundsX, float x) {
    // A box without width would divide by zero. For a box from -1 to 3, `boundsX` is 4 and x = 0
    // gives (3 - 0) / 4 = 0.75.
    if (boundsX == 0) return 0;
    return std::clamp((box.max.x - x) / boundsX, 0.0f, 1.0f);
}

bool samePitches(const std::vector<int>& a, const std::vector<int>& b) { return a == b; }

} // namespace pellomar::KBTMusical
