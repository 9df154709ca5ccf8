// The chord vocabulary of the chord tools: the twelve tone names (sharps only), the built-in chord qualities with
// their intervals, scale steps for counting degrees, the instrument's tuning lowest string first, and a chord
// diagram sounded as a strummed arpeggio.
#pragma once

#include "notation/tablature/chord_node_infor.h"
#include "utils/engine/singletons.h"

#include <algorithm>
#include <string>
#include <vector>

namespace pellomar {

/// A chord quality: its suffix and its intervals in semitones above the root (root not listed; 2, 5 and 9 stand for
/// the ninth, eleventh and thirteenth).
struct ChordRuleBuildIn {
    std::string ruleName;
    std::vector<int> ruleArr;
};

class ChordUtil : public Singleton<ChordUtil> {
public:
    ChordUtil();

    static constexpr int kToneCount = 12;
    static constexpr int kRuleCount = 30;
    static constexpr int kArpeggioVelocity = 95;

    const std::vector<std::string>& getBaseNameArr() const { return baseName; }
    const std::vector<ChordRuleBuildIn>& getRulesArr() const { return chordRuleBuildInArr; }
    /// The tone name of an index 0..11; empty outside.
    std::string getToneName(int index) const;
    /// The tone `addWidth` - 1 scale steps above `toneIndex` (3 a third, 5 a fifth).
    int toneAddWidth(int toneIndex, int addWidth) const;
    void addRule(int index, std::string name, std::vector<int> ruleArr);

    /// The current instrument's open-string pitches, lowest string first.
    static std::vector<int> reversedTuneArr();
    template <class T>
    static std::vector<T> ReverseArr(const std::vector<T>& arr) {
        return std::vector<T>(arr.rbegin(), arr.rend());
    }
    /// The pitches an arpeggio of these frets sounds over a tuning given lowest string first: from the lowest sounding
    /// string up, muted strings left out. Frets beyond the tuning are ignored.
    static std::vector<int> arpeggioPitches(const std::vector<int>& fretArr, const std::vector<int>& reversedTune);
    /// Sounds the chord on the MIDI tool box (nothing while the tool box is not made).
    static void PlayChordSound(const ChordNodeInfor& chordInfor);

private:
    void initRule();

    std::vector<std::string> baseName;
    std::vector<int> baseWidth;
    std::vector<ChordRuleBuildIn> chordRuleBuildInArr;
};

} // namespace pellomar
