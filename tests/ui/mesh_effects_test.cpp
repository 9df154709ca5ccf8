/*
 * Checks the meshes, touch areas and child nodes that the visual effects produce. Gradients are
 * read back as vertex colours, the guide mask through its hole bounds and raycasts, and stave
 * lines through their anchored positions. Changes that take effect during the update, such as a
 * closing hole or removed lines, are checked only after a frame has run.
 */
#include "ui/effects/mesh_effects.h"

#include "../platform/render/fixture.h"
#include "platform/input/event_system.h"
#include "platform/render/vertex.h"
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

using namespace pellomar;

namespace {

class EffectsTest : public pellomar::testing::ScreenTest {};

TEST_F(EffectsTest, AVerticalGradientRunsFromBottomToTopAndAHorizontalOneFromLeft) {
    Node& n = box("Bar", {400, 300}, {200, 100});
    auto& image = n.add<Image>();
    auto& g = n.add<Gradient>();
    const MeshData& mesh = image.mesh();
    ASSERT_EQ(mesh.vertices.size(), 4u);
    // The bar is centred on its origin, so positive y means the top edge: white above, black below
    // by default.
    for (const Vertex& v : mesh.vertices)
        EXPECT_EQ(unpackColor(v.color), v.position.y > 0 ? palette::white : (Color{0, 0, 0, 1}));

    g.arrangement = Gradient::Arrangement::Horizontal;
    g.TopColor({1, 0, 0, 1});
    for (const Vertex& v : image.mesh().vertices) {
        const Color c = unpackColor(v.color);
        if (v.position.x < 0) EXPECT_EQ(c, (Color{1, 0, 0, 1})) << "the top colour at the left";
        else EXPECT_EQ(c, (Color{0, 0, 0, 1}));
    }
}

TEST_F(EffectsTest, TheGuideMaskLetsTouchesThroughItsHoleOnly) {
    Node& button = box("Photo", {300, 300}, {120, 80});
    button.add<Image>();
    Node& maskNode = box("Guide", {667, 375}, {1334, 750});
    auto& mask = maskNode.add<GuideMask>();
    mask.setColor({0, 0, 0, 0.6f});
    box("TargetArea", {0, 0}, {10, 10}, &maskNode);
    mask.Init();
    EXPECT_FALSE(maskNode.activeSelf());
    EXPECT_EQ(GuideMask::Self.get(), &mask);
    mask.Play(Ref<RectTransform>(RectTransform::of(button)));
    frames(1);
    EXPECT_TRUE(maskNode.activeSelf());
    // The hole is kept relative to the mask's centre at (667, 375). The button spans 240 to 360
    // across and 260 to 340 up, giving a left edge of -427 and a top edge of -35.
    EXPECT_NEAR(mask._targetMin.x, 240 - 667, 0.5f);
    EXPECT_NEAR(mask._targetMax.y, 340 - 375, 0.5f);
    // Eight triangles, two for each of the four sides around the hole.
    EXPECT_EQ(mask.mesh().indices.size(), 24u);
    EXPECT_EQ(EventSystem::raycast({300, 300}), &button) << "inside the hole the control is reached";
    EXPECT_EQ(EventSystem::raycast({800, 500}), &maskNode) << "elsewhere the mask takes the touch";

    maskNode.find("TargetArea")->setActive(false);
    frames(1);
    EXPECT_EQ(mask._targetMin, glm::vec2(0)) << "the drawn hole closes";
    mask.Close();
    EXPECT_FALSE(maskNode.activeSelf());
}

TEST_F(EffectsTest, StaveLinesAreSymmetricAndARedrawReplacesThem) {
    Node& stave = box("Stave", {667, 375}, {600, 200});
    auto& lines = stave.add<MusicDrawLine>();
    lines.DrawMuiscLine(5, 20, {0, 0, 0, 1});
    ASSERT_EQ(lines.GetMusicLine().size(), 5u);
    std::vector<float> ys;
    for (auto& l : lines.GetMusicLine()) ys.push_back(RectTransform::of(*l)->anchoredPosition().y);
    // Lines run from the top down around zero: with n lines the first is at (n - 1) / 2 gaps, 2 *
    // 20 = 40 for five and 1.5 * 20 = 30 for four.
    EXPECT_EQ(ys, (std::vector<float>{40, 20, 0, -20, -40}));
    lines.DrawMuiscLine(4, 20, {0, 0, 0, 1});
    ys.clear();
    for (auto& l : lines.GetMusicLine()) ys.push_back(RectTransform::of(*l)->anchoredPosition().y);
    EXPECT_EQ(ys, (std::vector<float>{30, 10, -10, -30}));
    frames(1);
    EXPECT_EQ(stave.childCount(), 4u) << "the old lines are gone";
    // A negative count is ignored and the four lines stay.
    lines.DrawMuiscLine(-1, 20, {0, 0, 0, 1});
    EXPECT_EQ(lines.GetMusicLine().size(), 4u);
}

} // namespace
