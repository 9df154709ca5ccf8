// A game of the game show inside the show's own host screen, as the app plays it, with what the game hands back to
// its host. For the tests of the games that the show hosts.
#pragma once

#include "app/wiring/app_start.h"
#include "game_kit/base/game_result_info.h"
#include "game_kit/base/little_game_base.h"
#include "pellomar_dirs.h"
#include "platform/input/input.h"
#include "platform/io/files.h"
#include "platform/scene/node.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/window/display.h"
#include "platform/window/systems.h"
#include "support/source_assets.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pellomar::testing {

/// One result as a game hands it to its host, by either of the host's callbacks.
struct HostResult {
    int status = 0, score = 0, passCut = 0, allCut = 0, mode = 0, integral = 0;
    std::string json;
};

/// Stands where the host listens: every result that reaches it, in order.
class ResultsHeard : public Trackable {
public:
    void onResult(int status, int score, int, int passCut, int allCut, int mode, std::string json, std::string, int,
                  int integral) {
        reports.push_back({status, score, passCut, allCut, mode, integral, std::move(json)});
    }
    void onRecord(GameResultInfo info) {
        reports.push_back({info.status, info.score, info.passCut, info.allCut, info.mode, 0, info.jsonData});
    }
    /// A medal to show before the result: kept with what the host calls once it is shown.
    void onMedal(std::string url, Callback<void()> then) {
        medals.push_back(std::move(url));
        medalShown = std::move(then);
    }
    std::vector<HostResult> reports;
    std::vector<std::string> medals;
    Callback<void()> medalShown;
};

/// What runs besides the frames: nothing, the tweens, layout and input of a visible app, or all that on a headless
/// display, so that taps and drags reach the games.
enum class Touch { No, Moving, Yes };

/// The host callbacks a game's results are heard by.
enum class Heard { Numbers, NumbersAndRecords };

/// The host screen with the app's types registered; the game types named are taken out of the host after each test.
class GameInShow : public ::testing::Test {
protected:
    /// `rootType` tells whether the app's types are in yet.
    GameInShow(std::initializer_list<int> types, const char* rootType, Touch touch = Touch::No) : types(types) {
        useSourceAssets(PELLOMAR_BINARY_DIR);
        if (!Registry::global().find(rootType)) app::registerAllTypes(Registry::global());
        if (touch == Touch::Yes) display.emplace(world.engine(), DisplaySettings{.headless = true});
        if (touch == Touch::Moving) systems.emplace(world.engine());
        screen = &TemplateLibrary::global().instantiate("game_kit/game_show_scene.lua");
        world.frames(1);
    }
    ~GameInShow() override {
        for (int type : types) LittleGameBase::Remove(type, true);
        if (display) Input::reset();
    }

    /// The node the show hands its games to.
    Node* hostNode() const { return screen->find("Host"); }

    /// Hands the host a game of `type` with its data, as the show does, and listens to its results; the game as
    /// `Game`, or the idle one kept in the pool when the data could not be played (null if none was ever made).
    template <class Game = LittleGameBase>
    Game* handOver(int type, const std::string& data, LittleGameMode mode, Heard heard = Heard::Numbers) {
        LittleGameBase* game = LittleGameBase::SetData(type, data, hostNode(), mode);
        if (heard == Heard::Numbers)
            LittleGameBase::registerGameResultCallback(type, bind(&host, &ResultsHeard::onResult));
        else
            LittleGameBase::registerResultCallbacks(type, {.numbers = bind(&host, &ResultsHeard::onResult),
                                                           .record = bind(&host, &ResultsHeard::onRecord)});
        return static_cast<Game*>(game ? game : LittleGameBase::pooled(type));
    }

    /// Puts a file where the lesson folder keeps what `url` downloads.
    static void placeLessonFile(const std::string& url, const std::string& text, bool isVideo = false) {
        const std::string path = LittleGameBase::lessonPath(url, isVideo);
        makeFolders(path.substr(0, path.rfind('/')));
        EXPECT_TRUE(writeFileAtomic(path, text)) << path;
    }

    std::vector<int> types;
    TestWorld world;
    std::optional<Display> display;
    std::optional<VisibleSystems> systems;
    Node* screen = nullptr;
    ResultsHeard host;
};

} // namespace pellomar::testing
