#include "devscenes/classroom/test_scripts.h"

#include "core/lua/panel_manager.h"
#include "platform/base/random.h"
#include "platform/input/input.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"

#include <filesystem>

namespace pellomar {

void testCoroutine::describe(Type<testCoroutine>& type) {}

void testCoroutine::onFirstFrame() { node().keepAcrossScenes(); }

void testCoroutine::onFrame() {
    if (Input::keyDown("space")) PanelManager::Instance().ShowPanel("PianoClassDialogPanel");
}

void test_spriteBatch::describe(Type<test_spriteBatch>& type) {}

Node& test_spriteBatch::CreadeSprite(std::shared_ptr<Sprite> sprite, const std::string& path, int count) {
    const std::string name = std::filesystem::path(path).stem().string();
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
