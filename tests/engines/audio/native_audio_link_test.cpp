/*
 * Runs sound through the connected app in both directions: a tone fed to the microphone must reach
 * a tuner callback, and a tool box note must reach the mixer's output. The fixture connects the
 * link before each test and takes everything down afterwards. Nothing is heard until world.seconds
 * lets time pass.
 */
#include "engines/audio/native_audio_link.h"

#include "engines/audio/android_callback_helper.h"
#include "engines/audio/audio_process.h"
#include "engines/midi/midi_toolbox.h"
#include "platform/audio/audio_system.h"
#include "support/test_world.h"
#include "test_signals.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pellomar {
namespace {

struct Ears : Trackable {
    std::vector<float> heard;
    void onTuner(float fre, float) {
        if (fre > 0) heard.push_back(fre);
    }
};

class Link : public ::testing::Test {
protected:
    void SetUp() override { NativeAudioLink::connect(); }
    void TearDown() override {
        // The audio process and the tool box go while the link is still connected, and the audio
        // system they use shuts down last.
        AudioProcess::free();
        MidiToolbox::midiToolbox_free();
        NativeAudioLink::disconnect();
        AudioSystem::shutdown();
    }
    testing::TestWorld world;
};

TEST_F(Link, TheTunerHearsTheMicrophoneThroughTheApp) {
    ASSERT_TRUE(NativeAudioLink::connected());
    Ears ears;
    AudioSystem::get().microphone().feedTone(329.63f, 2.0f, 0.3f);
    AudioProcess::create(32000, 2, 0);
    AudioProcess::start();
    AudioProcess::audioCallBackWith(TuneCallBackDelegate(bind(&ears, &Ears::onTuner)), 2);
    AudioProcess::enableTuneCal(1);
    world.seconds(1.5f);
    // More than 20 readings are required, which also keeps back() off an empty list.
    ASSERT_GT(ears.heard.size(), 20u);
    EXPECT_NEAR(ears.heard.back(), 329.63f, 0.5f);
}

TEST_F(Link, TheToolboxPlaysThroughTheMixer) {
    AudioSystem::get().mixer().startCapture(2.0);
    MidiToolbox::create(testsignals::defaultSoundFont(), 0, 0);
    ASSERT_TRUE(MidiToolbox::isCreated());
    MidiToolbox::midiToolbox_playNode(Array<int>({69}), Array<int>({120}), 0, 0.5f);
    world.seconds(0.5f);
    auto played = AudioSystem::get().mixer().takeCapture();
    float peak = 0;
    // Silence or an empty capture leaves the peak at 0, so both fail the check.
    for (float s : played) peak = std::max(peak, std::fabs(s));
    EXPECT_GT(peak, 0.05f);
}

} // namespace
} // namespace pellomar
