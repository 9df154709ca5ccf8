// The learn-stave games' figures: opening once their files are stored (the template built or copied, the exercise
// read, the windows and sprites laid out, the first frame run).
#include "sample_stage.h"

namespace pellomar {
namespace {

void BM_LearnStaveOpens(benchmark::State& state) {
    bench::SampleStage stage;
    const int type = static_cast<int>(state.range(0));
    // Both looks play the sprites' sample.
    bench::timeOpens(state, stage, type, bench::sampleMaterial("stave-sprites"));
}
BENCHMARK(BM_LearnStaveOpens)->ArgName("type")->Arg(29)->Arg(106)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pellomar
