// The cursor-fish practices' figures: opening the listening practice (47) and the demo (65) on their samples once
// their files are stored (budget 150 ms), the program's first open of each, which builds the template and decodes the
// strip's pictures, reported apart.
#include "sample_stage.h"

#include "game_kit/base/little_game_base.h"
#include "platform/window/systems.h"

#include <map>

namespace pellomar {
namespace {

using SampleStage = bench::VisibleSampleStage;

void BM_CursorFishOpens(benchmark::State& state) {
    const int type = static_cast<int>(state.range(0));
    static const std::map<int, const char*> samples = {{47, "cursor-fish"}, {65, "cursor-fish-demo"}};
    SampleStage stage;
    bench::timeOpens(state, stage, type, bench::sampleMaterial(samples.at(type)));
}
BENCHMARK(BM_CursorFishOpens)->ArgName("type")->Arg(47)->Arg(65)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pellomar
