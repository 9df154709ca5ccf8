/*
 * Checks the photo booth's rules as plain functions, without a scene: the length of the strip, the
 * reading of frames whose ids then key the share counts, and the wording of the closing verdict.
 */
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
    // The third element is a bare string and is dropped, while the second frame is kept although
    // it has no demonstration.
    const auto frames = readFrames(JsonNode::parse(
        R"([{"id":"erhu","bg":"a.png","demonstration":"d.png"},{"id":"pipa","bg":"b.png"},"not a frame"])"));
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].demonstration, "d.png");
    // A frame nobody shared still gets its entry, with the text "0".
    EXPECT_EQ(clickCountJson(frames, {{"erhu", 2}}), R"({"click_count":{"erhu":"2","pipa":"0"}})");
}

TEST(PhotoBoothRules, TheCardTellsThePhotosTakenAndPraisesNothing) {
    for (const auto& [photos, words] : {std::pair{0, "这次没有拍照片"}, std::pair{1, "你拍了1张照片"},
                                        std::pair{3, "你拍了3张照片"}}) {
        const GameVerdict verdict = boothVerdict(photos);
        EXPECT_FALSE(verdict.judged) << photos;
        EXPECT_EQ(verdict.stars, 0) << photos;
        EXPECT_FALSE(verdict.score) << photos;
        EXPECT_EQ(verdict.words, words);
    }
}

} // namespace
} // namespace pellomar::photobooth
