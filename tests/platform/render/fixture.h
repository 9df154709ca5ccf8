// A headless engine with the visible systems, a scene and an overlay canvas, for the tests of this folder.
#pragma once

#include "platform/base/fault.h"
#include "platform/base/log.h"
#include "platform/input/input.h"
#include "platform/render/canvas.h"
#include "platform/render/graphic.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/window/display.h"

#include <gtest/gtest.h>

#include <memory>

namespace pellomar::testing {

// Each test gets a new engine and display, both headless, an empty scene and two frames run before
// the canvas node is made. Tests then place rectangles with box() and advance the engine with
// frames(). A derived SetUp must call this one first, since box() dereferences canvasNode.
class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        setLogEcho(std::getenv("PELLOMAR_LOG") != nullptr);
        resetCaughtFaults();
        engine = std::make_unique<Engine>(EngineSettings{.headless = true});
        display = std::make_unique<Display>(*engine, DisplaySettings{.headless = true});
        engine->scenes().addBuilder("Test", [](Scene&) { return true; });
        engine->scenes().load("Test");
        engine->frame();
        engine->frame();
        canvasNode = &createNode("Canvas");
        canvas = &canvasNode->add<Canvas>();
    }
    void TearDown() override {
        // The display was built on a reference to the engine, so it goes while the engine still
        // exists.
        display.reset();
        engine.reset();
        Input::reset();
    }
    /// A rectangle under the canvas, centred at a screen point.
    Node& box(const char* name, glm::vec2 centre, glm::vec2 size, Node* parent = nullptr) {
        Node& n = (parent ? *parent : *canvasNode).addChild(name);
        auto& r = n.add<RectTransform>();
        r.setSizeDelta(size);
        // Offsets count from the middle of a 1334 by 750 screen: centre (667, 375) gives (0, 0),
        // and (767, 375) gives (100, 0). The same middle is subtracted when a parent is passed.
        r.setAnchoredPosition(centre - glm::vec2(667, 375));
        return n;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->frame();
    }

    std::unique_ptr<Engine> engine;
    std::unique_ptr<Display> display;
    Node* canvasNode = nullptr;
    Canvas* canvas = nullptr;
};

} // namespace pellomar::testing
