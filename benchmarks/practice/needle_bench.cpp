// How soon the tuner's needle answers a plucked string: sampled strings with noise 25 dB below, heard through the
// audio library on its own clock, each reading handed to a tuning session, the reading path every tuner panel runs.
// The time runs from the pluck to the first reading that moved the needle or matched the string; the worst string is
// the figure, the median beside it.
#include "fake_host.h"
#include "practice/tuner/tuner_session.h"
#include "test_signals.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace pellomar {
namespace {

constexpr double kPluckAt = 0.2; // seconds into each sound

double answerMs(testing::FakeHost& host, TunerSession& session, int program, int pitch, double cents) {
    auto sound = testsignals::render({{kPluckAt, 0.9, pitch, 100, program, 0, cents}}, 1.2);
    testsignals::addNoise(sound, 25, static_cast<uint32_t>(pitch * 13 + program));
    const double start = host.nextSampleMs();
    host.hear(sound);
    double first = -1;
    for (const auto& message : host.take("tunerCallFromJava")) {
        float hz = 0, amp = 0;
        if (std::sscanf(message.text.c_str(), "%f-%f", &hz, &amp) != 2) continue;
        const auto outcome = session.onReading(hz, amp);
        if (outcome.kind != ReadingOutcome::Kind::Nothing && first < 0) first = message.atMs - start - kPluckAt * 1000;
    }
    host.silence(0.5);
    host.take("tunerCallFromJava");
    session.endMatchDisplay();
    return first;
}

void BM_NeedleAnswersAPluck(benchmark::State& state) {
    std::vector<double> answers;
    int unanswered = 0, plucks = 0;
    for (auto _ : state) {
        testing::FakeHost host;
        void* engine = audioProcess_new(32000);
        audioProcess_start(engine);
        audioProcess_enableTuneCal(engine, 1);
        // The six guitar strings in tune and 20 cents sharp (steel strings), and the ukulele's A string sharp and in
        // tune (nylon).
        TunerSession guitar(Instrument::Guitar);
        for (int pitch : {40, 45, 50, 55, 59, 64})
            for (double cents : {20.0, 0.0}) {
                const double ms = answerMs(host, guitar, 25, pitch, cents);
                ++plucks;
                if (ms < 0) ++unanswered;
                else answers.push_back(ms);
            }
        TunerSession ukulele(Instrument::Ukulele);
        for (double cents : {20.0, 0.0}) {
            const double ms = answerMs(host, ukulele, 24, 69, cents);
            ++plucks;
            if (ms < 0) ++unanswered;
            else answers.push_back(ms);
        }
        audioProcess_free(engine);
    }
    state.counters["plucks"] = plucks;
    state.counters["unanswered"] = unanswered;
    // A pluck that was never answered counts as never: the figure cannot be met then.
    std::sort(answers.begin(), answers.end());
    state.counters["answer_ms"] = unanswered || answers.empty() ? 1e9 : answers.back();
    state.counters["answer_ms_median"] = answers.empty() ? 1e9 : answers[answers.size() / 2];
}
BENCHMARK(BM_NeedleAnswersAPluck)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pellomar
