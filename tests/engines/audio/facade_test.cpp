/*
 * Tests the static audio facade together with the receiver that turns the host's text messages
 * into typed callbacks. A fake host collects what the engine sends, deliver() passes it to the
 * receiver, and the receiver calls the delegate registered for its current mode. Some tests write
 * the messages by hand; the performance and recording tests feed microphone samples instead.
 * Engine, delay test and receiver are shared by the process, so TearDown destroys the first two,
 * and bound listeners are Trackable because the receiver outlives them.
 */
#include "engines/audio/android_callback_helper.h"
#include "engines/audio/audio_process.h"
#include "engines/audio/audio_recorder.h"
#include "fake_host.h"
#include "platform/io/files.h"
#include "platform/io/settings.h"
#include "platform/program/trace.h"
#include "support/test_world.h"
#include "test_signals.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace pellomar {
namespace {

namespace fs = std::filesystem;

/// A scene that listens, and is gone when the test drops it.
struct Listener : Trackable {
    std::vector<std::array<int, 6>> stave;
    std::vector<std::pair<float, float>> tuner;
    std::vector<float> volumes;
    void onStave(int a, int b, int c, int d, int e, int f) { stave.push_back({a, b, c, d, e, f}); }
    void onTuner(float fre, float amp) { tuner.emplace_back(fre, amp); }
    void onVolume(float db) { volumes.push_back(db); }
};

class AudioFacade : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("pellomar-facade-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        setFolders({folder.string(), folder.string(), folder.string()});
        Settings::reopenShared();
        helper = &AndroidCallbackHelper::instance();
    }
    void TearDown() override {
        // Both calls do nothing when there is nothing to destroy, so TearDown needs no conditions.
        // They come before the folder is removed because tracks and recordings use files in it.
        AudioProcess::destroyDeviceAudioDelayTest();
        AudioProcess::free();
        fs::remove_all(folder);
    }
    /// Hands the host messages the engine sent to the receiver, as the host would.
    void deliver() {
        // Each message is taken once, so calling this repeatedly does not repeat callbacks.
        // Messages go over kind by kind, which loses the order between kinds. Chord messages are
        // not passed on here.
        for (auto& m : host.take("staveCallFromJava")) helper->staveCallFromJava(m.text);
        for (auto& m : host.take("tunerCallFromJava")) helper->tunerCallFromJava(m.text);
        for (auto& m : host.take("volumeCallFromJava")) helper->volumeCallFromJava(m.text);
        for (auto& m : host.take("audioDelayCallFromJava")) helper->audioDelayCallFromJava(m.text);
    }

    testing::TestWorld world;
    testing::FakeHost host;
    AndroidCallbackHelper* helper = nullptr;
    fs::path folder;
};

TEST_F(AudioFacade, OneEngineAtATimeAndCallsWithoutOneDoNothing) {
    // With no engine, these calls must return quietly and must not create one.
    AudioProcess::enableRecognize(1);
    AudioProcess::setTuneType(0);
    AudioProcess::start();
    AudioProcess::pause();
    EXPECT_EQ(AudioProcess::AudioPtr(), nullptr);
    EXPECT_EQ(AudioProcess::create(32000.9f, 2, 0), 1);
    void* engine = AudioProcess::AudioPtr();
    ASSERT_NE(engine, nullptr);
    // Also returns 1, so the result does not tell a new engine from a kept one; only comparing the
    // pointers does.
    EXPECT_EQ(AudioProcess::create(32000, 2, 0), 1);
    EXPECT_EQ(AudioProcess::AudioPtr(), engine);
    AudioProcess::free();
    EXPECT_EQ(AudioProcess::AudioPtr(), nullptr);
    AudioProcess::free(); // logs "already free" and does nothing
}

TEST_F(AudioFacade, TheDelayTestLeavesALiveEngineAlone) {
    AudioProcess::create(32000, 1, 0);
    void* engine = AudioProcess::AudioPtr();
    // No such file is written in this test, and the delay test object exists all the same. It is
    // held apart from the engine, so creating and destroying it leaves the engine pointer
    // unchanged.
    AudioProcess::createDeviceAudioDelayTest((folder / "audio3.mp3").string());
    EXPECT_EQ(AudioProcess::AudioPtr(), engine);
    EXPECT_NE(AudioProcess::DelayTestPtr(), nullptr);
    AudioProcess::destroyDeviceAudioDelayTest();
    EXPECT_EQ(AudioProcess::DelayTestPtr(), nullptr);
    AudioProcess::destroyDeviceAudioDelayTest();
}

TEST_F(AudioFacade, CountsTracksUpToSixtyFour) {
    std::string file = (folder / "clip.wav").string();
    testsignals::writeWav(file, std::vector<float>(3200, 0.1f), 32000);
    AudioProcess::create(32000, 1, 0);
    for (int i = 0; i < 64; ++i) AudioProcess::addAudioTrackFileName(file, 1, nullptr);
    EXPECT_EQ(AudioProcess::TrackCount(), 64);
    // The 65th track is neither refused nor added to the others: the count goes from 64 to 1.
    AudioProcess::addAudioTrackFileName(file, 1, nullptr);
    EXPECT_EQ(AudioProcess::TrackCount(), 1);
    AudioProcess::free();
    EXPECT_EQ(AudioProcess::TrackCount(), 0);
}

TEST_F(AudioFacade, EveryTrackThatStartsIsTracedByItsFile) {
    std::string music = (folder / "music.wav").string(), drum = (folder / "drum.wav").string();
    testsignals::writeWav(music, std::vector<float>(3200, 0.1f), 32000);
    testsignals::writeWav(drum, std::vector<float>(3200, 0.1f), 32000);
    // Tracing has to be on before the first play, and the entries are read before it is closed.
    Trace::keep();
    AudioProcess::playTrack(0); // no engine: nothing sounds
    AudioProcess::create(32000, 1, 0);
    AudioProcess::addAudioTrackFileName(music, 1, nullptr);
    AudioProcess::addAudioTrackFileName(drum, 1, nullptr);
    AudioProcess::playAllTracks();
    AudioProcess::playTrack(1);
    AudioProcess::playTrack(2); // no such track
    // Clearing makes index 0 invalid until a track is added again, and the drum added next takes
    // that index.
    AudioProcess::clearAllTracks();
    AudioProcess::playTrack(0);
    AudioProcess::addAudioTrackFileName(drum, 1, nullptr);
    AudioProcess::playTrack(0);
    std::vector<std::string> names;
    for (const TraceEntry& e : Trace::entries("sound")) names.push_back(e.name);
    Trace::close();
    AudioProcess::free();
    // Playing all gives music and drum, playTrack(1) the second drum, and playTrack(0) after the
    // refill the third. The calls without an engine, with index 2 and after clearing leave no
    // entry.
    EXPECT_EQ(names, (std::vector<std::string>{music, drum, drum, drum}));
}

TEST_F(AudioFacade, ReadsTheHostsMessages) {
    Listener listener;
    std::vector<std::pair<int, float>> ends;
    // The owner is local while the receiver keeps the callback after the test. Being Trackable
    // lets the binding notice that the owner is gone.
    struct Ends : Trackable {
        std::vector<std::pair<int, float>>* list;
        void onEnd(int index, float time) { list->emplace_back(index, time); }
    } endOwner;
    endOwner.list = &ends;
    helper->setPlayOverCallback(bind(&endOwner, &Ends::onEnd));
    // Index and time are split at the dash: index 3, time 12.5.
    helper->playCallFromJava("3-12.5");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0], std::make_pair(3, 12.5f));

    AudioProcess::audioCallBackWith(CallBackDelegate(bind(&listener, &Listener::onStave)), 1);
    // Stave fields are split at stars, which leaves the minus sign free for negative fields such
    // as the -2.
    helper->staveCallFromJava("1*4*0*-2*0*7");
    ASSERT_EQ(listener.stave.size(), 1u);
    EXPECT_EQ(listener.stave[0], (std::array<int, 6>{1, 4, 0, -2, 0, 7}));

    // Registering for mode 2 also switches the receiver over, so stave messages stop although
    // their listener is still alive.
    AudioProcess::audioCallBackWith(TuneCallBackDelegate(bind(&listener, &Listener::onTuner)), 2);
    helper->staveCallFromJava("1*4*0*-2*0*7"); // wrong mode now
    helper->tunerCallFromJava("440.5-0.8");
    // A negative amplitude puts two dashes in a row. This message reaches no callback, so the
    // tuner list stays at one entry.
    helper->tunerCallFromJava("440.5--12");
    EXPECT_EQ(listener.stave.size(), 1u);
    ASSERT_EQ(listener.tuner.size(), 1u);
    EXPECT_EQ(listener.tuner[0], std::make_pair(440.5f, 0.8f));

    std::vector<std::vector<float>> chords;
    struct Chords : Trackable {
        std::vector<std::vector<float>>* list;
        void onChord(Array<int> statuses, Array<float> frequencies, int status, int length, int valid) {
            // Puts the three numbers first and the arrays after them, so one comparison covers the
            // whole callback.
            std::vector<float> row{float(status), float(length), float(valid)};
            for (int s : statuses) row.push_back(float(s));
            for (float f : frequencies) row.push_back(f);
            list->push_back(row);
        }
    } chordOwner;
    chordOwner.list = &chords;
    AudioProcess::audioCallBackWith(ChordCallBackDelegateLocal(bind(&chordOwner, &Chords::onChord)), 16);
    // The fields are status 1, length 2, valid 0, then the list of statuses and the list of
    // frequencies. The length must be covered by the entries in the lists.
    helper->chordCallFromJava("1-2-0-1,0-196.0,246.9");
    // A length of 0 with both lists empty is still a valid message and arrives with empty arrays.
    helper->chordCallFromJava("1-0-0--");
    helper->chordCallFromJava("1-3-0-1,0-196.0,246.9"); // fewer entries than its length: dropped
    ASSERT_EQ(chords.size(), 2u);
    EXPECT_EQ(chords[0], (std::vector<float>{1, 2, 0, 1, 0, 196.0f, 246.9f}));
    EXPECT_EQ(chords[1], (std::vector<float>{1, 0, 0}));

    AudioProcess::setRecordVolumeCallback(bind(&listener, &Listener::onVolume));
    helper->volumeCallFromJava("abc"); // not a level: dropped
    // The volume text is a single number, so its dash is a sign and not a separator.
    helper->volumeCallFromJava("-35.5");
    EXPECT_EQ(listener.volumes, (std::vector<float>{-35.5f}));

    // The delay is taken although the receiver is in chord mode, and it is stored as text in the
    // settings.
    helper->audioDelayCallFromJava("50-0.21");
    EXPECT_EQ(Settings::shared().getString("AndroidDelayTime"), "0.21");
}

TEST_F(AudioFacade, RegistrationsFollowTheMode) {
    Listener listener;
    AudioProcess::audioCallBackWith(ChordCallBackDelegateLocal(), 16);
    int before = helper->audioMode;
    // Mode 4 does not go with a tuner delegate, so the call leaves the receiver's mode as it was.
    AudioProcess::audioCallBackWith(TuneCallBackDelegate(bind(&listener, &Listener::onTuner)), 4);
    EXPECT_EQ(helper->audioMode, before);
    // The mode number decides, not the type of the delegate: 16 gives ChordMode, and the tuner
    // delegate is not put in the chord callback's place.
    AudioProcess::audioCallBackWith(TuneCallBackDelegate(bind(&listener, &Listener::onTuner)), 16);
    EXPECT_EQ(helper->audioMode, AndroidCallbackHelper::ChordMode);
    EXPECT_FALSE(helper->chordCallback);
    AudioProcess::setAndroidCallbackNone();
    EXPECT_EQ(helper->audioMode, AndroidCallbackHelper::NoneMode);
}

TEST_F(AudioFacade, ACallbackWhoseSceneIsGoneIsSkipped) {
    // Held on the heap so that it can be destroyed while its registration stays in place. The test
    // passes if the later message returns without a crash.
    auto listener = std::make_unique<Listener>();
    AudioProcess::audioCallBackWith(TuneCallBackDelegate(bind(listener.get(), &Listener::onTuner)), 2);
    listener.reset();
    helper->tunerCallFromJava("440-0.5"); // must not reach the dead listener
    SUCCEED();
}

TEST_F(AudioFacade, APerformanceComesBackAsItWasPlayed) {
    // Through the facade and the host messages: the third note is a semitone off, the fifth 250 ms late, the seventh
    // missing; the rest on time.
    Listener listener;
    AudioProcess::create(32000, 1, 0);
    AudioProcess::start();
    AudioProcess::audioCallBackWith(CallBackDelegate(bind(&listener, &Listener::onStave)), 1);
    AudioProcess::enableRecognize(1);
    AudioProcess::setRecognizeType(0);
    // Open-string pitches as MIDI numbers, from the first string to the sixth.
    const Array<uint8_t> guitar({64, 59, 55, 50, 45, 40});
    // Pairs of string, counted from 1, and fret: {2, 1} is 59 + 1 = 60, and the row climbs from 55
    // to 67.
    const int frets[][2] = {{3, 0}, {3, 2}, {2, 0}, {2, 1}, {2, 3}, {1, 0}, {1, 1}, {1, 3}};
    std::vector<testsignals::Note> notes;
    for (int i = 0; i < 8; ++i) {
        int pitch = guitar[size_t(frets[i][0] - 1)] + frets[i][1];
        double at = 0.5 + 0.6 * i;
        // The missing note is left out of the sound only. Its event is still dispatched below, so
        // a result must come for it too.
        if (i == 6) continue;
        // The late note is due at 0.5 + 0.6 x 4 = 2.9 s and sounds at 3.15 s; the wrong one is due
        // on time but a semitone higher.
        notes.push_back({i == 4 ? at + 0.25 : at, 0.5, i == 2 ? pitch + 1 : pitch, 100, 24});
    }
    auto sound = testsignals::render(notes, 5.8);
    testsignals::addNoise(sound, 20, 21);
    uint64_t start = host.now();
    size_t heard = 0;
    for (int i = 0; i < 8; ++i) {
        // The microphone is fed up to the moment a note is due before its event goes out, so sound
        // and events advance together. heard marks where the next piece starts, so no sample is
        // fed twice or skipped.
        size_t due = size_t((0.5 + 0.6 * i) * host.micRate);
        host.hear(std::vector<float>(sound.begin() + long(heard), sound.begin() + long(due)));
        heard = due;
        AudioEvent event;
        // The time stamp is in milliseconds on the host's clock, counted from before the first
        // sample: the second event lies 1100 ms after start.
        event.timeStamp = start + uint64_t((0.5 + 0.6 * i) * 1000);
        event.soundArr = Array<int>({frets[i][0], frets[i][1]});
        event._tuneArr = guitar;
        event.beatIndex = 100 * i;
        AudioProcess::audioDispatch(event);
        deliver();
    }
    host.hear(std::vector<float>(sound.begin() + long(heard), sound.end()));
    // The last note needs time after it to be judged, so a second of silence goes in before the
    // final delivery.
    host.silence(1.0);
    deliver();
    ASSERT_EQ(listener.stave.size(), 8u);
    // 5 is a right note on time, 4 the late one, and 0 stands for both the wrong pitch and the
    // missing note.
    const int expected[] = {5, 5, 0, 5, 4, 5, 0, 5};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        // The beat index comes back as the second field, which ties each result to its event and
        // shows that they arrive in order.
        EXPECT_EQ(listener.stave[size_t(i)][1], 100 * i);
        EXPECT_EQ(AudioProcess::getNewStatus(listener.stave[size_t(i)][0], listener.stave[size_t(i)][3]), expected[i]);
    }
}

// Polls every 10 ms for about five seconds at most. The condition is asked once more at the end,
// so the answer reflects the final state even after a timeout.
bool waitUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 500 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return done();
}

TEST_F(AudioFacade, EachTakeKeepsItsOwnFiles) {
    AudioProcess::create(32000, 64, 0);
    AudioProcess::start();
    auto& manager = AudioRecordManager::Instance();
    manager.createAudioRecorder();
    std::vector<float> tone(16000);
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.3f * float(std::sin(0.08 * double(i)));

    manager.startAudioRecorder();
    host.hear(tone);
    manager.pauseAudioRecorder();
    host.hear(tone);
    manager.startAudioRecorder(); // resumes the same take
    host.hear(tone);
    manager.stopAudioRecorder();
    // Copied out now, because the static path names the current take and changes when the next one
    // starts.
    std::string firstWav = AudioRecordManager::wavFilePath;
    // The encoding goes on while the next take is being recorded, so it must keep to the first
    // take's files.
    manager.encodeAudioWavToMp3();
    std::string firstMp3 = AudioRecordManager::mp3FilePath;
    EXPECT_NE(firstWav.find("/AudioRecord/0/"), std::string::npos);

    std::this_thread::sleep_for(std::chrono::milliseconds(2)); // a new take gets a new name
    manager.startAudioRecorder();
    host.hear(tone);
    std::string secondWav = AudioRecordManager::wavFilePath;
    EXPECT_NE(secondWav, firstWav);

    // The first WAV file disappears once its encoding is done, so the test waits for that before
    // it looks for the MP3 file and the success flag.
    ASSERT_TRUE(waitUntil([&] { return !fs::exists(firstWav); }));
    EXPECT_TRUE(fs::exists(firstMp3));
    EXPECT_TRUE(AudioRecordManager::audioSuccess.load());
    manager.stopAudioRecorder();
    // Encoding the first take must not have removed the second one's recording.
    EXPECT_TRUE(waitUntil([&] { return fs::exists(secondWav); }));
    manager.freeAudioRecorder();
}

} // namespace
} // namespace pellomar

#include "engines/register_types.h"
#include "platform/script/type.h"

namespace pellomar {
namespace {

TEST(AudioTypes, TheHostReachesTheReceiversMessagesByName) {
    // A registry of its own shows that registerTypes alone provides these entries, whatever the
    // global one already holds.
    Registry registry;
    engines::registerTypes(registry);
    const TypeInfo* type = registry.find("AndroidCallbackHelper");
    ASSERT_NE(type, nullptr);
    // The methods are looked up by text, so renaming one in the class without its registered name,
    // or the other way round, shows up here and not in the compiler.
    for (const char* method :
         {"playCallFromJava", "staveCallFromJava", "tunerCallFromJava", "chordCallFromJava", "volumeCallFromJava",
          "audioDelayCallFromJava", "volumeChangeFromJava", "headsetStatusCallFromJava"})
        EXPECT_NE(type->method(method), nullptr) << method;
}

} // namespace
} // namespace pellomar
