/*
 * Checks path building from markers and the two flight classes that steer a node along points. A
 * flight is set up with its node, given an end handler and a route, and then carried forward by
 * world time.
 */
#include "utils/geometry/path_animation.h"

#include "platform/scene/node.h"
#include "support/test_world.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace pellomar {
namespace {

TEST(PathAnimationTest, CurvedPathsFromMarkers) {
    std::vector<glm::vec3> markers{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};
    auto path = CPathAnimation::S_生成路径点(markers);
    ASSERT_EQ(path.size(), 20u);
    // The curve turns about the third marker: the first point is 0.09 of the way from the first
    // marker to the second, both taken relative to the third. The path therefore starts a little
    // past the first marker.
    glm::vec3 first = slerpVector(markers[0] - markers[2], markers[1] - markers[2], 0.09f) + markers[2];
    EXPECT_NEAR(glm::distance(path[0], first), 0, 1e-4);
    // Two markers give no third point to turn about, so they are refused.
    EXPECT_THROW(CPathAnimation::S_生成路径点(std::vector<glm::vec3>{{0, 0, 0}, {1, 0, 0}}), std::invalid_argument);
    glm::quat look = lookRotation({1, 0, 0});
    glm::vec3 forward = look * glm::vec3(0, 0, 1);
    EXPECT_NEAR(forward.x, 1, 1e-5);
}

TEST(PathAnimationTest, SteeredFlightsReachTheirPoints) {
    testing::TestWorld world;
    Node& bird = world.scene().addRoot("Bird");
    CPathAnimction2 third;
    third.S_Init(bird);
    int ends = 0;
    struct Sink : Trackable {
    } sink;
    third.onEndEvent = bind(&sink, [&ends](CPathAnimction2&) { ++ends; });
    std::vector<glm::vec3> points{{0, 0, 3}, {3, 0, 3}};
    std::vector<float> speeds{10, 10}, lerps{0.5f, 0.5f};
    third.Play({}, points, speeds, lerps);
    world.seconds(4);
    EXPECT_EQ(ends, 1);
    // Compared exactly, because this flight ends on its last point. The other class is only held
    // to within 0.5 below.
    EXPECT_EQ(bird.transform().position(), glm::vec3(3, 0, 3));

    std::vector<glm::vec3> shortLeg{{0.2f, 0, 0}};
    std::vector<float> speed{10}, lerp{0.5f};
    Node& other = world.scene().addRoot("Other");
    CPathAnimction2 slow;
    slow.S_Init(other);
    slow.Play({}, shortLeg, speed, lerp);
    // The play call writes into the caller's speed list: for a leg of 0.2 the 10 is lowered to
    // 0.5.
    EXPECT_NEAR(speed[0], 0.5f, 1e-4);

    Node& host = world.scene().addRoot("Host");
    auto& behaviour = host.add<Behaviour>();
    Node& plane = world.scene().addRoot("Plane");
    CPathAnimction second(plane, behaviour);
    EXPECT_NEAR(second.S_ModifySpeedScale(1, 10), 1 / 1.5f, 1e-5);
    bool arrived = false;
    second.d_AnimEndEvent = bind(&sink, [&arrived] { arrived = true; });
    std::vector<glm::vec3> route{{0, 0, 5}, {0, 0, 10}};
    second.S_Play(route, 5);
    world.seconds(6);
    EXPECT_TRUE(arrived);
    EXPECT_LT(glm::distance(plane.transform().position(), glm::vec3(0, 0, 10)), 0.5f);
}

TEST(PathAnimationTest, ASecondPlayReplacesTheFirst) {
    testing::TestWorld world;
    Node& plane = world.scene().addRoot("Plane");
    Node& host = world.scene().addRoot("Host");
    auto& behaviour = host.add<Behaviour>();
    CPathAnimction animation(plane, behaviour);
    int ends = 0;
    struct Sink : Trackable {
    } sink;
    animation.d_AnimEndEvent = bind(&sink, [&ends] { ++ends; });
    std::vector<glm::vec3> far{{0, 0, 50}}, near{{0, 0, 2}};
    animation.S_Play(far, 5);
    world.frames(2);
    // The second route is 2 units long against 50, and the handler stays attached, so a single end
    // is counted for the flight that replaced the first.
    animation.S_Play(near, 5);
    world.seconds(3);
    EXPECT_EQ(ends, 1);
}

} // namespace
} // namespace pellomar
