#include "standins/host/font_voice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pellomar::standin {
namespace {

const char* const kFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

/// The power of one frequency over a stretch of the sound, by correlation.
double powerAt(const PcmData& pcm, double hz, double from, double to) {
    double re = 0, im = 0;
    const auto first = std::size_t(from * pcm.sampleRate), last = std::size_t(to * pcm.sampleRate);
    for (std::size_t i = first; i < last && i < pcm.samples.size(); ++i) {
        const double phase = 2 * std::numbers::pi * hz * double(i) / pcm.sampleRate;
        re += pcm.samples[i] * std::cos(phase);
        im += pcm.samples[i] * std::sin(phase);
    }
    const double n = double(last - first);
    return (re * re + im * im) / (n * n);
}

double rms(const PcmData& pcm, double from, double to) {
    double sum = 0;
    const auto first = std::size_t(from * pcm.sampleRate), last = std::size_t(to * pcm.sampleRate);
    for (std::size_t i = first; i < last; ++i) sum += double(pcm.samples[i]) * pcm.samples[i];
    return std::sqrt(sum / double(last - first));
}

TEST(FontVoice, SingsEachNoteAtItsPitchForItsLengthAndLetsItRingIntoTheRest) {
    NoteVoice voice = soundFontVoice(kFont);
    ASSERT_TRUE(voice);
    // A4 sung half a second, a rest, then a quarter tone higher: a frequency between the keys, by the bend.
    const std::vector<HeardNote> notes = {{.midi = 69, .seconds = 0.5f, .timbre = Timbre::Voice},
                                          {.midi = -1, .seconds = 1.5f},
                                          {.midi = 0, .seconds = 0.5f, .hz = 452.9f, .timbre = Timbre::Voice}};
    const std::optional<PcmData> sound = voice(notes);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->frames(), std::size_t(2.5 * sound->sampleRate));
    EXPECT_GT(powerAt(*sound, 440, 0.1, 0.5), 50 * powerAt(*sound, 466.2, 0.1, 0.5));
    // Let go, the choir's sample still sounds a while, then only the room is left.
    EXPECT_GT(rms(*sound, 0.5, 0.55), 10 * rms(*sound, 1.8, 2.0));
    EXPECT_NEAR(rms(*sound, 1.8, 2.0), 0.001, 0.0003);
    EXPECT_GT(powerAt(*sound, 452.9, 2.1, 2.5), 10 * powerAt(*sound, 440, 2.1, 2.5));
}

TEST(FontVoice, StartsEachSoundInTheQuietWhateverTheSoundBeforeLeftRinging) {
    // A wrong note sung and stopped, and the right one a while later: each is a sound of its own, cut where it ends.
    // The fonts' choirs let a note go over a second or two, and nothing of the first may sound on into the second:
    // it sounds as the same note sung first.
    const std::vector<HeardNote> wrong = {{.midi = 67, .seconds = 0.6f, .timbre = Timbre::Voice}};
    const std::vector<HeardNote> right = {{.midi = 60, .seconds = 0.8f, .timbre = Timbre::Voice}};
    for (const char* font : {kFont, "/usr/share/sounds/sf2/sf_GMbank.sf2"}) {
        SCOPED_TRACE(font);
        const std::optional<PcmData> alone = soundFontVoice(font)(right);
        NoteVoice voice = soundFontVoice(font);
        ASSERT_TRUE(voice && voice(wrong));
        const std::optional<PcmData> after = voice(right);
        ASSERT_TRUE(alone && after);
        ASSERT_EQ(alone->samples.size(), after->samples.size());
        float apart = 0;
        for (std::size_t i = 0; i < alone->samples.size(); ++i)
            apart = std::max(apart, std::fabs(alone->samples[i] - after->samples[i]));
        EXPECT_LT(apart, 0.01f);
        EXPECT_GT(powerAt(*after, 261.63, 0.05, 0.2), 100 * powerAt(*after, 392.0, 0.05, 0.2));
    }
}

TEST(FontVoice, GivesNothingForAFileThatIsNoSoundFont) {
    EXPECT_FALSE(soundFontVoice("/dev/null"));
    EXPECT_EQ(fontProgram(Timbre::SteelString, false), 25);
    EXPECT_EQ(fontProgram(Timbre::SteelString, true), 24);
}

} // namespace
} // namespace pellomar::standin
