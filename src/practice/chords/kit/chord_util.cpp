/*
 * Holds the tone and chord quality tables, filled once in the constructor, and turns a fretted
 * chord into pitches for the MIDI tool box. Tones are indexes 0 to 11 counted up from C, and both
 * the names and the scale steps are looked up by that index. Playing a chord reads the current
 * tuning, pairs it with the frets and hands the resulting pitches over in one call.
 */
#include "practice/chords/kit/chord_util.h"

#include "core/state/application_data.h"
#include "core/tools/util_tools.h"
#include "engines/midi/midi_toolbox.h"
#include "platform/base/log.h"

#include <utility>

namespace pellomar {

// `baseWidth[i]` is the distance in semitones from tone i to the next scale step, so it needs one
// entry per name. The rule list is sized up front and `initRule` fills its slots.
ChordUtil::ChordUtil()
    : baseName{"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"},
      baseWidth{2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1}, chordRuleBuildInArr(kRuleCount) {
    initRule();
}

void ChordUtil::initRule() {
    const std::pair<const char*, std::vector<int>> rules[kRuleCount] = {
        {"M", {4, 7}},
        {"m", {3, 7}},
        {"aug", {4, 8}},
        {"dim", {3, 6}},
        {"sus2", {2, 7}},
        {"sus4", {5, 7}},
        {"6", {4, 7, 9}},
        {"m6", {3, 7, 9}},
        {"7", {4, 7, 10}},
        {"maj7", {4, 7, 11}},
        {"m7", {3, 7, 10}},
        {"m7M", {3, 7, 11}},
        {"dim7", {3, 6, 9}},
        {"7sus2", {2, 7, 10}},
        {"7sus4", {5, 7, 10}},
        {"7Msus2", {2, 7, 11}},
        {"7Msus4", {5, 7, 11}},
        {"5", {7}},
        {"9", {4, 7, 10, 2}},
        {"7M9", {4, 7, 11, 2}},
        {"m9", {3, 7, 10, 2}},
        {"m7M9", {3, 7, 11, 2}},
        {"11", {4, 7, 10, 2, 5}},
        {"7M11", {4, 7, 11, 2, 5}},
        {"m11", {3, 7, 10, 2, 5}},
        {"m7M11", {3, 7, 11, 2, 5}},
        {"13", {4, 7, 10, 2, 5, 9}},
        {"7M13", {4, 7, 11, 2, 5, 9}},
        {"m13", {3, 7, 10, 2, 5, 9}},
        {"m7M13", {3, 7, 11, 2, 5, 9}},
    };
    for (int i = 0; i < kRuleCount; ++i) addRule(i, rules[i].first, rules[i].second);
}

std::string ChordUtil::getToneName(int index) const {
    return index >= 0 && index < kToneCount ? baseName[static_cast<std::size_t>(index)] : std::string();
}

// From C (0) with a width of 5 the four steps run 2, 4, 5, 7, which is G. From B (11) with a width
// of 3 they run 12, wrapped to 0, then 2, which is D. A width of 1 or less, or an index outside
// 0..11, returns the index unchanged.
int ChordUtil::toneAddWidth(int toneIndex, int addWidth) const {
    for (int i = 0; i < addWidth - 1; ++i) {
        if (toneIndex < 0 || toneIndex >= kToneCount) break;
        toneIndex += baseWidth[static_cast<std::size_t>(toneIndex)];
        if (toneIndex >= kToneCount) toneIndex -= kToneCount;
    }
    return toneIndex;
}

// A rule at a used index replaces the old one. An index past the end grows the list and leaves
// empty rules in the gap: adding 32 to 30 rules makes 33, with 30 and 31 blank.
void ChordUtil::addRule(int index, std::string name, std::vector<int> ruleArr) {
    if (index < 0) return;
    if (static_cast<std::size_t>(index) >= chordRuleBuildInArr.size())
        chordRuleBuildInArr.resize(static_cast<std::size_t>(index) + 1);
    chordRuleBuildInArr[static_cast<std::size_t>(index)] = {std::move(name), std::move(ruleArr)};
}

std::vector<int> ChordUtil::reversedTuneArr() { return ReverseArr(ApplicationData::GetGuitarTune()); }

std::vector<int> ChordUtil::arpeggioPitches(const std::vector<int>& fretArr, const std::vector<int>& reversedTune) {
    std::vector<int> pitches;
    const std::size_t n = fretArr.size();
    for (std::size_t i = 0; i < n && i < reversedTune.size(); ++i) {
        // Frets are stored first string first and the tuning lowest first, so the frets are read
        // from the back. Frets {0, 1, 0, 2, 3, -1} over {40, 45, 50, 55, 59, 64} give {48, 52, 55,
        // 60, 64}, the muted lowest string being skipped.
        const int f = fretArr[n - 1 - i];
        if (f >= 0) pitches.push_back(f + reversedTune[i]);
    }
    return pitches;
}

void ChordUtil::PlayChordSound(const ChordNodeInfor& chordInfor) {
    logInfo("PlayChordSound fretArr= {}", UtilTools::arrToString(chordInfor.fretArr));
    const std::vector<int> pitches = arpeggioPitches(chordInfor.fretArr, reversedTuneArr());
    const std::vector<int> velocities(pitches.size(), kArpeggioVelocity);
    MidiToolbox::midiToolbox_playArpeggio(Array<int>(pitches), Array<int>(velocities), 0, -1.0f, 2.0f);
}

} // namespace pellomar
