/*
 * Connects the practice classes to the parts of the program that create things by name or by
 * resource type. One function adds the template kits, registers the types and installs makers and
 * hooks for the lesson players; the other gives the engine a builder for each screen, filled from
 * the global template library. The chord, fingerboard, chord game and drum groups register their
 * own types and scenes and are only called from here. Nothing is kept in this code itself: all of
 * it goes into the registry, the engine and the shared factories.
 */
#include "practice/register_types.h"

#include "lesson/panels/transfer_panel.h"
#include "lesson/resources/bit_resource_object_factory.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "practice/chords/register_chords.h"
#include "practice/chords/fingerboard/register_fingerboard.h"
#include "practice/chords/games/register_games.h"
#include "practice/fingering/camera_point_set.h"
#include "practice/fingering/fingering_models.h"
#include "practice/fingering/fingering_scene.h"
#include "practice/fingering/fret_grid.h"
#include "practice/fingering/left_hand_gesture_mgr.h"
#include "practice/metronome/metronome.h"
#include "practice/stave/number_input.h"
#include "practice/stave/stave_practice.h"
#include "practice/notation/musical_notation_bit.h"
#include "practice/notation/musical_notation_layer.h"
#include "practice/notation/musical_notation_scene.h"
#include "practice/stave/stave_practice_scene.h"
#include "practice/stave/stave_setting_dialogs.h"
#include "practice/metronome/tempo_item.h"
#include "practice/scenes/metronome_scene.h"
#include "practice/scenes/tuner_practice_setting.h"
#include "practice/scenes/tuner_scene.h"
#include "practice/tuner/guitar_tuner.h"
#include "practice/tuner/kalimba_tuner.h"
#include "practice/tuner/tuner_land.h"
#include "practice/widgets/kalimba.h"
#include "practice/widgets/string_button.h"
#include "practice/widgets/toggle_switch.h"
#include "practice/score/count_in.h"
#include "practice/score/jazz_drum_scene.h"
#include "practice/score/msp_panels.h"
#include "practice/score/score_practice_scene.h"
#include "practice/drum/register_drum.h"

namespace pellomar::practice {

// A new component of this group needs its line here before a template can name it. The string is
// that name, and it need not follow the C++ class if the class is renamed.
void registerTypes(Registry& registry) {
    // The tuners' instrument heads join the kit.
    TemplateLibrary::global().addKit("practice/kit.lua");
    // Both kits go into the one global library from which addScenes takes its templates.
    TemplateLibrary::global().addKit("practice/score/kit.lua");
    registry.add<ToggleSwitch>("ToggleSwitch");
    registry.add<TunerKey>("TunerKey");
    // The second template argument names the registered base. In this list a base stands before
    // the types built on it, as TunerKey does before StringButton and KeyButton; keep that order
    // when adding a derived type.
    registry.add<StringButton, TunerKey>("StringButton");
    registry.add<KeyButton, TunerKey>("KeyButton");
    registry.add<Kalimba>("Kalimba");
    registry.add<TunerPanel>("TunerPanel");
    registry.add<TunerLand, TunerPanel>("TunerLand");
    registry.add<KalimbaTuner, TunerPanel>("KalimbaTuner");
    registry.add<GuitarTuner, TunerPanel>("GuitarTuner");
    // The base of the two tuner screens is registered in its own right, so that both can name it
    // as their parent.
    registry.add<TunerSceneBase>("TunerSceneBase");
    registry.add<TunerScene, TunerSceneBase>("TunerScene");
    registry.add<KalimbaTunerScene, TunerSceneBase>("KalimbaTunerScene");
    registry.add<TempoItem>("TempoItem");
    registry.add<Metronome>("Metronome");
    registry.add<MetronomeScene>("MetronomeScene");
    registry.add<TunerPracticeSetting>("TunerPracticeSetting");
    registry.add<Point>("Point");
    registry.add<PointCtr>("PointCtr");
    registry.add<GuitaBodyCtr>("GuitaBodyCtr");
    registry.add<FingerTipRotLimit>("FingerTipRotLimit");
    registry.add<NeckModel>("NeckModel");
    registry.add<HandModel>("HandModel");
    registry.add<FingeringShape>("FingeringShape");
    registry.add<ViewPointAim>("ViewPointAim");
    registry.add<Headlight>("Headlight");
    registry.add<LeftHandGestureMgr>("LeftHandGestureMgr");
    registry.add<CameraPointSet>("CameraPointSet");
    registry.add<FingeringScene>("FingeringScene");
    registry.add<NumberInput>("NumberInput");
    registry.add<StavePractice>("StavePractice");
    registry.add<StaveGuide>("StaveGuide");
    registry.add<StavePracticeScene>("StavePracticeScene");
    registry.add<StavePracticeSetting>("StavePracticeSetting");
    registry.add<RecognizeSettingDialog>("RecognizeSettingDialog");
    registry.add<MusicalNotationLayer>("MusicalNotationLayer");
    registry.add<MusicalNotationScene>("MusicalNotationScene");
    registry.add<MusicalNotationBIT>("MusicalNotationBIT");
    // The lesson players' stave branches (resource types 6, 7 and 8) play on the practice page.
    IStaveBranchPractice::installMaker([](Node& parent) -> IStaveBranchPractice* {
        StavePractice* page = StavePractice::Create(&parent);
        // The spelling of this node name is part of the contract: code that finds the node by name
        // has to use exactly the same string.
        if (page) page->node().setName("StavePraticeLayer");
        return page;
    });
    registry.add<ZqCountDownUtil>("ZqCountDownUtil");
    registry.add<MSPSettingPanel>("MSPSettingPanel");
    registry.add<MSPResultPanel>("MSPResultPanel");
    registry.add<MSPReportPanel>("MSPReportPanel");
    registry.add<JazzDrumSettingsPanel>("JazzDrumSettingsPanel");
    // Registered ahead of the multi-score and drum scenes, which both name it as their base.
    registry.add<ScorePracticeScene>("ScorePracticeScene");
    registry.add<MultiScoreScene, ScorePracticeScene>("MultiScoreScene");
    registry.add<JazzDrumScene, ScorePracticeScene>("JazzDrumScene");
    // These groups keep their own lists; a type belonging to one of them is added there and not
    // here.
    registerChordTypes(registry);
    fingerboard::registerTypes(registry);
    chordgames::registerTypes(registry);
    drumpractice::registerTypes(registry);

    // The lesson players show these resources through the views made here.
    BITResourceObjectFactory::registerView(ZIR::ResourceType_Metronome,
                                           [](int) -> ZIR::IBITResourceObject* { return Metronome::Create(); });
    // One guitar and ukulele tuner serves the lesson's timeline and its practice branches.
    BITResourceObjectFactory::registerView(ZIR::ResourceType_Tuner,
                                           [](int) -> ZIR::IBITResourceObject* { return TunerLand::Create(); });
    // The kalimba has a resource type and a view of its own; like the other makers here, this one
    // ignores the integer it is passed.
    BITResourceObjectFactory::registerView(ZIR::ResourceType_KalimbaTuner,
                                           [](int) -> ZIR::IBITResourceObject* { return KalimbaTuner::Create(); });
    // A staff score, with or without its teacher's video, is a notation practice.
    BITResourceObjectFactory::registerView(ZIR::ResourceType_MusicalNotation,
                                           [](int) -> ZIR::IBITResourceObject* { return MusicalNotationBIT::Create(); });
    // The panel between practices hears of a tuner's success.
    auto tunerSuccess = [](ZIR::IBITResourceObject& view, Callback<void()> onSuccess) {
        // The hook is handed a general resource view, so the cast finds out whether it is a tuner.
        // Any other view is left alone and its callback dropped. TunerLand and KalimbaTuner both
        // derive from TunerPanel, which is why one hook serves the two registrations below.
        if (auto* tuner = dynamic_cast<TunerPanel*>(&view)) tuner->setSuccessCallback(std::move(onSuccess));
    };
    TransferPanel::registerSuccessHook(ZIR::ResourceType_Tuner, tunerSuccess);
    TransferPanel::registerSuccessHook(ZIR::ResourceType_KalimbaTuner, tunerSuccess);
}

// Builders are only stored here; a scene's content is put together when its builder runs. The
// scene names are the keys, so each screen needs a name of its own.
void addScenes(Engine& engine) {
    // Shorthand for screens made from a single template file. The reference to the engine is used
    // only during this call, as the stored builder comes from the library and does not hold the
    // lambda.
    auto fill = [&engine](const char* scene, const char* file) {
        engine.scenes().addBuilder(scene, TemplateLibrary::global().sceneBuilder(file));
    };
    drumpractice::addScenes(engine);
    // One screen serves both editions' guitar and ukulele tuner.
    fill(TunerScene::kPlmScene, TunerScene::kTemplate);
    // The second name is given the same template as the first, so a change to that file shows
    // under both.
    fill(TunerScene::kOrgScene, TunerScene::kTemplate);
    fill(KalimbaTunerScene::kScene, KalimbaTunerScene::kTemplate);
    fill(MetronomeScene::kScene, MetronomeScene::kTemplate);
    fill(MusicalNotationScene::kScene, MusicalNotationScene::kTemplate);
    // The page and, beside it, the hand rig its chord pop-up draws with (asleep until a chord is tapped).
    engine.scenes().addBuilder(StavePracticeScene::kScene, [](Scene& scene) {
        // Two templates fill one scene, which fill cannot do, hence the separate builder.
        TemplateLibrary::global().get(StavePracticeScene::kTemplate).fillScene(scene);
        TemplateLibrary::global().get(FingeringScene::kWorld).fillScene(scene);
        // Has to follow the second fillScene, since the rig is not in the scene before it. On this
        // page the world starts inactive, whereas the fingering screen below uses the same
        // template and leaves it as filled.
        if (Node* world = scene.find("FingerWorld")) world->setActive(false);
        return true;
    });
    // The fingering screen and, beside it as a root of its own, the world its picture is drawn from.
    engine.scenes().addBuilder(FingeringScene::kScene, [](Scene& scene) {
        TemplateLibrary::global().get(FingeringScene::kTemplate).fillScene(scene);
        TemplateLibrary::global().get(FingeringScene::kWorld).fillScene(scene);
        return true;
    });
    fill(MultiScoreScene::kScene, MultiScoreScene::kTemplate);
    fill(JazzDrumScene::kScene, JazzDrumScene::kTemplate);
    // As with the types, these groups add their own screens; the drum group has already done so at
    // the top.
    addChordScenes(engine);
    fingerboard::addScenes(engine);
    chordgames::addScenes(engine);
}

} // namespace pellomar::practice
