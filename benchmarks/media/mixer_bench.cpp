// The sound callback's cost: one card buffer of 1024 frames with many voices playing.
#include "platform/audio/audio_clip.h"
#include "platform/audio/mixer.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace pellomar {
namespace {

void BM_MixerRender(benchmark::State& state) {
    Mixer mixer;
    auto pcm = std::make_shared<PcmData>();
    pcm->sampleRate = 44100;
    pcm->samples.resize(44100 * 4);
    for (std::size_t i = 0; i < pcm->samples.size(); ++i) pcm->samples[i] = std::sin(static_cast<float>(i) * 0.05f) * 0.1f;
    for (int i = 0; i < state.range(0); ++i) {
        auto v = mixer.acquire();
        mixer.setClip(v, pcm);
        mixer.setLoop(v, true);
        mixer.play(v);
    }
    std::vector<float> out(1024 * 2);
    for (auto _ : state) {
        mixer.render(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["buffer_ms"] = 1024.0 * 1000 / Mixer::kRate;
}
BENCHMARK(BM_MixerRender)->Arg(1)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pellomar
