// What the chord library and the drawn fingerboard share: the chords chosen for a run, the mode, the result panel's
// two actions and the results of the last timed run. It lives in the scene that made it (the chord library) and the
// fingerboard, opened on top, finds the same one.
#pragma once

#include "notation/tablature/chord_node_infor.h"
#include "platform/base/callback.h"
#include "practice/chords/fingerboard/fingerboard_rules.h"
#include "utils/engine/singletons.h"

#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;

using fingerboard::SimulateFingerboardType;

/// One row of a run's result: a chord's name and the share of its entries in the queue completed right.
struct ResultST {
    std::string key;
    float value = 0;
    ResultST() = default;
    ResultST(std::string key, float value) : key(std::move(key)), value(value) {}
};

class SimulateFingerboardData final : public OplexNormalSingleton<SimulateFingerboardData> {
public:
    using OnAdd = Callback<void(const ChordNodeInfor& infor, bool isAdd)>;
    /// Shown when a chord cannot be played on the fingerboard.
    static constexpr const char* kSpecialChord = "特殊和弦无法使用";

    static void describe(Type<SimulateFingerboardData>& type);

    /// The one listener to changes of the selection; a new one replaces it.
    static inline OnAdd onChordNodeChange;

    void Clear();
    std::vector<ChordNodeInfor>& GetChordNodeList() { return selectChordNodeList; }
    /// Adds a chord under `name` (kept when empty), its base fret set so that the whole chord shows; false, with
    /// nothing changed, for a chord the fingerboard cannot play: one finger on two strings, or no finger at all.
    bool AddChordNodeInfor(ChordNodeInfor infor, const std::string& name);
    /// Swaps two entries; indexes outside the selection are ignored.
    void SwitchChordNode(int index1, int index2);
    /// Removes the first entry equal to the record.
    void RemoveChordNodeInfor(const ChordNodeInfor& infor);
    /// Removes the entry at an index (a list item's own entry).
    void RemoveChordNodeAt(int index);

    bool canAddChordInfor = false;
    SimulateFingerboardType currentType = SimulateFingerboardType::Null;
    std::vector<ChordNodeInfor> selectChordNodeList;
    Callback<void()> onAgainClick, onQuitClick;
    std::vector<ResultST> resultDicList;
    float resultScores = 100;
    int resultLevel = 1;
};

bool sameChord(const ChordNodeInfor& a, const ChordNodeInfor& b);

} // namespace pellomar
