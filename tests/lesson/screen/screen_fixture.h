// A headless screen with the lesson's types described and templates read from the source tree's assets.
#pragma once

#include "../../platform/render/fixture.h"
#include "core/register_types.h"
#include "lesson/register_types.h"
#include "platform/input/input.h"
#include "platform/io/files.h"
#include "platform/register_types.h"
#include "platform/render/canvas.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "support/layer_world.h"
#include "support/source_assets.h"
#include "ui/register_types.h"

namespace pellomar::testing {

class LessonScreenTest : public ScreenTest {
protected:
    void SetUp() override {
        testing::useSourceAssets();
        pellomar::testing::registerLayers<pellomar::testing::Layer::Lesson>();
        ScreenTest::SetUp();
    }
    /// Taps a node's centre and lets the click arrive.
    void tap(const Node& node) {
        PointerInjector::tap(screenPointOf(node));
        frames(3);
    }
};

} // namespace pellomar::testing
