#include "games/photobooth/photo_booth_game.h"

#include <gtest/gtest.h>

namespace pellomar::photobooth {
namespace {

TEST(PhotoBoothRules, TheStripHasAtLeastAScreenfulOfSlots) {
    EXPECT_EQ(slotCount(2), 6);
    EXPECT_EQ(slotCount(0), 6);
    EXPECT_EQ(slotCount(8), 8);
}

TEST(PhotoBoothRules, SharesAreCountedPerFrameAsTexts) {
    const auto frames = readFrames(JsonNode::parse(
        R"([{"id":"erhu","bg":"a.png","demonstration":"d.png"},{"id":"pipa","bg":"b.png"},"not a frame"])"));
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].demonstration, "d.png");
    EXPECT_EQ(clickCountJson(frames, {{"erhu", 2}}), R"({"click_count":{"erhu":"2","pipa":"0"}})");
}

} // namespace
} // namespace pellomar::photobooth
