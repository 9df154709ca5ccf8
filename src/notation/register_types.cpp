/*
 * Connects the notation classes to the rest of the program in two steps. The first, registerTypes,
 * fills the given registry with classes under string names, adds three kits to the global template
 * library, and hands callbacks to the pause steps and the lesson resource factory. The second,
 * addScenes, asks that same global library for one builder per screen and files it with the engine
 * under the screen's scene key. The callbacks hold no objects of their own: the pause step looks
 * up the current scene when it runs, and a factory callback gets its view from Create when it is
 * called.
 */
#include "notation/register_types.h"

#include "notation/birdstaff/bg_sprite_set.h"
#include "notation/gamelayer/musical_notation_game_layer.h"
#include "notation/panels/mn_panels.h"
#include "notation/practice/musical_notation_game_practice.h"
#include "notation/showcase/notation_practice.h"
#include "notation/showcase/notation_showcase.h"
#include "notation/showcase/staff_notation_view.h"
#include "notation/stave/cc_stave_sprite_set.h"
#include "notation/stave/stave_glyph.h"
#include "notation/tablature/cc_stave_layer.h"
#include "notation/fish/fish_pools.h"
#include "notation/fish/fish_strip.h"
#include "notation/drum/drum_djembe_layer.h"
#include "notation/drum/drum_game_manager.h"
#include "notation/drum/drum_pools.h"
#include "notation/numbered/numbered_score_layer.h"
#include "notation/numbered/numbered_score_practice.h"
#include "notation/numbered/ns_scene_ui_manager.h"
#include "notation/choice/cc_stave_fragment.h"
#include "notation/choice/stave_choice_scene.h"
#include "notation/vertical/cc_stave_cell.h"
#include "notation/vertical/stave_vertical_layer.h"
#include "notation/vertical/stave_vertical_scene.h"
#include "bridge/host/native_bridge_helper.h"
#include "notation/multitrack/multi_score_layer.h"
#include "notation/multitrack/multi_score_practice.h"
#include "lesson/resources/bit_resource_object_factory.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/script/template.h"
#include "platform/script/type.h"

namespace pellomar::notation {

// Each string repeats the spelling of its C++ class, but the two are not tied together: renaming a
// class leaves its registered name as it was until the string is changed too. Besides the
// registry, this writes to three shared places (the template library, the pause steps and the
// resource factory), so its effects reach beyond the argument.
void registerTypes(Registry& registry) {
    registry.add<MusicalNotationGameLayer>("MusicalNotationGameLayer");
    registry.add<NotationShowcase>("NotationShowcase");
    registry.add<StaffNotationView>("StaffNotationView");
    registry.add<MNReverbPanel>("MNReverbPanel");
    registry.add<MNTrackPanel>("MNTrackPanel");
    registry.add<MusicalNotationGamePractice>("MusicalNotationGamePractice");
    registry.add<NotationPractice>("NotationPractice");
    registry.add<StaveGlyph>("StaveGlyph");
    registry.add<BGSpriteSet>("BGSpriteSet");
    registry.add<CCStaveSpriteSet>("CCStaveSpriteSet");
    registry.add<CCStaveLayer>("CCStaveLayer");
    registry.add<FishStrip>("FishStrip");
    TemplateLibrary::global().addKit("grhythm_cursorfishgame/kit.lua");
    TemplateLibrary::global().addKit("notation/kit.lua");
    TemplateLibrary::global().addKit("notation/chords/kit.lua");
    // The second type argument is a type that has been added itself further up: FishStrip here,
    // StripGameObjectPool and StripObjectPool for the pools below. Keep that order when adding
    // another type of this form.
    registry.add<CourseFishGameLayer, FishStrip>("CourseFishGameLayer");
    registry.add<CourseFishDemoGameLayer, FishStrip>("CourseFishDemoGameLayer");
    registry.add<DrumGameManager>("DrumGameManager");
    registry.add<DrumDjembeLayer>("DrumDjembeLayer");
    registry.add<StripGameObjectPool>("StripGameObjectPool");
    registry.add<StripObjectPool>("StripObjectPool");
    registry.add<DrumGameObjectPool, StripGameObjectPool>("DrumGameObjectPool");
    registry.add<DrumObjectPool, StripObjectPool>("DrumObjectPool");
    registry.add<CursorFishGameObjectPool, StripGameObjectPool>("CursorFishGameObjectPool");
    registry.add<CursorFishObjectPool, StripObjectPool>("CursorFishObjectPool");
    registry.add<NumberedScoreLayer>("NumberedScoreLayer");
    registry.add<NumberedScorePractice>("NumberedScorePractice");
    registry.add<NSSceneUIManager>("NSSceneUIManager");
    registry.add<CCStaveCell>("CCStaveCell");
    registry.add<StaveVerticalLayer>("StaveVerticalLayer");
    registry.add<StaveVerticalScene>("StaveVerticalScene");
    registry.add<CCStaveFragment>("CCStaveFragment");
    registry.add<StaveChoiceScene>("StaveChoiceScene");

    // Signed in elsewhere: the upright sheet stops, and its play button plays again.
    PauseSteps::add(StaveVerticalScene::kScene, [](PauseContext&) {
        // The scene is looked up at the moment of the pause, not captured at registration, when
        // there need not be one yet. With no current upright sheet the pointer is null and the
        // step does nothing.
        if (StaveVerticalScene* scene = StaveVerticalScene::current.get()) scene->pauseForSignIn();
    });
    registry.add<MultiScoreLayer>("MultiScoreLayer");
    registry.add<MultiScorePractice>("MultiScorePractice");

    // The lesson players show a lesson's tablature, with or without its video, on the band.
    BITResourceObjectFactory::registerView(ZIR::ResourceType_Stave,
                                           [](int) -> ZIR::IBITResourceObject* { return CCStaveLayer::Create(); });
    // A score game of a lesson is the cursor fish's demo strip, which takes every beat as played.
    BITResourceObjectFactory::registerView(ZIR::ResourceType_StaveGame, [](int) -> ZIR::IBITResourceObject* {
        // The declared return type turns the layer pointer into the interface pointer the callback
        // has to return; this compiles only while the layer class implements that interface. The
        // int argument is ignored here and in the other two callbacks.
        return CourseFishDemoGameLayer::Create();
    });
    // A numbered score, with or without its teacher's video, is a numbered-notation practice.
    BITResourceObjectFactory::registerView(ZIR::ResourceType_NumberedScore, [](int) -> ZIR::IBITResourceObject* {
        return NumberedScorePractice::Create();
    });
}

// Every class whose screen is added here is also registered by registerTypes, so a new screen
// needs an entry in both functions. The builders are requested right here, during the call, from
// the library that registerTypes gives its kits to.
void addScenes(Engine& engine) {
    engine.scenes().addBuilder(StaveChoiceScene::kScene,
                               TemplateLibrary::global().sceneBuilder(StaveChoiceScene::kTemplate));
    // The same kScene constant keys the pause step in registerTypes, so the builder and the step
    // stay matched as long as both use the constant.
    engine.scenes().addBuilder(StaveVerticalScene::kScene,
                               TemplateLibrary::global().sceneBuilder(StaveVerticalScene::kTemplate));
    engine.scenes().addBuilder(NSSceneUIManager::kScene,
                               TemplateLibrary::global().sceneBuilder(NSSceneUIManager::kTemplate));
    engine.scenes().addBuilder(NotationShowcase::kScene,
                               TemplateLibrary::global().sceneBuilder(NotationShowcase::kTemplate));
    engine.scenes().addBuilder(NotationPractice::kScene,
                               TemplateLibrary::global().sceneBuilder(NotationPractice::kTemplate));
}

} // namespace pellomar::notation
