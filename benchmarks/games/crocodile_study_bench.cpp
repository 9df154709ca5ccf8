// The crocodile picture game and the study-pitch game: opening on their samples once the files are stored (the
// template built or copied, the score read and laid out, the first frame run), the CPU of a frame while a picture
// swims in or a note slides to the fire, before anything is drawn, and a note heard on a piano (or sung) from its tone
// entering the microphone to its verdict.
#include "game_kit/base/little_game_base.h"
#include "games/pitch/study_pitch_game.h"
#include "sample_stage.h"

#include <map>

namespace pellomar {
namespace {

const std::map<int, const char*> kSamples = {{86, "crocodile-fish"}, {102, "crocodile-bells"}, {89, "study-pitch"}};

void BM_CrocodileStudyOpens(benchmark::State& state) {
    const int type = static_cast<int>(state.range(0));
    bench::SampleStage stage;
    bench::timeOpens(state, stage, type, bench::sampleMaterial(kSamples.at(type)));
}
BENCHMARK(BM_CrocodileStudyOpens)->ArgName("type")->Arg(86)->Arg(102)->Arg(89)->Unit(benchmark::kMillisecond);

void BM_CrocodileStudyFrameOfPlay(benchmark::State& state) {
    const int type = static_cast<int>(state.range(0));
    bench::SampleStage stage;
    if (!stage.openSample(type, kSamples.at(type))) {
        state.SkipWithError("the game did not open");
        return;
    }
    LittleGameBase::BranchPlay(type);
    // The count-down (and the study game's guide) are over; a picture swims in, a note rides its bubble onto the
    // staff and slides towards the fire.
    if (type == 89) {
        auto* study = dynamic_cast<GRhythm_StudyPitchGame*>(LittleGameBase::pooled(type));
        for (int wait = 0; study && !study->gameStart && wait < 60; ++wait) stage.world.seconds(0.5f);
        if (!study || !study->gameStart) {
            state.SkipWithError("the study game did not start");
            return;
        }
        stage.world.seconds(1.5f);
    } else {
        stage.world.seconds(3.5f);
    }
    for (auto _ : state) stage.world.frames(1);
    LittleGameBase::Remove(type, true);
}
BENCHMARK(BM_CrocodileStudyFrameOfPlay)
    ->ArgName("type")
    ->Arg(86)
    ->Arg(102)
    ->Arg(89)
    ->Iterations(60)
    ->Unit(benchmark::kMicrosecond);

[[maybe_unused]] const bool crocodileSungNoteJudged =
    bench::timeHeardOnEveryMaterial("BM_CrocodileSungNoteJudged", 86, "heard_crocodile.lua");

[[maybe_unused]] const bool studyPitchHeardNoteJudged =
    bench::timeHeardOnEveryMaterial("BM_StudyPitchHeardNoteJudged", 89, "heard_study_pitch.lua");

} // namespace
} // namespace pellomar
