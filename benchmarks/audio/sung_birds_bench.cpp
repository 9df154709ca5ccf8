// How soon the bird games' notes, sung as the program's microphone sounds them from each sound font (--mic-font),
// give the games' steady reading, wherever within the tuner's hop the child begins to sing: each bird's note from C4
// to G4 on "ah", held as long as a bird waits, begun at sixteen places of the hop. A play of the games hears each note
// at one place only, and a sampled choir's first readings agree within the games' hertz at some places and not at
// others, so that a play's slowest bird moves by a hop or more with where the hops fell; these figures take them all.
#include "../games/heard_materials.h"
#include "engines/audio/steady_pitch_filter.h"
#include "fake_host.h"
#include "standins/host/font_voice.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

namespace pellomar {
namespace {

using testing::FakeHost;

constexpr int kPlaces = 16;
constexpr int kBirdNotes[] = {60, 62, 64, 65, 67}; // the five birds' notes, Do to Sol
constexpr float kNoteSeconds = 0.8f;
constexpr int kWindow = 4, kAgree = 3; // the bird games' filter: three of the last four readings within a hertz
constexpr double kNeverMs = 9990;      // a note that gave no steady reading while it sounded

void quiet(void*, int32_t, const char*) {}

/// Milliseconds from the moment `sound` begins to reach the microphone, after `lead` samples of silence, until the
/// tuner's reading that gives the games their first steady pitch is sent; kNeverMs for none while the note sounds.
double firstSteadyMs(const std::vector<float>& sound, size_t lead) {
    FakeHost host;
    audioHost_setLogSink(&quiet, nullptr);
    void* engine = audioProcess_new(FakeHost::kEngineRate);
    audioProcess_start(engine);
    audioProcess_enableTuneCal(engine, 1);
    host.hear(std::vector<float>(lead, 0.0f));
    host.take("tunerCallFromJava");
    const double start = host.nextSampleMs();
    host.hear(sound);
    SteadyPitchFilter filter(SteadyPitchSettings::singing(kWindow, kAgree));
    double ms = kNeverMs;
    for (auto& message : host.take("tunerCallFromJava")) {
        float hz = 0, amplitude = 0;
        if (std::sscanf(message.text.c_str(), "%f-%f", &hz, &amplitude) != 2) continue;
        const double at = message.atMs - start;
        if (at > 1000 * kNoteSeconds) break;
        if (filter.filter(SteadyPitchFilter::reading(hz, amplitude)).fre > 0) {
            ms = at;
            break;
        }
    }
    audioProcess_free(engine);
    return ms;
}

void SungBirdNotesSteadyOverTheHop(benchmark::State& state, const bench::HeardMaterial& material) {
    if (const std::string why = material.missing(); !why.empty()) return state.SkipWithError(why.c_str());
    std::vector<double> firsts, worstPlaces;
    for (auto _ : state) {
        firsts.clear();
        worstPlaces.clear();
        const NoteVoice voice = standin::soundFontVoice(material.font);
        for (const int midi : kBirdNotes) {
            const std::optional<PcmData> sung =
                voice({{.midi = midi, .seconds = kNoteSeconds, .timbre = Timbre::Voice}});
            if (!sung) return state.SkipWithError("the font sang nothing");
            double slowest = 0;
            for (int place = 0; place < kPlaces; ++place) {
                const double ms = firstSteadyMs(sung->samples, size_t(place) * FakeHost::kHop / kPlaces);
                firsts.push_back(ms);
                slowest = std::max(slowest, ms);
            }
            worstPlaces.push_back(slowest);
        }
    }
    std::sort(firsts.begin(), firsts.end());
    state.counters["steady_ms_mean"] = std::accumulate(firsts.begin(), firsts.end(), 0.0) / double(firsts.size());
    state.counters["steady_ms_median"] = firsts[firsts.size() / 2];
    state.counters["steady_ms_p90"] = firsts[firsts.size() * 9 / 10];
    state.counters["steady_ms_max"] = firsts.back();
    // Each note at the place of the hop where it is answered last, averaged over the notes.
    state.counters["worst_place_ms_mean"] =
        std::accumulate(worstPlaces.begin(), worstPlaces.end(), 0.0) / double(worstPlaces.size());
    state.counters["never"] = double(std::count(firsts.begin(), firsts.end(), kNeverMs));
}

[[maybe_unused]] const bool registered = [] {
    for (const bench::HeardMaterial& material : bench::heardMaterials())
        if (!material.font.empty())
            benchmark::RegisterBenchmark(
                ("SungBirdNotesSteadyOverTheHop/" + material.name).c_str(),
                [material](benchmark::State& state) { SungBirdNotesSteadyOverTheHop(state, material); })
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
} // namespace pellomar
