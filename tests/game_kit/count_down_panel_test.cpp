/*
 * Checks the count-down panel in its two forms: big numbers with a closing "go" picture, and a
 * running clock. A test hands the panel its length, form and end callback through Init or Create,
 * starts it with Play and moves the world's time on by hand. Most checks sit a little past a whole
 * second, so that a step due on the second has happened. The last part makes the panel empty and
 * lets it fetch its template only when there is something to show.
 */
#include "game_kit/panels/count_down_panel.h"

#include "pellomar_dirs.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/ui/rect_transform.h"
#include "support/layer_world.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

// Builds by hand the small tree the panel works on: a centre badge with a text and an image for
// the numbers, and a separate text at the root for the clock.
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
    // Type 1 counts with numbers and type 0 runs the clock. The end callback is bound to a member
    // of the fixture and only counts, so a test can tell one end from two.
    void start(int allTime, int type = 1) {
        panel->Init({allTime, type, bind(&ends, [this] { ++endCount; })});
    }
    bool centerShown() { return panel->node().at("centerBg").activeSelf(); }
    testing::TestWorld world;
    CountDownPanel* panel;
    Trackable ends;
    int endCount = 0;
};

// The closing "go" takes a second of its own: the count reaches 0 after about three seconds, yet
// the end is called only in the fourth. The last three seconds show that it is not called again.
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

// Stop hides the badge but leaves the count at 2, even as time passes. Reset followed by Play
// takes it back to 3.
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

// Init hides a clock until it is played. Play takes milliseconds here: of 2500, one second leaves
// 1.5, shown as 00:00:01, and the end comes before the third second is over.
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

// Hours are not wrapped and may take more than two digits: 3725 is 1 x 3600 + 2 x 60 + 5, and
// 360000 is exactly 100 hours.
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
    // The test keeps the sprite alive through this pointer; the panel gets only a reference. Slot
    // 0 of the array is the picture for a count of 0, reached one second after starting at 1.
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

// A game opens with its count-down made but empty: the panel copies its template in when it first has something to
// show, and then counts as a panel copied whole would.
TEST(CreatedCountDown, CopiesItsTemplateInWhenItFirstShowsSomething) {
    testing::LayerWorld<testing::Layer::GameKit> world(PELLOMAR_BINARY_DIR);
    Node& game = world.scene().addRoot("game");
    Trackable owner;
    int ended = 0;
    CountDownPanel* panel = CountDownPanel::Create(game, {3, 1, bind(&owner, [&] { ++ended; })});
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->node().name(), "CountDownPanel(Clone)");
    EXPECT_EQ(panel->node().childCount(), 0u);
    // The place, size and title are asked for while the panel has no children, so it has to
    // remember them and apply them once its parts exist. Stop must not bring the template in
    // either.
    panel->placeNumber({40, -20}, 0.5f);
    panel->setTitle("Ready");
    panel->Stop();
    EXPECT_EQ(panel->node().childCount(), 0u) << "nothing shown yet";

    panel->Play(0);
    Node* badge = panel->node().find("centerBg");
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->activeInHierarchy());
    EXPECT_EQ(RectTransform::of(*badge)->anchoredPosition(), glm::vec2(40, -20)) << "the place asked for before";
    EXPECT_FLOAT_EQ(badge->transform().localScale().x, 0.5f);
    EXPECT_EQ(panel->node().at("centerBg/Text").get<Text>()->text(), "3");
    EXPECT_FALSE(panel->node().at("Title").activeSelf()) << "the numbers show no clock";
    ASSERT_TRUE(panel->titleText);
    EXPECT_EQ(panel->titleText->text(), "Ready");
    EXPECT_EQ(panel->audioclipArr.size(), 4u);
    // The parts moved in, the template's own copy of the script went with its node.
    int scripts = 0;
    // Walks the whole subtree, since a script left behind on a copied node would run a second
    // count beside the first.
    panel->node().visit([&](const Node& n) {
        scripts += n.get<CountDownPanel>() ? 1 : 0;
        return true;
    });
    EXPECT_EQ(scripts, 1);
    // Three numbers and the "go" last four seconds, and the extra tenth carries the test past the
    // end.
    world.seconds(4.1f);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(badge->activeSelf());

    // The clock form is made without an end callback. Its title node, hidden while numbers count,
    // must be visible here.
    CountDownPanel* clock = CountDownPanel::Create(game, {3, 0, {}});
    clock->Play(2500);
    EXPECT_TRUE(clock->node().activeSelf());
    ASSERT_TRUE(clock->countDownText);
    EXPECT_TRUE(clock->node().at("Title").activeSelf());
    world.seconds(1.0f);
    EXPECT_EQ(clock->countDownText->text(), "00:00:01");
}

} // namespace
} // namespace pellomar
