// The falling-note games (hand-catch-monster 81, body percussion 21, rhythm drum 18) under the game show's host:
// opening once their files are stored (budget 150 ms; the program's first open, which builds the template and
// decodes its pictures, reported apart), and a frame of play in the thick of the song, notes falling, placed and
// taken away, before drawing (budget 1 ms).
#include "game_kit/base/little_game_base.h"
#include "games/percussion/falling_note_game.h"
#include "platform/window/systems.h"
#include "sample_stage.h"

#include <benchmark/benchmark.h>

#include <map>

namespace pellomar {
namespace {

using SampleStage = bench::VisibleSampleStage;

std::string materialOf(int type) {
    static const std::map<int, const char*> samples = {
        {81, "hand-catch-monster"}, {21, "body-percussion"}, {18, "rhythm-drum"}};
    return bench::sampleMaterial(samples.at(type));
}

void BM_PercussionGameOpens(benchmark::State& state) {
    const int type = static_cast<int>(state.range(0));
    SampleStage stage;
    bench::timeOpens(state, stage, type, materialOf(type));
}
BENCHMARK(BM_PercussionGameOpens)->ArgName("type")->Arg(81)->Arg(21)->Arg(18)->Unit(benchmark::kMillisecond);

void BM_PercussionFrameOfPlay(benchmark::State& state) {
    const int type = static_cast<int>(state.range(0));
    SampleStage stage;
    auto* game = dynamic_cast<FallingNoteGame*>(stage.open(type, materialOf(type)));
    if (!game) {
        state.SkipWithError("the game did not open");
        return;
    }
    LittleGameBase::BranchPlay(type);
    // Past the count-down and into the notes.
    for (int frame = 0; frame < 900 && game->timer() < 5; ++frame) stage.world.frames(1);
    if (!game->playing()) {
        state.SkipWithError("the notes did not start to fall");
        return;
    }
    if (!bench::timeFramesWhilePlaying(state, stage, [game] { return game->playing(); })) return;
    state.counters["song_s"] = game->timer();
    LittleGameBase::Remove(type, true);
}
BENCHMARK(BM_PercussionFrameOfPlay)->ArgName("type")->Arg(81)->Arg(21)->Arg(18)->Iterations(300)->Unit(
    benchmark::kMicrosecond);

} // namespace
} // namespace pellomar
