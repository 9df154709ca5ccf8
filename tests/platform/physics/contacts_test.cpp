/*
 * Checks 2D and 3D physics through scene nodes, partly by the contact notices that arrive while
 * frames run and partly by what direct queries return. A Watcher on one node writes each notice
 * into a shared list, which the fixture empties before each test. Tests place or change nodes, run
 * some frames so that contacts are worked out, and then compare the list. Rays, segments, overlaps
 * and sweeps are called directly, with distances that follow from the shapes' sizes.
 */
#include "../render/fixture.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics3d.h"
#include "platform/scene/behaviour.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace pellomar;
using pellomar::testing::ScreenTest;

namespace {

// Notices in order of arrival. It is global, so it outlives a single test.
std::vector<std::string> heard;

// Records the name of the other node, not its own. Tests put it on one side of a pair only, so a
// meeting is written down once. The suffix 3 marks the 3D trigger notices.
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
    // Gravity doesn't move a kinematic body, so only the scaling below can bring the two together.
    apple.add<Rigidbody2D>().bodyType = BodyType::Kinematic;
    apple.add<Watcher>();
    frames(3);
    EXPECT_TRUE(heard.empty());
    // Grown enough to reach the basket without moving.
    apple.transform().setLocalScale({11, 11, 1}); // 25 * 11 reaches past 550
    frames(3);
    // The whole list is compared: three frames of overlap must give one notice, not one per frame.
    // The apple now reaches 300 + 275 = 575, past the basket's edge at 550.
    ASSERT_EQ(heard, std::vector<std::string>{"enter Basket"});
    basket.setActive(false);
    EXPECT_EQ(heard.back(), "exit Basket"); // at once
    basket.setActive(true);
    frames(3);
    // Coming back counts as a new entry, but unlike the exit it is only looked for after frames
    // have run.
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
    // The floor's top is at 0.5 and the ball's radius is 0.5, so its centre rests at 1.
    EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.1f);
    ASSERT_FALSE(heard.empty());
    // Only the first notice is fixed; the ball may touch the floor again as it settles.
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
    // The cube's centre is at 5 and its half size is 1, so the near face is at 4 and its normal
    // points back at the ray.
    EXPECT_NEAR(hit->distance, 4, 1e-4f);
    EXPECT_NEAR(hit->normal.z, -1, 1e-4f);
    EXPECT_EQ(Physics::raycastAll(Ray{{0, 0, 0}, {0, 0, 1}}).size(), 2u);
    // The mask has only bit 3 set, so the ray passes through the cube, which isn't on that layer.
    auto only3 = Physics::raycast(Ray{{0, 0, 0}, {0, 0, 1}}, 100, 1u << 3);
    ASSERT_TRUE(only3);
    EXPECT_EQ(&only3->node(), &ball);
    // The segment stops at 3, one unit short of the cube's face.
    EXPECT_FALSE(Physics::linecast({0, 0, 0}, {0, 0, 3}));
    // The sphere spans z from 7.9 to 9.1: the cube ends at 6 and the ball begins at 9, so only the
    // ball counts.
    EXPECT_EQ(Physics::overlapSphere({0, 0, 8.5f}, 0.6f).size(), 1u);
    // A NaN origin must give no hit at all, not a hit at a NaN distance.
    EXPECT_FALSE(Physics::raycast(Ray{{std::nanf(""), 0, 0}, {0, 0, 1}}));
    // Trigger notices in 3D.
    Node& probe = createNode("Probe");
    probe.add<SphereCollider>().isTrigger = true;
    probe.add<Watcher>();
    // Moved before any frame runs, so the first contacts are worked out at the cube's place.
    // Neither node has a Rigidbody.
    probe.transform().setPosition({0, 0, 5});
    frames(3);
    ASSERT_EQ(heard, std::vector<std::string>{"enter3 Cube"});
    probe.transform().setPosition({0, 50, 5});
    frames(3);
    EXPECT_EQ(heard.back(), "exit3 Cube");
}

TEST_F(ContactsTest, ATrailOfOverlappingTriggersMeetsEachNeighbourOnce) {
    // A cube left every frame along a walk: each overlaps the few before and after it, and is told of each once.
    constexpr int kCubes = 40;
    std::vector<Node*> cubes;
    for (int i = 0; i < kCubes; ++i) {
        Node& cube = createNode("Cube" + std::to_string(i));
        cubes.push_back(&cube);
        cube.transform().setPosition({i * 0.05f, 0, 5});
        cube.add<BoxCollider>().isTrigger = true;
        // Only cube 20 listens, so the list holds its neighbours alone.
        if (i == kCubes / 2) cube.add<Watcher>();
    }
    frames(5);
    // Box extents are their bounding spheres (a radius of about 0.87), so the cubes up to 0.87 away are met.
    std::vector<std::string> met = heard;
    std::sort(met.begin(), met.end());
    // Sorting puts equal entries side by side, where adjacent_find sees them.
    EXPECT_EQ(std::adjacent_find(met.begin(), met.end()), met.end()) << "no neighbour is met twice";
    // A reach of 0.87 at steps of 0.05 gives 17 cubes on each side, 34 in all, well above this
    // bound.
    EXPECT_GT(met.size(), 20u);
    EXPECT_EQ(std::count_if(met.begin(), met.end(), [](const std::string& e) { return e.rfind("exit3", 0) == 0; }), 0);
    heard.clear();
    cubes[kCubes / 2 + 1]->setActive(false);
    frames(2);
    // Hiding one neighbour must raise its exit alone and leave the other overlaps unreported.
    EXPECT_EQ(heard, std::vector<std::string>{"exit3 Cube" + std::to_string(kCubes / 2 + 1)});
}

} // namespace

TEST_F(ContactsTest, SweptSpheresMeetShapesAtFirstContactAndSkipTheIgnoredLayer) {
    Node& wall = createNode("Wall");
    wall.transform().setPosition({0, 0, 10});
    wall.add<BoxCollider>().size = {4, 4, 2};
    Node& ball = createNode("Ball");
    ball.transform().setPosition({3, 0, 5});
    ball.add<SphereCollider>().radius = 1;
    Node& ghost = createNode("Ghost");
    ghost.transform().setPosition({0, 0, 3});
    ghost.add<SphereCollider>().radius = 0.5f;
    // The ghost stands right on the path, so the default mask must leave it out; the kAllLayers
    // sweep below brings it back as the third hit.
    ghost.setLayer(Physics::kIgnoreRaycastLayer);
    // A ball of radius 1.5 from the origin along +Z: the side ball, 3 off the path, is out of reach (1.5 + 1 < 3),
    // so only the wall counts; a wider ball meets the side ball first.
    auto hits = Physics::sphereCastAll({0, 0, 0}, 1.5f, {0, 0, 1}, 20);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(&hits[0].node(), &wall);
    // The distance is how far the centre travels: the wall's face is at 9 and the ball stops a
    // radius short, at 7.5. The point lies on the face itself.
    EXPECT_NEAR(hits[0].distance, 9 - 1.5f, 1e-3f);
    EXPECT_NEAR(hits[0].point.z, 9, 1e-3f);
    EXPECT_NEAR(hits[0].normal.z, -1, 1e-3f);
    hits = Physics::sphereCastAll({0, 0, 0}, 2.5f, {0, 0, 1}, 20);
    ASSERT_EQ(hits.size(), 2u);
    // Hits come nearest first: the wall would be met only at 9 - 2.5 = 6.5.
    EXPECT_EQ(&hits[0].node(), &ball); // touches at z = 5 - sqrt(3.5² - 3²) ≈ 3.197
    EXPECT_NEAR(hits[0].distance, 5 - std::sqrt(3.5f * 3.5f - 9), 1e-3f);
    EXPECT_EQ(Physics::sphereCastAll({0, 0, 0}, 2.5f, {0, 0, 1}, 20, Physics::kAllLayers).size(), 3u);
    // Overlapping at the start is a hit at 0; a short sweep that stops before the wall is none.
    EXPECT_EQ(Physics::sphereCastAll({0, 0, 9}, 0.5f, {0, 0, 1}, 1).front().distance, 0);
    // The sweep's front ends at 3 + 1 = 4, and the side ball is out of reach because 1 + 1 < 3.
    EXPECT_TRUE(Physics::sphereCastAll({0, 0, 0}, 1, {0, 0, 1}, 3).empty());
    // A zero direction can't be normalised, so the sweep finds nothing whatever its length.
    EXPECT_TRUE(Physics::sphereCastAll({0, 0, 0}, 1, {0, 0, 0}, 3).empty());
}
