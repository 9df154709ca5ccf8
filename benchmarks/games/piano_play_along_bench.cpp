// The play-along and melody piano games' figures: how long each type takes to open once its files are stored
// (template, data, the score read and laid out, the first frame), and the CPU a frame of play costs before drawing
// while the score runs (the grand staff of type 109, the older grand staff 88, the snow monsters 87 and the melody
// creation 90).
#include "app/wiring/app_start.h"
#include "game_kit/base/little_game_base.h"
#include "platform/io/files.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "support/test_world.h"

#include <benchmark/benchmark.h>

#include <string>

namespace pellomar {
namespace {

// Each type's data of the sample's size; the scores are not in the lesson folder, so each opens the demo score.
std::string material(int gameType) {
    switch (gameType) {
    case 87:
        return R"({"game_type":87,"game_group":{"game_data":[{"material_data":[{"bg":"","yindaoAudio":"",)"
               R"("qvt":["a.qvt","b.qvt"],"musicList":[],"jiehsuAudio":"","wrongNum":3}]}]}})";
    case 90:
        return R"({"game_type":90,"game_group":{"game_data":[{"material_data":[{"yindaoAudio":"","theme":0,)"
               R"("endMusic":"","audioTime":10,"beatNum1":4,"beatNum2":4,"list":[[[1],[0.5,0.5],[1],[0]],[[2],[1],[1]]],)"
               R"("list2":[[0,2,0,4],[1,0,0]]}]}]}})";
    default:
        return R"({"game_type":)" + std::to_string(gameType) +
               R"(,"game_group":{"game_data":[{"bgImg":"","material_data":[{"qvt":"a.qvt","bgMusic":"","startmusic":"",)"
               R"("wait_time":0,"is_max_stave":1,"theme":"1","is_have_record":false,"pianoOrKey":0,)"
               R"("parts":[{"mode":4,"index":0,"next":[{"index":-1,"precent":0}],"data":{"temp":0}}]}]}]}})";
    }
}

struct Stage {
    pellomar::testing::TestWorld world;
    Node* host = nullptr;
    Stage() {
        setFolders(defaultFolders());
        if (!Registry::global().find("NewPianoGameMusicPlay")) app::registerAllTypes(Registry::global());
        host = TemplateLibrary::global().instantiate("game_kit/game_show_scene.lua").find("Host");
        world.frames(1);
    }
    LittleGameBase* open(int gameType) {
        LittleGameBase* game = LittleGameBase::SetData(gameType, material(gameType), host, LittleGameMode::Homework);
        LittleGameBase::BranchPlay(gameType);
        world.frames(1);
        return game;
    }
};

void BM_PianoPlayAlongOpens(benchmark::State& state) {
    const int gameType = static_cast<int>(state.range(0));
    Stage stage;
    if (!stage.open(gameType)) {
        state.SkipWithError("the game did not open");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        LittleGameBase::Remove(gameType, true);
        stage.world.frames(1);
        state.ResumeTiming();
        benchmark::DoNotOptimize(stage.open(gameType));
    }
    LittleGameBase::Remove(gameType, true);
}
BENCHMARK(BM_PianoPlayAlongOpens)->ArgName("type")->Arg(109)->Arg(88)->Arg(87)->Arg(90)->Unit(benchmark::kMillisecond);

void BM_PianoPlayAlongFrame(benchmark::State& state) {
    const int gameType = static_cast<int>(state.range(0));
    Stage stage;
    if (!stage.open(gameType)) {
        state.SkipWithError("the game did not open");
        return;
    }
    // Past the count-down: the score runs (the melody game's guide and demonstration, the creation's first bar).
    stage.world.seconds(4.5f);
    for (auto _ : state) stage.world.frames(1);
    LittleGameBase::Remove(gameType, true);
}
BENCHMARK(BM_PianoPlayAlongFrame)->ArgName("type")->Arg(109)->Arg(88)->Arg(87)->Arg(90)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pellomar
