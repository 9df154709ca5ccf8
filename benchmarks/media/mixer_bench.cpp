// The sound callback's cost: one card buffer of 1024 frames with many voices playing, and what it allocates.
#include "platform/audio/mixer.h"

#include "platform/audio/audio_clip.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <new>

namespace {
// Allocations made by this thread; the whole program's operator new counts them.
thread_local long allocationsHere = 0;
} // namespace

void* operator new(std::size_t size) {
    ++allocationsHere;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace pellomar {
namespace {

void BM_MixerRender(benchmark::State& state) {
    Mixer mixer;
    auto pcm = std::make_shared<PcmData>();
    pcm->sampleRate = 44100;
    pcm->samples.resize(44100 * 4);
    for (std::size_t i = 0; i < pcm->samples.size(); ++i)
        pcm->samples[i] = std::sin(static_cast<float>(i) * 0.05f) * 0.1f;
    for (int i = 0; i < state.range(0); ++i) {
        auto v = mixer.acquire();
        mixer.setClip(v, pcm);
        mixer.setLoop(v, true);
        mixer.play(v);
    }
    std::vector<float> out(1024 * 2);
    mixer.render(out.data(), 1024);
    long allocations = 0;
    for (auto _ : state) {
        const long before = allocationsHere;
        mixer.render(out.data(), 1024);
        allocations += allocationsHere - before;
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["buffer_ms"] = 1024.0 * 1000 / Mixer::kRate;
    state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK(BM_MixerRender)->Arg(1)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pellomar
