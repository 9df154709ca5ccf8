#include "platform/render/free_place.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace pellomar;

namespace {

const Rect kScreen{0, 0, 1334, 750};
const glm::vec2 kToast{360, 80};
const glm::vec2 kUnderBand{667, 542};
const std::string kToastPath = "Game/ToastPanel";

/// A screen of pictures drawn in the order given.
LookScreen drawn(const std::vector<Rect>& pictures) {
    LookScreen s{kScreen, {}, {}, {}};
    for (const Rect& r : pictures)
        s.pictures.push_back({"Game/Piece" + std::to_string(s.pictures.size()), r, s.pictures.size(), "piece"});
    return s;
}

Rect toastAt(glm::vec2 centre) { return {centre.x - kToast.x / 2, centre.y - kToast.y / 2, kToast.x, kToast.y}; }

TEST(FreePlace, StaysWhereNothingIsDrawn) {
    // A backdrop holds every place, so it is the ground, not something hidden.
    EXPECT_EQ(freePlace(drawn({kScreen}), kToastPath, kToast, kUnderBand), kUnderBand);
}

TEST(FreePlace, MovesOffWhatItWouldHideNearestFirst) {
    // Four animals in a row under the top band: the toast goes above them, on its own centre line.
    const LookScreen s =
        drawn({kScreen, {17, 350, 200, 230}, {317, 350, 200, 230}, {617, 350, 200, 230}, {917, 350, 200, 230}});
    const glm::vec2 at = freePlace(s, kToastPath, kToast, kUnderBand);
    EXPECT_EQ(at.x, kUnderBand.x);
    EXPECT_GE(at.y - kToast.y / 2, 580 - 1);
    EXPECT_LE(at.y - kUnderBand.y, 80);
}

TEST(FreePlace, AMachineOfOnePictureIsNoGround) {
    // A slot machine drawn as one picture holds the preferred place but covers less than half the screen: the toast
    // leaves it, for the strip of grass below it on its own centre line.
    const glm::vec2 at = freePlace(drawn({kScreen, {170, 90, 740, 610}}), kToastPath, kToast, kUnderBand);
    EXPECT_EQ(at.x, kUnderBand.x);
    EXPECT_LE(at.y + kToast.y / 2, 90 + 2);
    // With the grass taken too, it stands beside the machine.
    const glm::vec2 beside =
        freePlace(drawn({kScreen, {170, 90, 740, 610}, {0, 0, 1334, 90}}), kToastPath, kToast, kUnderBand);
    EXPECT_GE(beside.x - kToast.x / 2, 910 - 1);
}

TEST(FreePlace, WithNoFreePlaceHidesTheLeastAndNeverAButtonOrWords) {
    // Four cards fill the screen but for narrow gaps, each with its word and its button on the left; the right of
    // each card is bare paper. The place under the top band would cover the right-hand card's button.
    LookScreen s = drawn({kScreen});
    for (float x : {17.0f, 677.0f})
        for (float y : {25.0f, 385.0f}) {
            const std::string card = "Game/Card" + std::to_string(s.pictures.size());
            s.pictures.push_back({card, {x, y, 640, 340}, s.pictures.size(), "card"});
            s.texts.push_back({card + "/Word",
                               "音",
                               {x + 40, y + 250, 300, 60},
                               30,
                               false,
                               {x + 40, y + 260, 160, 40},
                               s.pictures.size()});
            s.targets.push_back({card + "/Button", {x + 40, y + 40, 100, 100}, {x + 40, y + 40, 100, 100}, true});
            s.targets.back().order = s.pictures.size() + 1;
        }
    ASSERT_FALSE(lookHiddenUnder(s, toastAt(kUnderBand), kToastPath).empty());
    const glm::vec2 at = freePlace(s, kToastPath, kToast, kUnderBand);
    const std::vector<LookHidden> hidden = lookHiddenUnder(s, toastAt(at), kToastPath);
    EXPECT_FALSE(hidden.empty());
    for (const LookHidden& h : hidden) {
        EXPECT_EQ(h.kind, LookHidden::Kind::Picture) << h.path;
        EXPECT_LE(h.share, look::kToastHidesAtMost) << h.path;
    }
}

TEST(FreePlace, KeepsOffADialogAndStandsOnItsShade) {
    // A game under a dialog's shade: the toast may lie over the game, which waits, but not over the card.
    LookScreen s = drawn({kScreen, {100, 400, 1134, 300}});
    s.pictures.push_back({"Game/Dialog/Shade", kScreen, 2, "shade", true});
    s.pictures.push_back({"Game/Dialog/Card", {347, 165, 640, 420}, 3, "card"});
    const glm::vec2 at = freePlace(s, kToastPath, kToast, kUnderBand);
    EXPECT_TRUE(lookHiddenUnder(s, toastAt(at), kToastPath).empty());
    EXPECT_GE(at.y - kToast.y / 2, 585 - 1);
}

} // namespace
