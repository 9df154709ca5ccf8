// Videos by address: played from a real server on loopback, and an address that leads nowhere fails cleanly.
#include "platform/audio/mixer.h"
#include "platform/video/video_player.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace pellomar {
namespace {

namespace fs = std::filesystem;

TEST(VideoByAddress, PlaysFromAServerAndFailsWithoutOne) {
    // The process id in the name keeps runs at the same time from overwriting each other's video.
    auto dir = fs::temp_directory_path() / ("pellomar-video-http-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Three seconds leave a second to spare after the two that are played. With faststart the
    // index comes ahead of the media, so playback can begin before the whole file has arrived.
    ASSERT_EQ(
        std::system(("ffmpeg -hide_banner -loglevel error -y -f lavfi -i testsrc2=s=320x240:r=30:d=3 -f lavfi -i "
                     "sine=frequency=500:duration=3 -c:v libx264 -preset ultrafast -g 30 -pix_fmt yuv420p -c:a aac "
                     "-movflags +faststart -shortest " +
                     (dir / "lesson.mp4").string())
                        .c_str()),
        0);
    httplib::Server server;
    server.set_mount_point("/videos", dir.string());
    std::atomic<bool> released{false};
    server.Get("/silent.mp4", [&](const httplib::Request&, httplib::Response& res) {
        // Waits at most 2000 times 5 ms, 10 s in all, so the handler ends even if the flag is
        // never set.
        for (int i = 0; i < 2000 && !released; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        res.set_content("", "video/mp4");
    });
    // Binding before the thread starts makes the port known here, and the system's choice of port
    // avoids clashes.
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    // Plays 120 steps of 1/60 s, two seconds of video time, and returns the position reached.
    auto play = [](const std::string& url, std::vector<VideoEvent>& events) {
        Mixer mixer;
        std::atomic<int> io{0};
        VideoPlayer::Options o;
        o.mixer = &mixer;
        o.beginIo = [&] { ++io; };
        o.endIo = [&] { --io; };
        VideoPlayer player(o);
        player.onEvent.add(detached([&](VideoPlayer&, VideoEvent e, VideoError) { events.push_back(e); }));
        player.open(url, true);
        // A step of 1/60 s at 48000 Hz is 800 frames of two channels.
        std::vector<float> sound(800 * 2);
        for (int i = 0; i < 120; ++i) {
            auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            // Waiting for data costs real time but no video time, so a slow transfer does not
            // shift the position expected below.
            while (io > 0 && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            player.update(1.f / 60);
            mixer.render(sound.data(), 800);
        }
        return player.currentTimeMs();
    };

    std::vector<VideoEvent> events;
    std::int64_t reached = play("http://127.0.0.1:" + std::to_string(port) + "/videos/lesson.mp4", events);
    EXPECT_NEAR(reached, 2000, 120) << "two seconds of a video streamed over HTTP";
    EXPECT_EQ(std::count(events.begin(), events.end(), VideoEvent::Started), 1);

    events.clear();
    play("http://127.0.0.1:" + std::to_string(port) + "/videos/missing.mp4", events);
    EXPECT_EQ(std::count(events.begin(), events.end(), VideoEvent::Error), 1);

    // A server that never answers: closing the player does not wait for it.
    {
        VideoPlayer::Options o;
        Mixer mixer;
        o.mixer = &mixer;
        o.beginIo = [] {};
        o.endIo = [] {};
        VideoPlayer player(o);
        player.open("http://127.0.0.1:" + std::to_string(port) + "/silent.mp4");
        // Gives the request time to reach the handler, so that close() meets a request still
        // unanswered.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        auto start = std::chrono::steady_clock::now();
        player.close();
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    }
    // Must come before the stop and the join: the server's thread ends after its handlers do, and
    // the silent one holds on until this is set.
    released = true;
    server.stop();
    thread.join();
    fs::remove_all(dir);
}

} // namespace
} // namespace pellomar
