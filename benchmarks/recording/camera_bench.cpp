// Filming figures: how fast the device's camera pipeline encodes 1280 × 720 pictures, how long a 30-second take
// takes from the end of filming to a complete file, and what a camera picture costs the main thread.
#include "platform/render/texture.h"
#include "standins/host/camera.h"
#include "platform/video/video_files.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace pellomar::standin {
namespace {

constexpr int kWidth = 1280, kHeight = 720, kFps = 25;

std::string scratch(const char* name) {
    const auto folder = std::filesystem::temp_directory_path() / ("pellomar-camera-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return (folder / name).string();
}

/// Pictures of the test card, made once.
const std::vector<std::vector<std::uint8_t>>& cards() {
    static const auto made = [] {
        std::vector<std::vector<std::uint8_t>> out(kFps);
        for (int i = 0; i < kFps; ++i) drawTestCard(out[i], kWidth, kHeight, i / double(kFps), i, true);
        return out;
    }();
    return made;
}

void BM_EncodeTestCard720p(benchmark::State& state) {
    const std::string path = scratch("encode.mp4");
    std::int64_t pictures = 0;
    for (auto _ : state) {
        VideoWriter writer;
        if (!writer.open(path, kWidth, kHeight, kFps)) {
            state.SkipWithError("no encoder");
            return;
        }
        for (int i = 0; i < 2 * kFps; ++i) writer.addPicture(cards()[i % kFps], i / double(kFps));
        writer.finish();
        pictures += 2 * kFps;
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(pictures), benchmark::Counter::kIsRate);
    std::filesystem::remove(path);
}
BENCHMARK(BM_EncodeTestCard720p)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_StopToFile30s(benchmark::State& state) {
    const std::string path = scratch("take.mp4");
    std::vector<float> sound(30 * 32000);
    for (std::size_t i = 0; i < sound.size(); ++i) sound[i] = 0.3f * std::sin(2 * M_PI * 440 * i / 32000.0);
    for (auto _ : state) {
        state.PauseTiming();
        VideoWriter writer;
        writer.open(path, kWidth, kHeight, kFps);
        // The pictures were encoded while the child was filmed.
        for (int i = 0; i < 30 * kFps; ++i) writer.addPicture(cards()[i % kFps], i / double(kFps));
        state.ResumeTiming();
        // The end: the microphone's sound goes in and the file is completed.
        writer.addSound(sound, 32000);
        writer.finish();
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_StopToFile30s)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_CameraPictureMainThread(benchmark::State& state) {
    Texture preview(kWidth, kHeight);
    std::vector<std::uint8_t> picture, queued;
    int frame = 0;
    for (auto _ : state) {
        drawTestCard(picture, kWidth, kHeight, frame / double(kFps), frame, true);
        preview.setPixels(kWidth, kHeight, picture);
        queued = picture; // the copy handed to the encoder's queue
        benchmark::DoNotOptimize(queued.data());
        ++frame;
    }
}
BENCHMARK(BM_CameraPictureMainThread)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pellomar::standin
