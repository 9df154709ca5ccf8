// What listening costs a screen: the engine's pitch analysis of a sung tone, each reading handed over as the host
// hands it, and each listener's steady-pitch filter. Once with one screen in the engine's result slot, as a screen
// listened before the pitch listener; once with three screens subscribed to the one listener, which the engine
// analyses for once.
#include "engines/audio/android_callback_helper.h"
#include "engines/audio/audio_process.h"
#include "engines/audio/pitch_listener.h"
#include "engines/audio/steady_pitch_filter.h"
#include "fake_host.h"
#include "support/test_world.h"
#include "test_signals.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <vector>

namespace pellomar {
namespace {

constexpr double kSeconds = 10;

/// A screen that judges what it hears.
struct Screen : Trackable {
    SteadyPitchFilter filter{SteadyPitchSettings::singing()};
    PitchSubscription listening;
    int steady = 0;
    void onPitch(float fre, float amp) { steady += filter.filter(SteadyPitchFilter::reading(fre, amp)).fre > 0; }
};

void BM_PitchListening(benchmark::State& state) {
    const int screens = int(state.range(0));
    const bool slot = state.range(1) != 0; // the one screen in the engine's slot
    testing::TestWorld world;
    testing::FakeHost host;
    AndroidCallbackHelper& helper = AndroidCallbackHelper::instance();
    std::vector<testsignals::Note> notes;
    for (int i = 0; i < int(kSeconds); ++i) notes.push_back({double(i), 0.9, 57 + (i * 5) % 12, 100, 53});
    auto sound = testsignals::render(notes, kSeconds);
    testsignals::addNoise(sound, 20, 5);
    double cpu = 0, audio = 0;
    int steady = 0;
    for (auto _ : state) {
        AudioProcess::create(testing::FakeHost::kEngineRate, 2, 0);
        AudioProcess::start();
        std::vector<std::unique_ptr<Screen>> listeners;
        for (int i = 0; i < screens; ++i) listeners.push_back(std::make_unique<Screen>());
        if (slot) {
            AudioProcess::audioCallBackWith(TuneCallBackDelegate(bind(listeners[0].get(), &Screen::onPitch)), 2);
            AudioProcess::setTuneType(0);
            AudioProcess::enableChordCal(0);
            AudioProcess::enableTuneCal(1);
            AudioProcess::enableCal(1);
            AudioProcess::enableES(0);
        } else {
            for (auto& screen : listeners)
                screen->listening =
                    PitchListener::shared().subscribe(TuneCallBackDelegate(bind(screen.get(), &Screen::onPitch)));
        }
        const std::clock_t before = std::clock();
        host.hear(sound);
        for (const auto& message : host.take("tunerCallFromJava")) helper.tunerCallFromJava(message.text);
        cpu += double(std::clock() - before) / CLOCKS_PER_SEC;
        audio += kSeconds;
        for (auto& screen : listeners) steady += screen->steady;
        listeners.clear();
        AudioProcess::free();
    }
    state.counters["core_%"] = 100 * cpu / audio;
    state.counters["steady_readings"] = steady;
}
BENCHMARK(BM_PitchListening)
    ->ArgNames({"screens", "slot"})
    ->Args({1, 1})
    ->Args({3, 0})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pellomar
