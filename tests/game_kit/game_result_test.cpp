/*
 * Checks, mostly by tables, the rules that take a finished game's result to its host: which
 * channel carries it, how its numbers are cleaned, how it is judged and what the rank card shows.
 * The functions under test work on plain values, so no scene or registry is set up. A verdict
 * comes either from the record or from the game itself, and both ways must keep the stars in line
 * with won or lost.
 */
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
    // Wanted and registered gives the wanted channel itself. Otherwise another registered one
    // stands in: Normal with the first three registered goes to Record, and with Numbers alone to
    // Numbers. Only a host with no channel at all gets no route.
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
    // Seven right of four counted is cut to 4.
    result.info.passCut = 7;
    result.info.allCut = 4;
    // NaN compares false with everything, so a plain range check would let it pass; it and
    // infinity both come out as 0.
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
    // A kind that counts no parts and hands over its status as passCut posts it as it is.
    result.info.passCut = 1;
    // With allCut 0 there is no total to cap by; capping anyway would turn this 1 into 0.
    result.info.allCut = 0;
    EXPECT_EQ(checkedResult(result).info.passCut, 1);
}

TEST(GameResultTest, AResultWithoutAVerdictIsJudgedByItsStatusAndShare) {
    struct Case {
        int status, passCut, allCut, score;
        bool won;
        int stars;
        std::optional<int> shown;
    };
    // Status 0 and at least half right wins: 2/4 passes, 1/3 does not. Any other status loses,
    // whatever the share. A win with all right has three stars and 3/4 has two; a loss has at most
    // one, and a share as small as 1/50 has none.
    const std::vector<Case> cases = {
        {0, 4, 4, 0, true, 3, std::nullopt},   // all right; a score of 0 is no number shown
        {0, 3, 4, 120, true, 2, 120},          // the score it posted is the one it showed
        {0, 2, 4, 0, true, 2, std::nullopt},   // half is a pass
        {0, 1, 4, 25, false, 1, 25},           // status 0 for every run, judged by its share
        {0, 0, 4, 0, false, 0, std::nullopt},  //
        {0, 0, 0, 0, true, 3, std::nullopt},   // nothing counted: the status alone
        {1, 0, 0, 0, false, 0, std::nullopt},  // a time-out
        {4, 4, 4, 0, false, 1, std::nullopt},  // not passed though all counted: a lost card's one star
        {0, 1, 50, 0, false, 0, std::nullopt},
        {0, 25, 50, 0, true, 2, std::nullopt},
        {0, 1, 3, 0, false, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        GameResultInfo info;
        info.status = c.status;
        info.passCut = c.passCut;
        info.allCut = c.allCut;
        info.score = c.score;
        const GameVerdict verdict = GameVerdict::of(info);
        EXPECT_EQ(verdict.won, c.won) << c.status << " " << c.passCut << "/" << c.allCut;
        EXPECT_EQ(verdict.stars, c.stars) << c.status << " " << c.passCut << "/" << c.allCut;
        EXPECT_EQ(verdict.score, c.shown) << c.status << " " << c.passCut << "/" << c.allCut;
        // A record carries no words, so a verdict drawn from one has none either.
        EXPECT_TRUE(verdict.words.empty());
    }
}

TEST(GameResultTest, AGamesOwnVerdictKeepsItsWordsAndItsStarsAgreeWithIt) {
    // Four of four would be worth three stars, but the first argument says the run was lost, and
    // that caps them at one.
    GameVerdict lost = GameVerdict::of(false, 4, 4, 300, "你敲错了三次");
    EXPECT_EQ(lost.stars, 1) << "a lost run never shows more than one star";
    EXPECT_EQ(GameVerdict::of(false, 5, 10).stars, 1) << "half right and lost";
    EXPECT_EQ(GameVerdict::of(true, 7, 10).stars, 2) << "a win at seven of ten shows more than any loss";
    EXPECT_EQ(lost.score, 300);
    EXPECT_EQ(lost.words, "你敲错了三次");
    // None of four would earn no star by its share; the win lifts it to one.
    EXPECT_EQ(GameVerdict::of(true, 0, 4).stars, 1) << "a won run shows at least one";
    GameResult result(C::Record);
    // Filling the fields directly goes round GameVerdict::of, so stars can disagree with won here.
    // checkedResult() has to bring them back: 3 on a loss goes down to 1, -1 on a win goes up to
    // 1.
    result.verdict = GameVerdict{.won = false, .stars = 3};
    EXPECT_EQ(checkedResult(result).verdict->stars, 1);
    result.verdict = GameVerdict{.won = true, .stars = -1};
    EXPECT_EQ(checkedResult(result).verdict->stars, 1);
    result.verdict.reset();
    EXPECT_FALSE(checkedResult(result).verdict) << "none stays none; the host takes the record's";
}

TEST(GameResultTest, TheRankCardShowsTheGamesVerdictNotThePostedScore) {
    GameResultInfo info;
    info.score = 335; // the play-along's posted figure: 55 and 20 for each of 14 right notes
    info.pitchRightPercent = 1;
    info.rhythmRightPercent = std::nanf("");
    struct Case {
        std::optional<GameVerdict> verdict;
        RankCard card;
    };
    // The last two numbers of a card are the rhythm share, where NaN became 0, and the pitch
    // share. A score of 0 given by the game is shown as 0, while a verdict made without one shows
    // no score. Only when there is no verdict does the posted 335 appear, and then without stars.
    const std::vector<Case> cases = {
        {GameVerdict::of(true, 14, 14, 140), {140, 3, 0, 1}},
        {GameVerdict::of(false, 0, 14, 0, "弹对了0个音"), {0, 0, 0, 1}},
        {GameVerdict::of(false, 5, 14), {std::nullopt, 1, 0, 1}},
        {std::nullopt, {335, std::nullopt, 0, 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(rankCardOf(info, c.verdict), c.card) << (c.verdict ? c.verdict->stars : -1);
}

} // namespace
} // namespace pellomar
