#include "fake_host.h"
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
};

class Tuner : public ::testing::Test {
protected:
    void SetUp() override {
        engine = audioProcess_new(32000);
        audioProcess_start(engine);
        audioProcess_enableTuneCal(engine, 1);
    }
    void TearDown() override { audioProcess_free(engine); }

    /// Readings of the sound, timed from its start.
    std::vector<Reading> readings(const std::vector<float>& sound) {
        uint64_t start = host.now();
        host.hear(sound);
        std::vector<Reading> list;
        for (auto& message : host.take("tunerCallFromJava")) {
            Reading r{message.atMs - double(start), 0, 0};
            EXPECT_EQ(2, std::sscanf(message.text.c_str(), "%f-%f", &r.hz, &r.amplitude)) << message.text;
            EXPECT_EQ(message.text.find_first_of("eE"), std::string::npos) << message.text;
            EXPECT_GE(r.hz, 0);
            list.push_back(r);
        }
        return list;
    }

    FakeHost host;
    void* engine = nullptr;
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
        auto sound = testsignals::render({{0.2, 1.6, c.pitch, 100, c.program, 0, c.cents}}, 2.0);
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

TEST_F(Tuner, ReadsZeroForSilenceAndNoise) {
    std::vector<float> noise(32000 * 2);
    std::mt19937 random(5);
    std::normal_distribution<float> gauss(0, 0.1f);
    for (float& s : noise) s = gauss(random);
    auto quiet = std::vector<float>(32000, 0.0f);
    for (const auto& sound : {quiet, noise}) {
        auto list = readings(sound);
        ASSERT_GE(list.size(), 25u);
        for (const Reading& r : list) EXPECT_EQ(r.hz, 0);
    }
}

TEST_F(Tuner, GivesAboutThirtyReadingsASecondAndAFirstOneSoon) {
    auto sound = testsignals::render({{0.5, 2.0, 64, 100, 24}}, 3.0);
    auto list = readings(sound);
    EXPECT_NEAR(double(list.size()) / 3.0, 31.25, 1.5);
    auto first = std::find_if(list.begin(), list.end(), [](const Reading& r) { return r.hz > 0; });
    ASSERT_NE(first, list.end());
    EXPECT_LT(first->atMs - 500, 150);
}

TEST_F(Tuner, ReadsTheOctavesAtTheEndsOfItsRange) {
    // A low A of 27.5 Hz and a high B of 1975.5 Hz, as sine tones: the range's edges, not its instruments.
    for (double hz : {27.5, 1975.53}) {
        std::vector<float> sound(32000 * 2);
        for (size_t i = 0; i < sound.size(); ++i) sound[i] = float(0.3 * std::sin(2 * M_PI * hz * double(i) / 32000));
        auto list = readings(sound);
        int right = 0;
        for (const Reading& r : list)
            if (r.atMs > 400 && std::fabs(1200 * std::log2(r.hz / hz)) < 1) ++right;
        EXPECT_GE(right, 40) << hz;
    }
}

} // namespace
} // namespace pellomar
