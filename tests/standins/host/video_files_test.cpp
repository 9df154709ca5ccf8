/*
 * Writes short films with the video writers, reads them back with the reader, and checks lengths,
 * pictures and tones. A fixture gives each test a directory of its own, and its helper makes takes
 * whose duration and pitch follow from the arguments, so a test can tell by counting which take it
 * is hearing. Writers must be finished before their file is opened for reading; one test drops a
 * writer unfinished on purpose. Sound is identified by its sign changes, two for each cycle, since
 * lossy coding rules out comparing samples. A last test builds a WAV file byte by byte to check
 * the reading of plain sound.
 */
#include "platform/video/video_files.h"

#include "standins/host/camera.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <future>

namespace pellomar::standin {
namespace {

class VideoFilesTest : public ::testing::Test {
protected:
    VideoFilesTest() {
        // Process id and test name together keep tests run in parallel processes out of each
        // other's files.
        root =
            std::filesystem::temp_directory_path() / ("pellomar-video-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root);
    }
    ~VideoFilesTest() override { std::filesystem::remove_all(root); }

    /// A take of the test card with a tone under it.
    std::string take(const std::string& name, int pictures, double toneHz) {
        const std::string path = (root / name).string();
        VideoWriter writer;
        // A fatal assertion can't be used in a function that returns a value, so a failure is
        // recorded here and the helper carries on.
        EXPECT_TRUE(writer.open(path, 320, 180, 25));
        std::vector<std::uint8_t> rgba;
        for (int i = 0; i < pictures; ++i) {
            drawTestCard(rgba, 320, 180, i / 25.0, i, true);
            writer.addPicture(rgba, i / 25.0);
        }
        // 640 samples for each picture at 25 a second, so the sound ends with the pictures: 50
        // pictures give 32000 samples, two seconds.
        std::vector<float> tone(static_cast<std::size_t>(pictures * 16000 / 25));
        for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = 0.5f * std::sin(2 * M_PI * toneHz * i / 16000.0);
        writer.addSound(tone, 16000);
        EXPECT_TRUE(writer.finish());
        return path;
    }

    std::filesystem::path root;
};

TEST_F(VideoFilesTest, ATakeIsAnH264AndAacFileOfItsLengthWithItsPicturesAndSound) {
    const std::string path = take("take.mp4", 50, 440);
    VideoReader reader;
    ASSERT_TRUE(reader.open(path));
    EXPECT_EQ(reader.facts().videoCodec, "h264");
    EXPECT_EQ(reader.facts().soundCodec, "aac");
    EXPECT_EQ(reader.facts().width, 320);
    EXPECT_EQ(reader.facts().height, 180);
    EXPECT_NEAR(reader.facts().seconds, 2.0, 0.1);

    std::vector<std::uint8_t> rgba;
    double seconds = 0;
    int pictures = 0;
    while (reader.nextPicture(rgba, seconds)) ++pictures;
    EXPECT_EQ(pictures, 50) << "stream says " << reader.facts().pictures;
    // The top left of the card is its paper-coloured bar (bottom row first: the last row is the top).
    const std::uint8_t* topLeft = rgba.data() + (179 * 320 + 10) * 4;
    // These bytes come from the last picture read, so the call that ended the loop must leave the
    // buffer filled. H.264 is lossy, hence the room of 20 levels.
    EXPECT_NEAR(topLeft[0], 0xFF, 20);
    EXPECT_NEAR(topLeft[1], 0xF6, 20);
    EXPECT_NEAR(topLeft[2], 0xE5, 20);

    const std::vector<float> sound = reader.sound(16000);
    EXPECT_NEAR(sound.size() / 16000.0, 2.0, 0.1);
    // 440 Hz: about 880 sign changes a second.
    int crossings = 0;
    // The second from 0.5 to 1.5 s, clear of both ends of the take.
    for (std::size_t i = 8000; i < 24000; ++i) crossings += (sound[i - 1] < 0) != (sound[i] < 0);
    EXPECT_NEAR(crossings, 880, 30);
}

TEST_F(VideoFilesTest, ATakeUnderWayNeverHasItsOwnNameAndAnAbandonedOneLeavesNothing) {
    const std::string path = (root / "take.mp4").string();
    auto files = [&] {
        std::vector<std::string> names;
        for (auto& e : std::filesystem::directory_iterator(root)) names.push_back(e.path().filename().string());
        return names;
    };
    {
        // Leaving this scope without a call to finish is what abandons the take.
        VideoWriter writer;
        ASSERT_TRUE(writer.open(path, 320, 180, 25));
        std::vector<std::uint8_t> rgba;
        for (int i = 0; i < 10; ++i) {
            drawTestCard(rgba, 320, 180, i / 25.0, i, true);
            writer.addPicture(rgba, i / 25.0);
        }
        // Killed now, the run would leave only this, which the next start sweeps away.
        const auto during = files();
        ASSERT_EQ(during.size(), 1u);
        EXPECT_TRUE(during[0].starts_with("take.mp4.tmp-")) << during[0];
    }
    EXPECT_TRUE(files().empty()) << "a take given up before its end";
    take("take.mp4", 10, 440);
    EXPECT_EQ(files(), std::vector<std::string>{"take.mp4"});
}

// A camera that fell behind hands the queue one picture for the frames it missed: it is queued once and fills them
// all, and the file is as long as the frames taken.
TEST_F(VideoFilesTest, AQueuedPictureForSeveralFramesFillsThemAll) {
    const std::string path = (root / "queued.mp4").string();
    {
        QueuedVideoWriter writer(path, 320, 180, 25, true);
        ASSERT_TRUE(writer.isOpen());
        std::vector<std::uint8_t> card;
        drawTestCard(card, 320, 180, 0, 0, true);
        // Three frames, then one by default, then none: four in all, from three calls.
        writer.add(card, 320, 180, 3);
        writer.add(card, 320, 180);
        writer.add(card, 320, 180, 0);
        EXPECT_EQ(writer.pictures(), 4);
        std::promise<bool> done;
        // With no sound given, the pictures alone set the length, 4 / 25 = 0.16 s. The result
        // arrives through the callback, so the test waits on the promise before it reads the file.
        writer.finish({}, 16000, [&done](bool ok) { done.set_value(ok); });
        EXPECT_TRUE(done.get_future().get());
    }
    VideoReader reader;
    ASSERT_TRUE(reader.open(path));
    std::vector<std::uint8_t> rgba;
    double seconds = 0;
    int pictures = 0;
    while (reader.nextPicture(rgba, seconds)) ++pictures;
    EXPECT_EQ(pictures, 4);
    EXPECT_NEAR(reader.facts().seconds, 4 / 25.0, 0.05);
}

TEST_F(VideoFilesTest, AWrittenPicturesBufferIsHandedBackOnceForTheNext) {
    QueuedVideoWriter writer((root / "spare.mp4").string(), 320, 180, 25, true);
    ASSERT_TRUE(writer.isOpen());
    EXPECT_TRUE(writer.spare().empty());
    std::vector<std::uint8_t> card;
    drawTestCard(card, 320, 180, 0, 0, true);
    // Taken before the move, after which the card's own size can't be relied on.
    const std::size_t size = card.size();
    writer.add(std::move(card), 320, 180);
    std::promise<bool> done;
    writer.finish({}, 16000, [&done](bool ok) { done.set_value(ok); });
    EXPECT_TRUE(done.get_future().get());
    // The first call takes the buffer away, so the second finds none.
    EXPECT_EQ(writer.spare().size(), size);
    EXPECT_TRUE(writer.spare().empty());
}

TEST_F(VideoFilesTest, ComposedTakesFollowEachOtherInOneFile) {
    const std::string one = take("one.mp4", 25, 330), two = take("two.mp4", 50, 660);
    const std::string joined = (root / "joined.mp4").string();
    // The missing file in the middle is passed over; only a list with nothing readable fails, as
    // checked at the end.
    ASSERT_TRUE(composeVideos({one, (root / "missing.mp4").string(), two}, joined));
    VideoReader reader;
    ASSERT_TRUE(reader.open(joined));
    EXPECT_NEAR(reader.facts().seconds, 3.0, 0.15);
    const std::vector<float> sound = reader.sound(16000);
    auto crossingsAt = [&](double from) {
        int n = 0;
        for (std::size_t i = static_cast<std::size_t>(from * 16000) + 1; i < from * 16000 + 4000; ++i)
            n += (sound[i - 1] < 0) != (sound[i] < 0);
        return n * 4; // a quarter of a second
    };
    // The first take lasts one second, so 0.4 s falls within its 330 Hz and 2.0 s within the
    // second's 660 Hz.
    EXPECT_NEAR(crossingsAt(0.4), 660, 40) << "the first take's tone first";
    EXPECT_NEAR(crossingsAt(2.0), 1320, 60) << "then the second's";
    EXPECT_FALSE(composeVideos({(root / "missing.mp4").string()}, (root / "none.mp4").string()));
}

TEST_F(VideoFilesTest, WavFilesAreReadAsMonoAndOthersRefused) {
    const auto wav = root / "s.wav";
    {
        std::ofstream out(wav, std::ios::binary);
        auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        out << "RIFF";
        u32(36 + 8);
        out << "WAVEfmt ";
        u32(16);
        // PCM, two channels, 8000 frames a second, 4 bytes a frame, 16 bits a sample.
        u16(1), u16(2), u32(8000), u32(8000 * 4), u16(4), u16(16);
        out << "data";
        u32(8);
        // Two stereo frames, averaged to mono: (0.5 + 0) / 2 = 0.25 and (-0.5 - 0.5) / 2 = -0.5.
        for (std::int16_t s : {std::int16_t(16384), std::int16_t(0), std::int16_t(-16384), std::int16_t(-16384)})
            out.write(reinterpret_cast<const char*>(&s), 2);
    }
    auto read = readWavMono(wav.string());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->second, 8000);
    ASSERT_EQ(read->first.size(), 2u);
    EXPECT_FLOAT_EQ(read->first[0], 0.25f);
    EXPECT_FLOAT_EQ(read->first[1], -0.5f);
    // The unnamed stream closes at the end of the statement, so the text is on disk before it is
    // read.
    std::ofstream(root / "not.wav") << "hello";
    EXPECT_FALSE(readWavMono((root / "not.wav").string()));
}

} // namespace
} // namespace pellomar::standin
