/*
 * Films a headless display with ScreenRecordingKit and checks the states it reports, the preview
 * file it leaves and the copy in the album. The kit is a single instance shared by the tests, so
 * the fixture adds a handler that gathers states and messages and discards the recording when a
 * test ends. A test starts, lets world time pass, stops and then waits for Available, because the
 * file is completed after stopRecording() has returned. States are queued, so frames must run
 * before they are read.
 */
#include "platform/audio/audio_system.h"
#include "platform/audio/microphone.h"
#include "platform/io/files.h"
#include "platform/render/canvas.h"
#include "platform/render/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/window/display.h"
#include "recording/screen/screen_recording_kit.h"
#include "recording_fixture.h"

#include <filesystem>

namespace pellomar::testing {
namespace {

/// The kit over a headless display that shows one full-screen picture, whose colour the test changes.
class ScreenRecordingKitTest : public RecordingTest {
protected:
    ScreenRecordingKitTest() {
        display = std::make_unique<Display>(world.engine(), DisplaySettings{.headless = true});
        Node& canvasNode = createNode("Canvas");
        canvasNode.add<Canvas>();
        Node& cover = canvasNode.addChild("Cover");
        auto& rect = cover.add<RectTransform>();
        // Anchors from 0 to 1 with no extra size stretch the picture over the whole canvas, so the
        // middle pixel of a frame has its colour.
        rect.setAnchorMin({0, 0});
        rect.setAnchorMax({1, 1});
        rect.setSizeDelta({0, 0});
        picture = &cover.add<Image>();
        picture->setColor(palette::coral);
        // The kit outlives the test, so the handler is tied to owner and goes silent together with
        // the fixture.
        kit().addStateHandler(bind(&owner, [this](RecordingState s, const std::string& message) {
            states.push_back(s);
            messages.push_back(message);
        }));
        frames(2);
    }
    ~ScreenRecordingKitTest() override {
        // A test that stopped at a failed assertion may still be recording, and the shared kit
        // would carry that into the next test. The frames deliver the queued states while the
        // vectors they are written to still exist.
        kit().discardRecording();
        frames(2);
        display.reset();
    }
    static ScreenRecordingKit& kit() { return ScreenRecordingKit::Instance(); }
    bool heard(RecordingState s) { return std::ranges::find(states, s) != states.end(); }

    /// The colour at the middle of each picture of a file, and its facts.
    static std::vector<std::array<int, 3>> middles(const std::string& path, VideoFacts& facts) {
        VideoReader reader;
        std::vector<std::array<int, 3>> seen;
        // Pictures are scaled down to 64 by 36. A file that cannot be opened gives an empty list
        // and leaves the facts untouched.
        if (!reader.open(path, 64, 36)) return seen;
        facts = reader.facts();
        std::vector<std::uint8_t> rgba;
        double seconds = 0;
        while (reader.nextPicture(rgba, seconds)) {
            // Row 18, column 32 of a picture 64 wide, with 4 bytes a pixel: (18 * 64 + 32) * 4 =
            // byte 4736.
            const std::uint8_t* p = rgba.data() + (18 * 64 + 32) * 4;
            seen.push_back({p[0], p[1], p[2]});
        }
        return seen;
    }
    // H.264 is lossy and the colours are converted on the way, so each channel may be off by up to
    // 29 of 255.
    static bool near(const std::array<int, 3>& seen, Color c) {
        return std::abs(seen[0] - int(c.r * 255)) < 30 && std::abs(seen[1] - int(c.g * 255)) < 30 &&
               std::abs(seen[2] - int(c.b * 255)) < 30;
    }

    std::unique_ptr<Display> display;
    Image* picture = nullptr;
    Trackable owner;
    std::vector<RecordingState> states;
    std::vector<std::string> messages;
};

TEST_F(ScreenRecordingKitTest, RecordsWhatIsDrawnWithTheMicrophoneIntoOnePreviewFile) {
    ASSERT_TRUE(kit().isRecordingAvailable());
    // The tone is fed for longer than the two seconds filmed, so it does not run out before the
    // recording ends.
    microphone().feedTone(440, 4);
    kit().startRecording(true);
    EXPECT_TRUE(kit().isRecording());
    EXPECT_TRUE(states.empty()) << "states come through the queue, on a later frame";
    world.seconds(1.0);
    // Changed halfway, so that the first and the last picture differ and also show the order of
    // the pictures.
    picture->setColor(palette::sky);
    world.seconds(1.0);
    kit().stopRecording();
    EXPECT_FALSE(kit().isRecording());
    EXPECT_FALSE(kit().isPreviewAvailable()) << "the file is still being completed";
    ASSERT_TRUE(until([&] { return heard(RecordingState::Available); }, 30));
    EXPECT_EQ(states, (std::vector{RecordingState::Started, RecordingState::Stopped, RecordingState::Available}));

    ASSERT_TRUE(kit().isPreviewAvailable());
    const std::string path = kit().previewFilePath();
    // rfind() with position 0 looks at the start of the text alone, so this asks whether the path
    // begins with the kit's folder.
    EXPECT_EQ(path.rfind(folders().writable + ScreenRecordingKit::kFolder, 0), 0u) << path;
    VideoFacts facts;
    const auto seen = middles(path, facts);
    EXPECT_EQ(facts.videoCodec, "h264");
    EXPECT_EQ(facts.soundCodec, "aac");
    EXPECT_EQ(facts.width, 1334);
    EXPECT_EQ(facts.height, 750);
    EXPECT_NEAR(facts.seconds, 2.0, 0.2);
    // 2 s at 25 pictures make 50, with 5 allowed either way. ASSERT ends the test here if there
    // are too few, since front() and back() on an empty list are undefined.
    ASSERT_GE(seen.size(), 45u);
    EXPECT_LE(seen.size(), 55u) << "25 pictures a second of app time";
    EXPECT_TRUE(near(seen.front(), palette::coral));
    EXPECT_TRUE(near(seen.back(), palette::sky)) << "the change on screen is in the file";

    // The microphone's tone: about 440 crossings of zero upwards a second, in the middle second.
    VideoReader reader;
    ASSERT_TRUE(reader.open(path));
    const std::vector<float> sound = reader.sound(16000);
    ASSERT_GT(sound.size(), 24000u);
    int rising = 0;
    // At 16000 samples a second this runs from 0.5 s to 1.5 s, away from both ends of the
    // recording. The length asserted above keeps the index in range, and a tone crosses upwards
    // once a cycle, so 440 Hz gives 440.
    for (std::size_t i = 8001; i < 24000; ++i) rising += sound[i - 1] < 0 && sound[i] >= 0;
    EXPECT_NEAR(rising, 440, 10);
}

TEST_F(ScreenRecordingKitTest, ANewRecordingOrADiscardLeavesNoOldFileBehind) {
    kit().startRecording(false);
    world.seconds(0.5);
    kit().stopRecording();
    ASSERT_TRUE(until([&] { return heard(RecordingState::Available); }, 30));
    const std::string first = kit().previewFilePath();
    ASSERT_TRUE(fileExists(first));

    states.clear();
    kit().startRecording(false);
    // No frame has run since startRecording(), so the old file must be deleted inside that call.
    EXPECT_FALSE(fileExists(first)) << "a new recording replaces the preview";
    EXPECT_FALSE(kit().isPreviewAvailable());
    world.seconds(0.5);
    kit().stopRecording();
    // Thrown away while its file is still being completed: the file never shows up, and nothing says Available.
    kit().discardRecording();
    frames(30);
    // The condition is never true, so this waits out its full limit and gives a late file the
    // chance to appear.
    world.until([] { return false; }, 1.0);
    EXPECT_FALSE(heard(RecordingState::Available));
    EXPECT_FALSE(kit().isPreviewAvailable());
    std::error_code ec;
    const auto folder = folders().writable + ScreenRecordingKit::kFolder;
    int left = 0;
    // With ec a missing folder gives an empty range instead of an exception, and counts as no
    // files.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) left += entry.is_regular_file();
    EXPECT_EQ(left, 0);

    // Discarding a running recording ends it without a file.
    kit().startRecording(false);
    world.seconds(0.3);
    kit().discardRecording();
    EXPECT_FALSE(kit().isRecording());
    frames(3);
    // A discard still reports Stopped, and no Available comes after it.
    EXPECT_EQ(states.back(), RecordingState::Stopped);
    left = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) left += entry.is_regular_file();
    EXPECT_EQ(left, 0);
}

TEST_F(ScreenRecordingKitTest, ARefusedMicrophoneOrNoPictureFails) {
    host->setPermission(4, false);
    kit().startRecording(true);
    // startRecording() returns nothing: a refusal shows at once in isRecording(), and as a Failed
    // state with a message some frames later.
    EXPECT_FALSE(kit().isRecording());
    frames(2);
    ASSERT_EQ(states, std::vector{RecordingState::Failed});
    EXPECT_FALSE(messages.back().empty());

    // The permission is given back first, so the failure below can come from the missing display
    // alone.
    host->setPermission(4, true);
    display.reset();
    states.clear();
    EXPECT_FALSE(kit().isRecordingAvailable());
    kit().startRecording(true);
    frames(2);
    EXPECT_EQ(states, std::vector{RecordingState::Failed}) << "without a drawn screen there is nothing to film";
    std::vector<InitialiseState> initialised;
    // Initialising answers its own handler with its own kind of state, apart from the recording
    // states.
    kit().initialise(bind(&owner, [&](InitialiseState s, const std::string&) { initialised.push_back(s); }));
    frames(2);
    EXPECT_EQ(initialised, std::vector{InitialiseState::Failure});
}

TEST_F(ScreenRecordingKitTest, AHandlerHearsOnceHoweverOftenAddedAndNotAfterItsOwnerGoes) {
    int times = 0;
    {
        Trackable other;
        // Kept in a variable, so that adding, adding again and removing all pass the same handler.
        ScreenRecordingKit::StateHandler handler = bind(&other, [&](RecordingState, const std::string&) { ++times; });
        kit().addStateHandler(handler);
        kit().addStateHandler(handler);
        kit().startRecording(false);
        frames(2);
        EXPECT_EQ(times, 1);
        kit().removeStateHandler(handler);
        kit().stopRecording();
        frames(2);
        EXPECT_EQ(times, 1);
        // Added once more just before its owner is destroyed, so states delivered after this scope
        // meet a handler without an owner.
        kit().addStateHandler(handler);
    }
    ASSERT_TRUE(until([&] { return heard(RecordingState::Available); }, 30));
    EXPECT_EQ(times, 1) << "a handler whose owner is gone hears nothing";
}

TEST_F(ScreenRecordingKitTest, SavesThePreviewToTheAlbum) {
    std::vector<std::string> answers;
    kit().savePreview(bind(&owner, [&](const std::string& error) { answers.push_back(error); }));
    // Without a preview the answer comes inside the call, so no frame is run before this. The text
    // is the error, and an empty one means saved.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].empty()) << "no preview, nothing saved";

    kit().startRecording(false);
    world.seconds(0.4);
    kit().stopRecording();
    ASSERT_TRUE(until([&] { return heard(RecordingState::Available); }, 30));
    kit().savePreview(bind(&owner, [&](const std::string& error) { answers.push_back(error); }));
    ASSERT_TRUE(until([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers[1], "");
    int saved = 0;
    std::error_code ec;
    // Searches below the album folder too, so the test does not depend on where in it the host
    // puts the film.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "album", ec))
        saved += entry.path().extension() == ".mp4";
    EXPECT_EQ(saved, 1);
}

} // namespace
} // namespace pellomar::testing
