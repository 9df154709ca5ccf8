/*
 * Plays the panel, fade and emoticon animations over world time and checks the state during and
 * after each. End events are counted through small sinks, which shows both that they fire and that
 * they don't fire twice.
 */
#include "utils/engine/panel_animations.h"

#include "log_capture.h"
#include "platform/render/graphic.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

TEST(PanelAnimationTest, OpenAndCloseThePanelView) {
    testing::TestWorld world;
    testing::CapturedLog log;
    struct Sink : Trackable {
        int ends = 0;
    } sink;
    Node& root = world.scene().addRoot("Panel");
    Node& view = root.addChild("view");
    view.setLayer(5);
    // The animation works on the child named "view". It moves that child to layer 12 while it
    // plays and puts layer 5 back at the end.
    auto opened = UIMainExtend::AnimtionOpenView(&root, nullptr, 0.4f);
    opened->onEndEvent = bind(&sink, [&sink] { ++sink.ends; });
    EXPECT_EQ(view.layer(), 12);
    // A close requested during the opening still returns an object, but its end event must not
    // fire; adding 100 would make that visible in the count.
    auto busy = UIMainExtend::AnimtionCloseView(&root);
    busy->onEndEvent = bind(&sink, [&sink] { sink.ends += 100; });
    world.seconds(0.65f);
    EXPECT_EQ(sink.ends, 1);
    EXPECT_EQ(view.layer(), 5);
    EXPECT_NEAR(view.transform().localScale().x, 1, 1e-4);

    auto closed = UIMainExtend::AnimtionCloseView(&root);
    closed->onEndEvent = bind(&sink, [&sink] { ++sink.ends; });
    world.seconds(0.3f);
    EXPECT_LT(view.transform().position().x, -100);
    world.seconds(0.4f);
    EXPECT_EQ(sink.ends, 2);
    EXPECT_FALSE(root.activeSelf());
    // The view has slid away to the left, yet its position is back at 0 once the root is inactive,
    // ready for the next opening.
    EXPECT_EQ(view.transform().position().x, 0);

    Node& empty = world.scene().addRoot("Empty");
    UIMainExtend::AnimtionOpenView(&empty);
    EXPECT_EQ(log.count("错误.无法播放打开UI动画____view==null"), 1);
}

TEST(PanelAnimationTest, FadesAndEmoticons) {
    testing::TestWorld world;
    Node& node = world.scene().addRoot("Picture");
    Image& image = node.add<Image>();
    image.setColor({1, 0.2f, 0.3f, 1});
    // With a duration of 0 the alpha is set within the call, and the other three channels keep
    // their values.
    UIMainExtend::FDoFado(&image, 0.5f, 0);
    EXPECT_EQ(image.color(), (Color{1, 0.2f, 0.3f, 0.5f}));
    image.setColor({1, 1, 1, 1});
    UIMainExtend::FDoFado(&image, 0, 0.5f);
    world.seconds(0.6f);
    EXPECT_LE(image.color().a, 0.0f + 1e-6f);

    Node& face = world.scene().addRoot("Face");
    Image& emoticon = face.add<Image>();
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (int n = 0; n < 3; ++n) sprites.push_back(Sprite::create(std::make_shared<Texture>(4, 4)));
    auto* player = UIMainExtend::Play(emoticon, sprites, 1);
    struct Sink : Trackable {
        std::vector<int> turns;
    } sink;
    player->onEndEvent = bind(&sink, [&sink](int i) { sink.turns.push_back(i); });
    world.seconds(6.1f);
    // The reported index returns to 0 after the last of the three sprites, so the player loops
    // until it is stopped.
    EXPECT_EQ(sink.turns, (std::vector<int>{0, 1, 2, 0}));
    player->Stop();
    world.seconds(2);
    EXPECT_EQ(sink.turns.size(), 4u);
}

} // namespace
} // namespace pellomar
