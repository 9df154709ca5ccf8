/*
 * Checks the geometry helpers with inputs whose answers can be worked out by hand: headings,
 * perpendiculars, segments, packing, boxes, polygons, scene raycasts and meshes. The ground plane
 * is X and Z, with headings counted from +X towards +Z. Pure calculations are called directly,
 * while tests that need colliders or renderers build nodes in a TestWorld and query that scene.
 * Several of those tests change the same nodes step by step, so their checks depend on the order
 * of the lines.
 */
#include "utils/geometry/vector_geometry.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <set>

namespace pellomar {
namespace {

// Compares each component by itself. A failure is reported at these lines, not at the caller's.
void expectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(GeometryTest, CirclesFansAndHeadings) {
    // The type of the last argument picks the overload: a float is an angle and gives one point,
    // an int is a count and gives a list. At 90° only the Z radius counts, so z = 3 + 3 = 6.
    expectNear(CVector3::S_圆形_平面旋转(glm::vec3(1, 2, 3), 2, 3, 90.0f), glm::vec3(1, 2, 6));
    EXPECT_EQ(CVector3::S_圆形_平面旋转(glm::vec3(0), 1, 1, 4).size(), 4u);
    EXPECT_TRUE(CVector3::S_圆形_平面旋转(glm::vec3(0), 1, 1, 0).empty());
    EXPECT_NEAR(CVector3::S_向量的世界角度(glm::vec3(0, 0, 1)), 90, 1e-4);
    // Headings run from 0 up to 360, so -Z is 270 and not -90.
    EXPECT_NEAR(CVector3::S_向量的世界角度(glm::vec3(0, 0, -1)), 270, 1e-4);
    // The UI heading is taken in the X-Y plane instead, where straight down is 270.
    EXPECT_NEAR(CVector3::S_UI方向(glm::vec3(0, -1, 0)), 270, 1e-4);
    auto fan = CVector3::S_扇形技能组(glm::vec3(0), glm::vec3(10, 0, 0), 10, 3);
    ASSERT_EQ(fan.size(), 3u);
    // The first ray starts half of 3 * 10 degrees before the aim, 0 - 15 = 345. The third is two
    // steps of 10 further, at 5.
    EXPECT_NEAR(CVector3::S_向量的世界角度(fan[0]), 345, 1e-3);
    EXPECT_NEAR(CVector3::S_向量的世界角度(fan[2]), 5, 1e-3);
}

TEST(GeometryTest, PerpendicularsAndRebounds) {
    expectNear(CVector3::S_Get直线上的垂点(glm::vec3(0), glm::vec3(10, 0, 0), glm::vec3(3, 0, 4)), glm::vec3(3, 0, 0));
    glm::vec3 side = CVector3::S_Get垂直点(glm::vec3(0), glm::vec3(1, 0, 0), glm::vec3(0, 0, 5), 2);
    EXPECT_NEAR(glm::length(side), 2, 1e-4);
    // fabs leaves open on which side of the line the point falls.
    EXPECT_NEAR(std::fabs(side.z), 2, 1e-4);
    expectNear(CVector3::S_角色_距离点(glm::vec3(0), glm::vec3(1, 0, 0), 5), glm::vec3(1, 0, 0));
    glm::vec3 v(1, 0, -1), n(0, 0, 1);
    // v·n is -1, so v - 2(v·n)n = (1, 0, -1) + (0, 0, 2). Both variants must agree on it.
    expectNear(CVector3::S_Rebound(v, n), glm::vec3(1, 0, 1));
    expectNear(CVector3::S_Rebound2(v, n), glm::vec3(1, 0, 1));
}

TEST(GeometryTest, SegmentsAndSweeps) {
    glm::vec3 hit;
    EXPECT_EQ(CVector3::S_GetIntersection({0, 0, 0}, {2, 0, 2}, {0, 0, 2}, {2, 0, 0}, hit), 1);
    expectNear(hit, glm::vec3(1, 0, 1));
    // The lines would meet at (2, 0, 2), but the first segment ends at (1, 0, 1): -1 means not
    // parallel, yet no crossing within the segments.
    EXPECT_EQ(CVector3::S_GetIntersection({0, 0, 0}, {1, 0, 1}, {0, 0, 4}, {4, 0, 0}, hit), -1);
    EXPECT_EQ(CVector3::S_GetIntersection({0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}, hit), 0);
    // Segments shrunk to points count as parallel and give 0.
    EXPECT_EQ(CVector3::S_GetIntersection({0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, hit), 0);
    glm::vec3 perp;
    EXPECT_NEAR(CVector3::S_GetAngle({1, 0, 0}, {0, 0, 1}, false, perp), 90, 1e-3);
    // The flag asks for the other way round: 360 - 90.
    EXPECT_NEAR(CVector3::S_GetAngle({1, 0, 0}, {0, 0, 1}, true, perp), 270, 1e-3);
    EXPECT_TRUE(CVector3::S_判断向量是否在夹角内({1, 0, 0}, {0, 0, 1}, false, {1, 0, 1}));
    // The bounds are not part of the angle: a vector lying exactly on the second side is outside.
    EXPECT_FALSE(CVector3::S_判断向量是否在夹角内({1, 0, 0}, {0, 0, 1}, false, {0, 0, 1}));
    glm::vec3 target;
    EXPECT_EQ(CVector3::S_WallRebound({0, 0, -0.1f}, {0, 0, 1}, {-5, 0, 0}, {5, 0, 0}, 0.5f, 0.2f, target), 1);
    // The wall runs along z = 0 and the mover comes from negative z, so the target has to stay on
    // that side.
    EXPECT_LT(target.z, 0);
}

TEST(GeometryTest, PackingRoundsAndWraps) {
    // 1.005f is stored slightly below 1.005 and so rounds down. -0.125 is stored exactly, a true
    // tie, and goes to the even digit, -0.12.
    auto rounded = CVector3_Extend::S_ToArray(glm::vec3(1.005f, 2.0049f, -0.125f));
    EXPECT_FLOAT_EQ(rounded[0], 1.0f);
    EXPECT_FLOAT_EQ(rounded[1], 2.0f);
    EXPECT_FLOAT_EQ(rounded[2], -0.12f);
    auto shorts = CVector3_Extend::S_ToArray(glm::vec3(1.5f, -2.5f, 400), int16_t(100));
    // 400 * 100 = 40000 does not fit an int16_t and wraps to 40000 - 65536 = -25536.
    EXPECT_EQ(shorts, (std::vector<int16_t>{150, -250, -25536}));
    std::vector<uint8_t> bytes{200, 10, 0};
    // The scale divides on the way back, and the bytes are unsigned: 200 / 10 = 20.
    EXPECT_EQ(CVector3_Extend::S_ToVector3(&bytes, uint8_t(10)), glm::vec3(20, 1, 0));
    EXPECT_EQ(CVector3_Extend::S_ToVector2D(glm::vec3(3, 4, 5)), glm::vec2(3, 5));
    EXPECT_EQ(CVector3_Extend::S_ToVector3D(glm::vec2(3, 4)), glm::vec3(3, 0, 4));
    // 0.135f is stored slightly above 0.135, hence 0.14.
    EXPECT_FLOAT_EQ(CVector2_Extend::S_ToArray(glm::vec2(0.135f, 0.125f))[0], 0.14f);
    glm::vec3 point(1, 0, 1);
    // A distance below 0.001 is raised to it, and the point is moved by that much. At exactly
    // 0.001, below, the point is left alone.
    EXPECT_FLOAT_EQ(CVector3_Tools::S_小距离修正(0.0005f, point), 0.001f);
    EXPECT_NEAR(glm::distance(point, glm::vec3(1, 0, 1)), 0.001f, 1e-5);
    glm::vec3 still(1, 0, 1);
    EXPECT_FLOAT_EQ(CVector3_Tools::S_小距离修正(0.001f, still), 0.001f);
    EXPECT_EQ(still, glm::vec3(1, 0, 1));
}

TEST(GeometryTest, OrientedBoxes) {
    using Box = CC_Math::CMathOBB::Box;
    // The last member holds half sizes, so two unturned boxes reach 1 + 1 = 2 along X. Contact at
    // exactly 2 counts as overlap.
    Box a{{0, 0, 0}, glm::quat(1, 0, 0, 0), {1, 1, 1}};
    Box touching{{2, 0, 0}, glm::quat(1, 0, 0, 0), {1, 1, 1}};
    Box apart{{2.5f, 0, 0}, glm::quat(1, 0, 0, 0), {1, 1, 1}};
    // Turned by 45° the box reaches √2 along X, and 1 + 1.414 exceeds 2.3. Unturned, it would
    // miss.
    Box turned{{2.3f, 0, 0}, glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)), {1, 1, 1}};
    EXPECT_TRUE(CC_Math::CMathOBB::IntersectBoxBox(a, touching));
    EXPECT_FALSE(CC_Math::CMathOBB::IntersectBoxBox(a, apart));
    EXPECT_TRUE(CC_Math::CMathOBB::IntersectBoxBox(a, turned));
}

TEST(GeometryTest, PolygonsFillWithTriangles) {
    std::vector<glm::vec3> square{{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}};
    EXPECT_TRUE(C_PointArrCreatePolaygon::S_多边形否顺时针旋转(square));
    std::vector<glm::vec3> reversed(square.rbegin(), square.rend());
    EXPECT_FALSE(C_PointArrCreatePolaygon::S_多边形否顺时针旋转(reversed));
    // A simple polygon of n corners splits into n - 2 triangles: 2 here, 3 for the pentagon (9
    // indices), 4 for the hexagon.
    EXPECT_EQ(C_PointArrCreatePolaygon::S_CreateTriangle(square, true).size(), 2u);

    std::vector<glm::vec3> pentagon;
    // Angles grow from +X to +Z, which is anticlockwise in the sense used here, so the step is
    // negative to get a clockwise outline.
    for (int i = 0; i < 5; ++i) pentagon.push_back(CVector3::S_圆形_平面旋转(glm::vec3(0), 1, 1, -72.0f * i));
    ASSERT_TRUE(C_PointArrCreatePolaygon::S_多边形否顺时针旋转(pentagon));
    PolygonMesh mesh;
    C_PointArrCreatePolaygon::S_CreatePolygon(pentagon, mesh);
    EXPECT_EQ(mesh.vertices.size(), 5u);
    EXPECT_EQ(mesh.triangles.size(), 9u);
    for (size_t t = 0; t < mesh.triangles.size(); t += 3) {
        // Ascending indices keep the corner order, so each triangle winds the same way as the
        // outline.
        EXPECT_LT(mesh.triangles[t], mesh.triangles[t + 1]);
        EXPECT_LT(mesh.triangles[t + 1], mesh.triangles[t + 2]);
    }

    // An arrow-shaped hexagon: its notch must stay empty.
    std::vector<glm::vec3> concave{{0, 0, 0}, {0, 0, 2}, {1, 0, 1}, {2, 0, 2}, {2, 0, 0}, {1, 0, -1}};
    bool cw = C_PointArrCreatePolaygon::S_多边形否顺时针旋转(concave);
    auto triangles = C_PointArrCreatePolaygon::S_CreateTriangle(concave, cw);
    EXPECT_EQ(triangles.size(), 4u);
    for (const auto& t : triangles) {
        // A triangle wrongly laid across the notch, corners 1, 2 and 3, would have its centre at x
        // = 1, z = 1.67, inside the forbidden region.
        glm::vec3 centre = (concave[t.o_index1] + concave[t.o_index2] + concave[t.o_index3]) / 3.0f;
        EXPECT_FALSE(centre.z > 1.05f && centre.x > 0.5f && centre.x < 1.5f) << t.o_index1 << t.o_index2 << t.o_index3;
    }
}

} // namespace
} // namespace pellomar

#include "platform/scene/node.h"
#include "support/test_world.h"

namespace pellomar {
namespace {

TEST(GeometryTest, GroundPointUnderThePointer) {
    testing::TestWorld world;
    Node& camera = world.scene().addRoot("Camera");
    camera.transform().setPosition({0, 10, 0});
    camera.transform().setLocalEulerAngles({45, 0, 0});
    // The screen's centre looks 45° down from 10 units high: the ground 10 units ahead.
    glm::vec3 hit = CVector3::cameraGroundPoint(camera, 60, {667, 375}, {1334, 750}, true);
    EXPECT_NEAR(hit.x, 0, 0.05f);
    EXPECT_NEAR(hit.z, 10, 0.1f);
    camera.transform().setLocalEulerAngles({0, 0, 0});
    // Looking level, the centre ray runs parallel to the ground and cannot meet it; this fixed
    // point is the result then.
    EXPECT_EQ(CVector3::cameraGroundPoint(camera, 60, {667, 375}, {1334, 750}, true), glm::vec3(0, 1500, 0));
}

TEST(GeometryTest, CharactersTurnAwayFromWallsAndSearchesFindWhatIsAround) {
    testing::TestWorld world;
    Node& role = world.scene().addRoot("Role");
    // Nothing in the way: two units straight ahead.
    expectNear(CVector3::S_碰撞反弹点(role, -1), glm::vec3(0, 0, 2));
    expectNear(CVector3::S_碰撞反弹点_三线(role, -1), glm::vec3(0, 0, 2));
    Node& wall = world.scene().addRoot("Wall");
    // With a depth of 1 the near face lies half a unit before the centre, at z = 1.
    wall.transform().setPosition({0, 0, 1.5f});
    wall.add<BoxCollider>().size = {10, 2, 1};
    // The wall's face is at z = 1: the point 1.5 out from it is (0, 0, -0.5), and the target is 2 units that way.
    expectNear(CVector3::S_碰撞反弹点(role, -1), glm::vec3(0, 0, -2));
    expectNear(CVector3::S_碰撞反弹点_三线(role, -1), glm::vec3(0, 0, -2));
    // A mask without the wall's layer sees nothing.
    expectNear(CVector3::S_碰撞反弹点(role, 1 << 4), glm::vec3(0, 0, 2));
    // Turned 30° toward +X, the ahead-left feeler meets the wall first, at x = -tan(15°); the target slides 3 along
    // the wall that way and stands 1.5 out from it.
    role.transform().setLocalEulerAngles({0, 30, 0});
    // The feeler points 45° left of the 30° heading, so at -15°. That gives x = -0.268 - 3 =
    // -3.268 and z = -0.5.
    expectNear(CVector3::S_碰撞反弹点_三线2(role, -1), glm::vec3(-std::tan(glm::radians(15.0f)) - 3, 0, 1 - 1.5f),
               1e-3f);
    EXPECT_TRUE(CVector3::S_射线检测是否碰撞(glm::vec3(0), glm::vec3(0, 0, 5)));
    wall.setLayer(Physics::kIgnoreRaycastLayer);
    EXPECT_FALSE(CVector3::S_射线检测是否碰撞(glm::vec3(0), glm::vec3(0, 0, 5)));
    // Back on a visible layer, because the searches below have to find the wall again.
    wall.setLayer(0);

    // Around a point: rays find the wall ahead and a ball behind, nearest first.
    Node& ball = world.scene().addRoot("Ball");
    ball.transform().setPosition({0, 0, -3});
    ball.add<SphereCollider>().radius = 0.5f;
    const auto around = CRaycast::SearchSphere(glm::vec3(0), 5, 5);
    ASSERT_FALSE(around.empty());
    // The wall's face is 1 away, the ball's surface 3 - 0.5 = 2.5.
    EXPECT_EQ(&around.front().node(), &wall);
    EXPECT_TRUE(std::is_sorted(around.begin(), around.end(),
                               [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; }));
    EXPECT_TRUE(std::any_of(around.begin(), around.end(), [&](const RaycastHit& h) { return &h.node() == &ball; }));
    // The swept sphere reaches only forward.
    const auto ahead = CRaycast::SearchTarget(glm::vec3(0), 2);
    // ASSERT, because front() on an empty list would be undefined.
    ASSERT_EQ(ahead.size(), 1u);
    EXPECT_EQ(&ahead.front().node(), &wall);
}

} // namespace
} // namespace pellomar

#include "platform/render/sprite_renderer.h"
#include "utils/geometry/meshes.h"

namespace pellomar {
namespace {

TEST(MeshesTest, BoundsLayersAndScatteredQuads) {
    testing::TestWorld world;
    Node& root = world.scene().addRoot("Root");
    Node& a = root.addChild("A");
    a.transform().setPosition({2, 0, 0});
    a.add<MeshRenderer>().mesh = Mesh::cube(2);
    Bounds3 one = CMesh::S_GetBoundsSise(root);
    expectNear(one.center, glm::vec3(2, 0, 0));
    expectNear(one.size, glm::vec3(2));
    Node& b = root.addChild("B");
    b.transform().setPosition({-2, 1, 0});
    b.add<MeshRenderer>().mesh = Mesh::cube(2);
    root.addChild("Line").add<LineRenderer>();
    Bounds3 both = CMesh::S_GetBoundsSise(root);
    // The cubes span x from 1 to 3 and from -3 to -1; B is raised by 1, so y runs from -1 to 2.
    expectNear(both.min(), glm::vec3(-3, -1, -1));
    expectNear(both.max(), glm::vec3(3, 2, 1));
    // No renderers at all give a box of zero size.
    expectNear(CMesh::S_GetBoundsSise(std::vector<const MeshRenderer*>{}).size, glm::vec3(0));

    Node& bare = root.addChild("Bare");
    // Only nodes that carry a renderer change layer, so Bare and Root keep 0 while the line's node
    // follows.
    CMesh::S_SetLayer(root, 9);
    EXPECT_EQ(a.layer(), 9);
    EXPECT_EQ(root.find("Line")->layer(), 9);
    EXPECT_EQ(bare.layer(), 0);
    EXPECT_EQ(root.layer(), 0);

    // Quads land on a floor whose top is at y = 0.5, lifted 0.1 along its normal, relative to the box's centre.
    Node& floor = world.scene().addRoot("Floor");
    floor.add<BoxCollider>().size = {20, 1, 20};
    CMeshRandom::C_Parameter p;
    p.bounds = {glm::vec3(0, 2, 0), glm::vec3(10, 4, 10)};
    p.number = 5;
    p.heightOffect = 0.1f;
    Node& scatter = CMeshRandom::Update2(p);
    const Mesh& mesh = *scatter.get<MeshRenderer>()->mesh;
    // Each quad has four vertices of its own and two triangles, so 5 * 4 and 5 * 6.
    ASSERT_EQ(mesh.vertices.size(), 20u);
    ASSERT_EQ(mesh.triangles.size(), 30u);
    for (glm::vec3 v : mesh.vertices) EXPECT_NEAR(v.y, 0.5f + 0.1f - 2, 1e-4f);
    for (std::size_t q = 0; q < 5; ++q) {
        const float side = glm::distance(mesh.vertices[4 * q], mesh.vertices[4 * q + 1]);
        EXPECT_GE(side, 0.3f - 1e-4f);
        EXPECT_LE(side, 3.5f + 1e-4f);
    }
    // Over empty space every quad stays degenerate; no quads, an empty mesh.
    p.bounds.center = {100, 2, 100};
    for (glm::vec3 v : CMeshRandom::Update2(p).get<MeshRenderer>()->mesh->vertices) EXPECT_EQ(v, glm::vec3(0));
    p.number = 0;
    EXPECT_TRUE(CMeshRandom::Update2(p).get<MeshRenderer>()->mesh->vertices.empty());
}

} // namespace
} // namespace pellomar
