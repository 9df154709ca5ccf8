// Every game of this build reports through the one door: a host that listens on any one of the given result
// channels gets each game's report, once a run, whatever channel the game reports on, with its counts held sane and
// its shares numbers.
#include "app/wiring/app_start.h"
#include "game_kit/base/game_catalogue.h"
#include "game_kit/base/little_game_base.h"
#include "platform/base/fault.h"
#include "platform/scene/node.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "support/source_assets.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pellomar {
namespace {

// What the checks need of a report, in one shape for all channels, so that the same expectations
// serve whichever way it came.
struct Heard {
    int passCut = 0, allCut = 0;
    float pitch = 0;
};

// Being Trackable lets callbacks be bound to the host and fall silent once it is destroyed, which
// the last test relies on.
class Host : public Trackable {
public:
    void onNumbers(int, int, int, int passCut, int allCut, int, std::string, std::string, int, int) {
        // This channel carries no pitch, so a zero is filled in; the check for a share that is not
        // a number is put to work by the record channels.
        heard.push_back({passCut, allCut, 0});
    }
    void onRecord(GameResultInfo info) { heard.push_back({info.passCut, info.allCut, info.pitchRightPercent}); }

    /// Listens on one channel only, as a host of that kind does.
    void listenOn(int type, ResultChannel channel) {
        // Starts from an empty set of callbacks, so that a channel registered in an earlier pass
        // for the same type cannot hear the report as well.
        LittleGameBase::registerResultCallbacks(type, {});
        switch (channel) {
        case ResultChannel::Numbers:
            LittleGameBase::registerGameResultCallback(type, bind(this, &Host::onNumbers));
            break;
        case ResultChannel::Record: LittleGameBase::registerGameResultCallback2(type, bind(this, &Host::onRecord)); break;
        case ResultChannel::Record2021:
            LittleGameBase::registerGameResultCallback_2021(type, bind(this, &Host::onRecord));
            break;
        case ResultChannel::Normal:
            LittleGameBase::registerGameResultCallbackNormal(type, bind(this, &Host::onRecord));
            break;
        }
    }
    std::vector<Heard> heard;
};

// Used for the host's side and for the game's side, which gives 4 * 4 = 16 pairs for each game
// type.
constexpr ResultChannel kChannels[] = {ResultChannel::Numbers, ResultChannel::Record, ResultChannel::Record2021,
                                       ResultChannel::Normal};

// The types are known only once the families have registered them, so the cases are slices of them, every
// `kSlices`-th type from the slice's own on: the program runs as shards side by side.
constexpr int kSlices = 4;
class EveryGameReporting : public ::testing::TestWithParam<int> {};

TEST_P(EveryGameReporting, ReportsOnceARunOnWhicheverChannelTheHostListensOn) {
    testing::TestWorld world;
    testing::useSourceAssets(PELLOMAR_BINARY_DIR);
    // The registry is global and outlives a single test, so the types are registered only if no
    // earlier test in this process has done it.
    if (!Registry::global().find("LittleGameBase")) app::registerAllTypes(Registry::global());
    Node& screen = TemplateLibrary::global().instantiate("game_kit/game_show_scene.lua");
    world.frames(1);
    const auto types = GameCatalogue::gameTypes();
    // With fewer types than slices, some slice would have nothing to run and would pass without
    // checking anything.
    ASSERT_GE(types.size(), std::size_t{kSlices});
    // Slice 1 of 4 takes the types at 1, 5, 9 and so on, so together the slices cover each type
    // exactly once.
    for (std::size_t i = static_cast<std::size_t>(GetParam()); i < types.size(); i += kSlices) {
        const int type = types[i];
        for (ResultChannel hostChannel : kChannels) {
            for (ResultChannel gameChannel : kChannels) {
                SCOPED_TRACE("type " + std::to_string(type) + ", host on " +
                             std::to_string(static_cast<int>(hostChannel)) + ", game on " +
                             std::to_string(static_cast<int>(gameChannel)));
                // A new host for each pair, so that its list starts empty and the counts below
                // belong to this pair alone.
                Host host;
                LittleGameBase* game =
                    LittleGameBase::SetData(type, "{}", screen.find("Host"), LittleGameMode::Homework);
                ASSERT_NE(game, nullptr);
                host.listenOn(type, hostChannel);
                ASSERT_TRUE(game->hasResultListener());
                // The report is made directly and not by playing, with values no real run has:
                // five passed of three played, and a share that is not a number. They must arrive
                // as three and zero.
                GameResult result(gameChannel);
                result.info.passCut = 5;
                result.info.allCut = 3;
                result.info.pitchRightPercent = std::nanf("");
                EXPECT_TRUE(game->report(result));
                EXPECT_FALSE(game->report(result)) << "a second report of the run is dropped";
                // Stops the test here if nothing came, because the next lines read the first
                // entry.
                ASSERT_EQ(host.heard.size(), 1u);
                EXPECT_EQ(host.heard[0].passCut, 3) << "no more passed than played";
                EXPECT_EQ(host.heard[0].pitch, 0) << "a share that is not a number is 0";
                // Neither the listener nor the game pointer is renewed after this. The checks that
                // follow therefore also need a second hand-over of the same type to keep the game
                // object and its callbacks.
                LittleGameBase::SetData(type, "{}", screen.find("Host"), LittleGameMode::Homework);
                EXPECT_TRUE(game->report(result)) << "a new hand-over is a new run";
                EXPECT_EQ(host.heard.size(), 2u);
                LittleGameBase::BranchBack(type);
            }
        }
        LittleGameBase::Remove(type, true);
        world.frames(1);
    }
}

INSTANTIATE_TEST_SUITE_P(Types, EveryGameReporting, ::testing::Range(0, kSlices));

TEST(EveryGame, AGoOnNoticeAfterTheRunsReportReachesTheHostWithoutCountingAsAReport) {
    testing::TestWorld world;
    testing::useSourceAssets(PELLOMAR_BINARY_DIR);
    if (!Registry::global().find("LittleGameBase")) app::registerAllTypes(Registry::global());
    Node& screen = TemplateLibrary::global().instantiate("game_kit/game_show_scene.lua");
    world.frames(1);
    const int type = GameCatalogue::gameTypes().front();
    LittleGameBase* game = LittleGameBase::SetData(type, "{}", screen.find("Host"), LittleGameMode::Homework);
    ASSERT_NE(game, nullptr);
    Host host;
    host.listenOn(type, ResultChannel::Numbers);
    // Uses up the one report of this run, so that what follows shows how a notice differs from a
    // second report.
    EXPECT_TRUE(game->report(GameResult(ResultChannel::Numbers)));
    GameResult notice(ResultChannel::Numbers);
    notice.info.mode = 6;
    notice.info.passCut = 5;
    notice.info.allCut = 3;
    EXPECT_TRUE(game->goOn(notice)) << "the child's asking to go on is not a second report";
    ASSERT_EQ(host.heard.size(), 2u);
    EXPECT_EQ(host.heard[1].passCut, 3) << "checked like a report";
    // Shows that the notice did not open a new run either: if it had, this report would be
    // accepted and the host would have heard three things.
    EXPECT_FALSE(game->report(GameResult(ResultChannel::Numbers))) << "the run has had its report";
    EXPECT_EQ(host.heard.size(), 2u);
    LittleGameBase::Remove(type, true);
}

TEST(EveryGame, AHostThatIsGoneHearsNothing) {
    testing::TestWorld world;
    testing::useSourceAssets(PELLOMAR_BINARY_DIR);
    if (!Registry::global().find("LittleGameBase")) app::registerAllTypes(Registry::global());
    Node& screen = TemplateLibrary::global().instantiate("game_kit/game_show_scene.lua");
    world.frames(1);
    const int type = GameCatalogue::gameTypes().front();
    LittleGameBase* game = LittleGameBase::SetData(type, "{}", screen.find("Host"), LittleGameMode::Homework);
    ASSERT_NE(game, nullptr);
    // Held by pointer so that the host can be destroyed in mid-run while its registration stays in
    // place.
    auto host = std::make_unique<Host>();
    host->listenOn(type, ResultChannel::Record);
    // Nothing unregisters the callback. The binding itself has to notice that its owner is gone;
    // otherwise the report below would call into a destroyed object.
    host.reset();
    EXPECT_FALSE(game->hasResultListener());
    // The result tells whether the report reached a listener, so it is false here although this is
    // the first report of the run.
    EXPECT_FALSE(game->report(GameResult(ResultChannel::Record)));
    LittleGameBase::Remove(type, true);
}

} // namespace
} // namespace pellomar
