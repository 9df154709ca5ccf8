#include "fake_host.h"
#include "rendered_notes.h"
#include "test_signals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string>

namespace pellomar {
namespace {

using testing::FakeHost;

constexpr int kRate = FakeHost::kMicRate;

// The input volume the engine reports while it hears `sound`, the median of the reports from `from` to `to` seconds.
double reportedVolume(const std::vector<float>& sound, double from, double to) {
    FakeHost host;
    void* engine = audioProcess_new(FakeHost::kEngineRate);
    audioProcess_start(engine);
    audioProcess_enableRecordVolumeCal(engine, 1);
    const double start = double(host.now());
    host.hear(sound);
    std::vector<double> levels;
    for (const auto& message : host.take("volumeCallFromJava")) {
        const double t = (message.atMs - start) / 1000;
        if (t >= from && t <= to) levels.push_back(std::stod(message.text));
    }
    audioProcess_free(engine);
    if (levels.empty()) return -200;
    std::nth_element(levels.begin(), levels.begin() + long(levels.size() / 2), levels.end());
    return levels[levels.size() / 2];
}

std::vector<float> tone(double hz, double amplitude, double seconds) {
    std::vector<float> out(size_t(seconds * kRate));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = float(amplitude * std::sin(2 * std::numbers::pi * hz * double(i) / kRate));
    return out;
}

double rmsDB(const std::vector<float>& sound, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += double(sound[i]) * sound[i];
    return 10 * std::log10(sum / double(to - from));
}

TEST(InputVolume, APureToneReadsItsOwnLevel) {
    // The games' level thresholds were set on pure tones: a tone reads its RMS level, at any pitch a child sings or
    // plays, loud or soft. Silence reads -120.
    for (double hz : {110.0, 262.0, 523.0, 1047.0, 3000.0})
        for (double amplitude : {0.5, 0.05}) {
            const double level = 20 * std::log10(amplitude / std::numbers::sqrt2);
            EXPECT_NEAR(reportedVolume(tone(hz, amplitude, 1.5), 0.3, 1.4), level, 1.5) << hz << " Hz at " << level;
        }
    EXPECT_EQ(reportedVolume(std::vector<float>(kRate, 0.0f), 0.3, 0.9), -120);
}

TEST(InputVolume, ASungNoteIsAsLoudAsAListenerHearsIt) {
    // A voice spreads its energy over many partials: levelled to the same peak as a pure tone, its RMS level lies far
    // under the tone's, yet it sounds hardly softer. Sung "ah"s and "oo"s of sound fonts the engine was never tuned
    // on, levelled to half of full scale, read within a few dB of a tone of that peak (-9 dB), where their RMS level
    // is 4 to 11 dB under it; white noise reads louder than a tone of its RMS level, as it sounds.
    constexpr double kTone = -9.03;
    int notes = 0;
    for (const std::string& font : testsignals::renderedFonts())
        for (auto note : testsignals::renderedNotes(PELLOMAR_TEST_NOTES_DIR, "voice", font)) {
            if (note.vibratoCents > 0) continue;
            ++notes;
            SCOPED_TRACE(::testing::Message() << font << " pitch " << note.pitch);
            float peak = 0;
            for (float sample : note.sound) peak = std::max(peak, std::fabs(sample));
            ASSERT_GT(peak, 0);
            for (float& sample : note.sound) sample *= 0.5f / peak;
            const double from = note.onset + 0.4, to = note.onset + note.length - 0.2;
            const double rms = rmsDB(note.sound, size_t(from * kRate), size_t(to * kRate));
            const double heard = reportedVolume(note.sound, from, to);
            EXPECT_LT(rms, kTone - 4);
            EXPECT_GT(heard, kTone - 3) << "RMS " << rms;
            EXPECT_LT(heard, kTone + 9) << "RMS " << rms;
        }
    EXPECT_GT(notes, 20);
    std::vector<float> noise(size_t(1.5 * kRate));
    std::mt19937 random(5);
    std::normal_distribution<float> gauss(0.0f, 0.354f * 0.1f);
    for (float& sample : noise) sample = gauss(random);
    EXPECT_GT(reportedVolume(noise, 0.3, 1.4), kTone - 20 + 5);
}

TEST(InputVolume, AShortPianoNoteIsAsLoudAsAListenerHearsIt) {
    // A quarter-second B4 and C5 on the pianos of sound fonts the engine was never tuned on, in a take levelled to
    // half of full scale: a sampled piano's attack peaks far over its body, so its RMS level stays near -20 dB, the
    // level at which a sound makes the frog hop; a listener hears it loud, and it reads so.
    for (const std::string& font : testsignals::renderedFonts()) {
        SCOPED_TRACE(font);
        auto take = testsignals::renderedTake(PELLOMAR_TEST_NOTES_DIR, "piano", font);
        ASSERT_GE(take.notes.size(), 2u);
        float peak = 0;
        for (float sample : take.sound) peak = std::max(peak, std::fabs(sample));
        ASSERT_GT(peak, 0);
        for (float& sample : take.sound) sample *= 0.5f / peak;
        for (size_t i = take.notes.size() - 2; i < take.notes.size(); ++i) {
            const auto& note = take.notes[i];
            std::vector<float> alone(take.sound.begin() + std::ptrdiff_t((note.onset - 0.2) * kRate),
                                     take.sound.begin() + std::ptrdiff_t((note.onset + 0.45) * kRate));
            EXPECT_GT(reportedVolume(alone, 0.2, 0.35), -12) << "pitch " << note.pitch;
        }
    }
}

} // namespace
} // namespace pellomar
