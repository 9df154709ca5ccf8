/*
 * The mixer is driven here without a sound device: time advances only when a test calls render, so
 * positions and levels can be predicted exactly. A typical test acquires a voice, gives it a clip
 * or stream, plays it, renders some seconds and measures the output with toneLevel or rms. Voices
 * that have finished and samples that were replaced are let go in collect, not in render, and
 * several tests depend on that order.
 */
#include "platform/audio/mixer.h"

#include "platform/audio/audio_clip.h"
#include "tone.h"

#include <gtest/gtest.h>

#include <thread>

namespace pellomar {
namespace {

// The frame count is seconds times rate, cut to a whole number. PcmData's default channel count is
// kept, which makes the clip mono.
std::shared_ptr<PcmData> tone(float hz, int rate, float seconds, float amplitude = 0.5f) {
    auto pcm = std::make_shared<PcmData>();
    pcm->sampleRate = rate;
    pcm->samples = testing::sine(hz, rate, static_cast<std::size_t>(seconds * rate), amplitude);
    return pcm;
}

// Output is interleaved stereo, two floats per frame, so the buffer holds twice the frames that
// render is asked for. Half a second at 48000 Hz is 24000 frames, or 48000 floats.
std::vector<float> render(Mixer& m, double seconds) {
    std::vector<float> out(static_cast<std::size_t>(seconds * Mixer::kRate) * 2);
    m.render(out.data(), out.size() / 2);
    return out;
}

TEST(Mixer, PlaysAClipResampledToTheOutputRate) {
    Mixer m;
    auto v = m.acquire();
    m.setClip(v, tone(440, 22050, 1));
    m.play(v);
    auto out = render(m, 0.5);
    // Played without resampling, the tone would come out near 958 Hz (440 * 48000 / 22050) and
    // this level would be close to zero. Both sides carry the mono clip at its full amplitude.
    EXPECT_NEAR(testing::toneLevel(out, 440, Mixer::kRate, 2, 0), 0.5, 0.02);
    EXPECT_NEAR(testing::toneLevel(out, 440, Mixer::kRate, 2, 1), 0.5, 0.02);
    EXPECT_NEAR(m.position(v), 0.5, 1e-3);
    EXPECT_TRUE(m.playing(v));
}

TEST(Mixer, EndsPausesLoopsAndSeeks) {
    Mixer m;
    auto v = m.acquire();
    m.setClip(v, tone(1000, 48000, 0.25));
    m.play(v);
    render(m, 0.5);
    EXPECT_FALSE(m.playing(v)) << "a clip that is not looping ends by itself";
    EXPECT_NEAR(m.position(v), 0.25, 1e-3);

    m.setPosition(v, 0.1);
    EXPECT_NEAR(m.position(v), 0.1, 1e-6) << "a new position reads back before any render";
    m.setLoop(v, true);
    m.play(v);
    render(m, 0.5);
    EXPECT_TRUE(m.playing(v));
    // 0.1 + 0.5 = 0.6, and taking off two whole passes of 0.25 leaves 0.1.
    EXPECT_NEAR(m.position(v), 0.1, 1e-3) << "0.1 + 0.5 wraps around a 0.25 s clip";

    m.pause(v);
    auto silent = render(m, 0.1);
    EXPECT_EQ(testing::rms(silent), 0.0);
    EXPECT_NEAR(m.position(v), 0.1, 1e-3);

    // Unlike pause, which holds the position, stop rewinds to the start.
    m.stop(v);
    EXPECT_EQ(m.position(v), 0.0);
    EXPECT_FALSE(m.playing(v));
}

TEST(Mixer, SumsVoicesWithVolumesAndOneShots) {
    Mixer m;
    auto a = m.acquire();
    m.setClip(a, tone(500, 48000, 1));
    m.setVolume(a, 0.5f);
    m.play(a);
    auto idle = m.acquire();
    m.setClip(idle, tone(700, 48000, 1));
    ASSERT_TRUE(m.playOneShot(tone(1500, 48000, 0.2f), 1.f));
    EXPECT_EQ(m.voicesInUse(), 3);
    EXPECT_EQ(m.voicesPlaying(), 2) << "a voice with a clip that was not played is silent";
    auto out = render(m, 0.2);
    // Amplitude 0.5 times volume 0.5. In 0.2 s both tones complete whole cycles (100 and 300), so
    // neither leaks into the other's measurement.
    EXPECT_NEAR(testing::toneLevel(out, 500, Mixer::kRate, 2), 0.25, 0.02);
    EXPECT_NEAR(testing::toneLevel(out, 1500, Mixer::kRate, 2), 0.5, 0.03);
    // The one-shot lasts exactly 0.2 s, so this render carries it past its end before collect
    // looks for finished voices.
    render(m, 0.05);
    m.collect();
    EXPECT_EQ(m.voicesInUse(), 2) << "a finished one-shot gives its voice back";
    EXPECT_EQ(m.voicesPlaying(), 1);

    double at = m.position(a);
    m.setPaused(true);
    EXPECT_EQ(testing::rms(render(m, 0.1)), 0.0);
    EXPECT_EQ(m.position(a), at) << "a paused mixer holds its voices where they are";
    m.setPaused(false);
    EXPECT_GT(testing::rms(render(m, 0.1)), 0.1);

    // Zero volume differs from a pause: the output is silent, but the voices keep moving.
    m.setMasterVolume(0);
    EXPECT_EQ(testing::rms(render(m, 0.1)), 0.0);
    EXPECT_GT(m.position(a), at);
}

TEST(Mixer, StaleHandlesAreIgnored) {
    Mixer m;
    auto v = m.acquire();
    m.release(v);
    auto w = m.acquire();
    // The slot is reused, so the old handle has the same index as the new one. The calls below
    // through the old handle must still not touch the new owner's voice.
    EXPECT_EQ(v.index, w.index);
    m.setClip(v, tone(440, 48000, 1));
    m.play(v);
    EXPECT_FALSE(m.playing(w));
    EXPECT_FALSE(m.playing(v));
    EXPECT_FALSE(m.playing(VoiceHandle{}));
}

TEST(Mixer, CaptureKeepsTheLatestOutput) {
    Mixer m;
    m.startCapture(0.1);
    auto v = m.acquire();
    m.setClip(v, tone(2000, 48000, 1));
    m.play(v);
    render(m, 0.05);
    // 0.05 s is 2400 stereo frames, or 4800 floats, less than the capture can hold. The later 0.3
    // s exceeds its 0.1 s limit, so 9600 floats remain.
    EXPECT_EQ(m.takeCapture().size(), 4800u);
    render(m, 0.3);
    auto kept = m.takeCapture();
    EXPECT_EQ(kept.size(), 9600u);
    EXPECT_NEAR(testing::toneLevel(kept, 2000, Mixer::kRate, 2), 0.5, 0.02);
}

TEST(Mixer, StreamVoiceReadsWhatTheProducerWrote) {
    Mixer m;
    auto stream = std::make_shared<AudioStreamBuffer>(48000);
    auto v = m.acquire();
    m.setStream(v, stream);
    m.play(v);
    auto mono = testing::sine(750, 48000, 24000);
    std::vector<float> stereo;
    for (float s : mono) stereo.insert(stereo.end(), {s, s});
    std::thread producer([&] { EXPECT_EQ(stream->write(stereo), 24000u); });
    // Joining before the render puts all 24000 frames in the buffer first, so the measured half
    // second cannot run dry.
    producer.join();
    auto out = render(m, 0.5);
    EXPECT_NEAR(testing::toneLevel(out, 750, Mixer::kRate, 2), 0.5, 0.02);
    EXPECT_EQ(stream->consumedFrames(), 24000u);
    render(m, 0.1); // an underrun is silence, not a fault
    // The silence that fills an underrun is not counted as consumed, so the count stays at what
    // was written.
    EXPECT_EQ(stream->consumedFrames(), 24000u);
}

TEST(Mixer, ReplacedSamplesLiveUntilNoRenderReadsThem) {
    Mixer m;
    auto v = m.acquire();
    auto first = tone(440, 48000, 1);
    std::weak_ptr<PcmData> watch = first;
    // The test gives up its own reference here. Otherwise the weak pointer could not expire after
    // collect.
    m.setClip(v, std::move(first));
    m.play(v);
    render(m, 0.01);
    m.setClip(v, tone(880, 48000, 1));
    EXPECT_FALSE(watch.expired()) << "kept until collected";
    m.collect();
    EXPECT_TRUE(watch.expired());
}

TEST(AudioClip, DataWrapsAroundTheClip) {
    auto clip = AudioClip::create("rec", 4, 1, 8000);
    float in[] = {1, 2, 3};
    // Writing starts at frame 3 of 4: the 1 lands there, then 2 and 3 wrap to frames 0 and 1.
    // Frame 2 is never written, and the checks below leave it out.
    EXPECT_EQ(clip->setData(in, 3), 3u);
    float out[4] = {};
    EXPECT_EQ(clip->getData(out, 0), 4u);
    EXPECT_EQ(out[0], 2);
    EXPECT_EQ(out[1], 3);
    EXPECT_EQ(out[3], 1);
    EXPECT_FLOAT_EQ(clip->length(), 0.0005f);
}

} // namespace
} // namespace pellomar
