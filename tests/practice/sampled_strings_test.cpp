// Sampled strings through the audio library's tuner into a tuning session, timed on the library's clock.
#include "fake_host.h"
#include "practice/tuner/tuner_session.h"
#include "test_signals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>

namespace pellomar {
namespace {

using testsignals::Note;

constexpr double kPluckAt = 0.2; // seconds into each sound

struct Heard {
    std::vector<ReadingOutcome> outcomes;
    double firstAnswerMs = -1; // from the pluck to the first reading that moved the needle or matched
};

class SampledStrings : public ::testing::Test {
protected:
    void SetUp() override {
        engine = audioProcess_new(32000);
        audioProcess_start(engine);
        audioProcess_enableTuneCal(engine, 1);
    }
    void TearDown() override { audioProcess_free(engine); }

    Heard listen(TunerSession& session, const std::vector<float>& sound) {
        const uint64_t start = host.now();
        host.hear(sound);
        Heard heard;
        for (const auto& message : host.take("tunerCallFromJava")) {
            float hz = 0, amp = 0;
            if (std::sscanf(message.text.c_str(), "%f-%f", &hz, &amp) != 2) continue;
            const auto outcome = session.onReading(hz, amp);
            if (outcome.kind == ReadingOutcome::Kind::Nothing) continue;
            if (heard.firstAnswerMs < 0) heard.firstAnswerMs = message.atMs - double(start) - kPluckAt * 1000;
            heard.outcomes.push_back(outcome);
        }
        host.silence(0.5);
        host.take("tunerCallFromJava");
        return heard;
    }

    std::vector<float> pluck(int program, int pitch, double cents, double seconds = 1.2) {
        auto sound = testsignals::render({{kPluckAt, seconds - 0.3, pitch, 100, program, 0, cents}}, seconds);
        testsignals::addNoise(sound, 25, 11);
        return sound;
    }

    testing::FakeHost host;
    void* engine = nullptr;
};

double centsFor(double hz, int pitch) { return 1200 * std::log2(hz / (440.0 * std::pow(2.0, (pitch - 69) / 12.0))); }

TEST_F(SampledStrings, UkuleleStringFiveHertzSharpThenInTune) {
    TunerSession session(Instrument::Ukulele);
    // The A string, 445 Hz; nylon strings stand in for the ukulele.
    const auto sharp = listen(session, pluck(24, 69, centsFor(445, 69)));
    ASSERT_FALSE(sharp.outcomes.empty());
    const auto& first = sharp.outcomes.front();
    EXPECT_EQ(first.kind, ReadingOutcome::Kind::Moved);
    EXPECT_EQ(first.decision.index, 0);
    EXPECT_EQ(deviationText(first.decision.off), "+5");
    EXPECT_EQ(dispatchTunePath(first.decision.cursorOffset, session.tips), TuneTipsState::Highter);
    std::printf("needle answered %.0f ms after the pluck\n", sharp.firstAnswerMs);
    EXPECT_LE(sharp.firstAnswerMs, 250);

    const auto tuned = listen(session, pluck(24, 69, 0));
    ASSERT_FALSE(tuned.outcomes.empty());
    EXPECT_EQ(tuned.outcomes.back().kind, ReadingOutcome::Kind::Matched);
    EXPECT_TRUE(session.isDone(0));
    session.endMatchDisplay();
    // The next string played is the one chosen.
    const auto next = listen(session, pluck(24, 64, 0));
    ASSERT_FALSE(next.outcomes.empty());
    EXPECT_EQ(session.currentIndex, 1);
    EXPECT_EQ(next.outcomes.back().kind, ReadingOutcome::Kind::Matched);
}

TEST_F(SampledStrings, AllSixGuitarStringsInAutomaticMode) {
    TunerSession session(Instrument::Guitar);
    const int pitches[] = {40, 45, 50, 55, 59, 64};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(pitches[i]);
        const auto heard = listen(session, pluck(25, pitches[i], 0));
        ASSERT_FALSE(heard.outcomes.empty());
        EXPECT_EQ(heard.outcomes.back().kind, ReadingOutcome::Kind::Matched);
        EXPECT_EQ(heard.outcomes.back().decision.index, 5 - i);
        std::printf("string %d answered %.0f ms after the pluck\n", 6 - i, heard.firstAnswerMs);
        EXPECT_LE(heard.firstAnswerMs, 250);
        session.endMatchDisplay();
    }
    EXPECT_TRUE(session.succeeded());
}

TEST_F(SampledStrings, SilenceAndNoisePassNothing) {
    TunerSession session(Instrument::Guitar);
    std::vector<float> noise(32000 * 2);
    std::mt19937 random(5);
    std::normal_distribution<float> gauss(0, 0.1f);
    for (float& s : noise) s = gauss(random);
    EXPECT_TRUE(listen(session, noise).outcomes.empty());
    EXPECT_TRUE(listen(session, std::vector<float>(32000, 0.0f)).outcomes.empty());
}

} // namespace
} // namespace pellomar
