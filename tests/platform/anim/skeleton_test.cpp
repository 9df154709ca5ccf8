#include "platform/anim/skeleton.h"

#include "platform/base/fault.h"
#include "platform/render/skinned_figure.h"
#include "platform/scene/transform.h"
#include "../render/fixture.h"
#include "platform/render/atlas.h"
#include "platform/script/value.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace pellomar;

namespace {

void expectNear(glm::vec3 got, glm::vec3 want, const std::string& what = {}) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

BonePose at(glm::vec3 p, glm::vec3 turn = glm::vec3(0), glm::vec3 scale = glm::vec3(1)) {
    return {p, quatFromEuler(turn), scale};
}

glm::vec3 origin(const glm::mat4& m) { return glm::vec3(m[3]); }

/// An arm: a shoulder at (0, 1, 0), an elbow 1 along x from it, a hand 1 further.
Skeleton arm() {
    Skeleton s;
    const int shoulder = s.add("shoulder", -1, at({0, 1, 0}));
    const int elbow = s.add("elbow", shoulder, at({1, 0, 0}));
    s.add("hand", elbow, at({1, 0, 0}));
    return s;
}

TEST(SkeletonTest, BonesAreTurnedMovedAndScaledByTheirParents) {
    struct Case {
        const char* what;
        BonePose shoulder, elbow;
        glm::vec3 elbowAt, handAt;
    };
    const Case cases[] = {
        {"rest", at({0, 1, 0}), at({1, 0, 0}), {1, 1, 0}, {2, 1, 0}},
        // A turn about z of the shoulder carries the whole arm up.
        {"shoulder up", at({0, 1, 0}, {0, 0, 90}), at({1, 0, 0}), {0, 2, 0}, {0, 3, 0}},
        // The elbow's own turn moves the hand only.
        {"elbow bent", at({0, 1, 0}), at({1, 0, 0}, {0, 0, 90}), {1, 1, 0}, {1, 2, 0}},
        // A scaled parent stretches its children's places.
        {"shoulder doubled", at({0, 1, 0}, {}, {2, 2, 2}), at({1, 0, 0}), {2, 1, 0}, {4, 1, 0}},
        {"both turned", at({0, 1, 0}, {0, 0, 90}), at({1, 0, 0}, {0, 0, 90}), {0, 2, 0}, {-1, 2, 0}},
    };
    const Skeleton s = arm();
    for (const Case& c : cases) {
        std::vector<BonePose> local = s.restPose();
        local[0] = c.shoulder;
        local[1] = c.elbow;
        std::vector<glm::mat4> world;
        s.worldMatrices(local, world);
        expectNear(origin(world[1]), c.elbowAt, c.what);
        expectNear(origin(world[2]), c.handAt, c.what);
    }
}

TEST(SkeletonTest, ABoneComesAfterItsParentAndIsFoundByName) {
    Skeleton s = arm();
    EXPECT_EQ(s.find("elbow"), 1);
    EXPECT_EQ(s.find("tail"), -1);
    EXPECT_THROW(s.add("finger", 7, {}), ScriptError);
    EXPECT_THROW(s.add("finger", -2, {}), ScriptError);
}

TEST(SkeletonTest, KeysAreHeldAtTheEndsAndBlendedBetween) {
    BoneTrack track{1, {{0, at({0, 0, 0})}, {1, at({2, 0, 0}, {0, 0, 90})}, {3, at({2, 4, 0}, {0, 0, 90}, {3, 1, 1})}}};
    struct Case {
        float time;
        glm::vec3 position, scale;
        float turnZ;
    };
    const Case cases[] = {
        {-1, {0, 0, 0}, {1, 1, 1}, 0},  {0, {0, 0, 0}, {1, 1, 1}, 0},  {0.5f, {1, 0, 0}, {1, 1, 1}, 45},
        {1, {2, 0, 0}, {1, 1, 1}, 90},  {2, {2, 2, 0}, {2, 1, 1}, 90}, {3, {2, 4, 0}, {3, 1, 1}, 90},
        {9, {2, 4, 0}, {3, 1, 1}, 90},
    };
    for (const Case& c : cases) {
        const BonePose p = track.at(c.time);
        const std::string what = "at " + std::to_string(c.time);
        expectNear(p.position, c.position, what);
        expectNear(p.scale, c.scale, what);
        // The turn of the x axis tells the angle about z.
        const glm::vec3 x = p.rotation * glm::vec3(1, 0, 0);
        EXPECT_NEAR(glm::degrees(std::atan2(x.y, x.x)), c.turnZ, 1e-2f) << what;
    }
    EXPECT_EQ(BoneTrack{}.at(1).position, glm::vec3(0));
}

TEST(SkeletonTest, AClipPutsItsKeysOnTheRestPoseAndWrapsOnlyWhenLooping) {
    const Skeleton s = arm();
    SkeletonClip wave{"wave", 2, {{1, {{0, at({0, 0, 0})}, {2, at({0, 0, 0}, {0, 0, 90})}}}}};
    struct Case {
        float time;
        bool loop;
        float elbowTurn;
    };
    const Case cases[] = {{1, false, 45}, {3, false, 90}, {3, true, 45}, {-0.5f, true, 67.5f}, {-0.5f, false, 0}};
    for (const Case& c : cases) {
        std::vector<BonePose> local = s.restPose();
        wave.apply(s, c.time, c.loop, local);
        const std::string what = std::to_string(c.time) + (c.loop ? " looping" : "");
        // The key's move adds to the rest place; bones without keys keep theirs.
        expectNear(local[1].position, {1, 0, 0}, what);
        expectNear(local[0].position, {0, 1, 0}, what);
        const glm::vec3 x = local[1].rotation * glm::vec3(1, 0, 0);
        EXPECT_NEAR(glm::degrees(std::atan2(x.y, x.x)), c.elbowTurn, 1e-2f) << what;
    }
}

TEST(SkeletonTest, SkinFollowsItsBonesByWeight) {
    const Skeleton s = arm();
    std::vector<glm::mat4> rest, now, skin;
    s.worldMatrices(s.restPose(), rest);
    std::vector<BonePose> local = s.restPose();
    local[1].rotation = quatFromEuler({0, 0, 90});
    s.worldMatrices(local, now);
    skinMatrices(rest, now, skin);

    SkinnedMesh mesh;
    // A point on the forearm, one at the elbow shared half and half with the upper arm, one on the upper arm.
    mesh.positions = {{1.5f, 1, 0}, {1.5f, 1, 0}, {0.5f, 1.2f, 0}};
    mesh.normals = {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}};
    mesh.weights = {SkinWeights::one(1), SkinWeights::two(0, 1, 0.5f), SkinWeights::one(0)};
    std::vector<glm::vec3> points, normals;
    skinPoints(mesh, skin, points, normals);
    expectNear(points[0], {1, 1.5f, 0}, "with the forearm");
    expectNear(points[1], {1.25f, 1.25f, 0}, "half way");
    expectNear(points[2], {0.5f, 1.2f, 0}, "the upper arm stays");
    expectNear(normals[0], {-1, 0, 0}, "the normal turns with it");
    expectNear(normals[2], {0, 1, 0});
    for (const glm::vec3& n : normals) EXPECT_NEAR(glm::length(n), 1, 1e-4f);

    // At rest the skin is where it was made.
    s.worldMatrices(s.restPose(), now);
    skinMatrices(rest, now, skin);
    skinPoints(mesh, skin, points, normals);
    for (std::size_t i = 0; i < points.size(); ++i) expectNear(points[i], mesh.positions[i]);
}

TEST(SkeletonTest, WeightsAddUpToOne) {
    SkinWeights w{{0, 1, 2, 0}, {2, 1, 1, 0}};
    w.normalize();
    EXPECT_FLOAT_EQ(w.weight[0], 0.5f);
    EXPECT_FLOAT_EQ(w.weight[1] + w.weight[2], 0.5f);
    SkinWeights none{{3, 0, 0, 0}, {0, -1, 0, 0}};
    none.normalize();
    EXPECT_EQ(none.weight[0], 1);
    EXPECT_EQ(none.weight[1], 0);
    EXPECT_FLOAT_EQ(SkinWeights::two(0, 1, 1.5f).weight[1], 1);
}

// ---- figures made from a template's table ----

Value list(ValueList l) { return Value(std::move(l)); }
Value vec(float x, float y, float z) { return list({x, y, z}); }

/// An upright arm of three bones with a limb through them and a ball at the hand, and two clips.
Value armTable() {
    return Value(ValueEntries{
        {"bones", list({Value(ValueEntries{{"name", "shoulder"}, {"at", vec(0, 1, 0)}}),
                        Value(ValueEntries{{"name", "elbow"}, {"parent", "shoulder"}, {"at", vec(0, 1, 0)}}),
                        Value(ValueEntries{{"name", "hand"}, {"parent", "elbow"}, {"at", vec(0, 1, 0)}})})},
        {"parts", list({Value(ValueEntries{{"kind", "limb"},
                                           {"bones", list({"shoulder", "elbow", "hand"})},
                                           {"radius", 0.1},
                                           {"color", "#FF7A6B"}}),
                        Value(ValueEntries{{"kind", "ball"}, {"bone", "hand"}, {"size", vec(0.3f, 0.3f, 0.3f)}})})},
        {"clips",
         list({Value(ValueEntries{
                   {"name", "bend"},
                   {"length", 1},
                   {"keys", list({Value(ValueEntries{{"bone", "elbow"}, {"time", 0}}),
                                  Value(ValueEntries{{"bone", "elbow"}, {"time", 1}, {"turn", vec(0, 0, -90)}})})}}),
               Value(ValueEntries{
                   {"name", "lift"},
                   {"length", 0.5},
                   {"keys", list({Value(ValueEntries{{"bone", "shoulder"}, {"time", 0.5}, {"move", vec(0, 2, 0)}})})}})})},
    });
}

TEST(SkinnedFigureTest, ATableMakesBonesSkinAndClips) {
    const FigureData f = figureFrom(armTable());
    ASSERT_EQ(f.skeleton.size(), 3u);
    ASSERT_EQ(f.clips.size(), 2u);
    ASSERT_NE(f.clip("bend"), nullptr);
    EXPECT_EQ(f.clip("walk"), nullptr);
    const SkinnedMesh& skin = f.skin;
    ASSERT_FALSE(skin.positions.empty());
    EXPECT_EQ(skin.normals.size(), skin.positions.size());
    EXPECT_EQ(skin.weights.size(), skin.positions.size());
    EXPECT_EQ(skin.colors.size(), skin.positions.size());
    for (std::uint32_t t : skin.triangles) ASSERT_LT(t, skin.positions.size());
    // The limb runs from the shoulder (y 1) to the hand (y 3); the ball sits round the hand.
    float lo = 1e9f, hi = -1e9f;
    for (const glm::vec3& p : skin.positions) {
        lo = std::min(lo, p.y);
        hi = std::max(hi, p.y);
    }
    EXPECT_NEAR(lo, 0.9f, 0.02f);
    EXPECT_NEAR(hi, 3.15f, 0.02f);
}

TEST(SkinnedFigureTest, WrongNamesAreErrorsThatSayWhich) {
    auto failure = [](Value table) {
        try {
            figureFrom(table);
        } catch (const ScriptError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(failure(Value(ValueEntries{{"bones", list({Value(ValueEntries{{"name", "a"}, {"parent", "b"}})})}})),
              "bone: no bone \"b\"");
    EXPECT_EQ(failure(Value(ValueEntries{{"bones", list({Value(ValueEntries{{"name", "a"}})})},
                                         {"parts", list({Value(ValueEntries{{"kind", "cube"}})})}})),
              "figure part: no kind \"cube\" (ball or limb)");
    EXPECT_EQ(failure(Value(ValueEntries{
                  {"bones", list({Value(ValueEntries{{"name", "a"}})})},
                  {"parts", list({Value(ValueEntries{{"kind", "limb"}, {"bones", list({"a"})}})})}})),
              "limb: it needs at least two bones");
}

TEST(SkinnedFigureTest, ALimbBendsAtItsJointAndItsRootStays) {
    FigureRig rig;
    rig.load(armTable());
    const std::vector<glm::vec3> rest = rig.positions();
    ASSERT_TRUE(rig.setAnimation(0, "bend", false));
    rig.update(1);
    // The elbow turned a right angle: the hand is now 1 along +x from the elbow.
    expectNear(rig.bonePosition("hand"), {1, 2, 0});
    float farthestX = -1e9f;
    const std::vector<glm::vec3>& now = rig.positions();
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (rest[i].y < 1.5f) expectNear(now[i], rest[i], "the upper arm stays");
        farthestX = std::max(farthestX, now[i].x);
    }
    EXPECT_NEAR(farthestX, 1.15f, 0.02f) << "the ball at the hand went with it";
}

TEST(SkinnedFigureTest, TracksPlayOverEachOtherAndAClipThatDoesNotLoopEndsOnce) {
    FigureRig rig;
    rig.load(armTable());
    std::vector<std::string> ended;
    struct Owner : Object {} owner;
    rig.player().onComplete.add(bind(&owner, [&](const std::string& name) { ended.push_back(name); }));
    EXPECT_FALSE(rig.setAnimation(0, "walk", true));
    EXPECT_EQ(rig.player().current(0), "");
    ASSERT_TRUE(rig.setAnimation(0, "bend", true));
    ASSERT_TRUE(rig.setAnimation(1, "lift", false));
    rig.update(0.25f);
    rig.update(0.25f);
    rig.update(0.25f);
    EXPECT_EQ(ended, std::vector<std::string>{"lift"});
    // The lift holds its last pose over the bending that goes on below it.
    expectNear(rig.bonePosition("shoulder"), {0, 3, 0});
    EXPECT_NEAR(rig.player().trackTime(0), 0.75f, 1e-5f);
    rig.update(1);
    EXPECT_EQ(ended.size(), 1u);
    // A new clip on a track replaces the old one from its start.
    ASSERT_TRUE(rig.setAnimation(1, "bend", false));
    EXPECT_EQ(rig.player().current(1), "bend");
    EXPECT_EQ(rig.player().trackTime(1), 0);
    rig.player().clearTrack(1);
    rig.update(0);
    expectNear(rig.bonePosition("shoulder"), {0, 1, 0});
}

class SkinnedFigureGraphicTest : public pellomar::testing::ScreenTest {};

TEST_F(SkinnedFigureGraphicTest, ACanvasFigureDrawsItsFrontFacesInItsRectangleFromThePivotAndFollowsItsClip) {
    Node& n = box("Figure", {667, 375}, {400, 400});
    RectTransform::of(n)->setPivot({0.5f, 0});
    // As a template makes it: the fields are set before the figure is first active.
    n.setActive(false);
    auto& figure = n.add<SkinnedFigureGraphic>();
    figure.figure = armTable();
    figure.pixelsPerUnit = 100;
    n.setActive(true);
    frames(2);
    auto extent = [&] {
        const MeshData& m = figure.mesh();
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (const auto& v : m.vertices) lo = glm::min(lo, glm::vec2(v.position)), hi = glm::max(hi, glm::vec2(v.position));
        return std::pair{lo, hi};
    };
    const MeshData& m = figure.mesh();
    ASSERT_FALSE(m.indices.empty()) << "the figure draws";
    // Plain colour, as every graphic without a texture: from the atlas's white block (elsewhere it may be clear).
    for (const auto& v : m.vertices) ASSERT_EQ(v.uv, Atlas::shared().whiteUv());
    // Far faces are left out: fewer triangles than the skin has.
    EXPECT_LT(m.indices.size(), figure.rig().data()->skin.triangles.size());
    const auto [lo, hi] = extent();
    // The arm stands 3 units (and the hand ball's half) tall from the pivot at the bottom edge.
    EXPECT_NEAR(lo.y, 100 - 10, 12);
    EXPECT_GT(hi.y, 300);
    EXPECT_LT(hi.y, 360);
    ASSERT_TRUE(figure.setAnimation(0, "bend", false));
    frames(70);
    EXPECT_LT(extent().second.y, 260) << "the bent arm is lower";
}

} // namespace
