// How soon the tuner's needle answers a plucked string: sampled strings with noise 25 dB below, heard through the
// audio library on its own clock, each reading handed to a tuning session, the reading path every tuner panel runs.
// The time runs from the pluck to the first reading that moved the needle to the plucked note or matched the string;
// the worst string is the figure, the median beside it. The string before may still ring into the sound and move the
// needle, before the pluck or after it: such a move answers nothing, and one to another note after the pluck is
// counted apart. Where it goes: the tracker's first reading of the string after the pluck, and the
// steady-pitch filter's wait from that reading to the one that moved the needle (the screen draws it in the frame that
// handles the reading).
//
// One benchmark a material, named as the heard-note figures name theirs: the strings the tests render from the app's
// own font ("timgm"), and the steel and nylon guitars, soft and hard, that the build renders from each other General
// MIDI font (tools/test-notes).
#include "fake_host.h"
#include "practice/tuner/tuner_session.h"
#include "rendered_notes.h"
#include "test_signals.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace pellomar {
namespace {

constexpr double kPluckAt = 0.2; // seconds into each sound the tests render
constexpr double kHeard = 1.0;   // seconds of each rendered pluck heard

struct Answer {
    double firstReadingMs = -1; // the tracker's first reading of the plucked note after the pluck
    double movedMs = -1;        // the first reading after the pluck that moved the needle to it or matched the string
    int movedElsewhere = 0;     // needle moves to another note after the pluck, before that one
};

/// The needle's answer to a pluck of `pitch` at `pluckAt` seconds into `sound`, which `seed` puts anywhere in the
/// library's hop and under its own noise.
Answer answerOf(testing::FakeHost& host, TunerSession& session, std::vector<float> sound, double pluckAt, int pitch,
                uint32_t seed) {
    testsignals::addNoise(sound, 25, seed);
    host.hear(std::vector<float>(size_t(seed * 37) % testing::FakeHost::kHop, 0.0f));
    host.take("tunerCallFromJava");
    const double start = host.nextSampleMs();
    host.hear(sound);
    Answer answer;
    for (const auto& message : host.take("tunerCallFromJava")) {
        float hz = 0, amp = 0;
        if (std::sscanf(message.text.c_str(), "%f-%f", &hz, &amp) != 2) continue;
        const double at = message.atMs - start - pluckAt * 1000;
        const bool afterPluck = at >= 0 && answer.movedMs < 0;
        if (afterPluck && hz > 0 && PitchUtil::getPitch(hz) == pitch && answer.firstReadingMs < 0)
            answer.firstReadingMs = at;
        // The path every tuner panel runs (TunerSession::onReading), split to see the note the needle was moved to.
        const float steady = session.steadyFrequency(hz, amp);
        const auto outcome = session.onSteadyReading(steady);
        if (!afterPluck || outcome.kind == ReadingOutcome::Kind::Nothing) continue;
        if (PitchUtil::getPitch(steady) == pitch) answer.movedMs = at;
        else ++answer.movedElsewhere;
    }
    host.silence(0.5);
    host.take("tunerCallFromJava");
    session.endMatchDisplay();
    return answer;
}

Answer answerOf(testing::FakeHost& host, TunerSession& session, int program, int pitch, double cents) {
    return answerOf(host, session, testsignals::render({{kPluckAt, 0.9, pitch, 100, program, 0, cents}}, 1.2), kPluckAt,
                    pitch, static_cast<uint32_t>(pitch * 13 + program));
}

/// A rendered pluck from its start to `kHeard` seconds after it.
std::vector<float> heardOf(const testsignals::RenderedNote& note) {
    const auto end = std::min(note.sound.size(), size_t((note.onset + kHeard) * testing::FakeHost::kMicRate));
    return {note.sound.begin(), note.sound.begin() + long(end)};
}

constexpr const char* kOwnFont = "timgm";

void needleAnswersAPluck(benchmark::State& state, const std::string& material) {
    std::vector<double> answers, firstReadings, filterWaits;
    int unanswered = 0, plucks = 0, movedElsewhere = 0;
    auto count = [&](const Answer& answer) {
        ++plucks;
        movedElsewhere += answer.movedElsewhere;
        if (answer.movedMs < 0) ++unanswered;
        else answers.push_back(answer.movedMs);
        if (answer.firstReadingMs >= 0) firstReadings.push_back(answer.firstReadingMs);
        if (answer.movedMs >= 0 && answer.firstReadingMs >= 0)
            filterWaits.push_back(answer.movedMs - answer.firstReadingMs);
    };
    for (auto _ : state) {
        testing::FakeHost host;
        void* engine = audioProcess_new(testing::FakeHost::kEngineRate);
        audioProcess_start(engine);
        audioProcess_enableTuneCal(engine, 1);
        TunerSession guitar(Instrument::Guitar);
        TunerSession ukulele(Instrument::Ukulele);
        if (material == kOwnFont) {
            // The six guitar strings in tune and 20 cents sharp (steel strings), and the ukulele's A string sharp and
            // in tune (nylon).
            for (int pitch : {40, 45, 50, 55, 59, 64})
                for (double cents : {20.0, 0.0}) count(answerOf(host, guitar, 25, pitch, cents));
            for (double cents : {20.0, 0.0}) count(answerOf(host, ukulele, 24, 69, cents));
        } else {
            // The guitar's open strings on steel and nylon, and the ukulele's on nylon, each soft and hard.
            const auto notes =
                testsignals::renderedNotes(PELLOMAR_TEST_NOTES_DIR, "guitar", material, testing::FakeHost::kMicRate);
            if (notes.empty()) {
                state.SkipWithError("the build rendered no guitars of this font");
                break;
            }
            uint32_t seed = 1;
            auto pluck = [&](TunerSession& session, const std::vector<int>& strings, bool steelToo) {
                for (const auto& note : notes)
                    if (std::find(strings.begin(), strings.end(), note.pitch) != strings.end() &&
                        (steelToo || note.program == 24))
                        count(answerOf(host, session, heardOf(note), note.onset, note.pitch, seed++));
            };
            pluck(guitar, {40, 45, 50, 55, 59, 64}, true);
            pluck(ukulele, {67, 60, 64, 69}, false);
        }
        audioProcess_free(engine);
    }
    state.counters["plucks"] = plucks;
    state.counters["unanswered"] = unanswered;
    state.counters["moved_elsewhere"] = movedElsewhere;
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
[[maybe_unused]] const bool registered = [] {
    std::vector<std::string> materials{kOwnFont};
    for (const std::string& font : testsignals::renderedFonts()) materials.push_back(font);
    for (const std::string& material : materials)
        benchmark::RegisterBenchmark(("BM_NeedleAnswersAPluck/" + material).c_str(),
                                     [material](benchmark::State& state) { needleAnswersAPluck(state, material); })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
} // namespace pellomar
