#include "engines/audio/pitch_listener.h"

#include "engines/audio/android_callback_helper.h"
#include "engines/audio/audio_process.h"
#include "engines/audio/audio_tune_manager.h"
#include "fake_host.h"
#include "platform/base/fault.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace pellomar {
namespace {

/// A steady 440 Hz tone with a few partials, as a sung vowel gives.
std::vector<float> tone(double seconds) {
    std::vector<float> out(static_cast<std::size_t>(seconds * testing::FakeHost::kMicRate));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / testing::FakeHost::kMicRate;
        out[i] = float(0.3 * std::sin(2 * M_PI * 440 * t) + 0.1 * std::sin(4 * M_PI * 440 * t));
    }
    return out;
}

/// A screen that listens; it keeps its subscription as a field, as games do.
struct Ear : Trackable {
    std::string name;
    std::vector<std::string>* order = nullptr;
    std::vector<float> heard, volumes;
    std::function<void()> onHeard; // what the screen does in its callback
    PitchSubscription listening;

    explicit Ear(std::string n, std::vector<std::string>* o = nullptr) : name(std::move(n)), order(o) {}
    void listen(ListenOptions options = {}) {
        listening = PitchListener::shared().subscribe(TuneCallBackDelegate(bind(this, &Ear::onPitch)), options,
                                                      RecordVolumeDelegate(bind(this, &Ear::onVolume)));
    }
    void onPitch(float fre, float) {
        heard.push_back(fre);
        if (order) order->push_back(name);
        if (onHeard) onHeard();
    }
    void onVolume(float db) { volumes.push_back(db); }
};

class PitchListening : public ::testing::Test {
protected:
    void SetUp() override { helper = &AndroidCallbackHelper::instance(); }
    void TearDown() override { AudioProcess::free(); }
    void reading(float hz) { helper->tunerCallFromJava(std::to_string(hz) + "-0.5"); }

    testing::TestWorld world;
    testing::FakeHost host;
    AndroidCallbackHelper* helper = nullptr;
    PitchListener& listener = PitchListener::shared();
};

TEST_F(PitchListening, EverySubscriberHearsEachReadingAndTheLastToLeaveSwitchesOff) {
    std::vector<std::string> order;
    Ear tuner("tuner", &order), game("game", &order), test("test", &order);
    tuner.listen();
    game.listen();
    test.listen();
    EXPECT_TRUE(listener.listening());
    reading(440);
    reading(441);
    EXPECT_EQ(order, (std::vector<std::string>{"tuner", "game", "test", "tuner", "game", "test"}));
    EXPECT_EQ(game.heard, (std::vector<float>{440, 441}));

    tuner.listening.cancel();
    tuner.listening.cancel(); // twice is harmless
    test.listening.cancel();
    EXPECT_TRUE(listener.listening());
    reading(442);
    EXPECT_EQ(tuner.heard.size(), 2u);
    EXPECT_EQ(game.heard.back(), 442.0f);
    game.listening.cancel();
    EXPECT_FALSE(listener.listening());
    EXPECT_EQ(listener.subscriberCount(), 0);
}

TEST_F(PitchListening, ACallbackNeverReachesADestroyedOwner) {
    auto stays = std::make_unique<Ear>("stays");
    stays->listen();
    {
        // Gone with its subscription.
        Ear shortLived("short");
        shortLived.listen();
        EXPECT_EQ(listener.subscriberCount(), 2);
    }
    EXPECT_EQ(listener.subscriberCount(), 1);

    // Gone while its subscription lives on elsewhere: the callback skips it, and the listener drops it.
    auto game = std::make_unique<Ear>("game");
    game->listen();
    PitchSubscription kept = std::move(game->listening);
    game.reset();
    reading(300);
    EXPECT_EQ(listener.subscriberCount(), 1);
    EXPECT_FALSE(kept.active());

    // A screen that closes another from inside its own callback: the closed one hears nothing more.
    auto victim = std::make_unique<Ear>("victim");
    victim->listen();
    stays->onHeard = [&] { victim.reset(); };
    reading(310);
    EXPECT_EQ(victim, nullptr);
    EXPECT_EQ(stays->heard, (std::vector<float>{300, 310}));
    EXPECT_EQ(listener.subscriberCount(), 1);

    stays.reset();
    reading(320);
    EXPECT_FALSE(listener.listening());
}

TEST_F(PitchListening, SubscribersComeAndGoFromInsideTheirCallbacks) {
    Ear first("first"), second("second"), late("late");
    first.listen();
    second.listen();
    first.onHeard = [&] {
        first.listening.cancel(); // itself
        late.listen();            // hears from the next reading on
    };
    reading(200);
    EXPECT_EQ(first.heard.size(), 1u);
    EXPECT_EQ(second.heard.size(), 1u);
    EXPECT_TRUE(late.heard.empty());
    first.onHeard = nullptr;
    reading(201);
    EXPECT_EQ(first.heard.size(), 1u);
    EXPECT_EQ(late.heard, (std::vector<float>{201}));
    EXPECT_EQ(listener.subscriberCount(), 2);
}

TEST_F(PitchListening, AFaultEndsOneSubscribersTurnOnly) {
    Ear faulty("faulty"), next("next");
    faulty.listen();
    next.listen();
    faulty.onHeard = [] { throw ScriptError("dead reference"); };
    const int before = caughtFaults();
    reading(220);
    EXPECT_EQ(caughtFaults(), before + 1);
    EXPECT_EQ(next.heard, (std::vector<float>{220}));
    resetCaughtFaults();
}

TEST_F(PitchListening, VolumeReachesOnlyThoseWhoAsked) {
    Ear meter("meter"), tuner("tuner");
    meter.listen({.volume = true});
    tuner.listen();
    helper->volumeCallFromJava("-30.5");
    EXPECT_EQ(meter.volumes, (std::vector<float>{-30.5f}));
    EXPECT_TRUE(tuner.volumes.empty());
}

TEST_F(PitchListening, HearsASungToneThroughTheEngineAndClaimsTheSlotBack) {
    ASSERT_EQ(AudioProcess::create(32000, 2, 0), 1);
    AudioProcess::start();
    Ear singer("singer");
    singer.listen();
    auto deliver = [&] {
        for (auto& m : host.take("tunerCallFromJava")) helper->tunerCallFromJava(m.text);
    };
    host.hear(tone(0.6));
    deliver();
    auto near440 = std::count_if(singer.heard.begin(), singer.heard.end(),
                                 [](float f) { return std::fabs(1200 * std::log2(f / 440)) < 5; });
    EXPECT_GT(near440, 5);

    // A score practice takes the engine's results for itself; a later subscription takes them back.
    struct Stave : Trackable {
        void onStave(int, int, int, int, int, int) {}
    } stave;
    AudioProcess::audioCallBackWith(CallBackDelegate(bind(&stave, &Stave::onStave)), 1);
    const std::size_t before = singer.heard.size();
    host.hear(tone(0.3));
    deliver();
    EXPECT_EQ(singer.heard.size(), before);
    Ear tuner("tuner");
    tuner.listen();
    host.hear(tone(0.3));
    deliver();
    EXPECT_GT(singer.heard.size(), before);
    EXPECT_FALSE(tuner.heard.empty());
}

// A score practice's tuner shortcut lays a tuner over it: once the tuner closes, the practice hears its verdicts
// again without registering anew, as it did before; a screen that took the results meanwhile keeps them.
TEST_F(PitchListening, TheResultsGoBackToTheScreenThatHeldThemWhenListeningStops) {
    struct Stave : Trackable {
        std::vector<int> verdicts;
        void onStave(int status, int, int, int, int, int) { verdicts.push_back(status); }
    } score, other;
    struct Chords : Trackable {
        int heard = 0;
        void onChord(Array<int>, Array<float>, int, int, int) { ++heard; }
    } chords;
    const auto verdict = [&](int status) { helper->staveCallFromJava(std::to_string(status) + "*3*0*0*0*0"); };

    AudioProcess::audioCallBackWith(CallBackDelegate(bind(&score, &Stave::onStave)), 1);
    verdict(1);
    {
        Ear tuner("tuner");
        tuner.listen();
        verdict(0); // the tuner holds the results
        Ear second("second");
        second.listen(); // a second subscriber claims again: the score's mode is still the one to give back
        second.listening.cancel();
        reading(440);
        EXPECT_EQ(tuner.heard, (std::vector<float>{440}));
    }
    EXPECT_FALSE(listener.listening());
    verdict(5);
    EXPECT_EQ(score.verdicts, (std::vector<int>{1, 5}));

    // Nobody held them before: nobody gets them after.
    AudioProcess::setAndroidCallbackNone();
    {
        Ear tuner("tuner");
        tuner.listen();
    }
    verdict(4);
    EXPECT_EQ(score.verdicts.size(), 2u);
    EXPECT_EQ(helper->audioMode, AndroidCallbackHelper::NoneMode);

    // Another screen registers while the tuner listens: the tuner leaving does not take its results away.
    AudioProcess::audioCallBackWith(CallBackDelegate(bind(&score, &Stave::onStave)), 1);
    {
        Ear tuner("tuner");
        tuner.listen();
        AudioProcess::audioCallBackWith(ChordCallBackDelegateLocal(bind(&chords, &Chords::onChord)), 16);
    }
    helper->chordCallFromJava("1-0-0--");
    EXPECT_EQ(chords.heard, 1);
    EXPECT_EQ(helper->audioMode, AndroidCallbackHelper::ChordMode);
}

TEST(AudioTuneManagerFilter, ThreeOfFourWithinAHertz) {
    AudioTuneManager& manager = AudioTuneManager::Instance();
    auto run = [&](std::initializer_list<float> frames) {
        manager.toneDataQueue.clear();
        ToneData last;
        int results = 0;
        for (float f : frames) {
            last = manager.filterToneData(SteadyPitchFilter::reading(f, 0));
            results += last.fre > 0;
        }
        return std::make_pair(last, results);
    };
    auto [steady, count] = run({440.2f, 440.6f, 439.9f, 440.3f});
    EXPECT_NEAR(steady.fre, 440.25f, 1e-3);
    EXPECT_EQ(steady.freAmp, -24.0f);
    EXPECT_EQ(count, 1); // the first three give nothing
    EXPECT_EQ(run({440.2f, 220.1f, 440.6f, 880.0f}).first.fre, 0.0f);
    EXPECT_EQ(run({20, 440, 440, 2500}).first.fre, 0.0f);
}

TEST_F(PitchListening, TheTuningManagerDeliversUntilStopped) {
    AudioTuneManager& manager = AudioTuneManager::Instance();
    Ear game("game");
    manager.OnAudioTuneCall =
        AudioTuneManager::AudioTuneEvent(bind(&game, [&game](float fre) { game.heard.push_back(fre); }));
    manager.startTune();
    reading(0);
    reading(261.6f);
    manager.isStartTune = false;
    reading(300);
    EXPECT_EQ(game.heard, (std::vector<float>{261.6f}));
    EXPECT_EQ(manager.effectiveFre, 300.0f);
    EXPECT_EQ(manager.currentFre, 261.6f);
    manager.stopTune();
    manager.isStartTune = true;
    reading(310);
    EXPECT_EQ(game.heard.size(), 1u);
    EXPECT_FALSE(listener.listening());
    manager.OnAudioTuneCall = {};
}

} // namespace
} // namespace pellomar
