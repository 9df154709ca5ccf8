// The chord library's rules as plain functions: which alterations a quality allows, the name and intervals of a
// chosen root, quality and alterations, and the order of the listed fingerings (lowest fret first, familiar shapes
// in front).
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

namespace pellomar::chordlibrary {

/// The alteration degrees, in the order they are always walked.
inline constexpr std::array<int, 4> kDegrees = {5, 9, 11, 13};

/// What the chosen quality allows.
struct QualityFlags {
    bool q6 = false, q7 = false, q9 = false, q11 = false, q13 = false;
    bool fifth = false; // the intervals hold a perfect fifth
    bool any() const { return q6 || q7 || q9 || q11 || q13; }
};
QualityFlags qualityFlags(const std::string& suffix, const std::vector<int>& intervals);

/// Whether the "add" toggle and each pair ("d-"/"d+") may be used.
struct AllowedAlterations {
    bool add = false;
    std::map<int, bool> pairs; // by degree 5, 9, 11, 13
};
AllowedAlterations allowedAlterations(const QualityFlags& q, bool addOn);

/// The chosen chord: root 0..11, quality suffix and intervals, "add", alteration per degree (-1 flat, 0, +1 sharp).
struct ChordChoice {
    std::string suffix;
    std::vector<int> intervals;
    bool add = false;
    std::map<int, int> alterations; // degrees 5, 9, 11, 13
};
struct NamedRule {
    std::string text;        // the name after the root ("add9", "7(b5)")
    std::vector<int> ruleArr; // the intervals handed to the solver
};
NamedRule nameAndRule(const ChordChoice& choice);

/// One listed fingering, lowest string first.
struct Fingering {
    std::vector<int> frets, fingers;
};
/// The lowest fret above 0; 0 when none is pressed.
int minFretOfArr(const std::vector<int>& frets);
bool isAllEmptyChordData(const std::vector<int>& frets);
/// Ascending by lowest pressed fret, each place taking the first strictly smallest from there on.
void SelectSort(std::vector<Fingering>& list);
/// Moves the familiar shape of this chord (by strings, root and intervals) to the front; C7 on a guitar first puts
/// its shape in the second place.
void preferShapes(std::vector<Fingering>& list, int strings, int root, const std::vector<int>& ruleArr);

} // namespace pellomar::chordlibrary
