// Video figures: what playback costs the main thread, how long an exact seek takes, and how far picture and sound
// are apart after ten minutes.
#include "platform/audio/mixer.h"
#include "platform/video/video_player.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <thread>

namespace pellomar {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

/// The generated videos, removed when the run ends.
fs::path benchDir() {
    struct Dir {
        fs::path path = fs::temp_directory_path() / ("pellomar-bench-video-" + std::to_string(::getpid()));
        Dir() { fs::create_directories(path); }
        ~Dir() {
            std::error_code ec;
            fs::remove_all(path, ec);
        }
    };
    static Dir dir;
    return dir.path;
}

void make(const fs::path& out, const std::string& args) {
    if (fs::exists(out)) return;
    std::string command = "ffmpeg -hide_banner -loglevel error -y " + args + " " + out.string();
    if (std::system(command.c_str()) != 0) throw std::runtime_error("cannot make " + out.string());
}

/// 720p at 30 frames a second with sound, a key frame every second.
fs::path video720() {
    fs::path p = benchDir() / "720p.mp4";
    make(p, "-f lavfi -i testsrc2=s=1280x720:r=30:d=20 -f lavfi -i sine=frequency=440:sample_rate=48000:duration=20 "
            "-c:v libx264 -preset veryfast -g 30 -pix_fmt yuv420p -c:a aac -shortest");
    return p;
}

/// Ten minutes with a white flash and a click at the start of every second.
fs::path flashes() {
    fs::path p = benchDir() / "flashes.mp4";
    make(p, "-f lavfi -i \"color=c=black:s=160x120:r=30:d=600,drawbox=enable='lt(mod(t\\,1)\\,0.03)':c=white:t=fill\" "
            "-f lavfi -i \"aevalsrc='if(lt(mod(t\\,1)\\,0.02)\\,0.8*sin(2*PI*1000*t)\\,0)':s=44100:d=600\" "
            "-c:v libx264 -preset ultrafast -g 30 -pix_fmt yuv420p -c:a aac -shortest");
    return p;
}

double since(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

/// Milliseconds of processor time this thread has used: unlike the wall clock, it leaves out time the thread was
/// not running (a busy machine).
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000 + static_cast<double>(t.tv_nsec) / 1e6;
}

void summarise(benchmark::State& state, const std::string& name, std::vector<double> v) {
    std::sort(v.begin(), v.end());
    double mean = 0;
    for (double x : v) mean += x;
    state.counters[name + "_mean"] = v.empty() ? -1 : mean / static_cast<double>(v.size());
    state.counters[name + "_p99"] = v.empty() ? -1 : v[v.size() * 99 / 100];
    state.counters[name + "_max"] = v.empty() ? -1 : v.back();
}

/// Real-time playback of 720p with a sound-card thread: the time the main thread takes each frame for `update` and,
/// when a new frame is due, for turning it into RGBA as a display does.
void BM_Playback720pMainThread(benchmark::State& state) {
    for (auto _ : state) {
        Mixer mixer;
        std::atomic<bool> running{true};
        std::thread card([&] {
            float buffer[1024 * 2];
            auto next = Clock::now();
            while (running) {
                mixer.render(buffer, 1024);
                next += std::chrono::microseconds(1024 * 1'000'000 / Mixer::kRate);
                std::this_thread::sleep_until(next);
            }
        });
        VideoPlayer::Options options;
        options.mixer = &mixer;
        options.beginIo = [] {};
        options.endIo = [] {};
        VideoPlayer player(options);
        player.open(video720().string(), true);
        std::vector<double> costs, cpu;
        std::uint64_t lastSerial = 0;
        int shown = 0;
        FrameToRgba toRgba;
        // A display's texture, made once: its first touch is not playback's.
        std::vector<std::uint8_t> rgba(std::size_t(1280) * 720 * 4, 0);
        auto start = Clock::now();
        auto next = start;
        while (since(start) < 8000) {
            auto t = Clock::now();
            double c = threadCpuMs();
            player.update(1.f / 60);
            if (const VideoFrame* f = player.frame(); f && f->serial != lastSerial) {
                lastSerial = f->serial, ++shown;
                rgba.resize(static_cast<std::size_t>(f->width) * f->height * 4);
                toRgba.convert(*f, rgba);
            }
            double cost = since(t);
            if (player.isPlaying()) {
                costs.push_back(cost);
                cpu.push_back(threadCpuMs() - c);
            }
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
        running = false;
        card.join();
        summarise(state, "main_ms", costs);
        summarise(state, "main_cpu_ms", cpu);
        state.counters["frames_shown"] = shown;
        state.counters["media_s"] = player.currentTimeMs() / 1000.0;
    }
}
BENCHMARK(BM_Playback720pMainThread)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

/// Exact seeks to random places of the 720p video, from seek to the frame at that place being ready.
void BM_ExactSeek720p(benchmark::State& state) {
    Mixer mixer;
    VideoPlayer::Options options;
    options.mixer = &mixer;
    options.beginIo = [] {};
    options.endIo = [] {};
    VideoPlayer player(options);
    player.open(video720().string());
    while (!player.frame()) {
        player.update(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::mt19937 random(7);
    std::vector<double> times;
    int wrong = 0;
    for (auto _ : state) {
        std::int64_t target = std::uniform_int_distribution<std::int64_t>(0, 19000)(random);
        auto t = Clock::now();
        player.seek(target);
        while (player.isSeeking()) {
            player.update(0);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        player.update(0);
        times.push_back(since(t));
        if (!player.frame() || std::abs(player.frame()->time * 1000 - static_cast<double>(target)) > 34) ++wrong;
    }
    std::sort(times.begin(), times.end());
    double mean = 0;
    for (double x : times) mean += x;
    state.counters["seek_ms_mean"] = mean / static_cast<double>(times.size());
    state.counters["seek_ms_max"] = times.back();
    state.counters["wrong_frames"] = wrong;
}
BENCHMARK(BM_ExactSeek720p)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

/// Ten minutes played frame by frame: for every flash, when it was shown against when its click was heard. With
/// the argument 0 the sound is rendered on the app's clock, as a headless run does; otherwise the sound card runs
/// that many parts per million fast, as a real card's crystal drifts from the system clock (1000 ppm would put a
/// separately clocked picture 0.6 s off after ten minutes).
void BM_SyncOverTenMinutes(benchmark::State& state) {
    const double cardSpeed = 1 + static_cast<double>(state.range(0)) / 1e6;
    for (auto _ : state) {
        Mixer mixer;
        std::atomic<int> io{0};
        VideoPlayer::Options options;
        options.mixer = &mixer;
        options.beginIo = [&] { ++io; };
        options.endIo = [&] { --io; };
        VideoPlayer player(options);
        player.open(flashes().string(), true);
        const double step = 1.0 / 60;
        std::vector<float> block(static_cast<std::size_t>(Mixer::kRate * step * 1.1) * 2);
        double cardOwed = 0, cardTime = 0;
        std::uint64_t lastSerial = 0;
        bool wasWhite = false;
        double lastLoud = -1;
        std::vector<double> shownAt, heardAt;
        double now = 0;
        while (!player.finished() && now < 620) {
            while (io > 0) std::this_thread::sleep_for(std::chrono::microseconds(50));
            player.update(static_cast<float>(step));
            if (const VideoFrame* f = player.frame(); f && f->serial != lastSerial) {
                lastSerial = f->serial;
                bool white = f->planes[static_cast<std::size_t>(f->height / 2) * f->width + f->width / 2] > 128; // luma
                if (white && !wasWhite) shownAt.push_back(now);
                wasWhite = white;
            }
            // The frame is on screen from now; the card plays the sound it takes meanwhile.
            cardOwed += Mixer::kRate * step * cardSpeed;
            auto frames = static_cast<std::size_t>(cardOwed);
            cardOwed -= static_cast<double>(frames);
            mixer.render(block.data(), frames);
            for (std::size_t i = 0; i < frames * 2; i += 2) {
                double t = cardTime + static_cast<double>(i / 2) / (Mixer::kRate * cardSpeed);
                if (std::abs(block[i]) > 0.3f) {
                    if (t - lastLoud > 0.2) heardAt.push_back(t); // a new click
                    lastLoud = t;
                }
            }
            cardTime += static_cast<double>(frames) / (Mixer::kRate * cardSpeed);
            now += step;
        }
        // Pair each flash with the nearest click.
        double worst = 0, last = 0;
        for (double s : shownAt) {
            double best = 1e9;
            for (double h : heardAt) best = std::min(best, std::abs(h - s));
            worst = std::max(worst, best);
            last = best;
        }
        state.counters["flashes"] = static_cast<double>(shownAt.size());
        state.counters["clicks"] = static_cast<double>(heardAt.size());
        state.counters["worst_offset_ms"] = worst * 1000;
        state.counters["last_offset_ms"] = last * 1000;
        state.counters["media_s"] = player.currentTimeMs() / 1000.0;
    }
}
BENCHMARK(BM_SyncOverTenMinutes)->Arg(0)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace pellomar
