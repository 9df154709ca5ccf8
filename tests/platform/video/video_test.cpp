/*
 * Makes small videos with ffmpeg and plays them without a window or a sound device, checking
 * picture, sound, clock and events against each other. The colour of a picture gives its frame
 * number and the pitch of the tone gives the second, so a test can tell from the output alone
 * which moment is playing. Playback joins a player to its own mixer and moves both on in fixed
 * steps, first letting pending decoding finish, so that results depend on video time and not on
 * the machine's speed. The last tests cover how a picture is placed in an area, and the player and
 * display as components of a scene.
 */
#include "../audio/tone.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/mixer.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/video/media_player.h"
#include "platform/video/video_display.h"
#include "platform/video/video_player.h"
#include "support/test_world.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace pellomar {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

/// Generated once: 8 s at 30 frames a second whose colour tells the frame number, with a tone of 300 Hz in the
/// first second, 400 Hz in the next, and so on.
class Videos {
public:
    // Built at the first call and removed at process exit. If a command fails, the constructor
    // throws and the next call tries again.
    static Videos& get() {
        static Videos v;
        return v;
    }
    fs::path dir, counted, silent, cut, text, halves;

private:
    Videos() {
        dir = fs::temp_directory_path() / ("pellomar-video-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        counted = dir / "counted.mp4";
        silent = dir / "silent.mp4";
        // Frame N has red N % 16 * 16 + 8 and green N / 16 * 16 + 8: frame 165 gives red 88 and
        // green 168. Steps of 16 leave room for the losses of compression, and 240 frames reach
        // green 232, still within a byte. The escaped comma keeps ffmpeg from ending the filter
        // there.
        std::string picture =
            "color=c=black:s=320x240:r=30:d=8,format=rgb24,geq=r='mod(N\\,16)*16+8':g='floor(N/16)*16+8':b=128";
        // Whole frequencies bring the sine back to zero at the full second, so the tone changes
        // without a click.
        std::string tone = "aevalsrc='0.5*sin(2*PI*(300+100*floor(t))*t)':s=44100:d=8";
        // At most 30 frames lie between keyframes, which bounds what a seek has to decode before
        // its target.
        run("ffmpeg -hide_banner -loglevel error -y -f lavfi -i \"" + picture + "\" -f lavfi -i \"" + tone +
            "\" -c:v libx264 -preset ultrafast -g 30 -pix_fmt yuv420p -c:a aac -shortest " + counted.string());
        // The picture is the sole input, so the file has no sound track; it is cut to 2 s, 60
        // frames.
        run("ffmpeg -hide_banner -loglevel error -y -f lavfi -i \"" + picture +
            "\" -t 2 -c:v libx264 -preset ultrafast -g 30 -pix_fmt yuv420p " + silent.string());
        halves = dir / "halves.mp4";
        // Red above and blue below, so that a picture turned upside down shows at once.
        run("ffmpeg -hide_banner -loglevel error -y -f lavfi -i \"color=c=blue:s=320x240:r=30:d=1,"
            "drawbox=x=0:y=0:w=320:h=120:c=red:t=fill\" -c:v libx264 -preset ultrafast -pix_fmt yuv420p " +
            halves.string());
        // Cut off before the index at the end of the file; and a file that is no video at all.
        cut = dir / "cut.mp4";
        {
            std::ifstream in(counted, std::ios::binary);
            std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // The temporary stream closes at the end of the statement, so the file is complete
            // before a player opens it. Without faststart the index comes last, and the first
            // third lacks it.
            std::ofstream(cut, std::ios::binary) << all.substr(0, all.size() / 3);
        }
        text = dir / "notes.mp4";
        std::ofstream(text) << "this is not a video, it only looks like one by its name\n";
    }
    ~Videos() { fs::remove_all(dir); }
    static void run(const std::string& command) {
        if (std::system(command.c_str()) != 0) throw std::runtime_error("cannot run " + command);
    }
};

/// The frame number shown by the picture's colour, as a display draws it.
int frameNumber(const VideoFrame& f) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(f.width) * f.height * 4);
    // A failed conversion gives -1, which lies outside the ranges the tests accept.
    if (!FrameToRgba().convert(f, rgba)) return -1;
    // Reads the middle pixel, far from the picture's edges.
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(f.height / 2) * f.width + f.width / 2) * 4];
    // Undoes the colouring by rounding to the nearest step: red 88 and green 168 give 5 + 16 * 10
    // = 165. A channel may be off by up to 7 without changing the result.
    return static_cast<int>(std::lround((p[0] - 8) / 16.0)) + 16 * static_cast<int>(std::lround((p[1] - 8) / 16.0));
}

/// Plays a player the way the headless engine does: a frame waits for decoding in flight, then the clock moves on
/// and the mixer renders that frame's sound.
class Playback {
public:
    Playback() : player(options()) {
        player.onEvent.add(detached([this](VideoPlayer&, VideoEvent e, VideoError err) {
            events.push_back(e);
            if (e == VideoEvent::Error) error = err;
        }));
    }

    VideoPlayer::Options options() {
        VideoPlayer::Options o;
        o.mixer = &mixer;
        // Counts the decoding in flight. It is atomic because step() sleeps until another thread
        // has brought it back to zero.
        o.beginIo = [this] { ++io; };
        o.endIo = [this] { --io; };
        return o;
    }

    // Moves video time on by one frame. The wait for decoding is bounded at 10 s of real time; a
    // failed assertion here leaves this function but not the test that called it.
    void step(double seconds = 1.0 / 60) {
        auto until = std::chrono::steady_clock::now() + 10s;
        while (io > 0 && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(100us);
        ASSERT_EQ(io.load(), 0) << "decoding never caught up";
        player.update(static_cast<float>(seconds));
        // At 48000 Hz a step of 1/60 s is 800 frames, stored as 1600 samples because the two
        // channels are interleaved.
        std::size_t frames = static_cast<std::size_t>(std::lround(seconds * Mixer::kRate));
        std::size_t at = heard.size();
        // Growing the vector may move it, so the pointer for the mixer is taken afterwards.
        heard.resize(at + frames * 2);
        mixer.render(heard.data() + at, frames);
    }
    // Rounds to whole steps of 1/60 s: 1.6 s makes 96 of them.
    void run(double seconds) {
        for (int i = 0; i < std::lround(seconds * 60); ++i) step();
    }
    // Tests before it steps, so a condition already met uses up no video time. The limit counts
    // video time too: 5 s are 300 steps, however long the decoding takes.
    template <class Pred>
    bool until(Pred pred, double maxSeconds = 5) {
        for (int i = 0; i < maxSeconds * 60; ++i) {
            if (pred()) return true;
            step();
        }
        return pred();
    }
    /// The loudest of some tones in the last `seconds` of sound.
    float loudest(double seconds, std::initializer_list<float> tones) {
        // Truncates to whole frames before doubling, so the tail starts on a left sample and not
        // between two channels.
        std::size_t n = static_cast<std::size_t>(seconds * Mixer::kRate) * 2;
        std::span<const float> tail(heard.data() + heard.size() - std::min(n, heard.size()), std::min(n, heard.size()));
        float best = 0;
        double level = 0;
        for (float hz : tones) {
            double l = testing::toneLevel(tail, hz, Mixer::kRate, 2);
            if (l > level) level = l, best = hz;
        }
        // Below a level of 0.05 no tone counts as heard, and the result is 0.
        return level > 0.05 ? best : 0;
    }
    int count(VideoEvent e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }

    // The mixer and the counter stand before the player because its options point to them: they
    // are built first and outlive it.
    Mixer mixer;
    std::atomic<int> io{0};
    VideoPlayer player;
    std::vector<VideoEvent> events;
    VideoError error = VideoError::None;
    std::vector<float> heard;
};

TEST(Video, OpensAndPlaysInStepWithItsSound) {
    Playback p;
    p.player.open(Videos::get().counted.string());
    ASSERT_TRUE(p.until([&] { return p.player.frame() != nullptr; }));
    // Stops the test here if events are missing, since the next lines index the first three.
    ASSERT_GE(p.events.size(), 3u);
    EXPECT_EQ(p.events[0], VideoEvent::MetaDataReady);
    EXPECT_EQ(p.events[1], VideoEvent::ReadyToPlay);
    EXPECT_EQ(p.events[2], VideoEvent::FirstFrameReady);
    EXPECT_NEAR(p.player.durationMs(), 8000, 50);
    EXPECT_EQ(p.player.width(), 320);
    EXPECT_TRUE(p.player.hasAudio());
    EXPECT_EQ(frameNumber(*p.player.frame()), 0);
    p.run(0.5);
    EXPECT_EQ(p.player.currentTimeMs(), 0) << "paused until played";

    p.player.play();
    p.run(1.6);
    EXPECT_EQ(p.count(VideoEvent::Started), 1);
    EXPECT_NEAR(p.player.currentTimeMs(), 1600, 40);
    EXPECT_NEAR(frameNumber(*p.player.frame()), 48, 2) << "1.6 s at 30 frames a second";
    // The last 0.4 s run from 1.2 to 1.6 s, wholly inside the second that holds 300 + 100 * 1 Hz.
    EXPECT_EQ(p.loudest(0.4, {300, 400, 500}), 400) << "the tone of the second second";

    p.player.pause();
    std::int64_t at = p.player.currentTimeMs();
    p.run(0.5);
    EXPECT_EQ(p.player.currentTimeMs(), at);
    // 9600 samples are the last 0.1 s in stereo, well after the pause took effect.
    EXPECT_LT(testing::rms(std::span<const float>(p.heard).last(9600)), 1e-4) << "silent while paused";
}

TEST(Video, SeeksExactlyToTheFrameAndTone) {
    Playback p;
    p.player.open(Videos::get().counted.string());
    ASSERT_TRUE(p.until([&] { return p.player.frame() != nullptr; }));
    p.player.seek(5500);
    // The flag must be up as soon as seek() returns, or the wait below would end before the seek
    // had begun.
    EXPECT_TRUE(p.player.isSeeking());
    ASSERT_TRUE(p.until([&] { return !p.player.isSeeking(); }));
    p.step();
    // 5.5 s at 30 frames a second is frame 165, and a paused seek must hit it exactly, not the
    // nearest keyframe.
    EXPECT_EQ(frameNumber(*p.player.frame()), 165);
    EXPECT_NEAR(p.player.currentTimeMs(), 5500, 20);

    p.player.play();
    p.run(0.4);
    // 5.6 to 5.9 s lie in the sixth second, 300 + 100 * 5 Hz; at 5.9 s the picture is frame 177.
    EXPECT_EQ(p.loudest(0.3, {700, 800, 900}), 800);
    EXPECT_NEAR(frameNumber(*p.player.frame()), 177, 2);

    p.player.seek(1000); // backwards, while playing
    ASSERT_TRUE(p.until([&] { return !p.player.isSeeking(); }));
    p.run(0.3);
    // 1000 ms plus 0.3 s is 1.3 s, frame 39. Steps taken while the seek ends may add a little,
    // which the margin of two frames allows.
    EXPECT_NEAR(frameNumber(*p.player.frame()), 39, 2);
    EXPECT_EQ(p.loudest(0.2, {300, 400, 500}), 400);
}

TEST(Video, FasterKeepsThePitch) {
    Playback p;
    p.player.open(Videos::get().counted.string());
    ASSERT_TRUE(p.until([&] { return p.player.frame() != nullptr; }));
    p.player.seek(2000);
    ASSERT_TRUE(p.until([&] { return !p.player.isSeeking(); }));
    p.player.setRate(2);
    p.player.play();
    p.run(0.75);
    // 2000 ms plus twice 750 ms is 3500 ms, which is frame 105.
    EXPECT_NEAR(p.player.currentTimeMs(), 3500, 80) << "0.75 s at double speed";
    EXPECT_NEAR(frameNumber(*p.player.frame()), 105, 3);
    // The last 0.2 s heard cover 0.4 s of video. Sound merely played twice as fast would show up
    // at 1200 Hz.
    EXPECT_EQ(p.loudest(0.2, {600, 1200}), 600) << "3.1 to 3.5 s holds 600 Hz, and the pitch stays";
}

TEST(Video, FinishesOnceAtTheEnd) {
    Playback p;
    p.player.open(Videos::get().counted.string(), true);
    ASSERT_TRUE(p.until([&] { return p.player.isPlaying(); }));
    // Leaves 0.4 s to play, well within the limit of 3 s.
    p.player.seek(7600);
    ASSERT_TRUE(p.until([&] { return p.player.finished(); }, 3));
    EXPECT_EQ(p.count(VideoEvent::FinishedPlaying), 1);
    EXPECT_FALSE(p.player.isPlaying());
    EXPECT_NEAR(p.player.currentTimeMs(), 8000, 100);
    // Goes on stepping past the end, where a second finishing event would show.
    p.run(0.3);
    EXPECT_EQ(p.count(VideoEvent::FinishedPlaying), 1);
}

TEST(Video, SilentVideoRunsOnItsOwnClock) {
    Playback p;
    p.player.open(Videos::get().silent.string(), true);
    ASSERT_TRUE(p.until([&] { return p.player.isPlaying() && p.player.frame(); }));
    EXPECT_FALSE(p.player.hasAudio());
    p.run(1);
    // With no sound to follow, one second of steps must still bring the picture to frame 30.
    EXPECT_NEAR(frameNumber(*p.player.frame()), 30, 2);
    ASSERT_TRUE(p.until([&] { return p.player.finished(); }, 2));
}

TEST(Video, ASeekMadeRightAfterOpeningStillPlaysWithItsSound) {
    Playback p;
    p.player.open(Videos::get().counted.string());
    // Both calls come before the first step, so the player has to keep them until the file is
    // open.
    p.player.seek(0);
    p.player.play();
    p.run(1.6);
    EXPECT_NEAR(p.player.currentTimeMs(), 1600, 60) << "the clock follows the sound the voice plays";
}

TEST(Video, BadMediaRaisesTheErrorEvent) {
    // A file without its index, a file of plain text and a path that does not exist must all end
    // in the same error.
    for (const fs::path& bad : {Videos::get().cut, Videos::get().text, Videos::get().dir / "missing.mp4"}) {
        Playback p;
        p.player.open(bad.string(), true);
        ASSERT_TRUE(p.until([&] { return p.count(VideoEvent::Error) > 0; })) << bad;
        EXPECT_EQ(p.error, VideoError::LoadFailed) << bad;
        EXPECT_FALSE(p.player.isPlaying());
        EXPECT_EQ(p.count(VideoEvent::ReadyToPlay), 0);
        // Seeking and playing what never opened waits for nothing.
        p.player.seek(0);
        p.player.play();
        // Checked without a step in between: a seek counted as pending with nobody left to finish
        // it would hold up the next step for 10 s.
        EXPECT_EQ(p.io.load(), 0) << bad;
    }
}

TEST(Video, SeeksRacingAFailingOpenHoldNoFrame) {
    // Seeks made while the decoder finds the file missing: once it has failed, none may keep a frame waiting.
    for (int round = 0; round < 20; ++round) {
        Playback p;
        p.player.open((Videos::get().dir / "missing.mp4").string());
        // No step is taken in these 20 ms, so the seeks overlap the decoder's failure in the
        // background.
        const auto until = std::chrono::steady_clock::now() + 20ms;
        while (std::chrono::steady_clock::now() < until) p.player.seek(0);
        ASSERT_TRUE(p.until([&] { return p.count(VideoEvent::Error) > 0; }));
        // Whatever the order, the begins and ends must balance; a single begin left over would
        // stall later steps.
        EXPECT_EQ(p.io.load(), 0) << "round " << round;
    }
}

TEST(Video, SeveralPlayersAtOnceAndMute) {
    Playback a, b;
    a.player.open(Videos::get().counted.string(), true);
    b.player.open(Videos::get().counted.string(), true);
    b.player.setMuted(true);
    ASSERT_TRUE(a.until([&] { return a.player.isPlaying(); }));
    ASSERT_TRUE(b.until([&] { return b.player.isPlaying(); }));
    // The two take turns for 60 steps, one second of video time, each with its own mixer and
    // counter.
    for (int i = 0; i < 60; ++i) {
        a.step();
        b.step();
    }
    EXPECT_NEAR(a.player.currentTimeMs(), 1000, 60);
    EXPECT_NEAR(b.player.currentTimeMs(), 1000, 60) << "a muted video's clock goes on";
    EXPECT_GT(testing::rms(std::span<const float>(a.heard).last(9600)), 0.1);
    EXPECT_LT(testing::rms(std::span<const float>(b.heard).last(9600)), 1e-4);
}

TEST(Video, SubtitlesFromAFile) {
    // The byte order mark is a literal of its own because the hex escape would otherwise take in
    // the digit 1 after it. The cues mix line endings, comma and point before the milliseconds,
    // and times with and without hours.
    auto cues = parseSubtitles("\xEF\xBB\xBF"
                               "1\r\n00:00:01,000 --> 00:00:02,500\r\nHello\r\nthere\r\n\r\n"
                               "2\n00:00:03.000 --> 00:00:04.000\nSing!\n\n"
                               "3\n00:00:05,000 --> 00:00:04,000\nbackwards\n\n"
                               "WEBVTT style\n00:06.000 --> 00:07.000\nshort form\n");
    // Four cues go in and three come out: the one that ends before it starts is dropped.
    ASSERT_EQ(cues.size(), 3u);
    EXPECT_EQ(cues[0].startMs, 1000);
    EXPECT_EQ(cues[0].endMs, 2500);
    // The lines of a cue are joined by a plain line feed, without the carriage returns.
    EXPECT_EQ(cues[0].text, "Hello\nthere");
    EXPECT_EQ(cues[1].text, "Sing!");
    EXPECT_EQ(cues[2].startMs, 6000);

    auto file = Videos::get().dir / "counted.srt";
    std::ofstream(file) << "1\n00:00:00,500 --> 00:00:01,000\nLook!\n";
    Playback p;
    p.player.open(Videos::get().counted.string(), true);
    ASSERT_TRUE(p.player.loadSubtitles(file.string()));
    EXPECT_FALSE(p.player.loadSubtitles((Videos::get().dir / "none.srt").string()));
    // What a proxy or a broken transfer leaves in a subtitle file's place is none.
    auto garbled = Videos::get().dir / "garbled.srt";
    // A page in place of the file, a time cut off in the middle, and an empty file.
    for (const char* text : {"<html><body><h1>502 Bad Gateway</h1></body></html>", "1\n00:00:0", ""}) {
        std::ofstream(garbled, std::ios::trunc) << text;
        EXPECT_FALSE(p.player.loadSubtitles(garbled.string())) << text;
    }
    // Loaded again, so that what follows does not depend on what a failed load leaves behind.
    ASSERT_TRUE(p.player.loadSubtitles(file.string()));
    ASSERT_TRUE(p.until([&] { return p.player.currentTimeMs() >= 600; }));
    EXPECT_EQ(p.player.subtitle(), "Look!");
    // The cue ends at 1000 ms; 0.6 s after at least 600 ms is past it.
    p.run(0.6);
    EXPECT_EQ(p.player.subtitle(), "");
}

TEST(VideoDisplay, FitCropAndStretch) {
    struct Case {
        ScaleMode mode;
        glm::vec2 picture, area;
        glm::vec2 offset, size;
        // Corner first, then size, as fractions of the picture.
        glm::vec4 uv;
    };
    // Fitting 1280x720 into 400x400 scales by 0.3125 to 400x225, and half of the 175 left over is
    // the offset 87.5. Cropping it scales the height to 400 and the width to about 711, of which
    // 400 / 711 = 0.5625 shows, starting at (1 - 0.5625) / 2 = 0.21875.
    Case cases[] = {
        {ScaleMode::ScaleToFit, {1280, 720}, {400, 400}, {0, 87.5f}, {400, 225}, {0, 0, 1, 1}},
        {ScaleMode::ScaleToFit, {720, 1280}, {400, 400}, {87.5f, 0}, {225, 400}, {0, 0, 1, 1}},
        {ScaleMode::ScaleAndCrop, {1280, 720}, {400, 400}, {0, 0}, {400, 400}, {0.21875f, 0, 0.5625f, 1}},
        {ScaleMode::ScaleAndCrop, {400, 800}, {400, 400}, {0, 0}, {400, 400}, {0, 0.25f, 1, 0.5f}},
        {ScaleMode::StretchToFill, {1280, 720}, {400, 400}, {0, 0}, {400, 400}, {0, 0, 1, 1}},
    };
    for (auto& c : cases) {
        auto p = placePicture(c.picture, c.area, c.mode, {0, 0, 1, 1});
        for (int i = 0; i < 2; ++i) {
            EXPECT_NEAR(p.offset[i], c.offset[i], 1e-3);
            EXPECT_NEAR(p.size[i], c.size[i], 1e-3);
        }
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(p.uv[i], c.uv[i], 1e-4);
    }
}

} // namespace
} // namespace pellomar

namespace pellomar {
namespace {

TEST(MediaPlayerComponent, PlaysOnTheHeadlessEngineAndShowsInADisplay) {
    // Clears away any audio system an earlier test left; the block below ends the world before the
    // second shutdown.
    AudioSystem::shutdown();
    {
        testing::TestWorld world;
        mixer().startCapture(2);
        Node& screen = world.scene().addRoot("screen");
        auto& player = screen.add<MediaPlayer>();
        std::vector<VideoEvent> events;
        player.onVideoEvent.add(detached([&](VideoEvent e, VideoError) { events.push_back(e); }));
        player.open(Videos::get().counted.string(), true);
        auto& display = screen.add<VideoDisplay>();
        display.setPlayer(&player);
        display.setScaleMode(ScaleMode::ScaleAndCrop);
        world.frames(90);
        ASSERT_TRUE(display.frame());
        EXPECT_TRUE(player.isPlaying());
        EXPECT_GE(events.size(), 4u);
        EXPECT_EQ(events.back(), VideoEvent::Started);
        std::int64_t t = player.currentTimeMs();
        EXPECT_GT(t, 1200);
        // 90 frames at 60 a second are 1500 ms at most; the lower bound allows 300 ms for opening.
        EXPECT_LE(t, 1500);
        EXPECT_NEAR(frameNumber(*display.frame()), t * 30 / 1000, 2) << "picture and clock agree";
        auto heard = mixer().takeCapture();
        std::span<const float> last(heard.data() + heard.size() - 9600, 9600);
        // The last 0.1 s before a time between 1200 and 1500 ms lies within the second that holds
        // 400 Hz.
        EXPECT_GT(testing::toneLevel(last, 400, Mixer::kRate, 2), 0.3) << "the sound of the second second";
        auto placed = display.place({400, 400});
        // A square as high as the 320x240 picture shows 240 / 320 of its width.
        EXPECT_NEAR(placed.uv.z, 0.75f, 1e-4) << "4:3 cropped into a square";

        Node& other = world.scene().addRoot("other");
        auto& second = other.add<MediaPlayer>();
        second.open(Videos::get().silent.string(), false);
        world.frames(5);
        display.setPlayer(&second);
        // No frame runs after the change of player, so the display must take its picture from the
        // new one at once.
        EXPECT_EQ(frameNumber(*display.frame()), 0) << "rebound to a paused player at its first frame";
        destroyNow(other);
        // The display outlives the player it was bound to and must then give no frame, not a stale
        // one.
        EXPECT_EQ(display.frame(), nullptr);

        // The texture holds the picture the right way up: bottom row first, red on top of blue.
        Node& tv = world.scene().addRoot("tv");
        auto& halves = tv.add<MediaPlayer>();
        halves.open(Videos::get().halves.string(), false);
        auto& shows = tv.add<VideoDisplay>();
        shows.setPlayer(&halves);
        world.frames(10);
        ASSERT_TRUE(shows.mainTexture());
        Texture& texture = *shows.mainTexture();
        EXPECT_EQ(texture.width(), 320);
        // Rows count from the bottom of the 240, so 10 lies in the blue half and 230 in the red
        // one, both away from the border between them.
        Color bottom = texture.pixel(160, 10), top = texture.pixel(160, 230);
        EXPECT_GT(bottom.b, 0.8f);
        EXPECT_LT(bottom.r, 0.2f);
        EXPECT_GT(top.r, 0.8f);
        EXPECT_LT(top.b, 0.2f);
    }
    AudioSystem::shutdown();
}

} // namespace
} // namespace pellomar
