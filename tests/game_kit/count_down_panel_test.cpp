#include "game_kit/panels/count_down_panel.h"

#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

class CountDownTest : public ::testing::Test {
protected:
    CountDownTest() {
        Node& root = world.scene().addRoot("CountDownPanel");
        Node& center = root.addChild("centerBg");
        center.addChild("Text").add<Text>();
        center.addChild("Image").add<Image>();
        root.addChild("Text").add<Text>();
        panel = &root.add<CountDownPanel>();
        panel->countDownText.reset(root.at("Text").get<Text>());
    }
    void start(int allTime, int type = 1) {
        panel->Init({allTime, type, bind(&ends, [this] { ++endCount; })});
    }
    bool centerShown() { return panel->node().at("centerBg").activeSelf(); }
    testing::TestWorld world;
    CountDownPanel* panel;
    Trackable ends;
    int endCount = 0;
};

TEST_F(CountDownTest, CountsThreeTwoOneGoAndEndsOnce) {
    start(3);
    panel->Play(0);
    EXPECT_EQ(panel->allTime, 3);
    EXPECT_TRUE(centerShown());
    EXPECT_EQ(panel->node().at("centerBg/Text").get<Text>()->text(), "3");
    world.seconds(1.05f);
    EXPECT_EQ(panel->allTime, 2);
    world.seconds(2.0f);
    EXPECT_EQ(panel->allTime, 0);
    EXPECT_EQ(endCount, 0);
    world.seconds(1.0f);
    EXPECT_EQ(endCount, 1);
    EXPECT_FALSE(panel->isRuning());
    EXPECT_FALSE(centerShown());
    world.seconds(3.0f);
    EXPECT_EQ(endCount, 1);
}

TEST_F(CountDownTest, StopAndPlayAgainStartsFromTheTop) {
    start(3);
    panel->Play(0);
    world.seconds(1.05f);
    panel->Stop();
    EXPECT_FALSE(centerShown());
    world.seconds(2.0f);
    EXPECT_EQ(panel->allTime, 2) << "a stopped count holds";
    panel->Reset();
    panel->Play(0);
    EXPECT_EQ(panel->allTime, 3);
    EXPECT_TRUE(panel->isRuning());
}

TEST_F(CountDownTest, ACountAboveThePicturesStartsAtThree) {
    start(7);
    panel->Play(0);
    EXPECT_EQ(panel->allTime, 3);
}

TEST_F(CountDownTest, TheClockEndsOnceAndStops) {
    start(3, 0);
    EXPECT_FALSE(panel->node().activeSelf());
    panel->Play(2500);
    world.seconds(1.0f);
    EXPECT_EQ(panel->countDownText->text(), "00:00:01");
    world.seconds(2.0f);
    EXPECT_EQ(endCount, 1);
    world.seconds(1.0f);
    EXPECT_EQ(endCount, 1);
    panel->Hidden();
    EXPECT_FALSE(panel->node().activeSelf());
}

TEST(CountDownTimeTest, TimeTexts) {
    EXPECT_EQ(CountDownPanel::getTimeStr(3725), "01:02:05");
    EXPECT_EQ(CountDownPanel::getTimeStr(0), "00:00:00");
    EXPECT_EQ(CountDownPanel::getTimeStr(59), "00:00:59");
    EXPECT_EQ(CountDownPanel::getTimeStr(360000), "100:00:00");
}

} // namespace
} // namespace pellomar

namespace pellomar {
namespace {

// The "go" picture comes from a template, whose library owns it: it is shown, not replaced by a text.
TEST_F(CountDownTest, AGoPictureOwnedByItsTemplateIsShown) {
    auto texture = std::make_shared<Texture>(8, 8, Color{1, 0, 0, 1});
    std::unique_ptr<Sprite> go = Sprite::createOwned(texture);
    panel->numberSpriteArr = {Ref<Sprite>(go.get())};
    start(1);
    panel->Play(0);
    world.seconds(1.05f);
    Node& image = panel->node().at("centerBg/Image");
    EXPECT_TRUE(image.activeSelf());
    EXPECT_EQ(image.get<Image>()->sprite(), go.get());
    EXPECT_FALSE(panel->node().at("centerBg/Text").activeSelf());
}

} // namespace
} // namespace pellomar
