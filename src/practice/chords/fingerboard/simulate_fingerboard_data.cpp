/*
 * Keeps the ordered selection of chords for a run and tells one listener when an entry is added or
 * removed. A new chord is first checked and fitted by the fingerboard rules, then stored, then
 * announced, so the listener finds the list already changed. Swaps and Clear are silent, and their
 * callers must update what they show themselves.
 */
#include "practice/chords/fingerboard/simulate_fingerboard_data.h"

#include "core/state/application_data.h"
#include "platform/script/type.h"

namespace pellomar {

namespace {
constexpr int kGuitarFretSpan = 6, kUkuleleFretSpan = 4;
} // namespace

void SimulateFingerboardData::describe(Type<SimulateFingerboardData>& type) {
    type.field("canAddChordInfor", &SimulateFingerboardData::canAddChordInfor)
        .field("resultScores", &SimulateFingerboardData::resultScores)
        .field("resultLevel", &SimulateFingerboardData::resultLevel)
        .method("Clear", &SimulateFingerboardData::Clear);
}

// A stored chord may differ from the record it was made from, since AddChordNodeInfor can change
// its name and base fret; comparing with the unchanged record then gives false.
bool sameChord(const ChordNodeInfor& a, const ChordNodeInfor& b) {
    return a.name == b.name && a.baseFret == b.baseFret && a.fretArr == b.fretArr && a.fingerArr == b.fingerArr &&
           a.toneNameArr == b.toneNameArr;
}

// canAddChordInfor, the two click callbacks and the last results are kept.
void SimulateFingerboardData::Clear() {
    selectChordNodeList.clear();
    currentType = SimulateFingerboardType::Null;
}

bool SimulateFingerboardData::AddChordNodeInfor(ChordNodeInfor infor, const std::string& name) {
    // Every dot is one finger, and a chord without one could never be completed.
    if (fingerboard::chordRefusal(infor.fingerArr) != fingerboard::ChordRefusal::None) return false;
    if (!name.empty()) infor.name = name;
    const int span = ApplicationData::Instance().instrumentType() == InstrumentType::guitar ? kGuitarFretSpan
                                                                                            : kUkuleleFretSpan;
    infor.baseFret = fingerboard::normalisedBaseFret(infor.fretArr, infor.baseFret, span);
    selectChordNodeList.push_back(infor);
    // The listener gets a reference into the vector, so it must not add or remove entries while it
    // still uses that reference.
    if (onChordNodeChange) onChordNodeChange(selectChordNodeList.back(), true);
    return true;
}

void SimulateFingerboardData::SwitchChordNode(int index1, int index2) {
    const int n = static_cast<int>(selectChordNodeList.size());
    if (index1 < 0 || index2 < 0 || index1 >= n || index2 >= n) return;
    std::swap(selectChordNodeList[static_cast<std::size_t>(index1)],
              selectChordNodeList[static_cast<std::size_t>(index2)]);
}

// Equal chords may be chosen more than once, and this takes the first of them; use
// RemoveChordNodeAt when a particular entry is meant.
void SimulateFingerboardData::RemoveChordNodeInfor(const ChordNodeInfor& infor) {
    for (std::size_t i = 0; i < selectChordNodeList.size(); ++i)
        if (sameChord(selectChordNodeList[i], infor)) {
            RemoveChordNodeAt(static_cast<int>(i));
            return;
        }
}

void SimulateFingerboardData::RemoveChordNodeAt(int index) {
    if (index < 0 || index >= static_cast<int>(selectChordNodeList.size())) return;
    // Copied before the erase, because the listener still needs the record once the entry is gone.
    const ChordNodeInfor removed = selectChordNodeList[static_cast<std::size_t>(index)];
    selectChordNodeList.erase(selectChordNodeList.begin() + index);
    if (onChordNodeChange) onChordNodeChange(removed, false);
}

} // namespace pellomar
