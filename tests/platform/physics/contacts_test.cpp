#include "../render/fixture.h"

#include "platform/physics/physics2d.h"
#include "platform/physics/physics3d.h"
#include "platform/scene/behaviour.h"

using namespace pellomar;
using pellomar::testing::ScreenTest;

namespace {

std::vector<std::string> heard;

struct Watcher : Behaviour, ContactHandler2D, ContactHandler3D {
    void onTriggerEnter2D(Collider2D& o) override { heard.push_back("enter " + o.node().name()); }
    void onTriggerExit2D(Collider2D& o) override { heard.push_back("exit " + o.node().name()); }
    void onCollisionEnter2D(const Collision2D& c) override { heard.push_back("hit " + c.node().name()); }
    void onTriggerEnter(Collider& o) override { heard.push_back("enter3 " + o.node().name()); }
    void onTriggerExit(Collider& o) override { heard.push_back("exit3 " + o.node().name()); }
};

class ContactsTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        heard.clear();
    }
};

TEST_F(ContactsTest, UiCollidersMeetFollowScaleAndRaiseExitWhenHidden) {
    Node& basket = box("Basket", {600, 300}, {100, 100});
    basket.add<BoxCollider2D>().isTrigger = true;
    Node& apple = box("Apple", {300, 300}, {50, 50});
    apple.add<CircleCollider2D>().radius = 25;
    apple.add<Rigidbody2D>().bodyType = BodyType::Kinematic;
    apple.add<Watcher>();
    frames(3);
    EXPECT_TRUE(heard.empty());
    // Grown enough to reach the basket without moving.
    apple.transform().setLocalScale({11, 11, 1}); // 25 * 11 reaches past 550
    frames(3);
    ASSERT_EQ(heard, std::vector<std::string>{"enter Basket"});
    basket.setActive(false);
    EXPECT_EQ(heard.back(), "exit Basket"); // at once
    basket.setActive(true);
    frames(3);
    EXPECT_EQ(heard.back(), "enter Basket");
}

TEST_F(ContactsTest, ABodyFallsUnderGravityAndLandsOnAFloor) {
    Node& floor = createNode("Floor");
    floor.add<BoxCollider2D>().size = {10, 1};
    Node& ball = createNode("Ball");
    ball.transform().setPosition({0, 3, 0});
    ball.add<CircleCollider2D>().radius = 0.5f;
    ball.add<Rigidbody2D>();
    ball.add<Watcher>();
    frames(90);
    EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.1f);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), "hit Floor");
}

TEST_F(ContactsTest, RaysSegmentsAndSpheresFindCollidersByLayer) {
    Node& cube = createNode("Cube");
    cube.transform().setPosition({0, 0, 5});
    cube.add<BoxCollider>().size = {2, 2, 2};
    Node& ball = createNode("Ball");
    ball.transform().setPosition({0, 0, 10});
    ball.add<SphereCollider>().radius = 1;
    ball.setLayer(3);
    auto hit = Physics::raycast(Ray{{0, 0, 0}, {0, 0, 1}});
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->node(), &cube);
    EXPECT_NEAR(hit->distance, 4, 1e-4f);
    EXPECT_NEAR(hit->normal.z, -1, 1e-4f);
    EXPECT_EQ(Physics::raycastAll(Ray{{0, 0, 0}, {0, 0, 1}}).size(), 2u);
    auto only3 = Physics::raycast(Ray{{0, 0, 0}, {0, 0, 1}}, 100, 1u << 3);
    ASSERT_TRUE(only3);
    EXPECT_EQ(&only3->node(), &ball);
    EXPECT_FALSE(Physics::linecast({0, 0, 0}, {0, 0, 3}));
    EXPECT_EQ(Physics::overlapSphere({0, 0, 8.5f}, 0.6f).size(), 1u);
    EXPECT_FALSE(Physics::raycast(Ray{{std::nanf(""), 0, 0}, {0, 0, 1}}));
    // Trigger notices in 3D.
    Node& probe = createNode("Probe");
    probe.add<SphereCollider>().isTrigger = true;
    probe.add<Watcher>();
    probe.transform().setPosition({0, 0, 5});
    frames(3);
    ASSERT_EQ(heard, std::vector<std::string>{"enter3 Cube"});
    probe.transform().setPosition({0, 50, 5});
    frames(3);
    EXPECT_EQ(heard.back(), "exit3 Cube");
}

} // namespace
