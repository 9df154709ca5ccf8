// The voice and score games' two figures: how long each takes to open once its files are stored (template copied,
// data read, score laid out, first frame run), and the CPU a frame of play costs before anything is drawn.
#include "content/lessons/lesson_data.h"
#include "content/lessons/lesson_util.h"
#include "engines/audio/android_callback_helper.h"
#include "game_kit/base/little_game_base.h"
#include "platform/io/files.h"
#include "platform/script/type.h"
#include "sample_stage.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include "pellomar_dirs.h"

namespace pellomar {
namespace {

/// A level of each game, as the game show hands it over; the scores are the samples', stored where downloads go.
std::string material(int gameType) {
    auto stored = [](const std::string& sample, const std::string& file) {
        const std::string url = "http://bench.invalid/" + file;
        const std::string local = LessonUtil::URLtoLessonPath(url, LessonData::Instance().lessonId, false);
        std::filesystem::create_directories(std::filesystem::path(local).parent_path());
        std::filesystem::copy_file(std::filesystem::path(PELLOMAR_SOURCE_DIR) / "samples/games" / sample / file, local,
                                   std::filesystem::copy_options::overwrite_existing);
        return url;
    };
    auto level = [gameType](const std::string& entry) {
        return R"({"game_type":)" + std::to_string(gameType) + R"(,"game_group":{"game_data":[{"material_data":[)" +
               entry + "]}]}}";
    };
    switch (gameType) {
    case 46: return level(R"({"countdown":20})");
    case 113:
        return level(R"({"qvt":")" + stored("listen-sing", "little-steps.qvt") +
                     R"(","current_show_beat_count":5,"play_example_audio_times":2})");
    case 119:
        return level(R"({"qvt":")" + stored("rescue-bird", "three-birds.qvt") +
                     R"(","current_show_beat_count":1,"total_time":90})");
    case 45: return level(R"({"qvt":")" + stored("quaver-jump", "hop-hop.qvt") + R"("})");
    case 59: return level(R"({"qvt":")" + stored("rainbow-sugar", "sweet-steps.qvt") + R"("})");
    default: return level("{}");
    }
}

/// The game show's host with the steps a window's frame runs before drawing, on lesson "0".
struct Stage : bench::VisibleSampleStage {
    Stage() { LessonData::Instance().lessonId = "0"; }
};

void BM_VoiceAndRhythmGameOpens(benchmark::State& state) {
    const int gameType = static_cast<int>(state.range(0));
    Stage stage;
    bench::timeOpens(state, stage, gameType, material(gameType));
}
BENCHMARK(BM_VoiceAndRhythmGameOpens)
    ->ArgName("type")
    ->Arg(22)
    ->Arg(32)
    ->Arg(46)
    ->Arg(113)
    ->Arg(119)
    ->Arg(45)
    ->Arg(59)
    ->Unit(benchmark::kMillisecond);

void BM_VoiceAndRhythmFrameOfPlay(benchmark::State& state) {
    const int gameType = static_cast<int>(state.range(0));
    Stage stage;
    if (!stage.open(gameType, material(gameType))) {
        state.SkipWithError("the game did not open");
        return;
    }
    // Past the count-down, with the microphone hearing a loud tone.
    stage.world.seconds(4);
    AndroidCallbackHelper& mic = AndroidCallbackHelper::instance();
    int frame = 0;
    for (auto _ : state) {
        mic.volumeCallFromJava(frame % 2 ? "-12" : "-15");
        mic.tunerCallFromJava("392.00-0.5");
        stage.world.frames(1);
        ++frame;
    }
    LittleGameBase::Remove(gameType, true);
}
BENCHMARK(BM_VoiceAndRhythmFrameOfPlay)
    ->ArgName("type")
    ->Arg(22)
    ->Arg(32)
    ->Arg(46)
    ->Arg(113)
    ->Arg(119)
    ->Arg(45)
    ->Arg(59)
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pellomar
