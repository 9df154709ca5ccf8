#include "game_kit/base/game_result.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pellomar {
namespace {

using C = ResultChannel;

TEST(GameResultTest, AResultReachesTheNearestChannelTheHostRegistered) {
    struct Case {
        C wanted;
        std::array<bool, kResultChannels> registered; // numbers, record, 2021, normal
        std::optional<C> route;
    };
    const std::vector<Case> cases = {
        {C::Numbers, {true, true, true, true}, C::Numbers},
        {C::Record2021, {true, true, true, true}, C::Record2021},
        {C::Record2021, {true, true, false, false}, C::Record},
        {C::Normal, {true, true, true, false}, C::Record},
        {C::Normal, {true, false, false, false}, C::Numbers},
        {C::Numbers, {false, false, true, false}, C::Record2021},
        {C::Record, {false, false, false, true}, C::Normal},
        {C::Record, {false, false, false, false}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(routeResult(c.wanted, c.registered), c.route) << static_cast<int>(c.wanted);
}

TEST(GameResultTest, CountsAndSharesAreHeldSane) {
    GameResult result(C::Record);
    result.info.passCut = 7;
    result.info.allCut = 4;
    result.info.pitchRightPercent = std::nanf("");
    result.info.rhythmRightPercent = INFINITY;
    GameResult checked = checkedResult(result);
    EXPECT_EQ(checked.info.passCut, 4);
    EXPECT_EQ(checked.info.pitchRightPercent, 0);
    EXPECT_EQ(checked.info.rhythmRightPercent, 0);
    result.info.passCut = -2;
    result.info.allCut = -1;
    checked = checkedResult(result);
    EXPECT_EQ(checked.info.passCut, 0);
    EXPECT_EQ(checked.info.allCut, 0);
    result.info.passCut = 2;
    result.info.allCut = 3;
    result.info.pitchRightPercent = 0.5f;
    checked = checkedResult(result);
    EXPECT_EQ(checked.info.passCut, 2);
    EXPECT_EQ(checked.info.pitchRightPercent, 0.5f);
}

} // namespace
} // namespace pellomar
