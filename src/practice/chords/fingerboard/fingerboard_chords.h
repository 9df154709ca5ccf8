// The fingerboard's own way in from the practice shelf: a shelf of the instrument's everyday chords to pick from,
// under the entrance panel that lists the picks. A tap on a chord adds it, as a tap in the chord library does.
#pragma once

#include "notation/tablature/chord_node_infor.h"
#include "platform/scene/behaviour.h"

#include <vector>

namespace pellomar {

template <class T>
class Type;
class SimulateFingerboardEntranceCtr;

/// The chords the shelf offers on an instrument (guitar when `guitar`, else ukulele), first string first.
const std::vector<ChordNodeInfor>& fingerboardShelfChords(bool guitar);

class FingerboardChords final : public Behaviour {
public:
    static constexpr const char* kScene = "FingerboardChords";
    static constexpr const char* kTemplate = "practice/chords/fingerboard_chords.lua";
    static constexpr int kShelfSize = 8;

    static void describe(Type<FingerboardChords>& type);

    /// Adds the shelf's chord `index` to the selection.
    void pick(int index);
    /// Shows the guitar's chords (0) or the ukulele's (1); the selection starts again.
    void chooseInstrument(int instrument);
    void onBackClick();

    Ref<SimulateFingerboardEntranceCtr> entrance;
    Ref<Node> shelf;

protected:
    void onFirstFrame() override;

private:
    void fillShelf();
};

} // namespace pellomar
