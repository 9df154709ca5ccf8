/*
 * Offers a shelf of ready chords for the current instrument and puts the picked ones into the
 * store the fingerboard shares. One number ties the parts together: button "Chord3", entry 3 of
 * the chord list and `pick(3)` mean the same chord, so reordering a list moves its chords to other
 * buttons. A change of instrument swaps the list, empties the picks and relabels the shelf.
 */
#include "practice/chords/fingerboard/fingerboard_chords.h"

#include "core/audio/audio_manager.h"
#include "core/lua/panel_manager.h"
#include "core/scenes/zq_scene_manager.h"
#include "core/state/application_data.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"
#include "practice/chords/fingerboard/simulate_fingerboard_data.h"
#include "practice/chords/fingerboard/simulate_fingerboard_entrance.h"

namespace pellomar {

// The lists are built on first call and live until the program ends, so the returned reference can
// be kept.
const std::vector<ChordNodeInfor>& fingerboardShelfChords(bool guitar) {
    // {name, base fret, frets, fingers}: frets -1 muted, 0 open; fingers -1 none. The barre F is offered on the guitar
    // as well, and the fingerboard refuses it: one finger lies across several strings there.
    static const std::vector<ChordNodeInfor> guitarChords = {
        {"C", 1, {0, 1, 0, 2, 3, -1}, {-1, 1, -1, 2, 3, -1}, {}},
        {"G", 1, {3, 0, 0, 0, 2, 3}, {3, -1, -1, -1, 1, 2}, {}},
        {"Am", 1, {0, 1, 2, 2, 0, -1}, {-1, 1, 3, 2, -1, -1}, {}},
        {"Em", 1, {0, 0, 0, 2, 2, 0}, {-1, -1, -1, 3, 2, -1}, {}},
        {"D", 1, {2, 3, 2, 0, -1, -1}, {2, 3, 1, -1, -1, -1}, {}},
        {"A", 1, {0, 2, 2, 2, 0, -1}, {-1, 3, 2, 1, -1, -1}, {}},
        {"E", 1, {0, 0, 1, 2, 2, 0}, {-1, -1, 1, 3, 2, -1}, {}},
        {"F", 1, {1, 1, 2, 3, 3, 1}, {1, 1, 2, 4, 3, 1}, {}},
    };
    // Four entries a chord, one per string, starting at the A string: C is fret 3 there with
    // finger 3, the rest open.
    static const std::vector<ChordNodeInfor> ukuleleChords = {
        {"C", 1, {3, 0, 0, 0}, {3, -1, -1, -1}, {}},  {"Am", 1, {0, 0, 0, 2}, {-1, -1, -1, 2}, {}},
        {"F", 1, {0, 1, 0, 2}, {-1, 1, -1, 2}, {}},   {"G", 1, {2, 3, 2, 0}, {2, 3, 1, -1}, {}},
        {"Dm", 1, {0, 1, 2, 2}, {-1, 1, 3, 2}, {}},   {"Em", 1, {2, 3, 4, 0}, {1, 2, 3, -1}, {}},
        {"A", 1, {0, 0, 1, 2}, {-1, -1, 1, 2}, {}},   {"D", 1, {0, 2, 2, 2}, {-1, 3, 2, 1}, {}},
    };
    return guitar ? guitarChords : ukuleleChords;
}

void FingerboardChords::describe(Type<FingerboardChords>& type) {
    type.field("entrance", &FingerboardChords::entrance)
        .field("shelf", &FingerboardChords::shelf)
        .method("pick", &FingerboardChords::pick)
        .method("chooseInstrument", &FingerboardChords::chooseInstrument)
        .method("onBackClick", &FingerboardChords::onBackClick);
}

void FingerboardChords::onFirstFrame() {
    if (SimulateFingerboardData* store = SimulateFingerboardData::Instance()) store->canAddChordInfor = true;
    fillShelf();
    if (entrance) entrance->Show();
}

void FingerboardChords::fillShelf() {
    const auto& chords = fingerboardShelfChords(ApplicationData::isGuitar());
    for (int i = 0; i < kShelfSize; ++i) {
        // Buttons are found by name, and a missing one is skipped, so a template may hold fewer
        // than `kShelfSize`. Those past the end of the list are hidden: with 8 chords, "Chord7" is
        // the last one used.
        Node* button = shelf ? shelf->find("Chord" + std::to_string(i)) : nullptr;
        if (!button) continue;
        const bool used = i < static_cast<int>(chords.size());
        button->setActive(used);
        if (Text* label = button->find<Text>("label"); label && used)
            label->setText(chords[static_cast<std::size_t>(i)].name);
    }
}

void FingerboardChords::pick(int index) {
    const auto& chords = fingerboardShelfChords(ApplicationData::isGuitar());
    SimulateFingerboardData* store = SimulateFingerboardData::Instance();
    // A bad index is dropped before the sound plays. Both lists hold 8 chords, so 0 to 7 pass; 7
    // is F on the guitar and D on the ukulele.
    if (!store || index < 0 || index >= static_cast<int>(chords.size())) return;
    AudioManager::Instance()->PlayOpenSound();
    const ChordNodeInfor& chord = chords[static_cast<std::size_t>(index)];
    // False means the store refused the chord, and the toast tells the user. The guitar F is such
    // a case: its finger 1 is on three strings at fret 1.
    if (!store->AddChordNodeInfor(chord, chord.name))
        PanelManager::Instance().ShowToast(1, SimulateFingerboardData::kSpecialChord, &node());
}

// 0 chooses the guitar, any other number the ukulele. The type is set first because `fillShelf`
// asks for the instrument again to choose its list.
void FingerboardChords::chooseInstrument(int instrument) {
    AudioManager::Instance()->PlayOpenSound();
    ApplicationData::Instance().instrumentType(instrument == 0 ? InstrumentType::guitar : InstrumentType::ukulele);
    // Picks are removed from the last to the first, so no index shifts: three picks go as 2, 1, 0.
    // The loop relies on each `RemoveChordNodeAt` shortening the list.
    if (SimulateFingerboardData* store = SimulateFingerboardData::Instance()) {
        // A guitar chord does not fit a ukulele: the picks start again, and the list with them.
        while (!store->selectChordNodeList.empty())
            store->RemoveChordNodeAt(static_cast<int>(store->selectChordNodeList.size()) - 1);
    }
    if (entrance) entrance->resetList();
    fillShelf();
}

void FingerboardChords::onBackClick() { ZqSceneManager::Instance()->BackScene(); }

} // namespace pellomar
