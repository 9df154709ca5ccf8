#include "practice/chords/fingerboard/register_fingerboard.h"

#include "bridge/host/native_bridge_helper.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "practice/chords/fingerboard/fingerboard_chords.h"
#include "practice/chords/fingerboard/simulate_fingerboard_data.h"
#include "practice/chords/fingerboard/simulate_fingerboard_entrance.h"
#include "practice/chords/fingerboard/simulate_fingerboard_scene.h"
#include "practice/chords/fingerboard/simulate_result_panel.h"

namespace pellomar::fingerboard {

void registerTypes(Registry& registry) {
    TemplateLibrary::global().addKit("practice/chords/fingerboard/kit.lua");
    registry.add<SimulateFingerboardData>("SimulateFingerboardData");
    registry.add<SimulateResultPanel>("SimulateResultPanel");
    registry.add<SimulateFingerboardScene>("SimulateFingerboardScene");
    registry.add<SimulateFBSelectModePanel>("SimulateFBSelectModePanel");
    registry.add<SimulateFingerboardEntranceCtr>("SimulateFingerboardEntranceCtr");
    registry.add<FingerboardChords>("FingerboardChords");
    // Signed in elsewhere: a timed run stops where it is; play counts in again.
    PauseSteps::add(SimulateFingerboardScene::kScene, [](PauseContext&) {
        if (SimulateFingerboardScene* scene = SimulateFingerboardScene::current.get())
            if (scene->playing()) scene->OnPlayBtnClick();
    });
}

void addScenes(Engine& engine) {
    engine.scenes().addBuilder(FingerboardChords::kScene, TemplateLibrary::global().sceneBuilder(FingerboardChords::kTemplate));
    engine.scenes().addBuilder(SimulateFingerboardScene::kScene,
                               TemplateLibrary::global().sceneBuilder(SimulateFingerboardScene::kTemplate));
}

} // namespace pellomar::fingerboard
