// Sampled strings through the audio library's tuner into a tuning session, timed on the library's clock.
#include "fake_host.h"
#include "plucked_strings.h"
#include "practice/tuner/tuner_session.h"
#include "sung_vowels.h"
#include "test_signals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>

namespace pellomar {
namespace {

using testsignals::Note;

constexpr double kPluckAt = 0.2; // seconds into each sound
// Buffers built by hand below are sized and stepped at the microphone's rate, so kRate * 2 samples
// are two seconds of sound. The engine is created at kEngineRate instead.
constexpr int kRate = testing::FakeHost::kMicRate;

// What the session made of one sound. A firstAnswerMs of -1 means that nothing answered, and it
// would pass an upper limit such as 250 ms, so the tests assert that outcomes is not empty before
// they check the time.
struct Heard {
    std::vector<ReadingOutcome> outcomes;
    double firstAnswerMs = -1; // from the pluck to the first reading that moved the needle or matched
};

class SampledStrings : public ::testing::Test {
protected:
    void SetUp() override {
        engine = audioProcess_new(testing::FakeHost::kEngineRate);
        audioProcess_start(engine);
        audioProcess_enableTuneCal(engine, 1);
    }
    void TearDown() override { audioProcess_free(engine); }

    // Plays one sound to the engine and feeds the readings it sent to the session, in order. The
    // session belongs to the caller and keeps its state from one call to the next, which lets a
    // test tune several strings in a row.
    Heard listen(TunerSession& session, const std::vector<float>& sound) {
        // The host's clock runs on from sound to sound, so message times need this sound's own
        // start taken off. With a start of 5000 and a message at 5330, the answer came 5330 - 5000
        // - 200 = 130 ms after the pluck.
        const uint64_t start = host.now();
        host.hear(sound);
        Heard heard;
        for (const auto& message : host.take("tunerCallFromJava")) {
            float hz = 0, amp = 0;
            // sscanf returns how many fields it converted. Text that does not hold two numbers
            // joined by a hyphen is skipped rather than passed on as zeros.
            if (std::sscanf(message.text.c_str(), "%f-%f", &hz, &amp) != 2) continue;
            const auto outcome = session.onReading(hz, amp);
            // Readings that changed nothing are left out, so an empty list means that the session
            // neither moved nor matched.
            if (outcome.kind == ReadingOutcome::Kind::Nothing) continue;
            if (heard.firstAnswerMs < 0) heard.firstAnswerMs = message.atMs - double(start) - kPluckAt * 1000;
            heard.outcomes.push_back(outcome);
        }
        // Half a second of silence lets the sound die away in the engine, and the readings it
        // brings are thrown away. Without this the tail of one string could be counted as an
        // answer to the next.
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

// Distance in cents from the equal-tempered pitch, with note 69 at 440 Hz. For 445 Hz and pitch 69
// the power is 1, so the result is 1200 * log2(445 / 440), about 19.6 cents.
double centsFor(double hz, int pitch) { return 1200 * std::log2(hz / (440.0 * std::pow(2.0, (pitch - 69) / 12.0))); }

// One session hears three sounds in turn, and the later checks depend on the earlier ones: the A
// string is sharp, then matched, and only then is another string played.
TEST_F(SampledStrings, UkuleleStringFiveHertzSharpThenInTune) {
    TunerSession session(Instrument::Ukulele);
    // The A string, 445 Hz; nylon strings stand in for the ukulele.
    const auto sharp = listen(session, pluck(24, 69, centsFor(445, 69)));
    ASSERT_FALSE(sharp.outcomes.empty());
    const auto& first = sharp.outcomes.front();
    EXPECT_EQ(first.kind, ReadingOutcome::Kind::Moved);
    EXPECT_EQ(first.decision.index, 0);
    // The deviation is shown in hertz, not cents: 445 - 440 gives "+5", while the same gap is
    // about 19.6 cents.
    EXPECT_EQ(deviationText(first.decision.off), "+5");
    EXPECT_EQ(dispatchTunePath(first.decision.cursorOffset, session.tips), TuneTipsState::Highter);
    std::printf("needle answered %.0f ms after the pluck\n", sharp.firstAnswerMs);
    EXPECT_LE(sharp.firstAnswerMs, 250);

    const auto tuned = listen(session, pluck(24, 69, 0));
    ASSERT_FALSE(tuned.outcomes.empty());
    EXPECT_EQ(tuned.outcomes.back().kind, ReadingOutcome::Kind::Matched);
    EXPECT_TRUE(session.isDone(0));
    // The match has to be put away before the next string is played, as it also is between the
    // guitar strings below.
    session.endMatchDisplay();
    // The next string played is the one chosen.
    const auto next = listen(session, pluck(24, 64, 0));
    ASSERT_FALSE(next.outcomes.empty());
    // Nothing here selects a string: index 1 has to come from the sound of pitch 64 alone.
    EXPECT_EQ(session.currentIndex, 1);
    EXPECT_EQ(next.outcomes.back().kind, ReadingOutcome::Kind::Matched);
}

TEST_F(SampledStrings, AllSixGuitarStringsInAutomaticMode) {
    TunerSession session(Instrument::Guitar);
    // MIDI notes of the open strings from the lowest to the highest. The session counts the other
    // way, so pitch 40 at i = 0 is index 5 and pitch 64 at i = 5 is index 0.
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
    // The same session went through the whole loop, so this holds only if the matches of earlier
    // strings are kept while later ones are tuned.
    EXPECT_TRUE(session.succeeded());
}

TEST_F(SampledStrings, SilenceAndNoisePassNothing) {
    TunerSession session(Instrument::Guitar);
    std::vector<float> noise(kRate * 2);
    // A fixed seed repeats the noise from run to run. The standard leaves the algorithm of
    // normal_distribution open, so the samples may still differ between standard libraries.
    std::mt19937 random(5);
    std::normal_distribution<float> gauss(0, 0.1f);
    for (float& s : noise) s = gauss(random);
    EXPECT_TRUE(listen(session, noise).outcomes.empty());
    EXPECT_TRUE(listen(session, std::vector<float>(kRate, 0.0f)).outcomes.empty());
}

/// Sound that must move no needle and pass no string.
struct BadInput {
    const char* what;
    std::vector<float> sound;
};

std::vector<BadInput> badInputs() {
    std::vector<BadInput> list;
    // Two strings plucked together, sampled and drawn.
    auto sampled = testsignals::render({{0.2, 1.6, 40, 100, 25}, {0.2, 1.6, 45, 100, 25}}, 2.0);
    testsignals::addNoise(sampled, 25, 3);
    list.push_back({"two sampled strings at once", sampled});
    // The low string keeps the default pitch and seed of Pluck. The high one gets its own values
    // for both, and the shared start makes them sound as one stroke.
    testsignals::Pluck low, high;
    low.start = high.start = 0.2;
    high.hz = 110;
    high.position = 0.2;
    high.seed = 2;
    list.push_back({"two steel strings at once", testsignals::renderPlucks({low, high}, 2.0, kRate, 0.4)});
    // Speech: syllables whose pitch slides, with short gaps.
    std::vector<testsignals::SungNote> syllables;
    const double pitches[] = {180, 220, 150, 240, 130, 200, 170, 260, 140, 190};
    const double glides[] = {-150, 120, -200, 90, -120, 160, -90, -180, 140, -110};
    // A syllable starts every 0.21 s and lasts 0.17 s, which leaves gaps of 0.04 s. The tenth
    // starts at 2.09 s and ends at 2.26 s, inside the 2.6 s rendered.
    for (int i = 0; i < 10; ++i) {
        testsignals::SungNote s;
        s.start = 0.2 + 0.21 * i;
        s.duration = 0.17;
        s.hz = pitches[i];
        s.glideCents = glides[i];
        s.vowel = testsignals::Vowel(i % 3);
        s.seed = uint32_t(i + 1);
        syllables.push_back(s);
    }
    auto speech = testsignals::renderSung(syllables, 2.6);
    testsignals::addNoise(speech, 30, 4);
    list.push_back({"speech", speech});
    // A handled microphone: knocks that ring low and die fast, and the rub of fingers on its grille.
    std::vector<float> handled(kRate * 2, 0.0f);
    std::mt19937 random(9);
    std::normal_distribution<float> gauss(0, 1);
    // The last knock starts at 94 + 5 * 312.5 = 1656 ms, and its rub runs from 1781 to 1906 ms, so
    // the pattern fits into the two seconds. A knock's rub ends 250 ms after the knock began,
    // before the next one at 312.5 ms.
    constexpr std::size_t kKnock = kRate * 3 / 32, kApart = kRate * 10 / 32, kRub = kRate / 8; // 94, 313, 125 ms
    for (int k = 0; k < 6; ++k) {
        const std::size_t at = kKnock + std::size_t(k) * kApart;
        const double hz = 40 + 15 * k;
        for (std::size_t i = 0; i < kKnock && at + i < handled.size(); ++i) {
            const double t = double(i) / kRate;
            // The knocks climb from 40 to 115 Hz in steps of 15. With a time constant of 12 ms, a
            // knock has fallen to about 0.0004 of its level when it is cut off at 94 ms, so the
            // cut adds no click.
            handled[at + i] += float(0.6 * std::exp(-t / 0.012) * std::sin(2 * M_PI * hz * t));
        }
        float low = 0;
        for (std::size_t i = 0; i < kRub && at + kRub + i < handled.size(); ++i) {
            // A one-pole low-pass filter: the weights 0.8 and 0.2 add up to 1, so slow movement
            // passes and hiss is damped. The half sine in the next line fades the rub in from zero
            // and out again.
            low = 0.8f * low + 0.2f * gauss(random);
            handled[at + kRub + i] += 0.2f * low * float(std::sin(M_PI * double(i) / double(kRub)));
        }
    }
    list.push_back({"a handled microphone", handled});
    return list;
}

TEST_F(SampledStrings, BadInputMovesNoNeedleAndPassesNoString) {
    for (const BadInput& input : badInputs()) {
        // A new session for each input keeps a needle moved by one sound from being blamed on the
        // next. The engine is shared, and the silence at the end of listen() separates the sounds.
        TunerSession session(Instrument::Guitar);
        const auto heard = listen(session, input.sound);
        EXPECT_TRUE(heard.outcomes.empty()) << input.what << ": " << heard.outcomes.size() << " readings moved it";
        for (int i = 0; i < 6; ++i) EXPECT_FALSE(session.isDone(i)) << input.what;
    }
}

// Reads the host's messages directly instead of through listen(), because the frequencies
// themselves are checked here and no tuning session is involved.
TEST_F(SampledStrings, ALowSteelStringKeepsItsNoteWhileItsSecondPartialOutgrowsIt) {
    // Plucked midway, its fundamental gone under the second partial from about half a second on, in a room.
    for (double hz : {82.41, 110.0}) {
        SCOPED_TRACE(hz);
        testsignals::Pluck pluck;
        pluck.start = kPluckAt;
        pluck.hz = hz;
        pluck.position = 0.15;
        pluck.fundamentalDecay = 0.25;
        pluck.partialDecay = 2.0;
        auto sound = testsignals::renderPlucks({pluck}, 2.0, kRate, 0.8);
        testsignals::addNoise(sound, 20, 6);
        const uint64_t start = host.now();
        host.hear(sound);
        int late = 0;
        for (const auto& message : host.take("tunerCallFromJava")) {
            float read = 0, amp = 0;
            if (std::sscanf(message.text.c_str(), "%f-%f", &read, &amp) != 2 || read <= 0) continue;
            // The limit of 50 cents is half a semitone: for 82.41 Hz a reading must stay below
            // about 84.8 Hz. A jump to the second partial would be 1200 cents off.
            EXPECT_LT(std::fabs(1200 * std::log2(read / hz)), 50) << read << " at " << message.atMs - double(start);
            // Adds 1 for a reading more than 900 ms into the sound, which is 700 ms after the
            // pluck.
            late += message.atMs - double(start) > 900;
        }
        // Readings go on once the second partial is the louder; near the end, with the octave in doubt, some are
        // withheld.
        EXPECT_GE(late, 8);
        host.silence(0.5);
        host.take("tunerCallFromJava");
    }
}

} // namespace
} // namespace pellomar
