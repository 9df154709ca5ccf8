// Sight-singing's figures: how long it opens once its files are stored (template copied, data read, the two-staff
// score laid out, segments built, first frame run), and the CPU a frame of a two-staff run costs before anything is
// drawn, with recording and the syllable queue on and the verdicts coming back.
#include "content/lessons/lesson_data.h"
#include "content/lessons/lesson_util.h"
#include "engines/audio/android_callback_helper.h"
#include "game_kit/base/little_game_base.h"
#include "games/sight_singing/mn_mode_sing_layer.h"
#include "notation/gamelayer/musical_notation_game_layer.h"
#include "notation/practice/musical_notation_game_practice.h"
#include "pellomar_dirs.h"
#include "platform/io/files.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/window/systems.h"
#include "sample_stage.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace pellomar {
namespace {

/// The two-staff sample as its challenge hands it over, the score stored where downloads go.
std::string material() {
    const std::string url = "http://bench.invalid/twinkle_hands.qvt";
    const std::string local = LessonUtil::URLtoLessonPath(url, LessonData::Instance().lessonId, false);
    std::filesystem::create_directories(std::filesystem::path(local).parent_path());
    std::filesystem::copy_file(std::filesystem::path(PELLOMAR_SOURCE_DIR) / "samples/games/sight-singing-segments" /
                                   "twinkle_hands.qvt",
                               local, std::filesystem::copy_options::overwrite_existing);
    return R"({"game_type":14,"game_group":{"passRate":60,"game_data":[{"material_data":[{"qvt":")" + url +
           R"(","playMode":1,"isNeedSection":1,"has_whole_play":true,"section":[4,4]}]}]}})";
}

/// The game show's host with the steps a window's frame runs before drawing, on lesson "0".
struct Stage : bench::SampleStage {
    VisibleSystems systems{world.engine()};
    Stage() { LessonData::Instance().lessonId = "0"; }
    MNModeSingLayer* open(const std::string& data) {
        auto* game = static_cast<MNModeSingLayer*>(LittleGameBase::SetData(14, data, host, LittleGameMode::Homework));
        world.frames(1);
        return game;
    }
};

void BM_SightSingingOpens(benchmark::State& state) {
    Stage stage;
    const std::string data = material();
    using Clock = std::chrono::steady_clock;
    static double firstOpen = -1;
    const auto start = Clock::now();
    MNModeSingLayer* game = stage.open(data);
    if (!game || !game->staff || game->staff->TrackNum() < 2) {
        state.SkipWithError("the two-staff score did not open");
        return;
    }
    if (firstOpen < 0) firstOpen = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    state.counters["first_open_ms"] = firstOpen;
    for (auto _ : state) {
        state.PauseTiming();
        LittleGameBase::Remove(14, true);
        stage.world.frames(1);
        state.ResumeTiming();
        benchmark::DoNotOptimize(stage.open(data));
    }
    LittleGameBase::Remove(14, true);
}
BENCHMARK(BM_SightSingingOpens)->Unit(benchmark::kMillisecond);

void BM_SightSingingFrameOfPlay(benchmark::State& state) {
    Stage stage;
    MNModeSingLayer* game = stage.open(material());
    if (!game || !game->staff || !game->practice) {
        state.SkipWithError("the game did not open");
        return;
    }
    game->enableAudioRecord = true;
    game->enableASR = true;
    game->Play();
    AndroidCallbackHelper& mic = AndroidCallbackHelper::instance();
    int frame = 0, key = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A run that reached the end starts again, so every frame scrolls.
        if (game->isGameEnd || game->IsRun() == 0) {
            game->Reset();
            game->Play();
        }
        state.ResumeTiming();
        mic.volumeCallFromJava(frame % 2 ? "-12" : "-15");
        // A verdict for the event the practice sent last, as the engine would answer it.
        if (const auto& keys = game->practice->beatKeys(); !keys.empty() && keys.rbegin()->first != key) {
            key = keys.rbegin()->first;
            game->practice->dealAudioCallBack(5, key, 0);
        }
        stage.world.frames(1);
        ++frame;
    }
    state.counters["nodes"] = game->liveNodes();
    LittleGameBase::Remove(14, true);
}
BENCHMARK(BM_SightSingingFrameOfPlay)->Unit(benchmark::kMicrosecond);

// Sight-singing from its card, a line of its song sung in time into the microphone: from each note's onset through the
// audio engine's recogniser, its answer queued to the main thread, until the note's head takes a judged colour; on
// every material.
[[maybe_unused]] const bool sightSingingSungNoteJudged = bench::timeScenarioHeardOnEveryMaterial(
    "BM_SightSingingSungNoteJudged", "heard-14", "benchmarks/games/sung_sight_singing.lua");

} // namespace
} // namespace pellomar
