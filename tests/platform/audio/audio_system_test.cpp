/*
 * Plays sounds and feeds the microphone through the process-wide AudioSystem, then measures tones
 * and levels in what came out. The headless tests have no device, so frames of the test world
 * advance the audio and captured samples can be compared with exact durations. Later tests run
 * with a window's settings on SDL's dummy driver, where the card opens in the background and real
 * time has to pass, or on a driver that does not exist. Because the system is shared, each test
 * shuts it down before building its world and again afterwards.
 */
#include "platform/audio/audio_system.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_decode.h"
#include "platform/audio/audio_source.h"
#include "platform/base/log.h"
#include "platform/program/trace.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "support/test_world.h"
#include "tone.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

namespace pellomar {
namespace {

// Makes a mono clip of seconds times rate samples: half a second at 44100 is 22050.
std::unique_ptr<AudioClip> toneClip(float hz, float seconds, int rate = 44100) {
    return AudioClip::fromSamples("tone", testing::sine(hz, rate, static_cast<std::size_t>(seconds * rate)), 1, rate);
}

class HeadlessAudio : public ::testing::Test {
protected:
    void SetUp() override {
        // Drops whatever system an earlier test left, so that get() below builds a new one with no
        // voices, feeds or capture.
        AudioSystem::shutdown();
        world = std::make_unique<testing::TestWorld>();
        AudioSystem::get().mixer().startCapture(5);
    }
    void TearDown() override {
        // The world goes first, so its sources are destroyed while the audio system still exists.
        world.reset();
        AudioSystem::shutdown();
    }
    AudioSource& source() {
        Node& n = world->scene().addRoot("speaker");
        return n.add<AudioSource>();
    }
    std::unique_ptr<testing::TestWorld> world;
};

TEST_F(HeadlessAudio, SourcesPlayOnTheVirtualClock) {
    EXPECT_FALSE(AudioSystem::get().hasDevice());
    auto clip = toneClip(660, 0.5f);
    AudioSource& s = source();
    s.setClip(clip.get());
    s.play();
    world->frames(15); // a quarter of a second
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.25f, 0.02f);
    world->frames(30);
    EXPECT_FALSE(s.isPlaying()) << "a half-second clip has ended after 0.75 s";
    auto heard = mixer().takeCapture();
    // The capture is interleaved stereo, hence the factor of 2: 45 frames are 0.75 s, or 1.5 times
    // kRate floats. Two frames' worth may be missing or extra.
    EXPECT_NEAR(heard.size(), 45.0 / 60 * Mixer::kRate * 2, 2 * Mixer::kRate * 2 / 60.0);
    // Measures only the first 0.4 s, well inside the half-second clip, so the silence after its
    // end does not lower the level.
    std::span<const float> played(heard.data(), static_cast<std::size_t>(0.4 * Mixer::kRate) * 2);
    EXPECT_NEAR(testing::toneLevel(played, 660, Mixer::kRate, 2), 0.5, 0.03);

    s.setTime(0.1f);
    EXPECT_NEAR(s.time(), 0.1f, 1e-4) << "the position is writable while stopped";
    s.setLoop(true);
    s.setVolume(0.5f);
    // Playback resumes from the position just set. One second is longer than the clip, so only
    // looping keeps it playing.
    s.unPause();
    world->frames(60);
    EXPECT_TRUE(s.isPlaying());
    // The tone's level of 0.5 at half volume gives 0.25.
    EXPECT_NEAR(testing::toneLevel(mixer().takeCapture(), 660, Mixer::kRate, 2), 0.25, 0.03);
}

TEST_F(HeadlessAudio, OneShotsPlayOverTheCurrentSound) {
    auto music = toneClip(300, 2);
    auto chime = toneClip(1200, 0.2f);
    AudioSource& s = source();
    s.setClip(music.get());
    s.play();
    s.playOneShot(chime.get());
    // A tenth of a second keeps the 0.2 s chime sounding for the whole capture, so both tones can
    // be measured in it.
    world->frames(6);
    auto heard = mixer().takeCapture();
    EXPECT_GT(testing::toneLevel(heard, 300, Mixer::kRate, 2), 0.4);
    EXPECT_GT(testing::toneLevel(heard, 1200, Mixer::kRate, 2), 0.4);
    world->frames(30);
    // After 36 frames, 0.6 s, the chime is over and the two-second music still holds its voice.
    EXPECT_EQ(mixer().voicesInUse(), 1) << "the one-shot's voice came back";
    EXPECT_TRUE(s.isPlaying());
}

TEST_F(HeadlessAudio, EverySoundStartedIsTraced) {
    Trace::keep();
    auto click = AudioClip::fromSamples("click", testing::sine(800, 44100, 4410), 1, 44100);
    auto chime = AudioClip::fromSamples("chime", testing::sine(1200, 44100, 4410), 1, 44100);
    AudioSource& s = source();
    s.setClip(click.get());
    // Playing again restarts the same source, and each start is an entry of its own; the null
    // one-shot below adds none.
    s.play();
    s.play();
    s.playOneShot(chime.get());
    s.playOneShot(nullptr);
    std::vector<std::string> names;
    // Names are copied out before the trace is closed.
    for (const TraceEntry& e : Trace::entries("sound")) names.push_back(e.name);
    Trace::close();
    EXPECT_EQ(names, (std::vector<std::string>{"click", "click", "chime"}));
}

TEST_F(HeadlessAudio, ADestroyedClipFallsSilent) {
    auto clip = toneClip(500, 5);
    AudioSource& s = source();
    s.setClip(clip.get());
    s.play();
    world->frames(3);
    clip.reset();
    // Checked before any further frame: destroying the clip stops the source at once and clears
    // its pointer instead of leaving it dangling.
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.clip(), nullptr);
    // Taking the capture empties it, so the sound made before the clip was destroyed does not
    // count in the silence measured next.
    mixer().takeCapture();
    world->frames(6);
    EXPECT_EQ(testing::rms(mixer().takeCapture()), 0.0);
}

TEST_F(HeadlessAudio, TheMicrophoneHearsItsFeeds) {
    Microphone& mic = microphone();
    mic.feedTone(440, 0.5f);
    mic.feedSilence(0.5f);
    mic.feedTone(880, 0.5f);
    world->frames(30);
    EXPECT_NEAR(mic.pendingFeedSeconds(), 1.5, 1e-6) << "nothing is heard while the microphone is closed";

    std::vector<float> tapped;
    struct Listener : Trackable {
        std::vector<float>* into;
        void hear(std::span<const float> f) { into->insert(into->end(), f.begin(), f.end()); }
    } listener;
    listener.into = &tapped;
    // A tap is identified by its object and method, so removeTap further down is given an equal
    // binding to find it.
    mic.addTap(bind(&listener, &Listener::hear));
    // Records without looping into a clip of two seconds at 16000 samples a second, which is full
    // at 32000. The tap is fed separately, at the microphone's own rate.
    AudioClip* rec = mic.start(false, 2, 16000);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->frequency(), 16000);
    world->frames(60);
    EXPECT_NEAR(static_cast<double>(tapped.size()), Microphone::kRate, Microphone::kRate / 60.0);
    EXPECT_NEAR(mic.position(), 16000, 300);
    // The first span lies within the 440 Hz tone and the second within the silence. The samples
    // around the change are left out because they may hold some of each.
    std::span<const float> first(tapped.data(), 20000), second(tapped.data() + 26000, 20000);
    EXPECT_NEAR(testing::toneLevel(first, 440, Microphone::kRate), 0.5, 0.03);
    EXPECT_LT(testing::rms(second), 1e-6);
    // This refers to the live samples of the recording, which go on filling, so the same reference
    // serves for the later tone too.
    auto& samples = rec->pcm()->samples;
    EXPECT_NEAR(testing::toneLevel(std::span<const float>(samples.data(), 7000), 440, 16000), 0.5, 0.03);

    world->frames(90);
    EXPECT_FALSE(mic.isRecording()) << "a recording that does not loop stops when its clip is full";
    EXPECT_EQ(mic.position(), 32000);
    // The 880 Hz tone follows half a second of tone and half a second of silence, so in the clip
    // it spans samples 16000 to 24000. The window starts 1000 later and ends with it.
    EXPECT_NEAR(testing::toneLevel(std::span<const float>(samples.data() + 17000, 7000), 880, 16000), 0.5, 0.03);
    EXPECT_EQ(mic.pendingFeedSeconds(), 0.0);
    mic.removeTap(bind(&listener, &Listener::hear));
    // Compares against the size after removal, so that samples from frames run before it are not
    // counted.
    std::size_t before = tapped.size();
    world->frames(10);
    EXPECT_EQ(tapped.size(), before);
}

TEST_F(HeadlessAudio, AHushedFeedFadesOutAndSilenceFollows) {
    Microphone& mic = microphone();
    std::vector<float> tapped;
    struct Listener : Trackable {
        std::vector<float>* into;
        void hear(std::span<const float> f) { into->insert(into->end(), f.begin(), f.end()); }
    } listener;
    listener.into = &tapped;
    mic.addTap(bind(&listener, &Listener::hear));
    ASSERT_TRUE(mic.start(true, 2, 48000));
    mic.feedTone(440, 2);
    world->frames(30);
    const std::size_t before = tapped.size();
    ASSERT_GT(before, 20000u);
    // Confirms that the tone is at full level right up to the hush; otherwise the quiet measured
    // later would prove nothing.
    EXPECT_NEAR(testing::toneLevel(std::span<const float>(tapped.data() + before - 10000, 10000), 440, Microphone::kRate),
                0.5, 0.03);
    // The tone still has about 1.5 s to run here; hushing discards that and keeps a few
    // milliseconds to ramp down, since a hard cut would click.
    mic.hushFeed();
    EXPECT_LT(mic.pendingFeedSeconds(), 0.006) << "only the fade is left";
    // The tap goes on receiving samples after the feed has run out, and they are silence.
    world->frames(30);
    ASSERT_GT(tapped.size(), before + 20000);
    float fade = 0;
    // Looks at the 240 samples after the hush for a peak above the tone's own 0.5. The silence
    // check starts at 480, leaving room for the fade to finish.
    for (std::size_t i = before; i < before + 240; ++i) fade = std::max(fade, std::fabs(tapped[i]));
    EXPECT_LT(fade, 0.51f) << "no louder than the tone as it fades";
    EXPECT_LT(testing::rms(std::span<const float>(tapped.data() + before + 480, 20000)), 1e-6);
    mic.removeTap(bind(&listener, &Listener::hear));
    mic.end();
    mic.hushFeed(); // nothing left to hush
    EXPECT_EQ(mic.pendingFeedSeconds(), 0.0);
}

TEST_F(HeadlessAudio, AGlideRisesEvenlyInPitchWithItsPhaseUnbroken) {
    // An octave up, from 220 Hz to 440 Hz over two seconds: a quarter of the way it stands at 2^(1/4) of its start.
    Microphone& mic = microphone();
    // The arguments are the starting pitch, the seconds, the level and the pitch to arrive at.
    mic.feedTone(220, 2, 0.5f, 440);
    std::vector<float> heard;
    struct Listener : Trackable {
        std::vector<float>* into;
        void hear(std::span<const float> f) { into->insert(into->end(), f.begin(), f.end()); }
    } listener;
    listener.into = &heard;
    mic.addTap(bind(&listener, &Listener::hear));
    mic.start(false, 3, 16000);
    // Two and a half seconds cover the whole two-second glide, which the size check below relies
    // on.
    world->frames(150);
    mic.removeTap(bind(&listener, &Listener::hear));
    ASSERT_GE(heard.size(), static_cast<std::size_t>(2 * Microphone::kRate));
    const auto rate = Microphone::kRate;
    // Returns 2400 samples centred on a share of the two seconds. The share must lie far enough
    // from 0 and 1 for the window to stay inside what was heard.
    const auto around = [&](double share) {
        return std::span<const float>(heard.data() + static_cast<std::size_t>(share * 2 * rate) - 1200, 2400);
    };
    // An even rise in pitch is exponential in frequency: about 261.6 Hz at a quarter and 370 Hz at
    // three quarters. The tolerance is wider than elsewhere because the pitch moves within the
    // window.
    EXPECT_NEAR(testing::toneLevel(around(0.25), 220 * std::pow(2.0f, 0.25f), rate), 0.5, 0.1);
    EXPECT_NEAR(testing::toneLevel(around(0.75), 220 * std::pow(2.0f, 0.75f), rate), 0.5, 0.1);
    EXPECT_LT(testing::toneLevel(around(0.75), 220 * std::pow(2.0f, 0.25f), rate), 0.1) << "it has moved on";
    // No step between two samples is larger than the highest pitch allows: the phase never jumps.
    float steepest = 0;
    for (std::size_t i = 1; i < static_cast<std::size_t>(2 * rate); ++i)
        steepest = std::max(steepest, std::fabs(heard[i] - heard[i - 1]));
    // A sine of amplitude A and frequency f changes by at most 2πfA a second: 0.5 at 440 Hz gives
    // about 1382, divided by the rate for one sample. One percent is allowed for rounding.
    EXPECT_LE(steepest, 0.5f * 2 * std::numbers::pi_v<float> * 440 / static_cast<float>(rate) * 1.01f);
}

TEST_F(HeadlessAudio, TheMicrophoneHearsAFile) {
    PcmData pcm;
    pcm.sampleRate = 22050;
    pcm.samples = testing::sine(523.25f, 22050, 22050);
    auto path = std::filesystem::temp_directory_path() / ("pellomar-mic-" + std::to_string(::getpid()) + ".wav");
    {
        auto wav = encodeWav(pcm);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the microphone reads it.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    }
    Microphone& mic = microphone();
    ASSERT_TRUE(mic.feedFile(path.string()));
    EXPECT_FALSE(mic.feedFile(path.string() + ".missing"));
    // 22050 samples at 22050 a second are one second; the missing file has added nothing to the
    // queue.
    EXPECT_NEAR(mic.pendingFeedSeconds(), 1.0, 1e-3);
    AudioClip* rec = mic.start(true, 1, 48000);
    world->frames(30);
    // Half a second at 48000 has filled 24000 samples, and the first 20000 are measured. The tone
    // keeps its pitch although the file has a different rate from the recording.
    EXPECT_NEAR(testing::toneLevel(std::span<const float>(rec->pcm()->samples.data(), 20000), 523.25f, 48000), 0.5,
                0.03);
    mic.end();
    EXPECT_FALSE(mic.isRecording());
    std::filesystem::remove(path);
}

} // namespace
} // namespace pellomar

namespace pellomar {
namespace {

/// SDL's audio driver set for the life of a test, whatever this machine has.
class AudioDriver {
public:
    explicit AudioDriver(const char* name) {
        const char* was = std::getenv("SDL_AUDIODRIVER");
        // The value is copied because setenv may invalidate the pointer from getenv. An empty
        // optional means the variable was not set, which differs from set but empty.
        saved_ = was ? std::optional<std::string>(was) : std::nullopt;
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~AudioDriver() {
        if (saved_) setenv("SDL_AUDIODRIVER", saved_->c_str(), 1);
        else unsetenv("SDL_AUDIODRIVER");
    }

private:
    std::optional<std::string> saved_;
};

/// Runs frames, a little apart, until `done` or a few seconds have passed.
template <class Done>
bool framesUntil(testing::TestWorld& world, Done done) {
    const auto start = std::chrono::steady_clock::now();
    // The condition is tested before each frame, so nothing runs if it already holds. The pause
    // gives the card real time to open in the background; after ten seconds the wait gives up.
    while (!done()) {
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(10)) return false;
        world.frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Notes the thread of each delivery, and adds up samples in frames, to show both that input
// arrives and where it is handed over.
struct HeardOn : Trackable {
    std::vector<std::thread::id> threads;
    std::size_t frames = 0;
    void hear(std::span<const float> f) {
        threads.push_back(std::this_thread::get_id());
        frames += f.size();
    }
};

/// A window's sound system on SDL's dummy card, listened to from the start.
class SoundCard : public ::testing::Test {
protected:
    SoundCard() {
        // The body runs after the driver member has set the environment, so the system built with
        // this world sees the dummy driver. The tap is added at once, before the card can have
        // opened.
        AudioSystem::shutdown();
        world.emplace(EngineSettings{.headless = false});
        mic().addTap(bind(&listener, &HeardOn::hear));
    }
    ~SoundCard() override {
        world.reset();
        // Shuts down while the listener and the driver setting still exist, as members are
        // destroyed only after this body.
        AudioSystem::shutdown();
    }
    Microphone& mic() { return AudioSystem::get().microphone(); }
    template <class Done>
    bool framesUntil(Done done) {
        return pellomar::framesUntil(*world, done);
    }

    // Declared first, so it is set up before the world and restored after it is gone.
    AudioDriver driver{"dummy"};
    HeardOn listener;
    std::optional<testing::TestWorld> world;
};

TEST_F(SoundCard, OpensOffTheFrameAndIsTakenOnTheMainThread) {
    // The call that starts listening does not wait for the card: it is taken in a later frame.
    EXPECT_FALSE(AudioSystem::get().hasDevice());
    EXPECT_FALSE(mic().hearsDevice());
    ASSERT_TRUE(framesUntil([&] { return mic().hearsDevice(); })) << "the input never opened";
    EXPECT_TRUE(AudioSystem::get().hasDevice()) << "the input opens after the sound card";
    // Counting from here shows that samples arrive after the device opened, not merely before it.
    const std::size_t before = listener.frames;
    ASSERT_TRUE(framesUntil([&] { return listener.frames > before; })) << "the card's input is never heard";
    // All deliveries must have come on the test's own thread, so a tap needs no locking of its
    // own.
    for (const auto& id : listener.threads) EXPECT_EQ(id, std::this_thread::get_id());
    mic().removeTap(bind(&listener, &HeardOn::hear));
    // With the last tap gone and no recording running, nothing needs the input and it closes.
    EXPECT_FALSE(mic().hearsDevice());
}

TEST_F(SoundCard, AnInputLetGoWhileItOpensStaysClosed) {
    // Lets go straight after the constructor began listening, before the input can have opened.
    mic().removeTap(bind(&listener, &HeardOn::hear));
    ASSERT_TRUE(framesUntil([&] { return AudioSystem::get().hasDevice(); }));
    // Gives an input that was still opening the chance to turn up late, which would be the
    // failure.
    world->frames(20);
    EXPECT_FALSE(mic().hearsDevice());
    // Listening again opens it again.
    mic().addTap(bind(&listener, &HeardOn::hear));
    EXPECT_TRUE(framesUntil([&] { return mic().hearsDevice(); }));
    // Going away while the card or its input is being opened waits for it and closes it.
    mic().removeTap(bind(&listener, &HeardOn::hear));
    mic().addTap(bind(&listener, &HeardOn::hear));
    // Nothing is asserted about these shutdowns; the test passes if they return. After the first
    // one, mic() goes through get() and builds a new system, so the second also meets an opening
    // in progress.
    AudioSystem::shutdown();
    mic().addTap(bind(&listener, &HeardOn::hear));
    AudioSystem::shutdown();
}

TEST(NoSoundCard, RunsSilentlyOnTheAppsClockAndSaysSoOnce) {
    AudioSystem::shutdown();
    int told = 0;
    // The sink captures told by reference, so it has to be removed before this test returns.
    int sink = addLogSink([&](LogLevel, std::string_view text) {
        if (text.find("running silently") != std::string_view::npos) ++told;
    });
    // A driver that does not exist stands for a machine without a sound card, whatever this one has.
    AudioDriver driver("pellomar-no-card");
    {
        testing::TestWorld world(EngineSettings{.headless = false});
        ASSERT_FALSE(AudioSystem::get().hasDevice());
        // Ten seconds of sound cannot run out during the 0.3 s of real time below, so the position
        // keeps rising.
        auto clip = toneClip(440, 10);
        Node& n = world.scene().addRoot("speaker");
        auto& s = n.add<AudioSource>();
        s.setClip(clip.get());
        s.play();
        auto start = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(300)) {
            world.frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // The bounds are loose because sleeps and frames take varying amounts of real time; they
        // rule out a position that stands still or races ahead.
        EXPECT_GT(s.time(), 0.2f) << "the clip moves on with the clock";
        EXPECT_LT(s.time(), 1.0f);
        AudioSystem::shutdown();
        // Builds a second system in the same process, still without a card. The count of one below
        // proves that the notice is not repeated.
        AudioSystem::get();
    }
    AudioSystem::shutdown();
    removeLogSink(sink);
    EXPECT_EQ(told, 1);
}

} // namespace
} // namespace pellomar
