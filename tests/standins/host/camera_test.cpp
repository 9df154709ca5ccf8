#include "standins/host/camera.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace pellomar::standin {
namespace {

constexpr int kWidth = 320, kHeight = 180;

/// The pixel at column `x` of row `y`, counted from the top.
std::array<std::uint8_t, 4> at(const std::vector<std::uint8_t>& rgba, int x, int y) {
    std::array<std::uint8_t, 4> p{};
    std::memcpy(p.data(), rgba.data() + (static_cast<std::size_t>(kHeight - 1 - y) * kWidth + x) * 4, 4);
    return p;
}

TEST(TestCard, AFrontCamerasMirrorViewIsTurnedButItsClockReadsAsInTheFile) {
    std::vector<std::uint8_t> filmed, shown;
    drawTestCard(filmed, kWidth, kHeight, 83.4, 2085, true);
    drawTestCard(shown, kWidth, kHeight, 83.4, 2085, true, Readout::ForMirrorView);
    mirrorPicture(shown, kWidth, kHeight);

    // The readout lies at the top, centred under the colour bars, in both: the same ink, reading the same way.
    const int top = kHeight / 10, bottom = top + kHeight / 10;
    int ink = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = kWidth / 4; x < kWidth * 3 / 4; ++x) {
            ASSERT_EQ(at(shown, x, y), at(filmed, x, y)) << x << ", " << y;
            ink += at(filmed, x, y)[0] == 0x3B;
        }
    EXPECT_GT(ink, 100) << "the clock is drawn there";
    // Below it the room, the child and the shapes are turned left for right.
    for (int y = bottom; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) ASSERT_EQ(at(shown, x, y), at(filmed, kWidth - 1 - x, y)) << x << ", " << y;
}

TEST(TestCard, TheMirrorViewDrawnTurnedIsTheFilmedCardTurned) {
    for (const bool front : {true, false})
        for (const double seconds : {0.0, 2.5, 83.4}) {
            std::vector<std::uint8_t> turnedAfter, drawnTurned;
            drawTestCard(turnedAfter, kWidth, kHeight, seconds, 2085, front, Readout::ForMirrorView);
            mirrorPicture(turnedAfter, kWidth, kHeight);
            drawMirrorView(drawnTurned, kWidth, kHeight, seconds, 2085, front);
            EXPECT_EQ(drawnTurned, turnedAfter) << "front " << front << " at " << seconds << " s";
        }
}

TEST(TestCard, MirroringTwiceGivesThePictureBack) {
    std::vector<std::uint8_t> card;
    drawTestCard(card, kWidth, kHeight, 2.5, 62, false);
    const std::vector<std::uint8_t> filmed = card;
    mirrorPicture(card, kWidth, kHeight);
    EXPECT_NE(card, filmed);
    mirrorPicture(card, kWidth, kHeight);
    EXPECT_EQ(card, filmed);
}

} // namespace
} // namespace pellomar::standin
