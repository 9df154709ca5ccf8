/*
 * Stateless functions that turn key indexes, note digits and heard frequencies into pitches and
 * verdicts; only judgePress changes its argument.
 */
#include "games/piano/melody/melody_rules.h"

#include "games/piano/piano_pitch_match.h"

#include <cmath>

namespace pellomar::MelodyRules {

// No black key lies between E and F, so from index 3 on the pitch is one lower: 3 gives 65, F4.
int keyPitch(int index) {
    if (index < 3) return 60 + 2 * index;
    if (index <= 6) return 60 + 2 * index - 1;
    return 72;
}

int noteKey(int numbered, int octave) {
    if (numbered == 1 && octave != 0) return 7;
    if (numbered < 1 || numbered > 7) return -1;
    return numbered - 1;
}

// With {4, 4} and key 4 taken, one entry goes, the loop ends and {4} waits for another press.
std::vector<PressStep> judgePress(std::vector<int>& expected, int key, bool takeRight) {
    std::vector<PressStep> steps;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const int want = expected[i];
        const bool right = want == key;
        steps.push_back({static_cast<int>(i), want, right});
        if (right && takeRight) expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return steps;
}

bool heardGroup(float fre, std::span<const int> pitches) { return heardAnyPitch(fre, pitches); }

bool onTheKeys(float fre) {
    if (!(fre > 0)) return false;
    const float quarterTone = std::pow(2.0f, 1.0f / 24);
    return fre > pianoPitchFrequency(keyPitch(0)) / quarterTone && fre < pianoPitchFrequency(keyPitch(kKeys - 1)) * quarterTone;
}

} // namespace pellomar::MelodyRules
