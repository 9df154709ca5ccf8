// How well the audio library hears: each benchmark plays rendered instruments and voice with noise 20 dB below and
// reports its figure as counters.
#include "../games/heard_materials.h"
#include "fake_host.h"
#include "performance.h"
#include "plucked_strings.h"
#include "reference_pitch.h"
#include "rendered_notes.h"
#include "sung_vowels.h"
#include "test_signals.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <random>

namespace pellomar {
namespace {

using testing::Expected;
using testing::FakeHost;
using testsignals::Note;

constexpr int kRate = FakeHost::kMicRate;

void quiet(void*, int32_t, const char*) {}

struct Engine {
    FakeHost host;
    void* handle;
    double originMs = host.nextSampleMs(); // when the first sample the engine hears reaches the microphone
    Engine() : handle(audioProcess_new(FakeHost::kEngineRate)) {
        audioHost_setLogSink(&quiet, nullptr);
        audioProcess_start(handle);
    }
    ~Engine() { audioProcess_free(handle); }

    /// Where the samples that a tuner reading sent at `atMs` heard end.
    double heardUntilMs(double atMs) const { return FakeHost::tunerHeardUntilMs(atMs, originMs); }
};

// ---- Tuner ----

struct TunerTally {
    int readings = 0, withinCent = 0, withinCentOfTone = 0, octaveSlips = 0, notes = 0, latencyOver150 = 0, hops = 0,
        wrongNotes = 0, offReference = 0;
    std::vector<double> errors, toneErrors, latencies, toneLatencies, roughLatencies, fiveLatencies, wander,
        toneArrivals, steps;
    double topStep = 0; // the largest change from one reading to the next on the highest note
};

/// One note for the tuner: what the microphone hears and what the tone really does.
struct TunedNote {
    std::vector<float> sound; // noise included
    double onset = 0.2, length = 1.5;
    double reference = 0;                 // the note's long-term pitch
    std::function<double(double)> toneAt; // what the tone was doing over what a reading heard, `t` after the onset
    std::vector<double> wander;           // how far the tone itself strays from its long-term pitch
    double arrives = 9.99;                // when the tone itself first comes within a cent of its long-term pitch
    double sounds = 0;                    // when its sound reaches the microphone, after the onset
    bool highest = false;
    uint32_t seed = 0;
};

constexpr double kHeldFrom = 0.35, kHeldTo = 1.25; // the held part of a note, after its onset

void tuneNote(Engine& engine, const TunedNote& note, TunerTally& tally) {
    tally.wander.insert(tally.wander.end(), note.wander.begin(), note.wander.end());
    tally.toneArrivals.push_back(note.arrives);
    // Attacks fall anywhere within the tuner's hop.
    engine.host.hear(std::vector<float>(size_t(note.seed * 37) % FakeHost::kHop, 0.0f));
    engine.host.take("tunerCallFromJava");
    const double start = engine.host.nextSampleMs();
    engine.host.hear(note.sound);
    ++tally.notes;
    double first = -1, rough = -1, five = -1, toneFirst = -1, previous = 0;
    for (auto& message : engine.host.take("tunerCallFromJava")) {
        float hz = 0, amp = 0;
        std::sscanf(message.text.c_str(), "%f-%f", &hz, &amp);
        // When the child sees the reading, and when the samples it heard end: what the tone did is held against those.
        double t = (message.atMs - start) / 1000.0 - note.onset;
        const double heard = (engine.heardUntilMs(message.atMs) - start) / 1000.0 - note.onset;
        if (t < 0 || t > note.length) continue;
        if (t >= kHeldFrom && t <= kHeldTo) ++tally.hops;
        if (hz <= 0) continue;
        // A reading given before the note's sound began heard none of it: what sounded before is what it reads.
        if (heard < note.sounds) continue;
        double cents = 1200 * std::log2(hz / note.reference);
        if (std::fabs(cents) > 600) ++tally.octaveSlips;
        // A wrong note names another note than the tone sounded then: a sampled voice's attack may itself start half
        // a semitone sharp of where the note settles.
        const double tone = note.toneAt(heard);
        const double toneCents = tone > 0 ? 1200 * std::log2(hz / tone) : cents;
        if (std::fabs(toneCents) > 50) ++tally.wrongNotes;
        if (std::fabs(cents) > 50) ++tally.offReference;
        if (first < 0 && std::fabs(cents) < 1) first = t;
        if (five < 0 && std::fabs(cents) < 5) five = t;
        if (rough < 0 && std::fabs(cents) < 10) rough = t;
        if (toneFirst < 0 && t >= 0.02 && std::fabs(1200 * std::log2(hz / tone)) < 1) toneFirst = t;
        if (t < kHeldFrom || t > kHeldTo) {
            previous = 0;
            continue;
        }
        if (previous > 0) {
            tally.steps.push_back(std::fabs(hz - previous));
            if (note.highest) tally.topStep = std::max(tally.topStep, std::fabs(hz - previous));
        }
        previous = hz;
        ++tally.readings;
        tally.errors.push_back(std::fabs(cents));
        if (std::fabs(cents) < 1) ++tally.withinCent;
        tally.toneErrors.push_back(std::fabs(toneCents));
        if (std::fabs(toneCents) < 1) ++tally.withinCentOfTone;
    }
    double latency = first < 0 ? 9.99 : first;
    tally.latencies.push_back(latency);
    tally.roughLatencies.push_back(rough < 0 ? 9.99 : rough);
    tally.fiveLatencies.push_back(five < 0 ? 9.99 : five);
    tally.toneLatencies.push_back(toneFirst < 0 ? 9.99 : toneFirst);
    if (latency > 0.150) ++tally.latencyOver150;
}

// What a reading heard: the last 64 ms.
constexpr double kHeard = 0.064;

/// The tone's own pitch over what a reading `t` after the onset heard, from its pitch at each moment.
std::function<double(double)> heardOfTrack(testsignals::PitchTrack track, double onset) {
    return [track = std::move(track), onset](double t) { return track.over(onset + t - kHeard, onset + t); };
}

void tuneNotes(const std::vector<int>& programs, TunerTally& tally) {
    Engine engine;
    audioProcess_enableTuneCal(engine.handle, 1);
    for (int program : programs)
        for (int pitch = 40; pitch <= 88; pitch += 3) {
            TunedNote note;
            auto sound =
                testsignals::render({{note.onset, note.length, pitch, 100, program}}, note.onset + note.length + 0.3);
            const auto clean = sound;
            testsignals::addNoise(sound, 20, uint32_t(pitch * 7 + program));
            const double onset = note.onset;
            double nominal = 440.0 * std::pow(2.0, (pitch - 69) / 12.0);
            const testsignals::Reference pitchOf = testsignals::referenceFor(program);
            note.reference =
                pitchOf(sound, size_t((onset + kHeldFrom) * kRate), size_t((onset + kHeldTo) * kRate), kRate, nominal);
            // Sampled voices, choirs and pianos do not hold one pitch: their layers and strings beat and the
            // recorded sample drifts. What the tone itself does at each moment is measured on the clean render, and
            // how far it strays from its long-term pitch is reported.
            note.toneAt = heardOfTrack(testsignals::pitchTrack(clean, kRate, onset - kHeard, onset + note.length,
                                                               note.reference, testsignals::heardByPartials(program)),
                                       onset);
            for (double at = onset + kHeldFrom; at <= onset + kHeldTo; at += 0.032) {
                double centred = pitchOf(clean, size_t((at - 0.1) * kRate), size_t((at + 0.1) * kRate), kRate, nominal);
                note.wander.push_back(std::fabs(1200 * std::log2(centred / note.reference)));
            }
            // When the tone itself first comes within a cent of its long-term pitch, over 64 ms around each moment:
            // no reading can be right sooner.
            for (double at = 0.032; at < 0.6; at += 0.008) {
                double hz = pitchOf(clean, size_t((onset + at - 0.032) * kRate), size_t((onset + at + 0.032) * kRate),
                                    kRate, nominal);
                if (std::fabs(1200 * std::log2(hz / note.reference)) < 1) {
                    note.arrives = at;
                    break;
                }
            }
            note.sound = std::move(sound);
            note.highest = pitch == 88;
            note.seed = uint32_t(pitch + program * 3);
            tuneNote(engine, note, tally);
        }
}

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * double(values.size())))];
}

void reportTuner(benchmark::State& state, const TunerTally& tally) {
    state.counters["notes"] = tally.notes;
    // Against each note's long-term pitch (its fundamental over most of the note).
    state.counters["within_1_cent_%"] = tally.readings ? 100.0 * tally.withinCent / tally.readings : 0;
    state.counters["p95_cents"] = percentile(tally.errors, 0.95);
    state.counters["octave_slips"] = tally.octaveSlips;
    // How steady a held note reads from one reading to the next, in hertz; and on E6, 1318.5 Hz.
    state.counters["step_hz_p99"] = percentile(tally.steps, 0.99);
    state.counters["step_hz_max_E6"] = tally.topStep;
    // Against what the tone was doing when it was read, and how far the tone itself strays from its long-term pitch.
    state.counters["tone_within_1_cent_%"] = tally.readings ? 100.0 * tally.withinCentOfTone / tally.readings : 0;
    state.counters["tone_p95_cents"] = percentile(tally.toneErrors, 0.95);
    state.counters["tone_strays_p50_cents"] = percentile(tally.wander, 0.5);
    state.counters["tone_strays_p90_cents"] = percentile(tally.wander, 0.9);
    // The first reading within a cent, and the first within ten (a needle that has found the note).
    state.counters["first_cent_ms_median"] = 1000 * percentile(tally.latencies, 0.5);
    state.counters["first_cent_ms_p90"] = 1000 * percentile(tally.latencies, 0.9);
    state.counters["notes_cent_over_150ms"] = tally.latencyOver150;
    state.counters["tone_in_cent_ms_median"] = 1000 * percentile(tally.toneArrivals, 0.5);
    state.counters["tone_in_cent_ms_p90"] = 1000 * percentile(tally.toneArrivals, 0.9);
    // The first reading within a cent of what the tone was doing then (its attack may not have settled yet).
    state.counters["tone_first_cent_ms_median"] = 1000 * percentile(tally.toneLatencies, 0.5);
    state.counters["tone_first_cent_ms_p90"] = 1000 * percentile(tally.toneLatencies, 0.9);
    state.counters["first_10c_ms_median"] = 1000 * percentile(tally.roughLatencies, 0.5);
    state.counters["first_10c_ms_p90"] = 1000 * percentile(tally.roughLatencies, 0.9);
    state.counters["first_5c_ms_median"] = 1000 * percentile(tally.fiveLatencies, 0.5);
    state.counters["first_5c_ms_p90"] = 1000 * percentile(tally.fiveLatencies, 0.9);
    // Wrong notes shown (more than 50 cents off what the tone sounded then; and off its long-term pitch), and the
    // share of the held part's hops that gave a reading: the rest were withheld.
    state.counters["wrong_notes"] = tally.wrongNotes;
    state.counters["off_reference_notes"] = tally.offReference;
    state.counters["read_%"] = tally.hops ? 100.0 * tally.readings / tally.hops : 0;
}

void TunerOnStrings(benchmark::State& state) {
    TunerTally tally;
    for (auto _ : state) tuneNotes({24, 25, 46}, tally); // nylon and steel guitar, harp
    reportTuner(state, tally);
}
BENCHMARK(TunerOnStrings)->Iterations(1)->Unit(benchmark::kMillisecond);

void TunerOnPiano(benchmark::State& state) {
    // The font's piano sounds two or three detuned strings a key, which beat: its pitch wavers by a few cents.
    TunerTally tally;
    for (auto _ : state) tuneNotes({0}, tally);
    reportTuner(state, tally);
}
BENCHMARK(TunerOnPiano)->Iterations(1)->Unit(benchmark::kMillisecond);

void TunerOnVoice(benchmark::State& state) {
    TunerTally tally;
    for (auto _ : state) tuneNotes({52, 53}, tally); // choir and voice samples, which waver as voices do
    reportTuner(state, tally);
}
BENCHMARK(TunerOnVoice)->Iterations(1)->Unit(benchmark::kMillisecond);

/// The tone's own pitch over what a reading heard: its mean over the 64 ms before `t`, in cents.
double heardPitch(const std::function<double(double)>& pitchAt, double reference, double t) {
    double sum = 0;
    int count = 0;
    for (double at = t - kHeard; at <= t; at += 0.004, ++count) sum += std::log2(pitchAt(at) / reference);
    return reference * std::exp2(sum / count);
}

/// A drawn tone whose pitch is known at every moment, with noise 20 dB below: held against that pitch and its note.
TunedNote drawnNote(std::vector<float> sound, double reference, std::function<double(double)> pitchAt, uint32_t seed,
                    uint32_t noiseSeed) {
    TunedNote note;
    note.sound = std::move(sound);
    testsignals::addNoise(note.sound, 20, noiseSeed);
    note.reference = reference;
    note.seed = seed;
    for (double t = kHeldFrom; t <= kHeldTo; t += 0.032)
        note.wander.push_back(std::fabs(1200 * std::log2(pitchAt(t) / reference)));
    // When the tone itself first comes within a cent of its note.
    for (double t = 0; t < 0.6; t += 0.008)
        if (std::fabs(1200 * std::log2(pitchAt(t) / reference)) < 1) {
            note.arrives = t;
            break;
        }
    note.toneAt = [pitchAt = std::move(pitchAt), reference](double t) { return heardPitch(pitchAt, reference, t); };
    return note;
}

void TunerOnLowStrings(benchmark::State& state) {
    // Steel strings from E2 to E3 whose fundamental dies away faster than the partials above it, plucked near the
    // bridge, midway and over the sound hole, with a soft thumb to a hard pick, dry and in rooms of two sizes.
    TunerTally tally;
    for (auto _ : state) {
        Engine engine;
        audioProcess_enableTuneCal(engine.handle, 1);
        uint32_t seed = 1;
        for (int pitch = 40; pitch <= 52; ++pitch)
            for (double position : {0.08, 0.15, 0.24})
                for (double brightness : {0.4, 0.75, 1.0}) {
                    testsignals::Pluck pluck;
                    const TunedNote timing;
                    pluck.start = timing.onset;
                    pluck.duration = timing.length;
                    pluck.hz = 440.0 * std::pow(2.0, (pitch - 69) / 12.0);
                    pluck.position = position;
                    pluck.brightness = brightness;
                    pluck.fundamentalDecay = 0.25 + 0.05 * (seed % 5);
                    pluck.partialDecay = 1.5 + 0.25 * (seed % 4);
                    pluck.seed = seed;
                    const double room = 0.4 * (seed % 3);
                    auto sound = testsignals::renderPlucks({pluck}, timing.onset + timing.length + 0.3, kRate, room);
                    tuneNote(engine,
                             drawnNote(
                                 std::move(sound), pluck.hz,
                                 [pluck](double t) { return testsignals::pluckPitchAt(pluck, t); }, seed, seed * 11),
                             tally);
                    ++seed;
                }
    }
    reportTuner(state, tally);
}
BENCHMARK(TunerOnLowStrings)->Iterations(1)->Unit(benchmark::kMillisecond);

/// When a rendered note's sound begins, seconds after its onset: a sample's attack may start a few milliseconds late.
/// It is the first block from the onset that stands well over what sounded just before it (silence, or the note
/// before's tail), found on the clean render.
double soundBegins(const std::vector<float>& clean, double onset) {
    constexpr size_t kBlock = 64;
    constexpr double kOver = 4;        // in energy: 6 dB
    constexpr double kSilence = 1e-10; // per sample
    const size_t at = std::min(clean.size(), size_t(onset * kRate));
    const size_t from = at - std::min(at, size_t(0.02 * kRate));
    double before = 0;
    for (size_t i = from; i < at; ++i) before += double(clean[i]) * clean[i];
    before = at > from ? before / double(at - from) : 0;
    for (size_t b = at; b + kBlock <= clean.size(); b += kBlock) {
        double energy = 0;
        for (size_t i = b; i < b + kBlock; ++i) energy += double(clean[i]) * clean[i];
        if (energy / kBlock > std::max(kOver * before, kSilence)) return double(b - at) / kRate;
    }
    return 0;
}

void TunerOnOtherFonts(benchmark::State& state) {
    // Notes the build rendered from three other General MIDI fonts (tools/test-notes): steel and nylon guitar from E2
    // to A4, soft and hard (0), choir and voice samples held straight (1) and with a 35-cent vibrato (2).
    const int material = int(state.range(0));
    TunerTally tally;
    for (auto _ : state) {
        Engine engine;
        audioProcess_enableTuneCal(engine.handle, 1);
        uint32_t seed = 1;
        for (const std::string& font : testsignals::renderedFonts()) {
            const auto notes =
                testsignals::renderedNotes(PELLOMAR_TEST_NOTES_DIR, material == 0 ? "guitar" : "voice", font, kRate);
            for (const auto& rendered : notes) {
                if (material > 0 && (rendered.vibratoCents > 0) != (material == 2)) continue;
                const double nominal = 440.0 * std::pow(2.0, (rendered.pitch - 69) / 12.0);
                // A vibrato is drawn by the pitch wheel over the same sample held straight, rendered beside it: what
                // that sample does by itself (its tuning, a choir's voices beating) is measured there.
                const auto straight = std::find_if(notes.begin(), notes.end(), [&](const auto& other) {
                    return other.program == rendered.program && other.pitch == rendered.pitch &&
                           other.velocity == rendered.velocity && other.vibratoCents == 0;
                });
                const testsignals::RenderedNote& own = material == 2 && straight != notes.end() ? *straight : rendered;
                const double onset = own.onset;
                const auto clean = own.sound;
                const testsignals::Reference pitchOf = testsignals::referenceFor(rendered.program);
                // The sample's own tuning over the held part (a sampled note need not lie on its nominal pitch).
                const double reference = pitchOf(clean, size_t((onset + kHeldFrom) * kRate),
                                                 size_t((onset + kHeldTo) * kRate), kRate, nominal);
                // The sample's own pitch over what a reading `t` after the onset heard.
                const auto sampleAt =
                    heardOfTrack(testsignals::pitchTrack(clean, kRate, onset - kHeard, onset + rendered.length,
                                                         reference, testsignals::heardByPartials(rendered.program)),
                                 onset);
                TunedNote note;
                if (material == 2) {
                    const double depth = rendered.vibratoCents;
                    // The pitch wheel steps every 10 ms from 50 ms after the onset (tools/test-notes).
                    auto vibratoAt = [depth](double t) {
                        if (t < 0.05) return 0.0;
                        const double step = 0.05 + std::floor((t - 0.05) / 0.01) * 0.01;
                        return depth * std::min(1.0, step / 0.3) * std::sin(2 * M_PI * 5.5 * step);
                    };
                    note = drawnNote(
                        rendered.sound, reference,
                        [reference, vibratoAt](double t) { return reference * std::exp2(vibratoAt(t) / 1200); }, seed,
                        seed * 17);
                    // What the tone did over what a reading heard: the sample's own pitch, swung by the vibrato's
                    // mean over the last 64 ms.
                    note.toneAt = [sampleAt, vibratoAt](double t) {
                        double sum = 0;
                        int count = 0;
                        for (double at = t - kHeard; at <= t; at += 0.004, ++count) sum += vibratoAt(at);
                        return sampleAt(t) * std::exp2(sum / count / 1200);
                    };
                } else {
                    note.sound = rendered.sound;
                    testsignals::addNoise(note.sound, 20, seed * 17);
                    note.reference = reference;
                    note.seed = seed;
                    note.toneAt = sampleAt;
                }
                note.onset = rendered.onset;
                note.length = rendered.length;
                note.sounds = soundBegins(clean, onset);
                tuneNote(engine, note, tally);
                ++seed;
            }
        }
    }
    reportTuner(state, tally);
}
BENCHMARK(TunerOnOtherFonts)->ArgName("material")->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);

void TunerOnSungVowels(benchmark::State& state) {
    // "oo", "ah" and "ee" sung from C3 to C5 with a vibrato of the given depth in cents (0: held straight); each
    // wanders a few cents as voices do.
    const double vibrato = double(state.range(0));
    TunerTally tally;
    for (auto _ : state) {
        Engine engine;
        audioProcess_enableTuneCal(engine.handle, 1);
        uint32_t seed = 1;
        for (int pitch = 48; pitch <= 72; pitch += 3)
            for (auto vowel : {testsignals::Vowel::Oo, testsignals::Vowel::Ah, testsignals::Vowel::Ee})
                for (uint32_t take = 0; take < 2; ++take) {
                    testsignals::SungNote sung;
                    const TunedNote timing;
                    sung.start = timing.onset;
                    sung.duration = timing.length;
                    sung.hz = 440.0 * std::pow(2.0, (pitch - 69) / 12.0);
                    sung.vowel = vowel;
                    sung.vibratoCents = vibrato;
                    sung.seed = seed;
                    auto sound = testsignals::renderSung({sung}, timing.onset + timing.length + 0.3, kRate);
                    tuneNote(engine,
                             drawnNote(
                                 std::move(sound), sung.hz,
                                 [sung](double t) { return testsignals::sungPitchAt(sung, t); }, seed, seed * 13),
                             tally);
                    ++seed;
                }
    }
    reportTuner(state, tally);
}
BENCHMARK(TunerOnSungVowels)
    ->ArgName("vibrato")
    ->Arg(0)
    ->Arg(15)
    ->Arg(35)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// ---- Following ----

enum class Take { Right, SemitoneOff, Silent };

struct FollowTally {
    int rightMistimed = 0;
    int right = 0, rightAccepted = 0, off = 0, offRejected = 0, silent = 0, silentRejected = 0, answeredOnce = 0,
        events = 0;

    /// Counts one event: a right take is accepted when judged on time, the others when rejected.
    void add(Take take, const testing::Answer& answer) {
        ++events;
        answeredOnce += answer.count == 1;
        bool accepted = answer.status == 1 && std::abs(answer.offset) <= 3;
        switch (take) {
        case Take::Right:
            ++right, rightAccepted += accepted;
            rightMistimed += answer.status == 1 && !accepted;
            break;
        case Take::SemitoneOff: ++off, offRejected += answer.status == 0; break;
        case Take::Silent: ++silent, silentRejected += answer.status == 0; break;
        }
    }
};

// A performance of `count` events: each a single note, or two notes (two hands), on one instrument.
void follow(int program, int low, int high, int voices, uint32_t seed, FollowTally& tally, double room = 0) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> pitchOf(low, high);
    std::uniform_real_distribution<double> gap(0.45, 0.8), chance(0, 1);
    std::vector<Note> notes;
    std::vector<Expected> expected;
    std::vector<Take> takes;
    double t = 0.6;
    for (int i = 0; i < 40; ++i) {
        std::vector<int> pitches;
        for (int v = 0; v < voices; ++v) pitches.push_back(pitchOf(random) - 12 * v);
        double roll = chance(random);
        Take take = roll < 0.7 ? Take::Right : roll < 0.85 ? Take::SemitoneOff : Take::Silent;
        expected.push_back({t, pitches});
        takes.push_back(take);
        double shift = std::uniform_real_distribution<double>(-0.06, 0.06)(random);
        for (size_t v = 0; v < pitches.size(); ++v) {
            if (take == Take::Silent) break;
            int pitch = pitches[v];
            if (take == Take::SemitoneOff && v == 0) pitch += chance(random) < 0.5 ? 1 : -1;
            notes.push_back({t + shift, 0.4, pitch, 90, program});
        }
        t += gap(random);
    }
    auto sound = testsignals::render(notes, t + 0.5, kRate, testsignals::defaultSoundFont(), room);
    testsignals::addNoise(sound, 20, seed);
    Engine engine;
    auto answers = testing::perform(engine.host, engine.handle, sound, expected);
    for (size_t i = 0; i < takes.size(); ++i) tally.add(takes[i], answers[int(i)]);
}

void reportFollow(benchmark::State& state, const FollowTally& t) {
    state.counters["events"] = t.events;
    state.counters["answered_once_%"] = 100.0 * t.answeredOnce / std::max(1, t.events);
    state.counters["right_accepted_%"] = 100.0 * t.rightAccepted / std::max(1, t.right);
    state.counters["right_mistimed"] = t.rightMistimed;
    if (t.off) state.counters["semitone_off_rejected_%"] = 100.0 * t.offRejected / t.off;
    if (t.silent) state.counters["silence_rejected_%"] = 100.0 * t.silentRejected / t.silent;
}

void FollowingSingleNotes(benchmark::State& state) {
    struct Instrument {
        const char* name;
        int program, low, high;
    };
    const Instrument instruments[] = {{"piano", 0, 55, 79},
                                      {"guitar", 24, 45, 72},
                                      {"violin", 40, 60, 84},
                                      {"voice", 53, 57, 74},
                                      {"flute", 73, 67, 88}};
    FollowTally tally;
    for (auto _ : state) {
        uint32_t seed = 1;
        for (const Instrument& instrument : instruments) {
            // Four performances of forty events on each.
            FollowTally own;
            for (int run = 0; run < 4; ++run)
                follow(instrument.program, instrument.low, instrument.high, 1, seed++, own);
            state.counters[std::string(instrument.name) + "_right_%"] =
                100.0 * own.rightAccepted / std::max(1, own.right);
            tally.right += own.right, tally.rightAccepted += own.rightAccepted,
                tally.rightMistimed += own.rightMistimed;
            tally.off += own.off, tally.offRejected += own.offRejected, tally.silent += own.silent;
            tally.silentRejected += own.silentRejected, tally.answeredOnce += own.answeredOnce,
                tally.events += own.events;
        }
    }
    reportFollow(state, tally);
}
BENCHMARK(FollowingSingleNotes)->Iterations(1)->Unit(benchmark::kMillisecond);

void FollowingTwoHands(benchmark::State& state) {
    FollowTally tally;
    for (auto _ : state) {
        // Sixteen performances of forty events, so that one wrong note in a hundred shows.
        const int ranges[][2] = {{64, 79}, {60, 76}, {62, 81}, {57, 74}};
        for (int run = 0; run < 16; ++run)
            follow(0, ranges[run % 4][0], ranges[run % 4][1], 2, uint32_t(6 + run), tally);
    }
    reportFollow(state, tally);
}
BENCHMARK(FollowingTwoHands)->Iterations(1)->Unit(benchmark::kMillisecond);

void FollowingInARoom(benchmark::State& state) {
    // A living room's reverberation under piano, guitar and voice.
    FollowTally tally;
    for (auto _ : state) {
        follow(0, 55, 79, 1, 21, tally, 0.6);
        follow(24, 45, 72, 1, 22, tally, 0.6);
        follow(53, 57, 74, 1, 23, tally, 0.6);
    }
    reportFollow(state, tally);
}
BENCHMARK(FollowingInARoom)->Iterations(1)->Unit(benchmark::kMillisecond);

// Strummed chords of the steel guitar of `soundFont` that ring on under the next.
void followStrums(uint32_t seed, const std::string& soundFont, FollowTally& tally) {
    const std::vector<std::vector<int>> chords = {{48, 52, 55, 60, 64}, {43, 47, 50, 55, 59, 67}, {45, 52, 57, 60, 64},
                                                  {50, 57, 62, 66},     {40, 47, 52, 55, 59, 64}, {45, 52, 57, 61, 64}};
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> chance(0, 1);
    std::vector<Note> notes;
    std::vector<Expected> expected;
    std::vector<Take> takes;
    double t = 0.6;
    for (int i = 0; i < 30; ++i) {
        const auto& chord = chords[size_t(random() % chords.size())];
        double roll = chance(random);
        Take take = roll < 0.7 ? Take::Right : roll < 0.85 ? Take::SemitoneOff : Take::Silent;
        expected.push_back({t, chord});
        takes.push_back(take);
        if (take != Take::Silent)
            for (size_t n = 0; n < chord.size(); ++n) {
                // One string a semitone off; each string rings on for two seconds, under the next chord.
                int pitch = chord[n] + (take == Take::SemitoneOff && n == 1 ? 1 : 0);
                notes.push_back({t + 0.015 * double(n), 2.0, pitch, 95, 25});
            }
        t += std::uniform_real_distribution<double>(0.8, 1.2)(random);
    }
    auto sound = testsignals::render(notes, t + 0.5, kRate, soundFont);
    testsignals::addNoise(sound, 20, seed);
    Engine engine;
    auto answers = testing::perform(engine.host, engine.handle, sound, expected);
    for (size_t i = 0; i < takes.size(); ++i) tally.add(takes[i], answers[int(i)]);
}

void FollowingStrums(benchmark::State& state, const std::string& soundFont) {
    FollowTally tally;
    for (auto _ : state)
        for (uint32_t seed = 11; seed < 27; ++seed) followStrums(seed, soundFont, tally);
    reportFollow(state, tally);
}
// The strums on each font of the build's test notes, a row each: "FollowingStrums/timgm" (the app's own), ".../fluid".
[[maybe_unused]] const bool strumsRegistered = [] {
    for (const bench::HeardMaterial& material : bench::heardMaterials())
        if (!material.font.empty())
            benchmark::RegisterBenchmark(("FollowingStrums/" + material.name).c_str(),
                                         [material](benchmark::State& state) {
                                             if (const std::string why = material.missing(); !why.empty())
                                                 return state.SkipWithError(why.c_str());
                                             FollowingStrums(state, material.font);
                                         })
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
    return true;
}();

void FollowingDrumStrokes(benchmark::State& state) {
    FollowTally tally;
    for (auto _ : state) {
        std::mt19937 random(31);
        std::vector<Note> notes;
        std::vector<Expected> expected;
        std::vector<bool> struck;
        double t = 0.6;
        for (int i = 0; i < 60; ++i) {
            bool hit = random() % 5 != 0;
            expected.push_back({t, {}});
            struck.push_back(hit);
            const int kit[] = {36, 38, 42, 45, 50};
            if (hit)
                notes.push_back({t + std::uniform_real_distribution<double>(-0.05, 0.05)(random), 0.2,
                                 kit[random() % 5], 110, 0, 128});
            t += std::uniform_real_distribution<double>(0.3, 0.6)(random);
        }
        auto sound = testsignals::render(notes, t + 0.5);
        testsignals::addNoise(sound, 20, 31);
        Engine engine;
        auto answers = testing::perform(engine.host, engine.handle, sound, expected, 2);
        for (size_t i = 0; i < struck.size(); ++i) tally.add(struck[i] ? Take::Right : Take::Silent, answers[int(i)]);
    }
    reportFollow(state, tally);
}
BENCHMARK(FollowingDrumStrokes)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- Chords ----

const std::map<std::string, std::vector<int>> kChords = {
    {"C", {0, 1, 0, 2, 3, -1}}, {"D", {2, 3, 2, 0, -1, -1}}, {"E", {0, 0, 1, 2, 2, 0}},  {"G", {3, 0, 0, 0, 2, 3}},
    {"A", {0, 2, 2, 2, 0, -1}}, {"Am", {0, 1, 2, 2, 0, -1}}, {"Em", {0, 0, 0, 2, 2, 0}}, {"Dm", {1, 3, 2, 0, -1, -1}}};
const int kGuitar[] = {64, 59, 55, 50, 45, 40};

bool chordHeard(Engine& engine, const std::string& expected, const std::string& played, int program, uint32_t seed) {
    std::vector<int32_t> pairs;
    for (int s = 0; s < 6; ++s)
        if (kChords.at(expected)[size_t(s)] >= 0) pairs.insert(pairs.end(), {s, kChords.at(expected)[size_t(s)]});
    audioProcess_setChordFreArr(engine.handle, pairs.data(), int32_t(pairs.size()), nullptr, 0);
    std::mt19937 random(seed);
    double spread = std::uniform_real_distribution<double>(0.01, 0.04)(random);
    std::vector<Note> notes;
    double t = 0.2;
    for (int s = 5; s >= 0; --s) {
        int fret = kChords.at(played)[size_t(s)];
        if (fret < 0) continue;
        notes.push_back({t, 1.4, kGuitar[s] + fret, std::uniform_int_distribution<int>(80, 115)(random), program});
        t += spread;
    }
    auto sound = testsignals::render(notes, 1.8);
    testsignals::addNoise(sound, 20, seed);
    uint64_t start = engine.host.now();
    engine.host.hear(sound);
    int yes = 0, frames = 0;
    for (auto& message : engine.host.take("chordCallFromJava")) {
        double at = (message.atMs - double(start)) / 1000.0;
        if (at < 0.4 || at > 1.2) continue;
        int status = 0, length = 0, valid = 1;
        std::sscanf(message.text.c_str(), "%d-%d-%d-", &status, &length, &valid);
        ++frames;
        yes += status == 1 && valid == 0;
    }
    engine.host.silence(0.3);
    engine.host.take("chordCallFromJava");
    return yes * 2 > frames;
}

void ChordsOpen(benchmark::State& state) {
    int right = 0, rightAccepted = 0, other = 0, otherRejected = 0;
    for (auto _ : state) {
        Engine engine;
        std::vector<int32_t> tuning(std::begin(kGuitar), std::end(kGuitar));
        audioProcess_setChordInfor(engine.handle, tuning.data(), 6, 0, 0);
        audioProcess_enableChordCal(engine.handle, 1);
        uint32_t seed = 1;
        for (int program : {24, 25})
            for (const auto& [expected, frets] : kChords)
                for (const auto& [played, frets2] : kChords) {
                    bool heard = chordHeard(engine, expected, played, program, seed++);
                    if (expected == played) {
                        ++right;
                        rightAccepted += heard;
                        heard = chordHeard(engine, expected, played, program, seed++);
                        ++right;
                        rightAccepted += heard;
                    } else {
                        ++other;
                        otherRejected += !heard;
                    }
                }
    }
    state.counters["right_chords"] = right;
    state.counters["right_accepted_%"] = 100.0 * rightAccepted / std::max(1, right);
    state.counters["other_chords"] = other;
    state.counters["other_rejected_%"] = 100.0 * otherRejected / std::max(1, other);
}
BENCHMARK(ChordsOpen)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- Delay test ----

void DelayMeasured(benchmark::State& state) {
    double worst = 0;
    int failures = 0, trials = 0;
    for (auto _ : state) {
        for (double delay : {15.0, 48.0, 96.0, 133.0, 180.0, 242.0, 301.0, 377.0, 455.0}) {
            FakeHost host;
            audioHost_setLogSink(&quiet, nullptr);
            host.loopbackMs = delay;
            host.loopbackGain = 0.25f;
            void* test = audioProcess_createAudioDelayTest("");
            audioProcess_startAudioDelayTest(test);
            // Room noise 20 dB below the returning sound.
            std::vector<float> noise(size_t(3.0 * kRate));
            std::mt19937 random{unsigned(delay)};
            std::normal_distribution<float> gauss(0, 0.125f * 0.25f * 0.1f * 3);
            for (float& s : noise) s = gauss(random);
            host.hear(noise);
            audioProcess_destroyAudioDelayTest(test);
            ++trials;
            float percent = 0, measured = 0;
            auto messages = host.take("audioDelayCallFromJava");
            if (messages.empty() || std::sscanf(messages[0].text.c_str(), "%f-%f", &percent, &measured) != 2 ||
                percent != 100) {
                ++failures;
                continue;
            }
            worst = std::max(worst, std::fabs(measured * 1000 - delay));
        }
    }
    state.counters["trials"] = trials;
    state.counters["failures"] = failures;
    state.counters["worst_error_ms"] = worst;
}
BENCHMARK(DelayMeasured)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- Cost ----

void AllCalculationsCost(benchmark::State& state) {
    // Tuner, chords, volume, recognition with an event every half second (every other one a strummed six-string
    // chord, whose low strings take the most work), echo suppression with a track playing.
    const std::vector<int> strum = {43, 47, 50, 55, 59, 67};
    std::vector<Note> notes;
    for (int i = 0; i < 60; ++i)
        if (i % 2)
            for (size_t n = 0; n < strum.size(); ++n)
                notes.push_back({0.5 * i + 0.015 * double(n), 0.45, strum[n], 90, 25});
        else notes.push_back({0.5 * i, 0.45, 60 + (i * 5) % 17, 90, 0});
    auto sound = testsignals::render(notes, 30.5);
    testsignals::addNoise(sound, 20, 9);
    std::string track = (std::filesystem::temp_directory_path() / "pellomar-bench-track.wav").string();
    testsignals::writeWav(track, testsignals::render({{0, 30, 48, 70, 48}}, 30.0), kRate);
    // The analyses run on the thread that hands the sound over, so its own CPU time is their cost. The process's
    // would add whatever other threads do meanwhile, such as the synthesizer's pool that the renders above leave
    // spinning.
    auto threadSeconds = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
    };
    double cpuSeconds = 0, processSeconds = 0, audioSeconds = 0;
    for (auto _ : state) {
        Engine engine;
        std::vector<int32_t> tuning(std::begin(kGuitar), std::end(kGuitar));
        audioProcess_setChordInfor(engine.handle, tuning.data(), 6, 0, 0);
        std::vector<int32_t> pairs = {0, 0, 1, 1, 2, 0, 3, 2, 4, 3};
        audioProcess_setChordFreArr(engine.handle, pairs.data(), int32_t(pairs.size()), nullptr, 0);
        audioProcess_enableTuneCal(engine.handle, 1);
        audioProcess_enableChordCal(engine.handle, 1);
        audioProcess_enableRecordVolumeCal(engine.handle, 1);
        audioProcess_enableES(engine.handle, 1);
        audioProcess_addAudioTrackFileName(engine.handle, 30, track.c_str(), nullptr);
        audioProcess_enableAPTrackPlay(engine.handle, 1);
        audioProcess_playTrack(engine.handle, 0);
        std::vector<Expected> events;
        for (int i = 0; i < 60; ++i) events.push_back({0.5 * i, i % 2 ? strum : std::vector<int>{60 + (i * 5) % 17}});
        const double before = threadSeconds();
        const std::clock_t processBefore = std::clock();
        testing::perform(engine.host, engine.handle, sound, events);
        cpuSeconds += threadSeconds() - before;
        processSeconds += double(std::clock() - processBefore) / CLOCKS_PER_SEC;
        audioSeconds += double(sound.size()) / kRate + 1.0;
    }
    std::remove(track.c_str());
    state.counters["core_%"] = 100.0 * cpuSeconds / audioSeconds;
    state.counters["process_core_%"] = 100.0 * processSeconds / audioSeconds;
}
BENCHMARK(AllCalculationsCost)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pellomar
