// The rhythm engine and its games. The engine: a frame's work over a five-minute score (it must stay the same from
// the first minute to the last) and how far its cursor strays from the clock a backing track plays by (one frame at
// most). The games under the game show's host: opening once their files are stored (budget 150 ms) and a frame of
// play before drawing (budget 1 ms).
#include "engines/score/qvt_parse.h"
#include "game_kit/base/little_game_base.h"
#include "game_kit/rhythm/music_practice_manager.h"
#include "platform/io/files.h"
#include "platform/scene/node.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "support/test_world.h"
#include "sample_stage.h"
#include "tune_text.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include "pellomar_dirs.h"

namespace pellomar {
namespace {

constexpr float kFrame = 1.0f / 60;

/// Five minutes at 120 quarters a minute: 150 measures of quarters, eighths, sixteenths, halves and rests.
std::string fiveMinuteScore() {
    static const std::string path = [] {
        std::ostringstream tune;
        tune << "title: Long Walk\ntempo: 120\n";
        const char* bars[] = {"| C4/4 D4/4 E4/4 F4/4 |", "| G4/8 G4/8 A4/8 A4/8 G4/2 |",
                              "| C5/16 B4/16 A4/16 G4/16 F4/4 r/4 E4/4 |", "| D4/2 C4/2 |"};
        for (int m = 0; m < 150; ++m) tune << bars[m % 4] << (m % 4 == 3 ? "\n" : " ");
        makeFolders(dataFolder());
        const std::string file = dataFolder() + "/bench-long-walk.qvt";
        std::ofstream(file) << score::tuneToMusicXml(tune.str());
        return file;
    }();
    return path;
}

struct Engine {
    pellomar::testing::TestWorld world;
    MusicPracticeManager* engine = nullptr;
    Engine() {
        Node& root = world.scene().addRoot("engine");
        engine = &root.add<MusicPracticeManager>();
        engine->outoInitAudioProcess = false;
        world.frames(1);
        engine->setData(MusicPracticeManager::PlayMode::BeatMode, 0, 100000, fiveMinuteScore(), "", false);
    }
};

// The engine's own work a frame, in the first and the last minute of the score.
void BM_RhythmEngineFrame(benchmark::State& state) {
    Engine e;
    if (!e.engine->hasTrack()) {
        state.SkipWithError("the score did not load");
        return;
    }
    const float from = static_cast<float>(state.range(0)) * 60;
    e.engine->Play();
    while (e.engine->CurPlayTime() < from) e.world.frames(60);
    for (auto _ : state) {
        if (!e.engine->runStatus()) {
            state.PauseTiming();
            e.engine->Reset();
            e.engine->Play();
            while (e.engine->CurPlayTime() < from) e.world.frames(60);
            state.ResumeTiming();
        }
        e.world.frames(1);
    }
}
BENCHMARK(BM_RhythmEngineFrame)->ArgName("minute")->Arg(0)->Arg(4)->Unit(benchmark::kMicrosecond);

// How far the cursor's time strays from the frames' clock over the whole score, and from the layout's time of its
// position, in frames.
void BM_RhythmEngineKeepsTime(benchmark::State& state) {
    for (auto _ : state) {
        Engine e;
        if (!e.engine->hasTrack()) {
            state.SkipWithError("the score did not load");
            return;
        }
        const rhythm::CursorTrack& track = e.engine->cursorTrack();
        e.engine->Play();
        double clock = 0, worst = 0, worstPlace = 0;
        int beat = 0;
        while (e.engine->runStatus()) {
            e.world.frames(1);
            clock += kFrame;
            if (!e.engine->runStatus()) break;
            worst = std::max(worst, std::fabs(e.engine->CurPlayTime() - clock));
            // Where the layout puts the cursor's position, in time.
            const float x = e.engine->cursor().x;
            while (beat + 1 < track.beatCount() && track.beatOffsets[static_cast<std::size_t>(beat + 1)] <= x) ++beat;
            const float speed = track.speeds[static_cast<std::size_t>(beat)];
            const double at = track.beatTimes[static_cast<std::size_t>(beat)] +
                              (x - track.beatOffsets[static_cast<std::size_t>(beat)]) / speed;
            worstPlace = std::max(worstPlace, std::fabs(at - clock));
        }
        state.counters["score_s"] = e.engine->getTotalTime();
        state.counters["drift_frames"] = worst / kFrame;
        state.counters["place_drift_frames"] = worstPlace / kFrame;
    }
}
BENCHMARK(BM_RhythmEngineKeepsTime)->Iterations(1)->Unit(benchmark::kMillisecond);

const std::map<int, const char*> kSamples = {
    {17, "knock-drum"}, {56, "rhythm-creation"}, {60, "slot-machine"}, {61, "african-drum"}, {85, "animal-rhythm"}, {42, "taiko"}};

void BM_RhythmGameOpens(benchmark::State& state) {
    const int type = static_cast<int>(state.range(0));
    bench::SampleStage stage;
    const std::string data = bench::sampleMaterial(kSamples.at(type));
    bench::timeOpens(state, stage, type, data);
}
BENCHMARK(BM_RhythmGameOpens)->ArgName("type")->Arg(17)->Arg(42)->Arg(56)->Arg(60)->Arg(61)->Arg(85)->Unit(benchmark::kMillisecond);

void BM_RhythmGameFrameOfPlay(benchmark::State& state) {
    const int type = static_cast<int>(state.range(0));
    bench::SampleStage stage;
    // Past the start: the count-down, the demonstration or the sweep is running. Four seconds of frames follow, so
    // that the average is taken over play and not over a game that has long ended.
    bench::timeFramesOfPlay(state, stage, type, bench::sampleMaterial(kSamples.at(type)), 5);
}
BENCHMARK(BM_RhythmGameFrameOfPlay)
    ->ArgName("type")
    ->Arg(17)
    ->Arg(42)
    ->Arg(56)
    ->Arg(60)
    ->Arg(61)
    ->Arg(85)
    ->Iterations(240)
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pellomar
