/*
 * Makes the chord screens known to the rest of the program. registerChordTypes adds the components
 * under string names, then the steps to run when a screen is paused and the views for chord
 * resources in lessons and branches. addChordScenes adds a builder for each of the library, score,
 * practice and rhythm screens, which fills the scene from templates when it is built.
 */
#include "practice/chords/register_chords.h"

#include "bridge/host/native_bridge_helper.h"
#include "lesson/branches/bit_branch_timeline_layer.h"
#include "lesson/resources/bit_resource_object_factory.h"
#include "platform/base/log.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "practice/chords/kit/register_kit.h"
#include "practice/chords/lesson/chord_practice.h"
#include "practice/chords/lesson/chord_practice_rhythm.h"
#include "practice/chords/lesson/chord_practice_setting.h"
#include "practice/chords/lesson/chord_scroll.h"
#include "practice/chords/lesson/chord_scroll_full.h"
#include "practice/chords/kit/hand_picture.h"
#include "practice/chords/library/chord_library_hand_ctr.h"
#include "practice/chords/library/chord_library_scene.h"
#include "practice/chords/library/draw_guitar_plate.h"
#include "practice/chords/song/ranking_script.h"
#include "practice/chords/song/score_practice.h"
#include "practice/chords/diagrams/chord_alert_panel.h"

#include <exception>

namespace pellomar {

namespace {
/// A screen that is a canvas with one practice built under it from the practice's template.
void addPracticeScene(Engine& engine, const char* scene, const char* canvas, const char* prefab) {
    // The builder runs after this function has returned and keeps only the two raw pointers, so
    // canvas and prefab must be strings that live as long as the engine, such as the classes'
    // constants.
    engine.scenes().addBuilder(scene, [canvas, prefab](Scene& s) {
        TemplateLibrary::global().get(canvas).fillScene(s);
        // The canvas has to be filled first, since its first root becomes the parent of the
        // practice. A canvas without a root, or a practice that throws while being built, makes
        // the builder report false.
        Node* root = s.roots().empty() ? nullptr : s.roots().front().get();
        if (!root) return false;
        try {
            TemplateLibrary::global().instantiate(ChordNode::templateFile(prefab), root);
        } catch (const std::exception& e) {
            logError("{}: {}", prefab, e.what());
            return false;
        }
        return true;
    });
}
} // namespace

void registerChordTypes(Registry& registry) {
    registerChordKitTypes(registry);
    registry.add<ChordScroll>("ChordScroll");
    registry.add<ChordScrollFull>("ChordScrollFull");
    registry.add<ChordPractice>("ChordPractice");
    registry.add<ChordPracticeSetting>("ChordPracticeSetting");
    registry.add<ChordPracticeRhythm>("ChordPracticeRhythm");
    registry.add<ChordPracticeRResultPanel>("ChordPracticeRResultPanel");
    registry.add<DrawGuitarPlate>("DrawGuitarPlate");
    registry.add<ChordLibraryHandCtr>("ChordLibraryHandCtr");
    registry.add<ChordLibraryGuide>("ChordLibraryGuide");
    registry.add<ChordLibraryScene>("ChordLibraryScene");
    registry.add<ScorePractice>("ScorePractice");
    registry.add<ChordAlertPanel>("ChordAlertPanel");
    registry.add<RankingScript>("RankingScript");

    // Signed in elsewhere: whatever listens or plays stops, and plays on after the new sign-in.
    auto under = [](PauseContext& context, auto* none) -> decltype(none) {
        using T = std::remove_pointer_t<decltype(none)>;
        // `none` is a null pointer passed only for its type, which picks the component to look
        // for. The result is null when there is no scene root or the component is not found, and
        // the steps below then do nothing.
        return context.sceneRoot ? context.sceneRoot->getInChildren<T>(true) : nullptr;
    };
    PauseSteps::add(ScorePractice::kScene, [under](PauseContext& context) {
        if (auto* path = under(context, static_cast<ScorePractice*>(nullptr))) path->Pause(false);
    });
    PauseSteps::add(ChordPracticeRhythm::kScene, [under](PauseContext& context) {
        if (auto* strum = under(context, static_cast<ChordPracticeRhythm*>(nullptr))) strum->Stop();
    });
    PauseSteps::add(ChordPractice::kScene, [under](PauseContext& context) {
        if (auto* practice = under(context, static_cast<ChordPractice*>(nullptr))) practice->setRecognizeEnable(false);
    });
    // An empty step: the library is entered in the list, yet a pause changes nothing in it here.
    PauseSteps::add(ChordLibraryScene::kScene, [](PauseContext&) {});

    // The chords of a lesson, old and new kinds, over the video; in a branch each kind has its practice.
    BITResourceObjectFactory::registerView(ZIR::ResourceType_Chord,
                                           [](int) -> ZIR::IBITResourceObject* { return ChordScroll::Create(); });
    // Branch views are built under the parent node they are handed, while the lesson view above is
    // created without one. Each resource type has its own entry, so the two kinds open different
    // practices.
    BITBranchTimelineLayer::registerBranchView(
        ZIR::ResourceType_Chord, [](Node& parent) -> ZIR::IBITResourceObject* { return ChordPractice::Create(&parent); });
    BITBranchTimelineLayer::registerBranchView(ZIR::ResourceType_ChordNew, [](Node& parent) -> ZIR::IBITResourceObject* {
        return ChordPracticeRhythm::Create(&parent);
    });
}

void addChordScenes(Engine& engine) {
    // The library and, beside it as a root of its own, the world its hand picture is drawn from.
    engine.scenes().addBuilder(ChordLibraryScene::kScene, [](Scene& scene) {
        TemplateLibrary::global().get(ChordLibraryScene::kTemplate).fillScene(scene);
        TemplateLibrary::global().get(kHandWorldTemplate).fillScene(scene);
        return true;
    });
    engine.scenes().addBuilder(ScorePractice::kScene, TemplateLibrary::global().sceneBuilder(ScorePractice::kTemplate));
    // The two practices are a template hung under a canvas, while the score screen above is one
    // template filling the whole scene.
    addPracticeScene(engine, ChordPractice::kScene, ChordPractice::kSceneTemplate, ChordPractice::kTemplate);
    addPracticeScene(engine, ChordPracticeRhythm::kScene, ChordPracticeRhythm::kSceneTemplate,
                     ChordPracticeRhythm::kTemplate);
}

} // namespace pellomar
