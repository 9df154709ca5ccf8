#include "game_kit/singing/sung_tone_ends.h"

#include "engines/audio/audio_process.h"
#include "fake_host.h"
#include "support/test_world.h"
#include "test_signals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace pellomar {
namespace {

constexpr int kRate = testing::FakeHost::kMicRate;
constexpr float kEndLevel = -27; // the listen-and-sing game's on Android

struct Sung {
    double onset, offset;
};

/// Where the tone ends in a sound, heard in the input volume the audio engine reports: the times, from the start of
/// the sound, of the volumes at which `SungToneEnds` says so.
std::vector<double> endsHeard(const std::vector<float>& sound) {
    testing::TestWorld world;
    testing::FakeHost host;
    AudioProcess::create(testing::FakeHost::kEngineRate, 64, 0);
    AudioProcess::enableRecordVolumeCal(1);
    AudioProcess::start();
    const double startMs = host.nextSampleMs();
    host.hear(sound);
    SungToneEnds ends(kEndLevel);
    std::vector<double> at;
    for (const testing::Message& m : host.take("volumeCallFromJava"))
        if (ends.hear(std::stof(m.text))) at.push_back((m.atMs - startMs) / 1000);
    AudioProcess::free();
    return at;
}

/// A choir singing `notes` ("ah"), as a scenario's microphone hears a font: the loudest part at 0.6 of full scale,
/// over white room noise 60 dB under it.
std::vector<float> choir(const std::string& font, int pitch, const std::vector<Sung>& notes) {
    std::vector<testsignals::Note> list;
    for (const Sung& n : notes) list.push_back({n.onset, n.offset - n.onset, pitch, 102, 52});
    std::vector<float> sound = testsignals::render(list, notes.back().offset + 0.2, kRate, font, 0);
    float peak = 0;
    for (float v : sound) peak = std::max(peak, std::fabs(v));
    for (float& v : sound) v *= peak > 0 ? 0.6f / peak : 0;
    uint32_t seed = 7;
    for (float& v : sound) {
        seed = seed * 1664525u + 1013904223u;
        v += 0.001f * std::sqrt(3.0f) * (float(seed >> 8) / float(1 << 23) - 1.0f);
    }
    return sound;
}

const std::vector<std::string> kFonts = {"/usr/share/sounds/sf2/FluidR3_GM.sf2",
                                         "/usr/share/sounds/sf3/MuseScore_General_Lite.sf3",
                                         "/usr/share/sounds/sf2/TimGM6mb.sf2"};

// Listen and sing's notes with short rests: a sampled choir's release rings through each rest far over the end-of-tone
// level, yet each note sung again ends the one before, once, as it begins, and nothing ends while a note is held.
TEST(SungToneEnds, EachNoteSungAfterAShortRestEndsTheOneBeforeOnAnyChoir) {
    for (const std::string& font : kFonts)
        for (int pitch : {81, 67, 55}) { // A5, G4, G3
            std::vector<Sung> notes;
            for (int k = 0; k < 5; ++k) notes.push_back({0.3 + 0.9 * k, 0.9 + 0.9 * k});
            const std::vector<double> ends = endsHeard(choir(font, pitch, notes));
            for (std::size_t k = 0; k < notes.size(); ++k) {
                // The next note ends this one within its attack; the choir's own swell never does while it holds.
                const double settled = notes[k].onset + 0.35;
                const auto during = std::count_if(ends.begin(), ends.end(), [&](double t) {
                    return t > settled && t <= notes[k].offset;
                });
                EXPECT_EQ(during, 0) << font << " pitch " << pitch << ", note " << k;
                if (k == 0) continue;
                const auto between = std::count_if(ends.begin(), ends.end(), [&](double t) {
                    return t > notes[k - 1].offset && t <= settled;
                });
                EXPECT_GE(between, 1) << font << " pitch " << pitch << ": note " << k << " does not end note " << k - 1;
            }
        }
}

// A choir's note held three seconds sways and swells as its voices beat, and ends only when the room falls silent.
TEST(SungToneEnds, ANoteHeldLongEndsOnlyInTheSilenceAfterIt) {
    for (const std::string& font : kFonts)
        for (int pitch : {81, 67, 55}) {
            const std::vector<Sung> held = {{0.3, 3.3}};
            std::vector<float> sound = choir(font, pitch, held);
            sound.resize(sound.size() + 2 * kRate, 0.0f); // the room falls silent
            const std::vector<double> ends = endsHeard(sound);
            EXPECT_EQ(std::count_if(ends.begin(), ends.end(), [](double t) { return t > 0.65 && t <= 3.3; }), 0)
                << font << " pitch " << pitch;
            EXPECT_GT(std::count_if(ends.begin(), ends.end(), [](double t) { return t > 3.3; }), 0);
        }
}

} // namespace
} // namespace pellomar

namespace pellomar {
namespace {

// In a rest after the voice was let go, the note let go rings on and is not sung; another note is, at once; a new
// tone settles on its note after a few steady pitches.
TEST(SungToneEnds, WhatRingsOnInARestIsNotSungButAnotherNoteIs) {
    SungToneEnds ends(kEndLevel);
    for (int i = 0; i < 10; ++i) {
        ends.hear(-6);
        EXPECT_TRUE(ends.sung(440));
    }
    EXPECT_TRUE(ends.settled());
    bool ended = false;
    for (float db : {-9.f, -12.f, -15.f, -18.f, -20.f}) ended = ends.hear(db) || ended;
    EXPECT_TRUE(ended);
    EXPECT_TRUE(ends.resting());
    EXPECT_FALSE(ends.settled());
    EXPECT_FALSE(ends.sung(441)) << "the A let go, ringing on";
    EXPECT_TRUE(ends.sung(470)) << "a B flat sung";
    EXPECT_FALSE(ends.resting());
    for (int i = 1; i < SungToneEnds::kSettleReadings; ++i) {
        EXPECT_FALSE(ends.settled()) << i;
        ends.hear(-8);
        ends.sung(466);
    }
    EXPECT_TRUE(ends.settled());
    // Sung again on the same note, the tone rises out of the rest.
    for (float db : {-12.f, -16.f, -20.f, -20.f}) ends.hear(db);
    EXPECT_TRUE(ends.resting());
    for (float db : {-16.f, -12.f, -9.f}) ends.hear(db);
    EXPECT_FALSE(ends.resting());
    EXPECT_TRUE(ends.sung(466));
}

// A voice that glides from note to note without a breath sings each as a tone of its own: it settles on the new
// note, once, and a voice's own sway within a note is no new tone.
TEST(SungToneEnds, ANoteGlidedIntoSettlesAsATone) {
    SungToneEnds ends(kEndLevel);
    const auto settlesAt = [&ends](float hz, int readings) {
        int at = -1;
        for (int i = 1; i <= readings; ++i) {
            ends.hear(-6);
            ends.sung(hz);
            if (ends.settledAfterGlide()) {
                EXPECT_EQ(at, -1) << hz << ": settled once";
                at = i;
            }
        }
        return at;
    };
    EXPECT_EQ(settlesAt(262, 8), -1) << "a tone begun by the voice is no glide";
    EXPECT_TRUE(ends.settled());
    EXPECT_EQ(settlesAt(294, 8), SungToneEnds::kSettleReadings) << "C4 on to D4";
    EXPECT_EQ(settlesAt(300, 8), -1) << "35 cents of sway within D4";
    EXPECT_EQ(settlesAt(262, 2), -1);
    EXPECT_FALSE(ends.settled()) << "back down to C4: not settled yet";
    EXPECT_EQ(settlesAt(262, 4), 2);
}

} // namespace
} // namespace pellomar
