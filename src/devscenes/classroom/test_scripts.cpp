/*
 * Drives a few separate test scripts: a key that opens a dialog, a button that switches two
 * skeletal figures, the page that reports on those figures, and a maker of sprite batches. The
 * figures are the one place where the scripts meet. `SkeletonTestPage` finds the world figure at
 * run time and stores it in its `test_skeleton`, whose click handler then plays the same clip on
 * the canvas figure and the world figure. The page reads both figures back on each draw and keeps
 * no copy of their state.
 */
#include "devscenes/classroom/test_scripts.h"

#include "core/lua/panel_manager.h"
#include "core/scenes/zq_scene_manager.h"
#include "platform/base/random.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/skinned_figure.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/world_view.h"
#include "platform/scene/engine.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"
#include "platform/ui/controls/selectable.h"

#include <fmt/core.h>

#include <filesystem>

namespace pellomar {

void testCoroutine::describe(Type<testCoroutine>& type) {}

void testCoroutine::onFirstFrame() { node().keepAcrossScenes(); }

void testCoroutine::onFrame() {
    if (Input::keyDown("space")) PanelManager::Instance().ShowPanel("PianoClassDialogPanel");
}

void test_skeleton::describe(Type<test_skeleton>& type) {
    type.field("button", &test_skeleton::button)
        .field("skeletonGraphic", &test_skeleton::skeletonGraphic)
        .field("skeletonAnimation", &test_skeleton::skeletonAnimation)
        .field("isRun", &test_skeleton::isRun);
}

void test_skeleton::onFirstFrame() {
    if (Button* b = button.get()) b->onClick.add(bind(this, &test_skeleton::onClick));
}

void test_skeleton::onClick() {
    // The clip is picked before the flip, so `isRun` names what the next click will play, not what
    // is playing now.
    const std::string clip = isRun ? "run" : "idle";
    if (SkinnedFigureGraphic* g = skeletonGraphic.get()) g->setAnimation(0, clip, true);
    if (SkinnedFigure* a = skeletonAnimation.get()) a->setAnimation(0, clip, true);
    isRun = !isRun;
}

void SkeletonTestPage::describe(Type<SkeletonTestPage>& type) {
    type.field("test", &SkeletonTestPage::test).method("backScene", &SkeletonTestPage::backScene);
}

void SkeletonTestPage::backScene() { ZqSceneManager::Instance()->BackScene(); }

void SkeletonTestPage::onFirstFrame() {
    // A `test` already set on the field wins; otherwise the script on the page's own node is
    // taken.
    if (!test) test.reset(node().get<test_skeleton>());
    Scene* scene = node().scene();
    Node* world = scene ? scene->find("SkeletonWorld") : nullptr;
    if (!world) return;
    // The runner lives under "SkeletonWorld", outside the page's own node, so it is looked up by
    // name in the scene. Without that world the function has already returned and
    // `skeletonAnimation` stays as it was.
    if (test) test->skeletonAnimation.reset(world->find<SkinnedFigure>("Runner"));
    if (auto* view = node().find<WorldView>("WorldCard/WorldView")) view->show(world->find<Camera>("ViewCamera"));
}

void SkeletonTestPage::onGui(ImmediateGui& gui) {
    gui.setFontSize(30);
    gui.label("骨骼动画 Skeleton", {.height = 50, .name = "Title"});
    gui.setFontSize(26);
    // An empty clip name is shown as the standing pose.
    auto said = [](const std::string& clip) { return clip.empty() ? std::string("站好") : clip; };
    const test_skeleton* t = test.get();
    // Each step tolerates a missing script or figure: the label then shows a dash and a hand
    // height of 0.00.
    SkinnedFigureGraphic* g = t ? t->skeletonGraphic.get() : nullptr;
    SkinnedFigure* a = t ? t->skeletonAnimation.get() : nullptr;
    gui.label(fmt::format("画布 {}  手 {:.2f}", g ? said(g->current()) : "—",
                          g ? g->rig().bonePosition("handR").y : 0.0f),
              {.name = "Picture"});
    gui.label(fmt::format("世界 {}  手 {:.2f}", a ? said(a->current()) : "—",
                          a ? a->rig().bonePosition("handR").y : 0.0f),
              {.name = "Model"});
}

void test_spriteBatch::describe(Type<test_spriteBatch>& type) {}

Node& test_spriteBatch::CreadeSprite(std::shared_ptr<Sprite> sprite, const std::string& path, int count) {
    // The stem drops folder and extension: "art/note.png" with `count` 3 gives a parent "note" and
    // children "note_3.0" to "note_3.399". `count` goes into the names alone; the number of
    // sprites is `kCount`.
    const std::string name = std::filesystem::path(path).stem().string();
    // A new parent is added on each call, so calling twice with one path leaves two parents of the
    // same name.
    Node& parent = node().addChild(name);
    Random& random = Engine::current().random();
    for (int i = 0; i < kCount; ++i) {
        Node& child = parent.addChild(name + "_" + std::to_string(count) + "." + std::to_string(i));
        SpriteRenderer& r = child.add<SpriteRenderer>();
        r.drawMode = SpriteDrawMode::Sliced;
        r.setSprite(sprite);
        child.transform().setLocalPosition(
            {static_cast<float>(random.range(-100, 100)), 0, static_cast<float>(random.range(-100, 100))});
    }
    return parent;
}

} // namespace pellomar
