/*
 * Looks up the parts of a picture screen by path and then shows the switch state and the band
 * width on them. `find` runs first, because `showSwitch` and `fitBand` work on the references it
 * stored and skip those that are empty. The chosen tab is not remembered here, so the caller
 * passes it on each call.
 */
#include "game_kit/pictures/picture_screen.h"

#include "platform/anim/tween.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/rect_transform.h"

#include <glm/vec2.hpp>

namespace pellomar {

namespace {
// The mark's place under the piano tab and under the keyboard tab.
constexpr glm::vec2 kMarkOnPiano{70.5f, 32.3f}, kMarkOnKeyboard{207.5f, 32.3f};
constexpr float kSwitchSeconds = 0.2f;

// Null both when the path leads nowhere and when the node there has no `T`, so one check covers
// both cases.
template <class T>
T* partOf(Node& root, const char* path) {
    Node* n = root.find(path);
    return n ? n->get<T>() : nullptr;
}
} // namespace

void PictureScreen::find(Node& root) {
    contentNode = root.find("ContentNode");
    singlePictureBeatContentNode = root.find("ContentNode/SinglePictureBeatContentNode");
    scoreText = partOf<Text>(root, "Bg/ScoreBg/ScoreText");
    selectPianoToggle = partOf<Toggle>(root, "Bg/SelectPianoToggle");
    selectPianoText = partOf<Text>(root, "Bg/SelectPianoToggle/Label");
    selectPianoBgRect = root.find("Bg/SelectPianoToggle/SelectBg");
    bg = partOf<Image>(root, "Bg");
}

// A slide moves the mark to the full target, such as (70.5, 32.3) for the piano, while a jump sets
// only x and keeps the mark's present y.
void PictureScreen::showSwitch(bool piano, bool animate, const SwitchLook& look, const std::string& tweenId) const {
    if (RectTransform* rt = selectPianoBgRect ? RectTransform::of(*selectPianoBgRect) : nullptr) {
        const glm::vec2 to = piano ? kMarkOnPiano : kMarkOnKeyboard;
        if (animate) {
            Tween slide = tween::anchorPos(*rt, to, kSwitchSeconds);
            if (!tweenId.empty()) slide.id(tweenId);
        } else {
            rt->setAnchoredPosition({to.x, rt->anchoredPosition().y});
        }
    }
    if (selectPianoText) selectPianoText->setText(piano ? "有钢琴" : "无钢琴");
    if (look.pianoImg) look.pianoImg->setSprite(piano ? look.selectPiano : look.notSelectPiano);
    if (look.keyboardImg) look.keyboardImg->setSprite(piano ? look.notSelectKeyboard : look.selectKeyboard);
    // The toggle is left alone on an animated change. Otherwise it is set silently, so that
    // showing a state does not run its change handlers.
    if (!animate && selectPianoToggle) selectPianoToggle->setIsOnWithoutNotify(piano);
}

void PictureScreen::fitBand(Node& root) const {
    Node* band = singlePictureBeatContentNode.get();
    RectTransform* rt = band ? RectTransform::of(*band) : nullptr;
    const RectTransform* whole = RectTransform::of(root);
    if (rt && whole) rt->setSizeDelta({whole->rect().width, rt->sizeDelta().y});
}

} // namespace pellomar
