/*
 * Plays finger input on a card that has both a tap and a press target, and records what is heard
 * in order. The press handler announces two scenes to ZqSceneManager, whose services are replaced
 * so that one scene counts as loadable and expectations end up in the same list.
 */
#include "../platform/render/fixture.h"
#include "core/nodes/tap_target.h"
#include "core/scenes/zq_scene_manager.h"
#include "platform/input/input.h"
#include "platform/render/graphic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pellomar {
namespace {

class PressTargetTest : public testing::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The services are static, so they are kept here and put back in TearDown; the
        // replacements capture this fixture and must not outlive it.
        services = ZqSceneManager::services();
        ZqSceneManager::services().canLoad = [](const std::string& name) { return name == "LoadResourceScene"; };
        ZqSceneManager::services().expecting = [this](const std::string& name, const std::string& params) {
            heard.push_back("expect " + name + "?" + params);
        };
        Node& card = box("Card", {300, 300}, {200, 200});
        card.add<Image>();
        card.add<TapTarget>().onTap = detached([this] { heard.push_back("tap"); });
        card.add<PressTarget>().onPress = detached([this] {
            heard.push_back("press");
            ZqSceneManager::Instance()->Expect("LoadResourceScene", "redirect=GameShowScene&type=58");
            // Refused by canLoad, so it must leave no trace in the list.
            ZqSceneManager::Instance()->Expect("NoSuchScene", "");
        });
    }
    void TearDown() override {
        ZqSceneManager::services() = services;
        ScreenTest::TearDown();
    }
    SceneStackServices services;
    std::vector<std::string> heard;
};

// The press comes with the finger, before anyone knows whether a tap or a drag follows; only a scene that can be
// opened is expected, and expecting one opens nothing.
TEST_F(PressTargetTest, AFingerDownIsToldAtOnceThenATapOrADragFollows) {
    const std::vector<std::string> pressed{"press", "expect LoadResourceScene?redirect=GameShowScene&type=58"};
    PointerInjector::down({300, 300});
    frames(1);
    EXPECT_EQ(heard, pressed) << "before the finger lifts";
    PointerInjector::up({300, 300});
    frames(2);
    auto tapped = pressed;
    tapped.push_back("tap");
    EXPECT_EQ(heard, tapped);

    heard.clear();
    // The finger travels 120 units before lifting, enough to count as a drag, so no tap may follow
    // the press.
    PointerInjector::drag({300, 300}, {300, 420}, 0.2f);
    frames(30);
    EXPECT_EQ(heard, pressed) << "a drag is pressed, not tapped";
}

} // namespace
} // namespace pellomar
