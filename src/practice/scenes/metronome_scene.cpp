/*
 * Shows the metronome as a screen of its own. On creation it turns an upright screen to landscape,
 * makes a metronome unless the template supplied one, and wires the back button; on destruction it
 * undoes the turn.
 */
#include "practice/scenes/metronome_scene.h"

#include "core/scenes/screen_resolution.h"
#include "core/scenes/zq_scene_manager.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "practice/metronome/metronome.h"
#include "ui/input/click_listener.h"

namespace pellomar {

namespace {
/// Below the back button, centred.
constexpr glm::vec2 kMetronomeAt{40, -40};
constexpr float kMetronomeScale = 0.9f;
} // namespace

void MetronomeScene::describe(Type<MetronomeScene>& type) {
    type.field("backObj", &MetronomeScene::backObj)
        .field("metronome", &MetronomeScene::metronome)
        .method("onBackClick", &MetronomeScene::onBackClick);
}

void MetronomeScene::onCreated() {
    // The metronome is drawn for a landscape screen: an edition held upright turns for it and back afterwards.
    if (ScreenResolution::isPortrait()) {
        turnedToLandscape = true;
        ScreenResolution::setOrientation(ScreenOrientation::LandscapeLeft, true);
    }
    // A metronome already set through the template is used as it stands: mode, position and scale
    // are applied only to one made here.
    if (!metronome) {
        if (Metronome* made = Metronome::Create(&node())) {
            made->currentMode = MetronomeMode::Alone;
            made->node().setName("Metronome");
            if (auto* rect = made->node().get<RectTransform>()) rect->setAnchoredPosition(kMetronomeAt);
            made->node().transform().setLocalScale({kMetronomeScale, kMetronomeScale, 1});
            // Switched on last, after its mode, place and scale are set.
            made->node().setActive(true);
            metronome = Ref<Metronome>(made);
        }
    }
    if (backObj) ClickListener::Get(*backObj).onClickAction = bind(this, &MetronomeScene::onBackClick);
}

void MetronomeScene::onDestroyed() {
    // Only a turn made by this scene is undone, so an edition already in landscape stays there.
    if (turnedToLandscape) ScreenResolution::setOrientation(ScreenOrientation::Portrait, true);
}

void MetronomeScene::onBackClick() {
    // The metronome handles back itself when there is one; otherwise the scene leaves directly.
    if (metronome) metronome->backClick();
    else ZqSceneManager::Instance()->BackScene();
}

} // namespace pellomar
