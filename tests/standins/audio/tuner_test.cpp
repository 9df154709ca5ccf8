#include "fake_host.h"
#include "reference_pitch.h"
#include "rendered_notes.h"
#include "sung_vowels.h"
#include "test_signals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

namespace pellomar {
namespace {

using testing::FakeHost;
using testsignals::Note;

struct Reading {
    double atMs;
    float hz;
    float amplitude;
    double heardMs; // where the samples it heard end: it goes out with the block that completes them, or a block later
};

double centsOff(double hz, double reference) { return 1200 * std::log2(hz / reference); }

struct Partial {
    double number; // its place above the fundamental: 2 for the octave, a little more on a stiff string
    double amplitude;
};

/// A tone of `partials` over a fundamental that `pitchAt` gives for each moment, sounding from `onset` with a 5 ms
/// attack, in a `seconds` long sound at `rate` with noise 20 dB below.
template <typename PitchAt>
std::vector<float> synthesize(int rate, const std::vector<Partial>& partials, PitchAt pitchAt, double onset,
                              double seconds, uint32_t seed) {
    std::vector<float> sound(size_t(seconds * rate), 0.0f);
    std::vector<double> phases(partials.size(), 0.0);
    for (size_t i = size_t(onset * rate); i < sound.size(); ++i) {
        double t = double(i) / rate, hz = pitchAt(t), value = 0;
        for (size_t p = 0; p < partials.size(); ++p) {
            phases[p] += 2 * M_PI * hz * partials[p].number / rate;
            value += partials[p].amplitude * std::sin(phases[p]);
        }
        sound[i] = float(0.15 * std::min(1.0, (t - onset) / 0.005) * value);
    }
    testsignals::addNoise(sound, 20, seed);
    return sound;
}

/// Partials of a string: their amplitudes fall as 1/n and, with stiffness `b`, each lies sqrt(1 + b n^2) sharp.
std::vector<Partial> stringPartials(double b, int count = 10) {
    std::vector<Partial> list;
    for (int n = 1; n <= count; ++n) list.push_back({n * std::sqrt(1 + b * n * n), 1.0 / n});
    return list;
}

/// The tuner as the app runs it, hearing the microphone's rate, which the engine converts to its own.
class Tuner : public ::testing::Test {
protected:
    void SetUp() override {
        host.micRate = rate;
        engine = audioProcess_new(FakeHost::kEngineRate);
        audioProcess_start(engine);
        audioProcess_enableTuneCal(engine, 1);
    }
    void TearDown() override { audioProcess_free(engine); }

    /// Readings of the sound, timed from its start.
    std::vector<Reading> readings(const std::vector<float>& sound) {
        const double start = host.nextSampleMs();
        host.hear(sound);
        std::vector<Reading> list;
        if (origin < 0) origin = start;
        for (auto& message : host.take("tunerCallFromJava")) {
            Reading r{message.atMs - start, 0, 0, FakeHost::tunerHeardUntilMs(message.atMs, origin) - start};
            EXPECT_EQ(2, std::sscanf(message.text.c_str(), "%f-%f", &r.hz, &r.amplitude)) << message.text;
            EXPECT_EQ(message.text.find_first_of("eE"), std::string::npos) << message.text;
            EXPECT_GE(r.hz, 0);
            list.push_back(r);
        }
        return list;
    }

    /// The readings of a rendered string's own note, plucked `shift` samples into a sound under noise 25 dB down,
    /// timed from its pluck: those within a quarter tone of it, the note before it still ringing left out.
    std::vector<Reading> pluckedReadings(const testsignals::RenderedNote& note, int shift, uint32_t seed) {
        std::vector<float> sound(size_t(shift), 0.0f);
        const auto end = std::min(note.sound.size(), size_t((note.onset + 0.6) * rate));
        sound.insert(sound.end(), note.sound.begin(), note.sound.begin() + long(end));
        testsignals::addNoise(sound, 25, seed);
        const double onsetMs = note.onset * 1000 + shift * 1000.0 / rate;
        const double pitchHz = 440 * std::pow(2.0, (note.pitch - 69) / 12.0);
        std::vector<Reading> heard;
        for (Reading r : readings(sound))
            if (r.hz > 0 && r.atMs > onsetMs && std::fabs(centsOff(r.hz, pitchHz)) < 50) {
                r.atMs -= onsetMs;
                heard.push_back(r);
            }
        host.silence(0.3);
        host.take("tunerCallFromJava");
        return heard;
    }

    /// Hears at the engine's own rate from now on, as a device does that hears at it: no conversion, and no samples
    /// past a hop in hand when it is read.
    void hearAtEngineRate() {
        rate = host.micRate = FakeHost::kEngineRate;
        hop = FakeHost::kHop * rate / FakeHost::kMicRate;
    }

    template <typename PitchAt>
    std::vector<float> tone(const std::vector<Partial>& partials, PitchAt pitchAt, double onset, double seconds,
                            uint32_t seed = 3) const {
        return synthesize(rate, partials, pitchAt, onset, seconds, seed);
    }

    FakeHost host;
    void* engine = nullptr;
    int rate = FakeHost::kMicRate, hop = FakeHost::kHop; // the hop in samples heard
    double origin = -1; // when the engine heard its first sample
};

TEST_F(Tuner, ReadsHeldNotesOfSampledInstrumentsSteadilyAndAtTheirPitch) {
    struct Case {
        int program;
        int pitch;
        double cents;
    };
    // Guitars, piano and harp over the range (instruments whose samples hold their pitch), some detuned on purpose.
    const Case cases[] = {{25, 40, 0}, {24, 45, 30}, {25, 59, 0}, {0, 69, 0}, {46, 76, -35}, {24, 84, 0}, {46, 88, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "program " << c.program << " pitch " << c.pitch);
        auto sound = testsignals::render({{0.2, 1.6, c.pitch, 100, c.program, 0, c.cents}}, 2.0, rate);
        testsignals::addNoise(sound, 20, 7);
        double expected = 440.0 * std::pow(2.0, (c.pitch + c.cents / 100 - 69) / 12.0);
        std::vector<float> held;
        for (const Reading& r : readings(sound))
            if (r.atMs > 500 && r.atMs < 1000 && r.hz > 0) held.push_back(r.hz);
        ASSERT_GE(held.size(), 12u);
        for (size_t i = 0; i < held.size(); ++i) {
            EXPECT_LT(std::fabs(1200 * std::log2(held[i] / expected)), 8) << held[i] << " for " << expected;
            if (i) EXPECT_LT(std::fabs(held[i] - held[i - 1]), 1.0f);
        }
        host.silence(0.5);
        host.take("tunerCallFromJava");
    }
}

TEST_F(Tuner, ReadsTheLowStringsOfOtherFontsInTheirOwnOctaveForTheWholeNote) {
    // Steel and nylon guitars of two sound fonts the tracker was never tuned on, soft and hard, from the low E up:
    // on a bright steel string the fundamental lies far under the second partial for the whole note, and only the
    // third and fifth partials say that the note is the lower octave.
    int notes = 0;
    for (const std::string& font : testsignals::renderedFonts())
        for (const auto& note : testsignals::renderedNotes(PELLOMAR_TEST_NOTES_DIR, "guitar", font, rate)) {
            if (note.pitch > 45) continue;
            ++notes;
            SCOPED_TRACE(::testing::Message() << font << " program " << note.program << " pitch " << note.pitch
                                              << " velocity " << note.velocity);
            auto sound = note.sound;
            testsignals::addNoise(sound, 30, uint32_t(note.pitch));
            const double expected = 440.0 * std::pow(2.0, (note.pitch - 69) / 12.0);
            int heard = 0, hops = 0;
            for (const Reading& r : readings(sound)) {
                const double t = r.atMs / 1000 - note.onset;
                if (t < 0.1 || t > note.length) continue;
                if (t > 0.3) ++hops;
                if (r.hz <= 0) continue;
                if (t > 0.3) ++heard;
                EXPECT_LT(std::fabs(centsOff(r.hz, expected)), 50) << r.hz << " Hz at " << t << " s";
            }
            // Withheld now and then where the octave is in doubt, but read for most of the note.
            EXPECT_GT(heard, hops / 2) << heard << " readings of " << hops << " hops";
            host.silence(0.5);
            host.take("tunerCallFromJava");
        }
    EXPECT_EQ(notes, 24 * int(testsignals::renderedFonts().size()))
        << "the build renders the test notes (tools/test-notes)";
}

TEST_F(Tuner, ASteelStringKeepsItsNoteToItsEndWhereverItsPluckFalls) {
    // Other fonts' steel B♭2 to C3, soft and hard, heard at the microphone's rate with the pluck at several places in
    // a hop: as the string dies away its fundamental fades under its upper partials, and YIN's period strays for a
    // hop to a fifth above the note and then holds on its third partial. The note held is the string's to its end:
    // no reading names the twelfth above it.
    int notes = 0;
    for (const std::string& font : testsignals::renderedFonts())
        for (const auto& note : testsignals::renderedNotes(PELLOMAR_TEST_NOTES_DIR, "guitar", font, rate)) {
            if (note.program != 25 || note.pitch < 46 || note.pitch > 48) continue;
            const double expected = 440.0 * std::pow(2.0, (note.pitch - 69) / 12.0);
            for (int shift : {hop / 8, hop * 3 / 8, hop * 5 / 8}) {
                ++notes;
                SCOPED_TRACE(::testing::Message() << font << " pitch " << note.pitch << " velocity " << note.velocity
                                                  << " shifted " << shift);
                std::vector<float> sound(size_t(shift), 0.0f);
                sound.insert(sound.end(), note.sound.begin(), note.sound.end());
                testsignals::addNoise(sound, 20, uint32_t(note.pitch * 7 + shift));
                const double onsetMs = (note.onset + double(shift) / rate) * 1000;
                int heard = 0;
                for (const Reading& r : readings(sound)) {
                    const double t = r.atMs - onsetMs;
                    if (r.hz <= 0 || t < 100 || t > note.length * 1000) continue;
                    ++heard;
                    EXPECT_LT(std::fabs(centsOff(r.hz, expected)), 50) << r.hz << " Hz at " << t << " ms";
                }
                EXPECT_GT(heard, 40);
                host.silence(0.5);
                host.take("tunerCallFromJava");
            }
        }
    EXPECT_EQ(notes, 18 * int(testsignals::renderedFonts().size()))
        << "the build renders the test notes (tools/test-notes)";
}

TEST_F(Tuner, TheLargeFontsSoftSteelStringsKeepTheirOctaveUnderNoise) {
    // The soft steel F2 and F#2 of Debian's large General MIDI font, under the noise of a room: their fundamental
    // wavers by a fifth of a semitone and fades under the second partial as they ring, and the attack of each rises
    // over the tail of the string before. Every reading names the string played, from the hop after its pluck to its
    // end. The hop that the soft A♭2's pluck rises in under the heaviest noise blends the G2 ringing before it into a
    // peak 23 cents over that G2, which was read there, 81 cents under the A♭2.
    int notes = 0;
    for (const auto& note : testsignals::renderedNotes(PELLOMAR_TEST_NOTES_DIR, "guitar", "fluid", rate)) {
        if (note.program != 25 || note.velocity != 70 || note.pitch < 41 || note.pitch > 44) continue;
        const double expected = 440.0 * std::pow(2.0, (note.pitch - 69) / 12.0);
        for (uint32_t seed : {17u, 34u, 51u}) {
            ++notes;
            SCOPED_TRACE(::testing::Message() << "pitch " << note.pitch << " noise " << seed);
            std::vector<float> sound(size_t(seed * 37 % hop), 0.0f); // the pluck anywhere in a hop
            sound.insert(sound.end(), note.sound.begin(), note.sound.end());
            testsignals::addNoise(sound, 20, seed);
            const double onsetMs = (note.onset + double(seed * 37 % hop) / rate) * 1000;
            for (const Reading& r : readings(sound)) {
                const double t = r.atMs - onsetMs;
                if (r.hz <= 0 || t < 0 || t > note.length * 1000) continue;
                // The hop that holds the pluck may still read the string before, a semitone away; never an octave.
                EXPECT_LT(std::fabs(centsOff(r.hz, expected)), t > 32 ? 50 : 150) << r.hz << " Hz at " << t << " ms";
            }
            host.silence(0.5);
            host.take("tunerCallFromJava");
        }
    }
    EXPECT_EQ(notes, 12) << "the build renders the test notes (tools/test-notes)";
}

TEST_F(Tuner, ReadsZeroForSilenceAndNoise) {
    std::vector<float> noise(rate * 2);
    std::mt19937 random(5);
    std::normal_distribution<float> gauss(0, 0.1f);
    for (float& s : noise) s = gauss(random);
    auto quiet = std::vector<float>(rate, 0.0f);
    for (const auto& sound : {quiet, noise}) {
        auto list = readings(sound);
        ASSERT_GE(list.size(), 25u);
        for (const Reading& r : list) EXPECT_EQ(r.hz, 0);
    }
}

TEST_F(Tuner, GivesAReadingEachHopAndOneBetweenWhileAStringRings) {
    // A tuner's needle moves once three readings agree: a reading between two hops moves it a hop sooner.
    auto sound = testsignals::render({{0.5, 2.0, 64, 100, 24}}, 3.0, rate);
    auto list = readings(sound);
    auto within = [&](double fromMs, double toMs) {
        return double(std::count_if(list.begin(), list.end(),
                                    [&](const Reading& r) { return r.atMs >= fromMs && r.atMs < toMs; }));
    };
    EXPECT_NEAR(within(0, 480) / 0.48, 31.25, 2.5);
    EXPECT_NEAR(within(700, 2300) / 1.6, 62.5, 1.5);
    EXPECT_NEAR(within(2800, 3000) / 0.2, 31.25, 5.5);
    auto first = std::find_if(list.begin(), list.end(), [](const Reading& r) { return r.hz > 0; });
    ASSERT_NE(first, list.end());
    EXPECT_LT(first->atMs - 500, 150);
}

TEST_F(Tuner, ReadsTheFundamentalOfAStiffStringNotItsSharperPartials) {
    // A piano's and a guitar's partials lie sharp of their harmonic places, and a period fitted to all of them reads
    // several cents above the fundamental, which is the note's pitch. The stiffness lifts the fundamental too, by
    // 0.69 cents here.
    constexpr double kStiffness = 0.0008;
    for (double hz : {98.0, 196.0, 440.0}) {
        auto sound = tone(
            stringPartials(kStiffness), [&](double) { return hz; }, 0.2, 1.6);
        const double fundamental = hz * std::sqrt(1 + kStiffness);
        int held = 0;
        for (const Reading& r : readings(sound)) {
            if (r.atMs < 500 || r.hz <= 0) continue;
            ++held;
            EXPECT_LT(std::fabs(centsOff(r.hz, fundamental)), 1) << r.hz << " for " << fundamental << " at " << r.atMs;
        }
        EXPECT_GE(held, 30) << hz;
        host.silence(0.5);
        host.take("tunerCallFromJava");
    }
}

TEST_F(Tuner, ReadsALowPianoKeyAtItsFundamentalWhereThePeriodFollowsItsStretchedPartials) {
    // The keys of a guitar's low strings on the grand pianos of General MIDI fonts the tracker was never tuned on.
    // Their upper partials lie so far sharp that the period detector may read a semitone above the key for the whole
    // note (the low E of Debian's large font reads as F), while the key's fundamental holds most of the sound: no
    // reading names another note.
    const std::pair<const char*, const char*> fonts[] = {
        {"fluid", "/usr/share/sounds/sf2/FluidR3_GM.sf2"},
        {"musescore", "/usr/share/sounds/sf3/MuseScore_General_Lite.sf3"},
        {"csound", "/usr/share/sounds/sf2/sf_GMbank.sf2"}};
    for (const auto& [name, file] : fonts)
        for (int pitch : {38, 40, 41, 43, 45}) {
            SCOPED_TRACE(::testing::Message() << name << " pitch " << pitch);
            const auto clean = testsignals::render({{0.2, 0.8, pitch, 100, 0}}, 1.2, rate, file);
            ASSERT_GT(testsignals::activeRms(clean), 0) << "tools/install-deps installs the sound fonts";
            const double key = testsignals::referencePitch(clean, rate * 3 / 10, rate, rate,
                                                           440.0 * std::pow(2.0, (pitch - 69) / 12.0));
            auto sound = clean;
            testsignals::addNoise(sound, 40, uint32_t(pitch));
            int heard = 0;
            for (const Reading& r : readings(sound)) {
                if (r.atMs < 300 || r.atMs > 1000 || r.hz <= 0) continue;
                ++heard;
                EXPECT_LT(std::fabs(centsOff(r.hz, key)), 50) << r.hz << " Hz for " << key << " at " << r.atMs;
            }
            // A reading in doubt may be withheld, but the key is read for a good part of the note.
            EXPECT_GE(heard, 8);
            host.silence(0.5);
            host.take("tunerCallFromJava");
        }
}

TEST_F(Tuner, FindsTheNoteUnderAStrongUpperPartialWhereverItsAttackFalls) {
    // A sung vowel whose second and fourth partials outweigh its fundamental: the period detector alone now and then
    // takes the fourth for the note. Each attack falls at another place within the tuner's hop.
    const std::vector<Partial> vowel = {{1, 0.15}, {2, 0.6}, {3, 0.1}, {4, 1.0}, {5, 0.15}, {6, 0.3}, {8, 0.2}};
    for (double hz : {98.0, 130.8, 174.6}) {
        for (int shift = 0; shift < hop; shift += hop / 8) {
            SCOPED_TRACE(::testing::Message() << hz << " Hz, attack " << shift << " samples into a hop");
            host.hear(std::vector<float>(size_t(shift), 0.0f));
            host.take("tunerCallFromJava");
            auto sound = tone(
                vowel, [&](double) { return hz; }, 0.1, 1.0, uint32_t(shift + 1));
            int right = 0, wrong = 0;
            for (const Reading& r : readings(sound)) {
                if (r.hz <= 0) continue;
                wrong += std::fabs(centsOff(r.hz, hz)) > 50;
                right += std::fabs(centsOff(r.hz, hz)) < 1;
            }
            EXPECT_EQ(wrong, 0);
            EXPECT_GE(right, 10);
            host.silence(0.3);
            host.take("tunerCallFromJava");
        }
    }
}

TEST_F(Tuner, MainsHumUnderANoteIsNotTakenForItsFundamental) {
    // A 50 Hz hum with its harmonics, 25 dB under notes that are its multiples, must not pull them down.
    for (double hz : {100.0, 150.0, 200.0, 400.0}) {
        auto sound = tone(
            stringPartials(0.0001, 6), [&](double) { return hz; }, 0.2, 1.5);
        for (size_t i = 0; i < sound.size(); ++i) {
            double t = double(i) / rate, hum = 0;
            for (int n = 1; n <= 4; ++n) hum += std::sin(2 * M_PI * 50 * n * t) / n;
            sound[i] += float(0.15 * 0.056 * hum);
        }
        int right = 0, wrong = 0;
        for (const Reading& r : readings(sound)) {
            if (r.hz <= 0 || r.atMs < 200) continue;
            wrong += std::fabs(centsOff(r.hz, hz)) > 50;
            right += std::fabs(centsOff(r.hz, hz)) < 1;
        }
        EXPECT_EQ(wrong, 0) << hz;
        EXPECT_GE(right, 30) << hz;
        host.silence(0.3);
        host.take("tunerCallFromJava");
    }
}

TEST_F(Tuner, ReadsANewNoteWithinACentSoonAfterItsAttack) {
    // Over the range, the first reading within a cent of a steady tone comes within 150 ms of the attack.
    for (double hz : {82.41, 220.0, 659.26, 1318.51}) {
        auto sound = tone(
            stringPartials(0.0001, 6), [&](double) { return hz; }, 0.3, 0.8);
        auto list = readings(sound);
        auto first = std::find_if(list.begin(), list.end(),
                                  [&](const Reading& r) { return r.hz > 0 && std::fabs(centsOff(r.hz, hz)) < 1; });
        ASSERT_NE(first, list.end()) << hz;
        EXPECT_LT(first->atMs - 300, 150) << hz;
        host.silence(0.3);
        host.take("tunerCallFromJava");
    }
}

TEST_F(Tuner, AKeyStruckOutOfQuietReadsItsPitchFromItsFirstReadingWhereverItFallsInAHop) {
    // A sampled piano's keys, their strikes falling anywhere in a hop: the fundamental's peak over the hops just after
    // the strike may lie far aside of the key (a middle C's read 20 cents flat), and a game's steady filter then
    // waits out those readings before it answers the child. Every reading of the first 150 ms lies near the key.
    for (int pitch : {60, 64, 67, 72}) {
        const auto struck = testsignals::render({{0.3, 0.8, pitch, 100, 0}}, 1.2, rate);
        for (int shift = 0; shift < hop; shift += hop / 8) {
            SCOPED_TRACE(::testing::Message() << "key " << pitch << " struck " << shift << " samples on");
            std::vector<float> sound(size_t(shift), 0.0f);
            sound.insert(sound.end(), struck.begin(), struck.end());
            testsignals::addNoise(sound, 25, uint32_t(pitch * 31 + shift));
            const double onsetMs = 300 + shift * 1000.0 / rate;
            const auto list = readings(sound);
            std::vector<float> held;
            for (const Reading& r : list)
                if (r.hz > 0 && r.atMs >= onsetMs + 300 && r.atMs < onsetMs + 700) held.push_back(r.hz);
            ASSERT_FALSE(held.empty());
            std::nth_element(held.begin(), held.begin() + held.size() / 2, held.end());
            const double key = held[held.size() / 2];
            int early = 0;
            for (const Reading& r : list) {
                if (r.hz <= 0 || r.atMs < onsetMs || r.atMs > onsetMs + 150) continue;
                ++early;
                EXPECT_LT(std::fabs(centsOff(r.hz, key)), 15) << r.hz << " Hz " << r.atMs - onsetMs << " ms on";
            }
            EXPECT_GE(early, 2);
            host.silence(0.3);
            host.take("tunerCallFromJava");
        }
    }
}

TEST_F(Tuner, ANewNoteIsReadWithin100MsOfItsStartWhereverItFallsInAHop) {
    // A sampled piano and sung vowels, their attacks falling anywhere in a hop: the first reading comes within
    // 100 ms, where a tuner's needle, a bird or a picture starts counting the readings that make a steady pitch.
    std::vector<std::vector<float>> sounds;
    for (int pitch : {55, 60, 64, 69}) sounds.push_back(testsignals::render({{0.3, 0.8, pitch, 100, 0}}, 1.2, rate));
    for (int pitch : {55, 60, 67}) {
        testsignals::SungNote sung;
        sung.start = 0.3;
        sung.duration = 0.8;
        sung.hz = 440.0 * std::pow(2.0, (pitch - 69) / 12.0);
        sung.vowel = testsignals::Vowel::Ah;
        sung.seed = uint32_t(pitch);
        sounds.push_back(testsignals::renderSung({sung}, 1.2, rate));
    }
    for (size_t n = 0; n < sounds.size(); ++n)
        for (int shift : {0, hop / 4, hop / 2, hop * 3 / 4}) {
            SCOPED_TRACE(::testing::Message() << "sound " << n << " shifted " << shift);
            std::vector<float> sound(size_t(shift), 0.0f);
            sound.insert(sound.end(), sounds[n].begin(), sounds[n].end());
            testsignals::addNoise(sound, 25, uint32_t(n * 7 + shift));
            const double onsetMs = 300 + shift * 1000.0 / rate;
            const auto list = readings(sound);
            const auto first = std::find_if(list.begin(), list.end(), [](const Reading& r) { return r.hz > 0; });
            ASSERT_NE(first, list.end());
            EXPECT_LE(first->atMs - onsetMs, 100);
            host.silence(0.3);
            host.take("tunerCallFromJava");
        }
}

TEST_F(Tuner, NoReadingNamesTheNoteBeforeOnceANewOneIsStruck) {
    // A string rings down and the next is struck over its tail, the onset falling anywhere within a hop, also so late
    // in one that it lifts the hop's level too little to count as an attack: once the new string has sounded most of
    // its 5 ms attack, no reading names the string before. At the microphone's rate a reading goes out with the block
    // that completes its hop, up to a block after its last sample, where the new string may have sounded for 10 ms;
    // heard at the engine's own rate, the hop's own samples alone tell of a new sound in its last milliseconds.
    const double before = 220, next = 329.63;
    for (const bool engineRate : {false, true}) {
        if (engineRate) hearAtEngineRate();
        for (int shift = 0; shift < hop; shift += hop / 16) {
            SCOPED_TRACE(::testing::Message() << "at " << rate << " Hz, onset " << shift << " samples on");
            const double onset = 0.6 + shift / double(rate);
            auto sound = tone(
                stringPartials(0.0001, 6), [&](double) { return before; }, 0.1, 1.2, uint32_t(shift + 1));
            const auto struck = tone(
                stringPartials(0.0001, 6), [&](double) { return next; }, onset, 1.2, uint32_t(shift + 2));
            // The first string has rung down to 12 dB under the next by its onset.
            for (size_t i = 0; i < sound.size(); ++i) {
                const double t = double(i) / rate;
                sound[i] =
                    float(sound[i] * std::exp(-std::max(0.0, t - 0.1) * std::log(4.0) / (onset - 0.1)) + struck[i]);
            }
            int heardBefore = 0, heardNext = 0;
            for (const Reading& r : readings(sound)) {
                if (r.hz <= 0) continue;
                if (r.atMs < onset * 1000 + 4) {
                    heardBefore += std::fabs(centsOff(r.hz, before)) < 50;
                    continue;
                }
                EXPECT_GT(std::fabs(centsOff(r.hz, before)), 50)
                    << r.hz << " Hz " << r.atMs - onset * 1000 << " ms on";
                heardNext += std::fabs(centsOff(r.hz, next)) < 1;
            }
            EXPECT_GE(heardBefore, 10);
            EXPECT_GE(heardNext, 10);
            host.silence(0.3);
            host.take("tunerCallFromJava");
        }
    }
}

/// When the readings first make a steady pitch as a listening game takes one: three of the latest four within a hertz
/// of their median, the latest of them a reading. -1 for never.
double steadyFromMs(const std::vector<Reading>& list) {
    for (size_t i = 3; i < list.size(); ++i) {
        if (list[i].hz <= 0) continue;
        std::vector<float> window;
        for (size_t k = i - 3; k <= i; ++k)
            if (list[k].hz > 0) window.push_back(list[k].hz);
        if (window.size() < 3) continue;
        std::sort(window.begin(), window.end());
        const float median = window.size() == 4 ? (window[1] + window[2]) / 2 : window[1];
        if (std::count_if(window.begin(), window.end(), [&](float f) { return std::fabs(f - median) < 1; }) >= 3)
            return list[i].atMs;
    }
    return -1;
}

TEST_F(Tuner, ASungNoteIsSteadyForAListeningGameWithin140MsWhereverItFallsInAHop) {
    // A singing game takes a pitch once three readings agree within a hertz, and answers on its next frame: for the
    // answer to come within 150 ms the third must come within 140. A sung note whose level still rises but whose
    // pitch already held over the whole hop just heard is read at once, not a hop later.
    for (int pitch : {55, 60, 64, 67})
        for (int shift : {0, hop / 4, hop / 2, hop * 3 / 4}) {
            SCOPED_TRACE(::testing::Message() << "pitch " << pitch << " shifted " << shift);
            testsignals::SungNote sung;
            sung.start = 0.3;
            sung.duration = 0.8;
            sung.hz = 440.0 * std::pow(2.0, (pitch - 69) / 12.0);
            sung.vowel = testsignals::Vowel::Ah;
            sung.seed = uint32_t(pitch);
            std::vector<float> sound(size_t(shift), 0.0f);
            const auto note = testsignals::renderSung({sung}, 1.2, rate);
            sound.insert(sound.end(), note.begin(), note.end());
            testsignals::addNoise(sound, 25, uint32_t(pitch * 5 + shift));
            const double onsetMs = 300 + shift * 1000.0 / rate;
            const double steady = steadyFromMs(readings(sound));
            EXPECT_GT(steady, onsetMs);
            EXPECT_LE(steady - onsetMs, 140);
            host.silence(0.3);
            host.take("tunerCallFromJava");
        }
}

TEST_F(Tuner, ALowStringsFirstReadingsAgreeWithinAHertz) {
    // Sampled steel strings from the low E up, in tune and sharp: a tuner's needle moves once three readings agree
    // within a hertz, so every reading from the first on lies within a hertz of what the string settles on, also
    // while the pluck still rings under a low string's fundamental.
    for (int pitch : {40, 45, 50})
        for (double cents : {0.0, 20.0}) {
            SCOPED_TRACE(::testing::Message() << "pitch " << pitch << " cents " << cents);
            auto sound = testsignals::render({{0.2, 1.2, pitch, 100, 25, 0, cents}}, 1.6, rate);
            testsignals::addNoise(sound, 25, uint32_t(pitch * 13 + 25));
            std::vector<Reading> heard;
            for (const Reading& r : readings(sound))
                if (r.hz > 0 && r.atMs > 200 && r.atMs < 1300) heard.push_back(r);
            ASSERT_GT(heard.size(), 20u);
            const float settled = heard[heard.size() / 2].hz;
            for (const Reading& r : heard)
                if (r.atMs < 500) EXPECT_LT(std::fabs(r.hz - settled), 1.0f) << r.hz << " Hz at " << r.atMs << " ms";
            host.silence(0.5);
            host.take("tunerCallFromJava");
        }
}

TEST_F(Tuner, ABrightSteelStringOfOtherFontsIsReadSoonAfterItsPluck) {
    // Other fonts' steel strings, soft and hard, the pluck anywhere in a hop: past the pluck's peak a bright string's
    // fundamental may hold under a fifth of its sound while YIN is nearly sure of its period and the harmonics hold
    // all of it, and a needle that waits on three readings that agree needs the first one then, by the fourth hop.
    for (const std::string& font : testsignals::renderedFonts())
        for (const auto& note : testsignals::renderedNotes(PELLOMAR_TEST_NOTES_DIR, "guitar", font, rate))
            if (note.program == 25 && (note.pitch == 40 || note.pitch == 50 || note.pitch == 64))
                for (int shift : {0, hop / 6, hop / 4, hop / 2, hop * 3 / 4}) {
                    SCOPED_TRACE(::testing::Message() << font << " pitch " << note.pitch << " velocity "
                                                      << note.velocity << " shifted " << shift);
                    std::vector<float> sound(size_t(shift), 0.0f);
                    const auto end = std::min(note.sound.size(), size_t((note.onset + 0.6) * rate));
                    sound.insert(sound.end(), note.sound.begin(), note.sound.begin() + long(end));
                    testsignals::addNoise(sound, 25, uint32_t(note.pitch * 13 + shift));
                    const double onsetMs = note.onset * 1000 + shift * 1000.0 / rate;
                    const auto list = readings(sound);
                    const auto first = std::find_if(list.begin(), list.end(),
                                                    [&](const Reading& r) { return r.hz > 0 && r.atMs > onsetMs; });
                    ASSERT_NE(first, list.end());
                    EXPECT_LE(first->atMs - onsetMs, 128);
                    host.silence(0.3);
                    host.take("tunerCallFromJava");
                }
}

TEST_F(Tuner, ASoftPluckInANoisyRoomIsReadBetweenHopsFromItsFirstReading) {
    // Other fonts' soft steel strings, quiet, in a room whose noise lies 20 dB under them and under the gate: out of
    // that noise a soft pluck peaks only some 20 dB above it, yet it is a string ringing down, read between two hops
    // as well from its first reading on, and a needle that waits on three readings that agree moves a hop sooner.
    int notes = 0;
    for (const std::string& font : testsignals::renderedFonts())
        for (const auto& note : testsignals::renderedNotes(PELLOMAR_TEST_NOTES_DIR, "guitar", font, rate)) {
            if (note.program != 25 || note.velocity != 70 || (note.pitch != 59 && note.pitch != 64)) continue;
            ++notes;
            SCOPED_TRACE(::testing::Message() << font << " pitch " << note.pitch);
            const auto end = std::min(note.sound.size(), size_t((note.onset + 0.6) * rate));
            std::vector<float> sound(note.sound.begin(), note.sound.begin() + long(end));
            for (float& sample : sound) sample *= 0.5f;
            testsignals::addNoise(sound, 20, uint32_t(note.pitch * 13 + 1));
            const auto list = readings(sound);
            const auto first = std::find_if(list.begin(), list.end(), [&](const Reading& r) {
                return r.hz > 0 && r.atMs > note.onset * 1000;
            });
            ASSERT_NE(first, list.end());
            const double hopMs = 1000.0 * hop / rate;
            const auto heard = std::count_if(first, list.end(), [&](const Reading& r) {
                return r.hz > 0 && r.atMs < first->atMs + 6 * hopMs;
            });
            EXPECT_GE(heard, 10) << "readings in the six hops from the first";
            host.silence(0.5);
            host.take("tunerCallFromJava");
        }
    EXPECT_EQ(notes, 2 * int(testsignals::renderedFonts().size()))
        << "the build renders the test notes (tools/test-notes)";
}

TEST_F(Tuner, ASoftPluckOverTheStringBeforeIsReadBetweenHopsAndAgreesFromItsFirstReading) {
    // Other fonts' soft steel G and B strings plucked while the note before them still rings (the large font's, over
    // a tail read up to the pluck): the pluck stands only some 20 dB over that tail, yet it is a string ringing down.
    // It is read between two hops from its first reading on, and its first readings, steadied by its upper partials as
    // a pluck's are, lie within a hertz of each other, so that a needle that waits on three readings that agree moves
    // on the third.
    const int strings[] = {55, 59};
    int tails = 0;
    for (const std::string& font : testsignals::renderedFonts())
        for (const auto& note : testsignals::renderedNotes(PELLOMAR_TEST_NOTES_DIR, "guitar", font, rate)) {
            if (note.program != 25 || note.velocity != 70 ||
                std::find(std::begin(strings), std::end(strings), note.pitch) == std::end(strings))
                continue;
            SCOPED_TRACE(::testing::Message() << font << " program " << note.program << " pitch " << note.pitch);
            const auto end = std::min(note.sound.size(), size_t((note.onset + 0.6) * rate));
            std::vector<float> sound(note.sound.begin(), note.sound.begin() + long(end));
            testsignals::addNoise(sound, 25, uint32_t(note.pitch * 13 + note.program));
            const auto list = readings(sound);
            const double onsetMs = note.onset * 1000;
            const bool overATail = std::any_of(list.begin(), list.end(), [&](const Reading& r) {
                return r.hz > 0 && r.atMs > onsetMs - 100 && r.atMs <= onsetMs;
            });
            host.silence(0.5);
            host.take("tunerCallFromJava");
            if (!overATail) continue;
            ++tails;
            // The string's own readings: the tail may still be read just after the pluck.
            const double pitchHz = 440 * std::pow(2.0, (note.pitch - 69) / 12.0);
            std::vector<Reading> heard;
            for (const Reading& r : list)
                if (r.hz > 0 && r.atMs > onsetMs && std::fabs(centsOff(r.hz, pitchHz)) < 50) heard.push_back(r);
            ASSERT_GE(heard.size(), 3u);
            const double hopMs = 1000.0 * hop / rate;
            const auto early = std::count_if(heard.begin(), heard.end(),
                                             [&](const Reading& r) { return r.atMs < heard.front().atMs + 6 * hopMs; });
            EXPECT_GE(early, 10) << "readings in the six hops from the first";
            std::vector<float> first{heard[0].hz, heard[1].hz, heard[2].hz};
            std::sort(first.begin(), first.end());
            for (float hz : first) EXPECT_LT(std::fabs(hz - first[1]), 1.0f) << hz << " among the first three";
        }
    EXPECT_GT(tails, 0) << "the build renders the test notes (tools/test-notes), some over the tail of the one before";
}

TEST_F(Tuner, ASoftPluckOverTheStringBeforeIsReadOnceItsOwnHarmonicsHoldTheSound) {
    // Other fonts' soft steel strings from G3 up, each plucked at eight places in a hop while the note a semitone below
    // still rings: the string's harmonics hold the sound above its fundamental, but the tail's fundamental may still
    // sit beside the string's own, and its share of the sound counts against the string's harmonics (the large font's
    // B3 over its B flat 3: 82 %). Judged above the fundamentals, as a pluck's are above its thump, they hold nearly
    // all of it, and the string is read soon after the pluck.
    int plucks = 0, late = 0;
    double latest = 0;
    for (const std::string& font : testsignals::renderedFonts())
        for (const auto& note : testsignals::renderedNotes(PELLOMAR_TEST_NOTES_DIR, "guitar", font, rate)) {
            if (note.program != 25 || note.velocity != 70 || note.pitch < 55) continue;
            for (int shift = 0; shift < hop; shift += hop / 8) {
                SCOPED_TRACE(::testing::Message() << font << " pitch " << note.pitch << " shifted " << shift);
                const auto heard = pluckedReadings(note, shift, uint32_t(note.pitch * 13 + shift));
                ASSERT_FALSE(heard.empty());
                ++plucks;
                latest = std::max(latest, heard.front().atMs);
                late += heard.front().atMs > 120;
            }
        }
    EXPECT_EQ(plucks, 8 * 15 * int(testsignals::renderedFonts().size()))
        << "the build renders the test notes (tools/test-notes)";
    // The old tracker first read the large font's B3 129 ms after the pluck at two of the places.
    EXPECT_EQ(late, 0) << "plucks first read later than 120 ms after the pluck, the latest at " << latest << " ms";
}

TEST_F(Tuner, AHardSteelPluckIsReadOnTheHopPastItsPeakWhereYinIsFairlySureOfItsPeriod) {
    // Other fonts' steel strings plucked hard at four places in a hop: on the hop past the pluck's peak a bright
    // string's fundamental may hold under a fifth of its sound while the harmonics hold all of it, and YIN, with the
    // attack still in its window, may be only 0.83 sure of a period that is right (MuseScore's and the large font's
    // D3, read a hop later, 130 ms after the pluck). A sound that leapt up as a pluck does is read there.
    const int strings[] = {40, 45, 50, 55, 59, 64};
    int plucks = 0;
    for (const std::string& font : testsignals::renderedFonts())
        for (const auto& note : testsignals::renderedNotes(PELLOMAR_TEST_NOTES_DIR, "guitar", font, rate)) {
            if (note.program != 25 || note.velocity != 110 ||
                std::find(std::begin(strings), std::end(strings), note.pitch) == std::end(strings))
                continue;
            for (int shift : {0, 384, 768, 1152}) {
                ++plucks;
                SCOPED_TRACE(::testing::Message() << font << " pitch " << note.pitch << " shifted " << shift);
                const auto heard = pluckedReadings(note, shift, uint32_t(note.pitch * 13 + shift));
                ASSERT_FALSE(heard.empty());
                EXPECT_LE(heard.front().atMs, 120);
            }
        }
    EXPECT_EQ(plucks, 24 * int(testsignals::renderedFonts().size()))
        << "the build renders the test notes (tools/test-notes)";
}

TEST_F(Tuner, APluckWhoseUpperPartialOutsoundsItsFundamentalIsReadSoonAfterThePluck) {
    // Other fonts' nylon strings from G3 up, soft and hard, each plucked at four places in a hop: in a pluck's first
    // hops its third partial may hold two thirds of the sound and the fundamental a seventh (MuseScore's soft E4),
    // while YIN takes the octave below for the period. Where the fundamental holds the share a bright string's first
    // reading needs and its harmonics nearly all of the sound, the spectrum names the string there.
    int plucks = 0, late = 0;
    for (const std::string& font : testsignals::renderedFonts())
        for (const auto& note : testsignals::renderedNotes(PELLOMAR_TEST_NOTES_DIR, "guitar", font, rate)) {
            if (note.program != 24 || note.pitch < 55) continue;
            for (int shift : {0, 384, 768, 1152}) {
                ++plucks;
                const auto heard = pluckedReadings(note, shift, uint32_t(note.pitch * 13 + shift));
                late += heard.empty() || heard.front().atMs > 110;
            }
        }
    EXPECT_EQ(plucks, 4 * 15 * 2 * int(testsignals::renderedFonts().size()))
        << "the build renders the test notes (tools/test-notes)";
    // The old tracker read 78 of the 360 plucks later than that.
    EXPECT_LE(late, 58) << "plucks first read later than 110 ms after the pluck";
}

TEST_F(Tuner, AHardPluckIsReadWhereItsThumpLeavesTheFundamentalFaint) {
    // Other fonts' hard nylon A strings, each plucked at eight places in a hop: in the hop after the pluck's leap, its
    // level still rising, the thump may leave the fundamental a twentieth of the sound under a second partial of nine
    // tenths (MuseScore's and the large font's), while YIN is fairly sure of the period, the pitch holds over the hop
    // and the third and fifth partials, which only the string explains, sound. The string is read there, in its own
    // octave, and its first readings agree within a hertz, so that a needle that waits on three readings that agree
    // moves a hop sooner.
    int plucks = 0, late = 0;
    for (const std::string& font : testsignals::renderedFonts())
        for (const auto& note : testsignals::renderedNotes(PELLOMAR_TEST_NOTES_DIR, "guitar", font, rate)) {
            if (note.program != 24 || note.pitch != 45 || note.velocity != 110) continue;
            for (int shift = 0; shift < hop; shift += hop / 8) {
                ++plucks;
                SCOPED_TRACE(::testing::Message() << font << " shifted " << shift);
                const auto heard = pluckedReadings(note, shift, uint32_t(note.pitch * 13 + shift));
                ASSERT_GE(heard.size(), 3u);
                late += heard[2].atMs > 150;
                std::vector<float> first{heard[0].hz, heard[1].hz, heard[2].hz};
                std::sort(first.begin(), first.end());
                for (float hz : first) EXPECT_LT(std::fabs(hz - first[1]), 1.0f) << hz << " among the first three";
            }
        }
    EXPECT_EQ(plucks, 8 * int(testsignals::renderedFonts().size()))
        << "the build renders the test notes (tools/test-notes)";
    // The old tracker first read 14 of the 24 plucks a hop later, and a third time later than that.
    EXPECT_EQ(late, 0) << "plucks read a third time later than 150 ms after the pluck";
}

TEST_F(Tuner, AStruckStringThatStillSettlesIsReadThreeTimesInTheHopAfterItsFirstReading) {
    // Other fonts' A strings, steel and nylon, soft and hard, and the soft steel G string, each plucked at four places
    // in a hop: in the half hop after its first reading a string may still settle from its attack by 8-12 cents, as
    // far as a syllable's partial glides in that time, and the reading between the hops is held back. Where the next
    // hop finds the string settled it is given there, so that a needle that waits on three readings that agree has
    // them a hop after the first.
    int plucks = 0, late = 0;
    for (const std::string& font : testsignals::renderedFonts())
        for (const auto& note : testsignals::renderedNotes(PELLOMAR_TEST_NOTES_DIR, "guitar", font, rate)) {
            if (note.pitch != 45 && !(note.pitch == 55 && note.program == 25 && note.velocity == 70)) continue;
            for (int shift : {0, 384, 768, 1152}) {
                ++plucks;
                const auto heard = pluckedReadings(note, shift, uint32_t(note.pitch * 13 + note.program + shift));
                late += heard.size() < 3 || heard[2].atMs - heard[0].atMs >= 1.25 * 1000.0 * hop / rate;
            }
        }
    EXPECT_EQ(plucks, 20 * int(testsignals::renderedFonts().size()))
        << "the build renders the test notes (tools/test-notes)";
    // Two fonts' nylon A strings at two of the places still wait a hop more (the old tracker: 25 plucks of the 60).
    EXPECT_LE(late, 8);
}

TEST_F(Tuner, ALowStringIsReadOnWhereYinTakesAPeriodOfSeveralOfItsOwn) {
    // The csound font's hard low E, its pluck at places across a hop: at some, a hop after its first reading YIN takes
    // four of its periods for one, a quarter of its pitch and below the range, or is unsure of the period while the
    // attack still rings in its window. The string is the note just read, and its readings go on from the first
    // without a gap, which the needle would wait out.
    for (const auto& note : testsignals::renderedNotes(PELLOMAR_TEST_NOTES_DIR, "guitar", "csound", rate))
        if (note.program == 25 && note.pitch == 40 && note.velocity == 110) {
            for (int shift = 0; shift < hop; shift += 64) {
                SCOPED_TRACE(::testing::Message() << "shifted " << shift);
                std::vector<float> sound(size_t(shift), 0.0f);
                const auto end = std::min(note.sound.size(), size_t((note.onset + 0.6) * rate));
                sound.insert(sound.end(), note.sound.begin(), note.sound.begin() + long(end));
                testsignals::addNoise(sound, 25, uint32_t(shift + 7));
                const auto list = readings(sound);
                const auto first = std::find_if(list.begin(), list.end(), [](const Reading& r) { return r.hz > 0; });
                ASSERT_NE(first, list.end());
                for (auto r = first; r != list.end() && r->atMs < first->atMs + 160; ++r)
                    EXPECT_LT(std::fabs(centsOff(r->hz, first->hz)), 50) << r->hz << " Hz at " << r->atMs - first->atMs;
                host.silence(0.3);
                host.take("tunerCallFromJava");
            }
            return;
        }
    FAIL() << "the build rendered no hard steel E2 of the csound font";
}

TEST_F(Tuner, APluckedStringIsReadInItsOwnOctaveSoonAfterThePluck) {
    // Sampled steel strings from the low E up and the ukulele's nylon A, the pluck falling anywhere in a hop: YIN
    // may take the attack's period an octave low, the thump under a high string rings near its lower octave and under
    // a low one pulls its fundamental's peak aside, yet the string is read in its own octave by the third reading
    // after the pluck (on samples heard up to 96 ms after it), and within a hertz of what it settles on. At the
    // microphone's rate that reading goes out with the block that completes its hop, where the input's conversion
    // holds the hop's last 1.25 ms back: with blocks of 512 samples, the block after (E2 read 98 ms after the pluck).
    struct Pluck {
        int pitch, program;
    };
    for (const Pluck pluck : {Pluck{40, 25}, Pluck{45, 25}, Pluck{50, 25}, Pluck{59, 25}, Pluck{64, 25}, Pluck{69, 24}})
        for (int shift : {0, hop / 4, hop / 2, hop * 3 / 4}) {
            SCOPED_TRACE(::testing::Message() << "pitch " << pluck.pitch << " shifted " << shift);
            std::vector<float> sound(size_t(shift), 0.0f);
            const auto note = testsignals::render({{0.2, 0.9, pluck.pitch, 100, pluck.program}}, 1.2, rate);
            sound.insert(sound.end(), note.begin(), note.end());
            testsignals::addNoise(sound, 25, uint32_t(pluck.pitch * 13 + shift));
            const double onsetMs = 200 + shift * 1000.0 / rate;
            std::vector<Reading> heard;
            for (const Reading& r : readings(sound))
                if (r.hz > 0 && r.atMs > onsetMs && r.atMs < onsetMs + 800) heard.push_back(r);
            ASSERT_GT(heard.size(), 15u);
            const float settled = heard[heard.size() / 2].hz;
            EXPECT_LE(heard.front().heardMs - onsetMs, 96);
            EXPECT_LT(std::fabs(heard.front().hz - settled), 1.0f)
                << heard.front().hz << " Hz, settling on " << settled;
            for (const Reading& r : heard)
                EXPECT_LT(std::fabs(centsOff(r.hz, settled)), 50) << r.hz << " Hz at " << r.atMs - onsetMs << " ms";
            host.silence(0.5);
            host.take("tunerCallFromJava");
        }
}

TEST_F(Tuner, FollowsASungVibratoAsItTurns) {
    // Vowels sung from G3 up with a 15 and a 35-cent vibrato at 5.5 Hz: each reading holds the voice's pitch over the
    // 64 ms it heard (its mean), also where the vibrato turns and stands still for a moment, and a deep vibrato's
    // crests no higher than that mean. At the microphone's rate a reading goes out up to a block after what it heard
    // (against the voice when it goes out, the two vibratos stray 5.2 and 11.1 cents, p95). (Lower, where the short measure scatters more, a vibrato's turns still read
    // several cents off.)
    for (double depth : {15.0, 35.0}) {
        SCOPED_TRACE(::testing::Message() << depth << " cents deep");
        std::vector<double> errors;
        for (int pitch : {55, 60, 67})
            for (auto vowel : {testsignals::Vowel::Oo, testsignals::Vowel::Ah, testsignals::Vowel::Ee}) {
                testsignals::SungNote sung;
                sung.start = 0.2;
                sung.duration = 1.5;
                sung.hz = 440.0 * std::pow(2.0, (pitch - 69) / 12.0);
                sung.vowel = vowel;
                sung.vibratoCents = depth;
                sung.seed = uint32_t(pitch + int(vowel));
                auto sound = testsignals::renderSung({sung}, 2.0, rate);
                testsignals::addNoise(sound, 20, sung.seed);
                for (const Reading& r : readings(sound)) {
                    const double t = r.heardMs / 1000 - sung.start;
                    if (t < 0.35 || t > 1.25) continue;
                    ASSERT_GT(r.hz, 0) << "at " << t;
                    double sum = 0;
                    int count = 0;
                    for (double at = t - 0.064; at <= t; at += 0.004, ++count)
                        sum += std::log2(testsignals::sungPitchAt(sung, at));
                    errors.push_back(std::fabs(centsOff(r.hz, std::exp2(sum / count))));
                }
                host.silence(0.3);
                host.take("tunerCallFromJava");
            }
        ASSERT_GT(errors.size(), 200u);
        std::sort(errors.begin(), errors.end());
        EXPECT_LT(errors[errors.size() * 95 / 100], 5.0);
    }
}

TEST_F(Tuner, FollowsAHeldNoteThatBendsInsteadOfAveragingOverTheBend) {
    // A note held for a second, then bent 15 cents up within 30 ms: the long measure of the steady note must not
    // hold the reading back, and the bent note is read within a cent once 150 ms have passed.
    const double low = 220.0, high = 220.0 * std::pow(2.0, 15.0 / 1200);
    auto pitchAt = [&](double t) { return t < 1.2 ? low : t < 1.23 ? low + (high - low) * (t - 1.2) / 0.03 : high; };
    auto sound = tone(stringPartials(0.0001, 6), pitchAt, 0.2, 2.0);
    int before = 0, after = 0;
    for (const Reading& r : readings(sound)) {
        if (r.hz <= 0) continue;
        if (r.atMs > 700 && r.atMs < 1200) before += std::fabs(centsOff(r.hz, low)) < 1;
        if (r.atMs > 1230 + 150) {
            ++after;
            EXPECT_LT(std::fabs(centsOff(r.hz, high)), 1) << r.hz << " at " << r.atMs;
        }
    }
    EXPECT_GE(before, 14);
    EXPECT_GE(after, 15);
}

TEST_F(Tuner, ReadsTheOctavesAtTheEndsOfItsRange) {
    // A low A of 27.5 Hz and a high B of 1975.5 Hz, as sine tones: the range's edges, not its instruments.
    for (double hz : {27.5, 1975.53}) {
        std::vector<float> sound(rate * 2);
        for (size_t i = 0; i < sound.size(); ++i) sound[i] = float(0.3 * std::sin(2 * M_PI * hz * double(i) / rate));
        auto list = readings(sound);
        int right = 0;
        for (const Reading& r : list)
            if (r.atMs > 400 && std::fabs(1200 * std::log2(r.hz / hz)) < 1) ++right;
        EXPECT_GE(right, 40) << hz;
    }
}

TEST(TunerTurnedOn, AfterHearingANoteReadsTheNextAsATunerTurnedOnForTheFirstTime) {
    // Two engines hear the same sound: a string's note, then another after a pause. One listened to the first note
    // and was turned off and on again in the pause; the other is turned on then for the first time. What the first
    // heard earlier must leave nothing in the readings of the second note.
    const int rate = FakeHost::kMicRate;
    const auto first = testsignals::render({{0.1, 1.0, 57, 100, 24}}, 1.0, rate);
    const auto second = testsignals::render({{0.0, 0.8, 52, 100, 24}}, 1.0, rate);
    auto listen = [&](bool toTheFirst) {
        FakeHost host;
        void* engine = audioProcess_new(FakeHost::kEngineRate);
        audioProcess_start(engine);
        if (toTheFirst) audioProcess_enableTuneCal(engine, 1);
        host.hear(first);
        if (toTheFirst) audioProcess_enableTuneCal(engine, 0);
        host.silence(0.05);
        host.take("tunerCallFromJava");
        audioProcess_enableTuneCal(engine, 1);
        host.hear(second);
        std::vector<std::string> heard;
        for (const auto& message : host.take("tunerCallFromJava")) heard.push_back(message.text);
        audioProcess_free(engine);
        return heard;
    };
    const auto again = listen(true), fresh = listen(false);
    ASSERT_GE(fresh.size(), 25u);
    EXPECT_EQ(again, fresh);
}

} // namespace
} // namespace pellomar
