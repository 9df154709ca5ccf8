// The drawn hand and neck of the fingering view: for chords of both instruments, every pressing finger's skin reaches
// its fingertip target and grows out of the palm without a gap, and the thumb lies behind the neck.
#include "platform/render/sprite_renderer.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/script/template.h"
#include "practice/fingering/fingering_models.h"
#include "practice/fingering/fingering_scene.h"
#include "practice/fingering/fret_grid.h"
#include "practice/fingering/left_hand_gesture_mgr.h"
#include "support/layer_world.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <ranges>
#include <string>

namespace pellomar {
namespace {

constexpr const char* kTips[kFingerCount] = {"left_hand_finger_0_position", "left_hand_finger_1_position",
                                             "left_hand_finger_2_position", "left_hand_ring_finger_position",
                                             "left_hand_finger_4_position"};
/// How near the skin's end comes to a pressing fingertip's target, metres.
constexpr float kTouch = 0.0015f;

class FingeringModels : public ::testing::Test {
protected:
    void SetUp() override {
        TemplateLibrary::global().get(FingeringScene::kWorld).fillScene(world.scene());
        world.frames(2);
        rig = world.scene().find("FingerWorld");
        ASSERT_NE(rig, nullptr);
        hand = rig->get<LeftHandGestureMgr>();
        ASSERT_NE(hand, nullptr);
    }

    void place(GuitaType type, const FingeringGrid& grid) {
        hand->SetGuitaType(type);
        ASSERT_TRUE(hand->SetHandPosition(grid, 0));
        world.frames(30);
    }

    /// The skin of finger `i`, its points in world space.
    std::vector<glm::vec3> skinOf(int i) {
        Node* n = rig->find("hands/hand_left/fingers/Finger" + std::to_string(i));
        EXPECT_NE(n, nullptr);
        std::vector<glm::vec3> points;
        if (!n) return points;
        const auto* r = n->get<MeshRenderer>();
        for (const glm::vec3& v : r->mesh->vertices) points.push_back(n->transform().transformPoint(v));
        return points;
    }

    static float nearest(const std::vector<glm::vec3>& points, glm::vec3 to) {
        float best = std::numeric_limits<float>::max();
        for (const glm::vec3& p : points) best = std::min(best, glm::length(p - to));
        return best;
    }

    void expectJoinedHand(const char* chord) {
        SCOPED_TRACE(chord);
        Node* palm = rig->find("hands/hand_left/upperarm_l/lowerarm1_l/lowerarm2_l/lowerarm3_l/fulcrum/rotateCtr/hand_l/skin/Palm");
        ASSERT_NE(palm, nullptr);
        const Mesh& palmMesh = *palm->get<MeshRenderer>()->mesh;
        glm::vec3 half{0};
        for (const glm::vec3& v : palmMesh.vertices) half = glm::max(half, glm::abs(v));
        for (int i = 0; i < kFingerCount; ++i) {
            SCOPED_TRACE(i);
            const std::vector<glm::vec3> skin = skinOf(i);
            ASSERT_FALSE(skin.empty());
            // Part of every finger lies inside the palm, so no seam opens where it leaves it.
            const bool rooted = std::ranges::any_of(skin, [&](glm::vec3 p) {
                const glm::vec3 local = glm::abs(palm->transform().inverseTransformPoint(p));
                return local.x < half.x * 0.9f && local.y < half.y * 0.9f && local.z < half.z * 0.9f;
            });
            EXPECT_TRUE(rooted);
            const FingerKey& key = hand->fingerStateList[static_cast<std::size_t>(i)];
            if (i > 0 && !key.isNull) {
                Node* tip = rig->find(std::string("hands/hand_left/left_hand_position/") + kTips[i]);
                ASSERT_NE(tip, nullptr);
                EXPECT_LT(nearest(skin, tip->transform().position()), kTouch);
            }
        }
        // The thumb reaches round behind the neck: beyond the back of the fretboard, seen from the neck.
        Node* neck = nullptr;
        for (NeckModel* m : rig->getAllInChildren<NeckModel>())
            if (m->node().activeInHierarchy()) neck = &m->node();
        ASSERT_NE(neck, nullptr);
        const std::vector<glm::vec3> thumb = skinOf(0);
        const float deepest = std::ranges::min(thumb | std::views::transform([&](glm::vec3 p) {
                                                   return neck->transform().inverseTransformPoint(p).z;
                                               }));
        EXPECT_LT(deepest, -0.02f);
    }

    testing::LayerWorld<testing::Layer::Practice> world;
    Node* rig = nullptr;
    LeftHandGestureMgr* hand = nullptr;
};

FingeringGrid rows(std::vector<std::vector<int>> r) { return r; }

TEST_F(FingeringModels, GuitarChordsKeepTheHandInOnePiece) {
    for (const ShownChord& chord : shownChords(GuitaType::Guita)) {
        place(GuitaType::Guita, chord.grid);
        expectJoinedHand(chord.name);
    }
    // A barre high up the neck, the hand far from where it starts.
    place(GuitaType::Guita, rows({{7, 1}, {7, 1}, {8, 2}, {9, 4}, {9, 3}, {7, 1}}));
    expectJoinedHand("B as a barre at the seventh fret");
}

TEST_F(FingeringModels, UkuleleChordsKeepTheHandInOnePiece) {
    for (const ShownChord& chord : shownChords(GuitaType::Ukulele)) {
        place(GuitaType::Ukulele, chord.grid);
        expectJoinedHand(chord.name);
    }
}

TEST_F(FingeringModels, TheNeckKeepsItsGridUnderTheNewLook) {
    for (GuitaType type : {GuitaType::Guita, GuitaType::Ukulele}) {
        hand->SetGuitaType(type);
        world.frames(1);
        ASSERT_NE(hand->pointCtr, nullptr);
        const int strings = type == GuitaType::Ukulele ? 4 : 6;
        for (int f = 0; f < PointCtr::kFrets; ++f)
            for (int s = 0; s < strings; ++s) ASSERT_NE(hand->pointCtr->GetPoint(f, s), nullptr) << f << " " << s;
        EXPECT_NE(hand->pointCtr->GetPoint(-1, 0), nullptr);
        ASSERT_NE(hand->pointCtr->GetLinePointPoss(0), nullptr);
    }
}

} // namespace
} // namespace pellomar
