/*
 * Takes are recorded from a fake microphone, encoded to MP3 in the background and handed to an
 * uploader. An upload needs both the finished MP3 and a request for that take, and whichever comes
 * second sets it off. Takes waiting for either are kept in state shared by all recorders, so the
 * fixture clears it before and after each test. Encoding finishes at its own pace, so the tests
 * wait on the world until files and events appear.
 */
#include "game_kit/recording/audio_take_recorder.h"

#include "engines/audio/audio_process.h"
#include "fake_host.h"
#include "platform/host/host.h"
#include "platform/io/files.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <thread>

namespace pellomar {
namespace {

namespace fs = std::filesystem;

/// The host's side of an upload: the calls it was asked to make.
struct UploadHost : HostApp {
    std::vector<ValueList> uploads;
    // Only uploads are kept, with their arguments in order; any other call gets an empty value.
    Value call(std::string_view, std::string_view method, const ValueList& args) override {
        if (method == "uploadVideo") uploads.push_back(args);
        return Value();
    }
};

class AudioTakeRecorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        setHostApp(&uploadHost);
        // The process id keeps test processes running side by side out of each other's files.
        folder = fs::temp_directory_path() / ("pellomar-takes-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        // All three folders are the same one, which is why takes are found under AudioRecord/0
        // inside it.
        setFolders({folder.string(), folder.string(), folder.string()});
        AudioTakeRecorder::forgetTakes();
        AudioProcess::create(testing::FakeHost::kEngineRate, 64, 0);
        AudioProcess::start();
        // Half the microphone's rate in samples is half a second of sound.
        tone.resize(testing::FakeHost::kMicRate / 2);
        for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.3f * float(std::sin(0.08 * double(i)));
    }
    // Takes are forgotten before the engine goes, and the host pointer is cleared because
    // uploadHost dies with the fixture.
    void TearDown() override {
        AudioTakeRecorder::forgetTakes();
        AudioProcess::free();
        setHostApp(nullptr);
        fs::remove_all(folder);
    }
    /// Records one take of half a second's tone and hands it over.
    std::string recordTake(AudioTakeRecorder& recorder) {
        recorder.start();
        host.hear(tone);
        return recorder.encode();
    }
    // Waits for both the MP3 and its event, as the file alone does not show that the take was
    // announced. The id reaches done only if the test has bound an Owner to onEncoded.
    bool encoded(const std::string& id) {
        return world.until([&] { return fs::exists(folder / "AudioRecord/0" / (id + ".mp3")) && done.count(id); });
    }

    UploadHost uploadHost;
    testing::TestWorld world;
    testing::FakeHost host;
    fs::path folder;
    std::vector<float> tone;
    std::set<std::string> done;
};

struct Owner : Trackable {
    // Points at the fixture's set, so that encoded() sees what arrives here.
    std::set<std::string>* done = nullptr;
    void onEncoded(const AudioTake& take) { done->insert(take.id); }
};

TEST_F(AudioTakeRecorderTest, EachTakeIsUploadedWithItsOwnKeyWhicheverComesFirst) {
    Owner owner;
    owner.done = &done;
    AudioTakeRecorder::onEncoded.add(bind(&owner, &Owner::onEncoded));
    std::vector<std::pair<std::string, std::string>> uploads; // (mp3, key)
    auto uploadAs = [&uploads](const std::string& key) {
        // Joins the label to the take's own key. The first take is given no key, so its entry must
        // read just "first".
        return [&uploads, key](const AudioTake& take) { uploads.emplace_back(take.mp3Path, key + take.key); };
    };
    AudioTakeRecorder recorder;
    recorder.create();

    // The key comes before the MP3: the upload waits for it.
    const std::string first = recordTake(recorder);
    ASSERT_FALSE(first.empty());
    EXPECT_FALSE(recorder.recording());
    AudioTakeRecorder::upload(first, uploadAs("first"));
    EXPECT_TRUE(uploads.empty());
    // A second take starts while the first is still encoding, in its own files.
    const std::string second = recordTake(recorder);
    // Separate ids mean separate files, so the second recording cannot overwrite the WAV still
    // being encoded.
    ASSERT_NE(first, second);
    ASSERT_TRUE(encoded(first));
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0], std::make_pair((folder / "AudioRecord/0" / (first + ".mp3")).string(), std::string("first")));
    // The WAV is only a step on the way and is gone once its MP3 is done.
    EXPECT_FALSE(fs::exists(folder / "AudioRecord/0" / (first + ".wav")));

    // The MP3 comes before the key: the key starts the upload, through the host with that take's key and token.
    ASSERT_TRUE(encoded(second));
    EXPECT_EQ(uploads.size(), 1u);
    // An empty key starts nothing and leaves the take pending, so a later call with a real key
    // still works. The count of 1 also shows that the first take has left the list.
    AudioTakeRecorder::uploadVideo(second, "", "token");
    EXPECT_EQ(AudioTakeRecorder::pendingTakes(), 1u);
    AudioTakeRecorder::uploadVideo(second, "key-2", "token-2");
    ASSERT_EQ(uploadHost.uploads.size(), 1u);
    const ValueList& call = uploadHost.uploads[0];
    ASSERT_EQ(call.size(), 3u);
    EXPECT_EQ(call[0].asText(), (folder / "AudioRecord/0" / (second + ".mp3")).string());
    EXPECT_EQ(call[1].asText(), "key-2");
    EXPECT_EQ(call[2].asText(), "token-2");
    EXPECT_EQ(AudioTakeRecorder::pendingTakes(), 0u);
    // An uploaded take is not uploaded again.
    AudioTakeRecorder::upload(second, uploadAs("again"));
    // Still 1, because the second take went through the host and the late request was ignored.
    EXPECT_EQ(uploads.size(), 1u);
    recorder.release();
}

TEST_F(AudioTakeRecorderTest, AStoppedTakeGoesOnInItsFileAndADiscardedOneLeavesNoFiles) {
    AudioTakeRecorder recorder;
    // Nothing records before the engine's recorder is created.
    recorder.start();
    EXPECT_FALSE(recorder.recording());
    EXPECT_TRUE(recorder.encode().empty());

    recorder.create();
    recorder.start();
    // This is a copy, so its path can still be checked after discard() has emptied the current
    // take.
    const AudioTake take = recorder.current();
    EXPECT_NE(take.wavPath.find("/AudioRecord/0/" + take.id + ".wav"), std::string::npos);
    host.hear(tone);
    recorder.pause();
    host.hear(tone);
    recorder.start();
    // Starting after a pause carries on the same take instead of opening a new one.
    EXPECT_EQ(recorder.current().id, take.id);
    host.hear(tone);
    recorder.stop();
    // The file must be seen to exist first, or its absence after discard() would prove nothing.
    ASSERT_TRUE(world.until([&] { return fs::exists(take.wavPath); }));
    recorder.discard();
    EXPECT_FALSE(fs::exists(take.wavPath));
    EXPECT_TRUE(recorder.current().id.empty());
    EXPECT_TRUE(recorder.encode().empty());
    EXPECT_EQ(AudioTakeRecorder::pendingTakes(), 0u);
}

} // namespace
} // namespace pellomar
