/*
 * Looks up the parts of a button strip, hides those a resource type does not need and hangs the
 * rest on the resource's node. `onCreated` fills the references that `addToItem`,
 * `addCloseToItem`, `onButtons` and `setPlayStatus` use later. Both placing methods end in
 * `place`, which sizes the strip by its button count and then shows it. Taps can reach the owner
 * through the actions it hands over in `onButtons`.
 */
#include "lesson/overlay/item_operate.h"

#include "core/nodes/game_object_panel_extend.h"
#include "platform/render/graphic.h"
#include "platform/scene/node_active.h"
#include "platform/script/type.h"
#include "ui/input/click_listener.h"
#include "utils/engine/template_copy.h"
#include "utils/log/log.h"

namespace pellomar {

namespace {
constexpr const char* kTag = "ItemOperate";

// Resource kinds by their values in the lesson timeline.
constexpr int kChord = 4, kTuner = 5, kAudio = 2, kVideo = 3, kMetronome = 12;
constexpr int kStave = 6, kVideoStaveInternal = 7, kVideoStaveExternal = 8, kNumberedScore = 17,
              kNumberedScoreVideo = 18, kMusicalNotation = 24, kMusicalNotationVideo = 25;
// Types above this value (and negative ones, read as unsigned) keep only the close button.
constexpr unsigned kLastTypeWithButtons = 25;

// A missing child is logged and gives an empty reference instead of stopping the setup.
Ref<Node> child(Node& root, std::string_view path) {
    Node* found = root.find(path);
    if (!found) Log::E(kTag, "ItemOperate......缺少子节点: " + std::string(path), false);
    return Ref<Node>(found);
}

// Unlike in `child`, a missing picture is not logged; `setPlayStatus` skips the empty reference.
Ref<Image> imageAt(Node& root, std::string_view path) {
    Node* found = root.find(path);
    return Ref<Image>(found ? found->get<Image>() : nullptr);
}

} // namespace

ItemOperateButtons itemOperateButtonsFor(int resType) {
    if (static_cast<unsigned>(resType) > kLastTypeWithButtons) return {};
    switch (resType) {
    case kChord:
    case kTuner: return {.recognize = true};
    case kAudio:
    case kVideo:
    case kMetronome: return {.play = true};
    case kStave:
    case kVideoStaveInternal:
    case kVideoStaveExternal:
    case kNumberedScore:
    case kNumberedScoreVideo:
    case kMusicalNotation:
    case kMusicalNotationVideo: return {.recognize = true, .play = true};
    default: return {};
    }
}

void ItemOperate::describe(Type<ItemOperate>& type) {
    type.field("needRecognize", &ItemOperate::needRecognize)
        .field("needPlay", &ItemOperate::needPlay)
        .method("setPlayStatus", &ItemOperate::setPlayStatus);
}

ItemOperate* ItemOperate::Create() { return inactiveCopyOf<ItemOperate>(kTemplate, kTag, "ItemOperate"); }

void ItemOperate::onCreated() {
    Node& root = node();
    recognizeObj = child(root, "RecognizeImg");
    divObj1 = child(root, "DivImg1");
    playObj = child(root, "PlayImg");
    divObj2 = child(root, "DivImg2");
    removeObj = child(root, "CloseImg");
    playImg = imageAt(root, "PlayImg/Image0");
    pauseImg = imageAt(root, "PlayImg/Image1");
    loadImg = imageAt(root, "PlayImg/Image2");
}

void ItemOperate::onFirstFrame() { ClickListener::Get(node()).onClick = bind(this, &ItemOperate::onClick); }

// Flags raised before the call add to what the type asks for, and they stay raised afterwards.
// With none raised before, type 6 needs both buttons, so the count is 3 with the close button and
// the width 360; type 2 gives 2 and 240.
void ItemOperate::addToItem(Node& parent, int resType, glm::vec2 anchorsPoint, glm::vec2 pivot, glm::vec2 vPosition) {
    const ItemOperateButtons buttons = itemOperateButtonsFor(resType);
    needRecognize = needRecognize || buttons.recognize;
    needPlay = needPlay || buttons.play;
    int count = 1;
    // A raised flag leaves its button as it is: a strip once made a lone close button stays so.
    if (needPlay) ++count;
    else setActive(playObj, false), setActive(divObj2, false);
    if (needRecognize) ++count;
    else setActive(recognizeObj, false), setActive(divObj1, false);
    place(parent, anchorsPoint, pivot, vPosition, count);
}

// Comparing with `this` keeps a strip that is handed in again from destroying itself. The old node
// is destroyed before `current` changes, while it can still be reached from here.
void ItemOperate::replace(Ref<ItemOperate>& current) {
    if (current && current.get() != this) ::pellomar::destroy(current->node());
    current.reset(this);
}

void ItemOperate::onButtons(Callback<void()> remove, Callback<void()> play, Callback<void()> recognize) {
    const auto wire = [](const Ref<Node>& button, Callback<void()> action) {
        if (button) ClickListener::Get(*button).onClickAction = std::move(action);
    };
    wire(removeObj, std::move(remove));
    wire(playObj, std::move(play));
    wire(recognizeObj, std::move(recognize));
}

// `needPlay` and `needRecognize` are neither read nor changed: the width is that of one button,
// 120, whatever they hold.
void ItemOperate::addCloseToItem(Node& parent, glm::vec2 anchorsPoint, glm::vec2 pivot, glm::vec2 vPosition) {
    for (const Ref<Node>* part : {&recognizeObj, &divObj1, &playObj, &divObj2}) setActive(*part, false);
    place(parent, anchorsPoint, pivot, vPosition, 1);
}

// Dividers do not count towards the width. Activation comes last, so a strip from `Create`, which
// starts hidden, appears with its layout already set.
void ItemOperate::place(Node& parent, glm::vec2 anchorsPoint, glm::vec2 pivot, glm::vec2 vPosition, int buttons) {
    Node& strip = node();
    GameObjectPanelExtend::setParent(strip, parent);
    GameObjectPanelExtend::setAnchorsPoint(strip, anchorsPoint);
    GameObjectPanelExtend::setAnchorPoint(strip, pivot);
    GameObjectPanelExtend::setPosition(strip, glm::vec3(vPosition, 0));
    GameObjectPanelExtend::setContentSizeX(strip, kButtonWidth * static_cast<float>(buttons));
    strip.setActive(true);
}

// The three conditions exclude each other, so one picture is chosen for any `s`: 7, for instance,
// shows play and hides the other two.
void ItemOperate::setPlayStatus(int s) {
    const auto showImage = [](const Ref<Image>& image, bool visible) {
        if (image) image->node().setActive(visible);
    };
    showImage(playImg, s != Playing && s != Loading);
    showImage(pauseImg, s == Playing);
    showImage(loadImg, s == Loading);
}

} // namespace pellomar
