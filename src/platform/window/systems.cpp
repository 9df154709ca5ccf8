#include "platform/window/systems.h"

#include "platform/input/input.h"
#include "platform/render/canvas.h"
#include "platform/scene/engine.h"
#include "platform/ui/layout.h"
#include "platform/physics/physics2d.h"

namespace pellomar {

VisibleSystems::VisibleSystems(Engine& engine) : engine_(engine) {
    engine.addStep(Stage::Input, bind(this, &VisibleSystems::input));
    engine.addStep(Stage::Physics, bind(this, &VisibleSystems::physics));
    engine.addStep(Stage::Layout, bind(this, &VisibleSystems::layout));
}

VisibleSystems::~VisibleSystems() {
    Input::reset();
    Physics2D::reset();
}

void VisibleSystems::input() {
    PointerInjector::step();
    Input::update();
}

void VisibleSystems::physics() { Physics2D::step(); }

void VisibleSystems::layout() { layoutNow(); }

void VisibleSystems::layoutNow() {
    Canvas::fitAll();
    LayoutSystem::update();
}

} // namespace pellomar
