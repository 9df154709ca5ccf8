// The pitch that the tuner's figures judge readings against, found on drawn tones whose pitch is known at every
// moment: if it strays, every figure measured against it does.
#include "reference_pitch.h"

#include "plucked_strings.h"
#include "sung_vowels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace pellomar {
namespace {

constexpr int kRate = testsignals::kMicRate;

double centsOff(double hz, double reference) { return 1200 * std::log2(hz / reference); }

TEST(PitchAtEachMoment, FollowsDrawnStringsAtTheirFundamentalAsTheirAttackSettles) {
    // Bright steel strings plucked near the bridge whose attack rings 30 cents sharp, and whose fundamental dies away
    // 30 dB under the second partial by the end of the note; their upper partials lie sharp, the second by 0.8 cents.
    for (double hz : {82.41, 196.0}) {
        SCOPED_TRACE(::testing::Message() << hz << " Hz");
        testsignals::Pluck pluck;
        pluck.start = 0.2;
        pluck.hz = hz;
        pluck.attackCents = 30;
        pluck.brightness = 1.0;
        pluck.position = 0.08;
        pluck.fundamentalDecay = 0.25;
        pluck.inharmonicity = 3e-4;
        const auto sound = testsignals::renderPlucks({pluck}, 2.0, kRate);
        const auto track = testsignals::pitchTrack(sound, kRate, 0.2, 1.7, hz, false);
        double worst = 0;
        for (double t = 0.1; t < 1.4; t += 0.004) {
            ASSERT_GT(track.at(pluck.start + t), 0) << "at " << t;
            worst =
                std::max(worst, std::fabs(centsOff(track.at(pluck.start + t), testsignals::pluckPitchAt(pluck, t))));
        }
        EXPECT_LT(worst, 1.0);
    }
}

TEST(PitchAtEachMoment, FollowsDrawnVoicesWherePartialsAgreeAsTheyGlideAndWander) {
    const struct {
        double hz;
        testsignals::Vowel vowel;
    } voices[] = {{130.81, testsignals::Vowel::Oo}, {261.63, testsignals::Vowel::Ah}, {392.0, testsignals::Vowel::Ee}};
    for (const auto& [hz, vowel] : voices) {
        SCOPED_TRACE(::testing::Message() << hz << " Hz, vowel " << int(vowel));
        testsignals::SungNote sung;
        sung.start = 0.2;
        sung.hz = hz;
        sung.vowel = vowel;
        sung.driftCents = 6;
        sung.glideCents = 40;
        sung.seed = 3;
        const auto sound = testsignals::renderSung({sung}, 2.0, kRate);
        const auto track = testsignals::pitchTrack(sound, kRate, 0.25, 1.2, hz, true);
        double worst = 0;
        for (double t = 0.1; t < 0.95; t += 0.004)
            worst = std::max(worst, std::fabs(centsOff(track.at(sung.start + t), testsignals::sungPitchAt(sung, t))));
        EXPECT_LT(worst, 0.3);
    }
}

TEST(PitchAtEachMoment, TwoVoicesThatBeatAreHeardWhereTheirPowerLies) {
    // Two voices 4 Hz apart, one at 0.6 of the other's amplitude: the pitch swings far each time they cancel, and
    // over a second the pitch heard is their power's centre, not the stronger one's alone.
    std::vector<float> sound(size_t(2.0 * kRate));
    for (size_t i = 0; i < sound.size(); ++i) {
        const double t = double(i) / kRate;
        sound[i] = float(0.3 * std::sin(2 * M_PI * 261.0 * t) + 0.18 * std::sin(2 * M_PI * 265.0 * t + 1));
    }
    const auto track = testsignals::pitchTrack(sound, kRate, 0.5, 1.5, 262, true);
    const double centre = (261.0 + 0.36 * 265.0) / 1.36;
    EXPECT_NEAR(centsOff(track.over(0.5, 1.5), centre), 0, 1.0);
}

} // namespace
} // namespace pellomar
