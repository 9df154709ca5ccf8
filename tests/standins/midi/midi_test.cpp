#include "engines/native/midi.h"

#include "engines/native/ruvarozizi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace pellomar {
namespace {

using namespace QVTParse_Internal;

constexpr int kRate = 32000;
const char* kFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

void quiet(void*, int32_t, const char*) {}

/// Pulls `seconds` of sound and returns the RMS of each 10 ms.
std::vector<double> pull(double seconds) {
    std::vector<double> levels;
    std::vector<float> block(320 * 2);
    for (int i = 0; i < int(seconds * 100); ++i) {
        midiHost_pullOutput(block.data(), 320, kRate);
        double sum = 0;
        for (float s : block) sum += double(s) * s;
        levels.push_back(std::sqrt(sum / double(block.size())));
    }
    return levels;
}

// Times (s) at which the level jumps up: the notes' onsets.
std::vector<double> onsets(const std::vector<double>& levels) {
    std::vector<double> times;
    bool rising = false;
    for (size_t i = 0; i < levels.size(); ++i) {
        double before = i ? levels[i - 1] : 0;
        bool jump = levels[i] - before > 0.006;
        if (jump && !rising) times.push_back(double(i) / 100);
        rising = jump;
    }
    return times;
}

double peak(const std::vector<double>& levels, double from, double to) {
    double top = 0;
    for (size_t i = size_t(from * 100); i < size_t(to * 100) && i < levels.size(); ++i) top = std::max(top, levels[i]);
    return top;
}

class Toolbox : public ::testing::Test {
protected:
    void SetUp() override {
        midiHost_setLogSink(&quiet, nullptr);
        box = midiProcess_new(kFont);
        ASSERT_NE(box, nullptr);
    }
    void TearDown() override { midiProcess_free(box); }
    void* box = nullptr;
};

TEST_F(Toolbox, PlaysAnArpeggioNoteByNote) {
    midiProcess_addTrack(box, 0, 0);
    uint8_t keys[] = {60, 64, 67}, velocities[] = {110, 110, 110};
    midiProcess_playArpeggio(box, 0, keys, velocities, 3, 0.25f, 0.2f);
    auto levels = pull(1.5);
    auto found = onsets(levels);
    ASSERT_EQ(found.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(found[size_t(i)], 0.25 * i, 0.02);
    EXPECT_LT(peak(levels, 1.2, 1.5), 0.1 * peak(levels, 0, 0.7));
}

TEST_F(Toolbox, ANoteOfNoDurationSoundsUntilStopped) {
    midiProcess_addTrack(box, 19, 0); // an organ holds its note
    uint8_t key[] = {69}, velocity[] = {110};
    midiProcess_playArpeggio(box, 0, key, velocity, 1, 0, 0);
    auto held = pull(2.0);
    EXPECT_GT(peak(held, 1.8, 2.0), 0.5 * peak(held, 0, 0.5));
    midiProcess_stopNote(box, 0, key, velocity, 1);
    auto after = pull(1.0);
    EXPECT_LT(peak(after, 0.7, 1.0), 0.05 * peak(held, 0, 0.5));
}

TEST_F(Toolbox, ANoteStoppedBeforeItIsRenderedIsStillHeardAsAPluck) {
    midiProcess_addTrack(box, 24, 0);
    uint8_t key[] = {60}, later[] = {64}, velocity[] = {110};
    uint8_t chord[] = {60, 64}, velocities[] = {110, 110};
    // A string touched and let go within one frame: both calls come before the next pull.
    midiProcess_playArpeggio(box, 0, key, velocity, 1, 0, 1);
    midiProcess_stopNote(box, 0, key, velocity, 1);
    auto plucked = pull(0.5);
    EXPECT_GT(peak(plucked, 0, 0.1), 0.005);
    EXPECT_LT(peak(plucked, 0.4, 0.5), 0.2 * peak(plucked, 0, 0.1));
    // The notes of an arpeggio still to come are dropped by the stop.
    midiProcess_playArpeggio(box, 0, chord, velocities, 2, 0.3f, 1);
    midiProcess_stopNote(box, 0, later, velocity, 1);
    auto found = onsets(pull(1.0));
    ASSERT_FALSE(found.empty());
    for (double t : found) EXPECT_LT(t, 0.1) << "a note came at " << t << " s";
}

TEST_F(Toolbox, ABankTheFontLacksStillSounds) {
    midiProcess_addTrack(box, 0, 77);
    midiProcess_changeTrack(box, 0, 25, 300);
    uint8_t key[] = {64}, velocity[] = {110};
    midiProcess_playArpeggio(box, 0, key, velocity, 1, 0, 0.5f);
    EXPECT_GT(peak(pull(0.5), 0, 0.5), 0.01);
}

// The tool box's font is still being read when it is made: an instrument chosen at once is the one heard, as one
// chosen once the font is in.
TEST(ToolboxFont, AnInstrumentChosenWhileTheFontIsReadIsTheOneHeard) {
    midiHost_setLogSink(&quiet, nullptr);
    auto heard = [](int preset, bool afterTheFont) {
        void* box = midiProcess_new(kFont);
        EXPECT_NE(box, nullptr);
        if (!box) return std::vector<double>{};
        uint8_t key[] = {67}, velocity[] = {100}, faint[] = {1};
        if (afterTheFont) {
            // A note waits for the font: a faint one, on a track of its own, stopped at once.
            midiProcess_addTrack(box, 0, 0);
            midiProcess_playArpeggio(box, 0, key, faint, 1, 0, 0);
            midiProcess_stopNote(box, 0, key, faint, 1);
            pull(1);
        }
        midiProcess_addTrack(box, preset, 0);
        midiProcess_playArpeggio(box, afterTheFont ? 1 : 0, key, velocity, 1, 0, 0.4f);
        auto levels = pull(0.4);
        midiProcess_free(box);
        return levels;
    };
    const auto violinAtOnce = heard(40, false), violinLater = heard(40, true), pianoAtOnce = heard(0, false);
    ASSERT_EQ(violinAtOnce.size(), violinLater.size());
    double apart = 0, fromPiano = 0;
    for (size_t i = 0; i < violinAtOnce.size(); ++i) {
        apart = std::max(apart, std::abs(violinAtOnce[i] - violinLater[i]));
        fromPiano = std::max(fromPiano, std::abs(violinAtOnce[i] - pianoAtOnce[i]));
    }
    EXPECT_GT(peak(violinAtOnce, 0, 0.4), 0.01);
    EXPECT_LT(apart, 1e-4) << "the same instrument, whenever it was chosen";
    EXPECT_GT(fromPiano, 0.01) << "and not the piano the tool box starts with";
}

TEST(ToolboxFont, AMissingOrCorruptFontGivesNoToolbox) {
    midiHost_setLogSink(&quiet, nullptr);
    EXPECT_EQ(midiProcess_new("/nonexistent/default.sf2"), nullptr);
    EXPECT_EQ(midiProcess_new(nullptr), nullptr);
    int notABox = 0;
    midiProcess_addTrack(&notABox, 0, 0);
    EXPECT_EQ(midiProcess_free(&notABox), 0);
}

// A one-track score of two 4/4 bars at 120 a minute: C D E F, then G held for the whole bar.
struct Score {
    std::vector<BeatRender> beats;
    std::vector<MeasureRender> measures;
    std::vector<int32_t> pitches;
    std::vector<int32_t> dynamics;
    TrackRender track{};
    MusicScoreRender render{};

    Score() {
        const int keys[] = {60, 62, 64, 65, 67};
        pitches.assign(std::begin(keys), std::end(keys));
        dynamics.assign(5, 100);
        beats.resize(5);
        for (int i = 0; i < 5; ++i) {
            BeatRender& b = beats[size_t(i)];
            b = BeatRender{};
            b.length = 1;
            b.pitchArr = &pitches[size_t(i)];
            b.dynamicArr = &dynamics[size_t(i)];
            b.beatOffsetTime = 0.5f * float(i);
            b.beatTime = i == 4 ? 2.0f : 0.5f;
        }
        measures.resize(2);
        for (int m = 0; m < 2; ++m) {
            measures[size_t(m)] = MeasureRender{};
            measures[size_t(m)].numerator = 4;
            measures[size_t(m)].denominator = 4;
            measures[size_t(m)].measureOffsetTime = 2.0f * float(m);
            measures[size_t(m)].measureTime = 2.0f;
        }
        track.beatRenderArr = beats.data();
        track.beatRenderLength = 5;
        track.measureRenderArr = measures.data();
        track.measureRenderLength = 2;
        track.preset = 0;
        render.trackRenderArr = &track;
        render.trackNum = 1;
        render.totalTime = 4.0f;
    }
};

// The tool boxes and the player read one font once and play it together: each can go while the others sound, the
// one that read it first too, and one made after all have gone reads the font again.
TEST(ToolboxFont, AFontPlayedTogetherOutlivesEachOfItsPlayers) {
    midiHost_setLogSink(&quiet, nullptr);
    Score score;
    uint8_t low[] = {57}, high[] = {69}, velocity[] = {110};
    void* first = midiProcess_new(kFont);
    ASSERT_NE(first, nullptr);
    midiProcess_addTrack(first, 19, 0); // organs hold their notes
    midiProcess_playArpeggio(first, 0, low, velocity, 1, 0, 0);
    const double alone = peak(pull(0.5), 0.3, 0.5); // the note waited for the font to be read
    EXPECT_GT(alone, 0.01);
    void* second = midiProcess_new(kFont);
    ASSERT_NE(second, nullptr);
    setMuiscScoreRender(&score.render, kFont);
    midiProcess_addTrack(second, 19, 0);
    midiProcess_playArpeggio(second, 0, high, velocity, 1, 0, 0);
    start();
    EXPECT_GT(peak(pull(0.5), 0.3, 0.5), alone) << "both boxes and the score";
    midiProcess_free(first);
    release();
    EXPECT_GT(peak(pull(0.5), 0.3, 0.5), 0.5 * alone) << "the second box still sounds";
    midiProcess_free(second);
    EXPECT_LT(peak(pull(0.5), 0.3, 0.5), 1e-4);
    void* after = midiProcess_new(kFont);
    ASSERT_NE(after, nullptr);
    midiProcess_addTrack(after, 19, 0);
    midiProcess_playArpeggio(after, 0, high, velocity, 1, 0, 0);
    EXPECT_GT(peak(pull(0.5), 0.3, 0.5), 0.5 * alone);
    midiProcess_free(after);
}

class Player : public ::testing::Test {
protected:
    void SetUp() override {
        midiHost_setLogSink(&quiet, nullptr);
        setMuiscScoreRender(&score.render, kFont);
    }
    void TearDown() override {
        release();
        changeSpeed(1.0f); // the player is one for the process, and keeps its speed across scores
    }
    Score score;
};

TEST_F(Player, PlaysTheNotesAtTheirTimesAndKeepsTheScoresTime) {
    start();
    auto levels = pull(1.0);
    EXPECT_NEAR(getCurrentPlayTime(), 1.0, 0.011);
    auto found = onsets(levels);
    ASSERT_GE(found.size(), 2u);
    EXPECT_NEAR(found[0], 0.0, 0.015);
    EXPECT_NEAR(found[1], 0.5, 0.015);
    changeSpeed(2.0f);
    EXPECT_EQ(getSpeed(), 2.0f);
    pull(0.5);
    EXPECT_NEAR(getCurrentPlayTime(), 2.0, 0.021);
    stop();
    EXPECT_LT(peak(pull(0.5), 0.3, 0.5), 0.002);
}

TEST_F(Player, ResumesWhereAskedAndMutesTracks) {
    startAtTime(1.5f);
    auto found = onsets(pull(0.7));
    ASSERT_FALSE(found.empty());
    EXPECT_NEAR(found[0], 0.0, 0.015); // F at 1.5
    EXPECT_NEAR(found[1], 0.5, 0.015); // G at 2.0
    turnOffTrack(0, nullptr);
    startAtTime(0);
    EXPECT_LT(peak(pull(1.0), 0.6, 1.0), 0.002);
}

TEST_F(Player, TheTrackAfterTheLastIsAMetronome) {
    int32_t metronome = score.render.trackNum;
    turnOffTrack(0, nullptr);
    turnOnTrack(metronome, nullptr);
    start();
    auto found = onsets(pull(2.2));
    ASSERT_GE(found.size(), 5u);
    for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(found[i], 0.5 * double(i), 0.015);
}

TEST_F(Player, AVoiceCanBeMutedAlone) {
    int32_t voice = 0;
    turnOffTrack(0, &voice);
    start();
    EXPECT_LT(peak(pull(0.6), 0, 0.6), 0.002);
    turnOnTrack(0, &voice);
    startAtTime(0);
    EXPECT_GT(peak(pull(0.6), 0, 0.6), 0.01);
}

TEST(PlayerFont, AMissingFontStaysSilentAndStillKeepsTime) {
    midiHost_setLogSink(&quiet, nullptr);
    Score score;
    setMuiscScoreRender(&score.render, "/nonexistent.sf2");
    start();
    auto levels = pull(0.5);
    EXPECT_EQ(peak(levels, 0, 0.5), 0);
    release();
    EXPECT_EQ(getCurrentPlayTime(), 0);
}

} // namespace
} // namespace pellomar
