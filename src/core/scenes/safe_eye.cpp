/*
 * Shows a tinted overlay and remembers the switch in the preferences. SafeEyeUtil holds the state,
 * creates overlays and listens for loaded scenes while the mode is on; each SafeEyeCanvas builds
 * its own canvas and image on its first frame. The listener is tied to the current engine, so
 * switching on under another engine subscribes again.
 */
#include "core/scenes/safe_eye.h"

#include "core/state/prefs.h"
#include "platform/render/canvas.h"
#include "platform/render/graphic.h"
#include "platform/scene/engine.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"

namespace pellomar {

namespace {
constexpr const char* kSwitchKey = "SafeEyeSwitch";
} // namespace

void SafeEyeCanvas::describe(Type<SafeEyeCanvas>& type) {
    type.field("safeColor", &SafeEyeCanvas::safeColor)
        .method("turnOn", &SafeEyeCanvas::turnOn)
        .method("turnOff", &SafeEyeCanvas::turnOff);
}

SafeEyeCanvas& SafeEyeCanvas::Create() { return createNode("SafeEyeCanvas").add<SafeEyeCanvas>(); }

// Replaces the white default from the declaration.
void SafeEyeCanvas::onCreated() { safeColor = Color{1.0f, 0.7294118f, 0.40784314f, 0.3f}; }

void SafeEyeCanvas::onFirstFrame() {
    // A canvas of its own over everything, and one image tinting the whole of it.
    if (!node().get<RectTransform>()) node().add<RectTransform>();
    Canvas& canvas = node().get<Canvas>() ? *node().get<Canvas>() : node().add<Canvas>();
    canvas.sortingLayer = "SafeEyeCanvas";
    canvas.sortingOrder = 1000;
    Image& image = node().get<Image>() ? *node().get<Image>() : node().add<Image>();
    // The colour is read once, here, so a change to safeColor counts only if it comes before the
    // first frame.
    image.setColor(safeColor);
    // Lets touches pass through to the screen below, which the overlay covers completely.
    image.raycastTarget = false;
    node().setAsLastSibling();
}

void SafeEyeCanvas::turnOn() { node().setActive(true); }
void SafeEyeCanvas::turnOff() { node().setActive(false); }

SafeEyeUtil::SafeEyeUtil() {
    // The key's presence is the setting, whatever its value; turnOff therefore deletes the key
    // instead of storing 0.
    if (prefs::HasKey(kSwitchKey)) turnOn();
}

void SafeEyeUtil::turnOn() {
    isOn = true;
    prefs::SetInt(kSwitchKey, 1);
    prefs::Save();
    // One subscription however often it is switched on: a scene gets one overlay.
    if (subscribedTo_ != &Engine::current()) {
        Engine::current().scenes().onLoaded.add(bind(this, &SafeEyeUtil::onSceneLoaded));
        subscribedTo_ = &Engine::current();
    }
    // The reference is empty at first, and again once the overlay has been destroyed, so a new one
    // is made when needed.
    if (!safeEyeCanvas) safeEyeCanvas.reset(&SafeEyeCanvas::Create());
    safeEyeCanvas->turnOn();
}

void SafeEyeUtil::turnOff() {
    isOn = false;
    prefs::DeleteKey(kSwitchKey);
    prefs::Save();
    if (subscribedTo_ == &Engine::current())
        Engine::current().scenes().onLoaded.remove(bind(this, &SafeEyeUtil::onSceneLoaded));
    subscribedTo_ = nullptr;
    // Switching off before any overlay exists still creates one, which is then deactivated at
    // once.
    if (!safeEyeCanvas) safeEyeCanvas.reset(&SafeEyeCanvas::Create());
    safeEyeCanvas->turnOff();
}

void SafeEyeUtil::onSceneLoaded(Scene&, LoadMode) { SafeEyeCanvas::Create(); }

void SafeEyeUtil::describe(Type<SafeEyeUtil>& type) {
    type.staticMethod(
            "Instance", +[] { return Ref<SafeEyeUtil>(&Instance()); })
        .field("isOn", &SafeEyeUtil::isOn)
        .method("turnOn", &SafeEyeUtil::turnOn)
        .method("turnOff", &SafeEyeUtil::turnOff);
}

} // namespace pellomar
