/*
 * Plays sprite sequences, a rotation and a skewed image on a test screen and checks what is shown
 * after a number of frames. Sprites are told apart by identity, so the helper that makes them and
 * the one that finds the shown one work on the same list. Time moves forward only as the tests
 * step frames. The last test checks type registration alone and needs no screen.
 */
#include "ui/anim/frame_animations.h"

#include "../platform/render/fixture.h"
#include "platform/render/texture.h"
#include "platform/scene/behaviour.h"
#include "platform/script/type.h"
#include "ui/effects/skew_image.h"
#include "ui/register_types.h"

#include <memory>
#include <vector>

using namespace pellomar;
using pellomar::testing::ScreenTest;

namespace {

std::vector<std::shared_ptr<Sprite>> frameSprites(int count) {
    std::vector<std::shared_ptr<Sprite>> out;
    for (int i = 0; i < count; ++i) out.push_back(Sprite::create(std::make_shared<Texture>(10 + i, 20)));
    return out;
}

int shownIndex(const Image& image, const std::vector<std::shared_ptr<Sprite>>& frames) {
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (image.sprite() == frames[i].get()) return int(i);
    return -1;
}

class FrameAnimationTest : public ScreenTest {};

TEST_F(FrameAnimationTest, SpriteAnimationRunsForwardsAndBackwardsAndStopsAtEitherEnd) {
    Node& n = box("Bird", {300, 300}, {100, 100});
    auto& image = n.add<Image>();
    auto& anim = n.add<SpriteAnimation>();
    const auto frames = frameSprites(4);
    // Before Init there are no sprites, so Play must leave the animation stopped.
    anim.Play(); // nothing to play yet
    EXPECT_FALSE(anim.isPlaying());
    anim.Init(frames);
    anim.Play();
    EXPECT_EQ(shownIndex(image, frames), 0);
    std::vector<int> seen;
    // The cap of 40 turns an animation that does not end into a failed check instead of an endless
    // loop.
    for (int i = 0; i < 40 && anim.isPlaying(); ++i) {
        // The class name is needed because the local list called frames hides the method.
        ScreenTest::frames(1);
        // Repeats are folded, so the order of pictures is checked without fixing how many frames
        // each one stays.
        if (seen.empty() || seen.back() != shownIndex(image, frames)) seen.push_back(shownIndex(image, frames));
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_FALSE(anim.isPlaying());
    // The index goes back to 0 while the image keeps the last sprite, which is why the reverse run
    // below starts from the first and wraps to 3.
    EXPECT_EQ(anim.currentIndex(), 0);
    EXPECT_EQ(shownIndex(image, frames), 3); // the last picture stays

    anim.Stop();
    anim.isLoop = true;
    anim.PlayReverse();
    ScreenTest::frames(6);
    EXPECT_EQ(shownIndex(image, frames), 3); // looping backwards from the first shows the last next
}

TEST_F(FrameAnimationTest, ImageAnimationCountsItsPlaysAndLoopsWithoutEnding) {
    Node& n = box("Drum", {300, 300}, {100, 100});
    auto& anim = n.add<ImageAnimation>();
    anim.List_Sprite = frameSprites(2);
    anim.FramePerSecond = 10;
    anim.PlayTimes = 3;
    int ends = 0, allEnds = 0;
    struct Owner : Behaviour {};
    auto& owner = createNode("Owner").add<Owner>();
    anim.PlayComplete = bind(&owner, [&] { ++ends; });
    anim.AllPlayComplete = bind(&owner, [&] { ++allEnds; });
    ScreenTest::frames(2);
    anim.Play();
    // Three plays of two sprites at 10 a second take about 0.6 seconds, well within these frames.
    // Each play ends once, and the end of them all is told once.
    ScreenTest::frames(120);
    EXPECT_EQ(ends, 3);
    EXPECT_EQ(allEnds, 1);
    EXPECT_FALSE(anim.IsCanPlay);

    ends = allEnds = 0;
    anim.IsLoop = true;
    anim.Play();
    ScreenTest::frames(120);
    // While looping, neither callback is made, though the sequence wraps many times.
    EXPECT_EQ(ends + allEnds, 0);
    EXPECT_TRUE(anim.IsCanPlay);
}

TEST_F(FrameAnimationTest, ImageRotateTurnsFiftyDegreesASecond) {
    Node& n = box("Record", {300, 300}, {100, 100});
    n.add<ImageRotate>();
    ScreenTest::frames(61);
    // The frames add up to about one second; the tolerance of 1.5 degrees absorbs a frame or so of
    // difference.
    EXPECT_NEAR(n.transform().localEulerAngles().z, 50, 1.5f);
}

TEST_F(FrameAnimationTest, SkewImageMovesOnlyTheCornersGivenAnOffset) {
    Node& n = box("Beam", {300, 300}, {100, 40});
    auto& skew = n.add<UISkewImage>();
    skew.OffsetRightTop({10, 0, 0});
    const MeshData& mesh = skew.mesh();
    ASSERT_EQ(mesh.vertices.size(), 4u);
    // The corners run from bottom left through top left and top right to bottom right, around the
    // middle of a 100 by 40 box. The offset of 10 moves just the top right one, from 50 to 60.
    EXPECT_EQ(mesh.vertices[0].position, glm::vec3(-50, -20, 0));
    EXPECT_EQ(mesh.vertices[1].position, glm::vec3(-50, 20, 0));
    EXPECT_EQ(mesh.vertices[2].position, glm::vec3(60, 20, 0));
    EXPECT_EQ(mesh.vertices[3].position, glm::vec3(50, -20, 0));

    skew.setType(ImageType::Sliced);
    skew.OffsetRightTop({0, 0, 0});
    skew.OffsetRightBottom({0, 5, 0});
    // A sliced image has more vertices than the four corners, and index 7 takes the bottom right
    // offset.
    EXPECT_EQ(skew.GetOffsetVector(7), glm::vec3(0, 5, 0));
}

TEST(UiTypes, EveryWidgetIsDescribedOnce) {
    // A fresh registry, so types that other tests put in the global one cannot hide a missing
    // registration.
    Registry registry;
    ui::registerTypes(registry);
    for (const char* name : {"ClickListener", "EventTriggerListener", "UISkewImage", "SpriteAnimation"})
        EXPECT_NE(registry.find(name), nullptr) << name;
}

} // namespace
