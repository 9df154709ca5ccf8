/*
 * Makes the fingerboard's types, scene and pause step known to the program and joins the chord
 * library to the entrance. registerTypes fills the registry and then sets the callbacks of the
 * FingerboardEntrance object, through which the library reaches the entrance and the store.
 * addScenes is a separate step, needed before the mode panel can open the playing scene by its
 * name.
 */
#include "practice/chords/fingerboard/register_fingerboard.h"

#include "bridge/host/native_bridge_helper.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "practice/chords/fingerboard/simulate_fingerboard_data.h"
#include "practice/chords/fingerboard/simulate_fingerboard_entrance.h"
#include "practice/chords/fingerboard/simulate_fingerboard_scene.h"
#include "practice/chords/fingerboard/simulate_result_panel.h"
#include "practice/chords/library/chord_library_hand_ctr.h"

namespace pellomar::fingerboard {

namespace {
/// The chord library's way to the entrance over it and to the store the entrance fills. The store is asked for only
/// while an entrance exists, so the library alone never makes one.
void connectLibrary() {
    using Entrance = SimulateFingerboardEntranceCtr;
    // The callbacks capture nothing and look up Entrance::current at every call, so they can be
    // set once and go on working while entrances come and go. With no entrance, the calls that act
    // do nothing and the ones that ask answer false.
    FingerboardEntrance& seam = FingerboardEntrance::instance();
    seam.isShow = [] { return Entrance::current && Entrance::current->shown(); };
    seam.Show = [] {
        if (Entrance::current) Entrance::current->Show();
    };
    seam.Hide = [] {
        if (Entrance::current) Entrance::current->Hide();
    };
    seam.canAddChordInfor = [] {
        SimulateFingerboardData* store = Entrance::current ? SimulateFingerboardData::Instance() : nullptr;
        return store && store->canAddChordInfor;
    };
    seam.setCanAddChordInfor = [](bool on) {
        if (SimulateFingerboardData* store = Entrance::current ? SimulateFingerboardData::Instance() : nullptr)
            store->canAddChordInfor = on;
    };
    // False means either that no entrance exists or that the store refused the chord; the result
    // alone does not tell which.
    seam.AddChordNodeInfor = [](const ChordNodeInfor& chord, const std::string& name) {
        SimulateFingerboardData* store = Entrance::current ? SimulateFingerboardData::Instance() : nullptr;
        return store && store->AddChordNodeInfor(chord, name);
    };
}
} // namespace

void registerTypes(Registry& registry) {
    TemplateLibrary::global().addKit("practice/chords/fingerboard/kit.lua");
    registry.add<SimulateFingerboardData>("SimulateFingerboardData");
    registry.add<SimulateResultPanel>("SimulateResultPanel");
    registry.add<SimulateFingerboardScene>("SimulateFingerboardScene");
    registry.add<SimulateFBSelectModePanel>("SimulateFBSelectModePanel");
    registry.add<SimulateFingerboardEntranceCtr>("SimulateFingerboardEntranceCtr");
    connectLibrary();
    // Signed in elsewhere: a timed run stops where it is; play counts in again.
    PauseSteps::add(SimulateFingerboardScene::kScene, [](PauseContext&) {
        // The step may run with no fingerboard open, hence the test for a scene, and a run that is
        // already stopped is left alone.
        if (SimulateFingerboardScene* scene = SimulateFingerboardScene::current.get())
            if (scene->playing()) scene->OnPlayBtnClick();
    });
}

void addScenes(Engine& engine) {
    // The name must be the kScene that SimulateFBSelectModePanel passes to ZqSceneManager on ok.
    engine.scenes().addBuilder(SimulateFingerboardScene::kScene,
                               TemplateLibrary::global().sceneBuilder(SimulateFingerboardScene::kTemplate));
}

} // namespace pellomar::fingerboard
