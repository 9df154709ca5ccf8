/*
 * Drives the fingering screen by passing button choices on to the "FingerWorld" node, which holds
 * the hand, the viewpoints and the camera. connectWorld looks these up once and makes the camera
 * draw into a texture that the screen's image shows. Choosing an instrument tells the hand,
 * relabels the chord buttons and picks chord 0, so a chord index is read against the current
 * instrument's list. The hand and the views may stay null, and a choice meant for them then does
 * nothing.
 */
#include "practice/fingering/fingering_scene.h"

#include "core/scenes/screen_resolution.h"
#include "core/scenes/zq_scene_manager.h"
#include "platform/render/camera.h"
#include "platform/render/graphic.h"
#include "platform/render/screen.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "practice/fingering/camera_point_set.h"
#include "practice/fingering/left_hand_gesture_mgr.h"
#include "ui/input/click_listener.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

namespace {
/// Pixels of the picture for each unit of its frame: sharp on a large screen, cheap to draw.
constexpr float kPictureScale = 1.5f;
// Each side is clamped on its own: a frame of 740 by 480 gives a picture of 1110 by 720, well
// below this limit.
constexpr int kPictureMaxSide = 2048;
} // namespace

const std::vector<ShownChord>& shownChords(GuitaType type) {
    // Rows {fret, finger}, first string first: the guitar's high E first, the ukulele's A first.
    static const std::vector<ShownChord> guitar = {
        {"C", {{0, 0}, {1, 1}, {0, 0}, {2, 2}, {3, 3}, {-1, 0}}},
        {"G", {{3, 3}, {0, 0}, {0, 0}, {0, 0}, {2, 1}, {3, 2}}},
        {"F", {{1, 1}, {1, 1}, {2, 2}, {3, 4}, {3, 3}, {1, 1}}},
    };
    // The last two rows only pad the grid to six. The ukulele's tables count four strings, so
    // readRows stops before them.
    static const std::vector<ShownChord> ukulele = {
        {"C", {{3, 3}, {0, 0}, {0, 0}, {0, 0}, {-1, 0}, {-1, 0}}},
        {"G", {{2, 2}, {3, 3}, {2, 1}, {0, 0}, {-1, 0}, {-1, 0}}},
        {"Am", {{0, 0}, {0, 0}, {0, 0}, {2, 2}, {-1, 0}, {-1, 0}}},
    };
    return type == GuitaType::Ukulele ? ukulele : guitar;
}

void FingeringScene::describe(Type<FingeringScene>& type) {
    type.field("backObj", &FingeringScene::backObj)
        .field("handView", &FingeringScene::handView)
        .method("chooseChord", &FingeringScene::chooseChord)
        .method("chooseInstrument", &FingeringScene::chooseInstrument)
        .method("chooseView", &FingeringScene::chooseView)
        .method("onBackClick", &FingeringScene::onBackClick);
}

void FingeringScene::onCreated() {
    // The neck lies across the screen: an edition held upright turns for it and back afterwards.
    if (ScreenResolution::isPortrait()) {
        // Remembered so that onDestroyed turns back only a screen that was turned here.
        turnedToLandscape = true;
        ScreenResolution::setOrientation(ScreenOrientation::LandscapeLeft, true);
    }
}

void FingeringScene::onFirstFrame() {
    if (backObj) ClickListener::Get(*backObj).onClickAction = bind(this, &FingeringScene::onBackClick);
    // Comes before the two choices below, which would otherwise find hand and views still null and
    // place nothing.
    connectWorld();
    chooseInstrument(0);
    chooseView(static_cast<int>(FingeringViewPoint::Top));
}

void FingeringScene::connectWorld() {
    Scene* scene = node().scene();
    Node* world = scene ? scene->find("FingerWorld") : nullptr;
    if (!world) return;
    // Both are taken before the camera is checked, so chords still reach the hand when there is no
    // camera or image for the picture.
    hand = world->get<LeftHandGestureMgr>();
    views = world->get<CameraPointSet>();
    Camera* camera = world->find<Camera>("ViewCamera");
    if (!camera || !handView) return;
    const glm::vec2 size = handView->node().get<RectTransform>() ? handView->node().get<RectTransform>()->rect().size()
                                                                  : glm::vec2{740, 480};
    const int w = std::clamp(static_cast<int>(std::lround(size.x * kPictureScale)), 16, kPictureMaxSide);
    const int h = std::clamp(static_cast<int>(std::lround(size.y * kPictureScale)), 16, kPictureMaxSide);
    picture = std::make_shared<RenderTexture>(w, h);
    camera->targetTexture = picture;
    handView->setTexture(picture);
}

void FingeringScene::chooseInstrument(int which) {
    // Any number but 1 means the guitar. The hand learns the instrument before chooseChord(0)
    // sends it a grid of that instrument.
    instrument = which == 1 ? GuitaType::Ukulele : GuitaType::Guita;
    if (hand) hand->SetGuitaType(instrument);
    const auto& chords = shownChords(instrument);
    // The chord buttons are "Chords/Chord0" and on; each shows its chord's name.
    for (std::size_t i = 0; i < chords.size(); ++i)
        if (Text* label = node().find<Text>("Chords/Chord" + std::to_string(i) + "/label")) label->setText(chords[i].name);
    chooseChord(0);
}

void FingeringScene::chooseChord(int index) {
    const auto& chords = shownChords(instrument);
    // The index counts in the current instrument's list; one outside it leaves the last chord
    // standing.
    if (!hand || index < 0 || index >= static_cast<int>(chords.size())) return;
    hand->SetHandPosition(chords[static_cast<std::size_t>(index)].grid, 0);
}

void FingeringScene::chooseView(int view) {
    if (views) views->ChangeCameraPoint(view);
}

void FingeringScene::onDestroyed() {
    if (handView) handView->setTexture(nullptr);
    if (turnedToLandscape) ScreenResolution::setOrientation(ScreenOrientation::Portrait, true);
}

void FingeringScene::onBackClick() { ZqSceneManager::Instance()->BackScene(); }

} // namespace pellomar
