// How soon the tuner's needle answers a plucked string: sampled strings with noise 25 dB below, heard through the
// audio library on its own clock, each reading handed to a tuning session, the reading path every tuner panel runs.
// The time runs from the pluck to the first reading that moved the needle or matched the string; the worst string is
// the figure, the median beside it. Where it goes: the tracker's first reading of the string after the pluck, and the
// steady-pitch filter's wait from that reading to the one that moved the needle (the screen draws it in the frame that
// handles the reading).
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

struct Answer {
    double firstReadingMs = -1; // the tracker's first reading with a pitch
    double movedMs = -1;        // the reading that moved the needle or matched the string
};

Answer answerOf(testing::FakeHost& host, TunerSession& session, int program, int pitch, double cents) {
    auto sound = testsignals::render({{kPluckAt, 0.9, pitch, 100, program, 0, cents}}, 1.2);
    testsignals::addNoise(sound, 25, static_cast<uint32_t>(pitch * 13 + program));
    const double start = host.nextSampleMs();
    host.hear(sound);
    Answer answer;
    for (const auto& message : host.take("tunerCallFromJava")) {
        float hz = 0, amp = 0;
        if (std::sscanf(message.text.c_str(), "%f-%f", &hz, &amp) != 2) continue;
        const double at = message.atMs - start - kPluckAt * 1000;
        if (hz > 0 && at >= 0 && answer.firstReadingMs < 0) answer.firstReadingMs = at;
        const auto outcome = session.onReading(hz, amp);
        if (outcome.kind != ReadingOutcome::Kind::Nothing && answer.movedMs < 0) answer.movedMs = at;
    }
    host.silence(0.5);
    host.take("tunerCallFromJava");
    session.endMatchDisplay();
    return answer;
}

void BM_NeedleAnswersAPluck(benchmark::State& state) {
    std::vector<double> answers, firstReadings, filterWaits;
    int unanswered = 0, plucks = 0;
    auto count = [&](const Answer& answer) {
        ++plucks;
        if (answer.movedMs < 0) ++unanswered;
        else answers.push_back(answer.movedMs);
        if (answer.firstReadingMs >= 0) firstReadings.push_back(answer.firstReadingMs);
        if (answer.movedMs >= 0 && answer.firstReadingMs >= 0)
            filterWaits.push_back(answer.movedMs - answer.firstReadingMs);
    };
    for (auto _ : state) {
        testing::FakeHost host;
        void* engine = audioProcess_new(32000);
        audioProcess_start(engine);
        audioProcess_enableTuneCal(engine, 1);
        // The six guitar strings in tune and 20 cents sharp (steel strings), and the ukulele's A string sharp and in
        // tune (nylon).
        TunerSession guitar(Instrument::Guitar);
        for (int pitch : {40, 45, 50, 55, 59, 64})
            for (double cents : {20.0, 0.0}) count(answerOf(host, guitar, 25, pitch, cents));
        TunerSession ukulele(Instrument::Ukulele);
        for (double cents : {20.0, 0.0}) count(answerOf(host, ukulele, 24, 69, cents));
        audioProcess_free(engine);
    }
    state.counters["plucks"] = plucks;
    state.counters["unanswered"] = unanswered;
    // A pluck that was never answered counts as never: the figure cannot be met then.
    auto worst = [](std::vector<double>& list) {
        return list.empty() ? 1e9 : *std::max_element(list.begin(), list.end());
    };
    auto median = [](std::vector<double> list) {
        if (list.empty()) return 1e9;
        std::sort(list.begin(), list.end());
        return list[list.size() / 2];
    };
    state.counters["answer_ms"] = unanswered ? 1e9 : worst(answers);
    state.counters["answer_ms_median"] = median(answers);
    state.counters["first_reading_ms"] = worst(firstReadings);
    state.counters["first_reading_ms_median"] = median(firstReadings);
    state.counters["filter_wait_ms"] = worst(filterWaits);
}
BENCHMARK(BM_NeedleAnswersAPluck)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pellomar
