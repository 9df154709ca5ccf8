/*
 * Drives the motion components through world time and reads the resulting transforms, once for a
 * looping list of stages and once for a spinner with one part.
 */
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/ui/rect_transform.h"
#include "support/test_world.h"
#include "utils/engine/motion_components.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

TEST(MotionTest, StagesLoopOnTheirDurations) {
    testing::TestWorld world;
    Node& node = world.scene().addRoot("Stage");
    auto& stages = node.add<CStageTransform>();
    CStageTransform::C_Stage out, back;
    out.isUseLocalPosition = true;
    out.localPosition = {10, 0, 0};
    out.localPositionEase = StageEase::Linear;
    back.duration = 2; // moves nothing: it only waits
    stages.stages = {out, back};
    world.frames(2);
    // The index already names the stage that comes next, so it reads 1 while stage 0 runs.
    EXPECT_EQ(stages.index, 1);
    world.seconds(0.5f);
    EXPECT_NEAR(node.transform().localPosition().x, 5, 0.5f);
    world.seconds(0.7f);
    // At 1.2 s the one-second move is over and the two-second wait runs, so the index has wrapped
    // to 0. It stays there at 2.7 s and is 1 again at 3.3 s, past the loop's end at 3 s.
    EXPECT_EQ(stages.index, 0);
    EXPECT_FLOAT_EQ(node.transform().localPosition().x, 10); // the end value is exact
    world.seconds(1.5f);
    EXPECT_EQ(stages.index, 0);
    world.seconds(0.6f);
    EXPECT_EQ(stages.index, 1);
    EXPECT_NEAR(applyEase(StageEase::OutBack, 1), 1, 1e-5);
    EXPECT_GT(applyEase(StageEase::OutBack, 0.8f), 1);
}

TEST(MotionTest, PartsSpinAndRadiusScales) {
    testing::TestWorld world;
    Node& node = world.scene().addRoot("Spinner");
    // Kept inactive during assembly, so that activation finds the sizes and the part list
    // complete.
    node.setActive(false);
    node.add<RectTransform>().setSizeDelta({200, 200});
    Node& part = node.addChild("Part");
    part.add<RectTransform>().setSizeDelta({100, 100});
    auto& spinner = node.add<CObjRotaction>();
    spinner.isCanReverse = false;
    spinner.rotactionArray.push_back({&part, {0, 0, 90}, nullptr, 0});
    node.setActive(true);
    // Half of the 200 width is the radius, the part's 100 is half of the root's size, and a radius
    // of 50 then means a scale of 50 / 100.
    EXPECT_FLOAT_EQ(spinner.originRadius, 100);
    EXPECT_FLOAT_EQ(spinner.rotactionArray[0].rootSizeProportion, 0.5f);
    spinner.SetRedius(50);
    EXPECT_FLOAT_EQ(node.transform().localScale().x, 0.5f);
    world.seconds(1);
    EXPECT_NEAR(part.transform().localEulerAngles().z, 90, 3);
    EXPECT_THROW(spinner.S_SetRotation(3, 0), std::out_of_range);
    spinner.S_SetPartShowOrHide(false);
    EXPECT_FALSE(part.activeSelf());
}

} // namespace
} // namespace pellomar
