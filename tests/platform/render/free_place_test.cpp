#include "platform/render/free_place.h"

#include <gtest/gtest.h>

using namespace pellomar;

namespace {

const Rect kScreen{0, 0, 1334, 750};
const glm::vec2 kToast{360, 80};
const glm::vec2 kUnderBand{667, 542};

TEST(FreePlace, StaysWhereNothingIsDrawn) {
    // A backdrop holds every place, so it is the ground, not something hidden.
    EXPECT_EQ(freePlace({kScreen}, kScreen, kToast, kUnderBand), kUnderBand);
}

TEST(FreePlace, MovesOffWhatItWouldHideNearestFirst) {
    // Four animals in a row under the top band: the toast goes above them, on its own centre line.
    const std::vector<Rect> animals{{17, 350, 200, 230}, {317, 350, 200, 230}, {617, 350, 200, 230}, {917, 350, 200, 230}};
    const glm::vec2 at = freePlace(animals, kScreen, kToast, kUnderBand);
    EXPECT_EQ(at.x, kUnderBand.x);
    EXPECT_GE(at.y - kToast.y / 2, 580 - 1);
    EXPECT_LE(at.y - kUnderBand.y, 80);
}

TEST(FreePlace, AMachineOfOnePictureIsNoGround) {
    // A slot machine drawn as one picture holds the preferred place but covers less than half the screen: the toast
    // leaves it, for the strip of grass below it on its own centre line.
    const std::vector<Rect> drawn{kScreen, {170, 90, 740, 610}};
    const glm::vec2 at = freePlace(drawn, kScreen, kToast, kUnderBand);
    EXPECT_EQ(at.x, kUnderBand.x);
    EXPECT_LE(at.y + kToast.y / 2, 90 + 2);
    // With the grass taken too, it stands beside the machine.
    const std::vector<Rect> more{kScreen, {170, 90, 740, 610}, {0, 0, 1334, 90}};
    const glm::vec2 beside = freePlace(more, kScreen, kToast, kUnderBand);
    EXPECT_GE(beside.x - kToast.x / 2, 910 - 1);
}

TEST(FreePlace, KeepsThePreferredPlaceWhenNoneIsFree) {
    std::vector<Rect> tiles;
    for (float x = 0; x < 1334; x += 100)
        for (float y = 0; y < 750; y += 100) tiles.push_back({x, y, 90, 90});
    EXPECT_EQ(freePlace(tiles, kScreen, kToast, kUnderBand), kUnderBand);
}

} // namespace
