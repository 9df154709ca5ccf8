/*
 * Hooks input, physics, animation and layout into the engine's stages, and clears what they share
 * when it is destroyed.
 */
#include "platform/window/systems.h"

#include "platform/anim/animator.h"
#include "platform/anim/tween.h"
#include "platform/input/input.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics3d.h"
#include "platform/render/canvas.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/script/template.h"
#include "platform/ui/gallery.h"
#include "platform/ui/layout.h"

namespace pellomar {

VisibleSystems::VisibleSystems(Engine& engine) : engine_(engine) {
    engine.addStep(Stage::Input, bind(this, &VisibleSystems::input));
    engine.addStep(Stage::Physics, bind(this, &VisibleSystems::physics));
    engine.addStep(Stage::Animate, bind(this, &VisibleSystems::animate));
    engine.addStep(Stage::Layout, bind(this, &VisibleSystems::layout));
    // The developer screen of every control and kit part: `--open Gallery`.
    engine.scenes().addBuilder("Gallery", TemplateLibrary::global().sceneBuilder(Gallery::kTemplate));
}

// These systems are reached through static calls, so their state does not go away with this
// object; the resets keep it from reaching the next one.
VisibleSystems::~VisibleSystems() {
    Input::reset();
    Physics2D::reset();
    Physics::reset();
    tween::killAll();
}

void VisibleSystems::input() {
    // Injected pointers move first, so that `Input::update` can pick them up in the same frame.
    PointerInjector::step();
    Input::update();
}

void VisibleSystems::physics() {
    Physics2D::step();
    Physics::step();
}

void VisibleSystems::animate() {
    tween::step(Time::delta(), Time::unscaledDelta());
    Animator::stepAll();
}

void VisibleSystems::layout() { layoutNow(); }

void VisibleSystems::layoutNow() {
    // Canvases are fitted before the layout groups, whose space depends on the canvas size.
    Canvas::fitAll();
    LayoutSystem::update();
}

} // namespace pellomar
