// A full-screen SVG backdrop drawn at twice its size, as a template's picture is decoded: on one thread, and in bands
// of rows on several, which is what decoding it does (wall time: the bands are drawn at once).
#include "platform/base/log.h"
#include "platform/render/texture.h"
#include "pellomar_dirs.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

using namespace pellomar;

namespace {

std::string backdrop() {
    std::ifstream in(std::string(PELLOMAR_SOURCE_DIR) + "/assets/games/rhythm/scrolling/art/volcano_backdrop.svg",
                     std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void BM_FullScreenPicture(benchmark::State& state, bool banded) {
    setLogEcho(false);
    const std::string text = backdrop();
    const auto bytes = std::as_bytes(std::span(text));
    float w = 0, h = 0;
    if (text.empty() || !svgSize(bytes, w, h)) return state.SkipWithError("no backdrop");
    const int width = int(std::lround(w * 2)), height = int(std::lround(h * 2));
    for (auto _ : state) {
        auto texture = banded ? Texture::decode(bytes, "volcano_backdrop.svg", 2) : rasteriseSvg(bytes, width, height, 1);
        if (!texture) return state.SkipWithError("the backdrop did not draw");
        benchmark::DoNotOptimize(texture->pixels().data());
    }
    state.counters["pixels"] = double(width) * height;
}
BENCHMARK_CAPTURE(BM_FullScreenPicture, whole, false)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FullScreenPicture, decoded, true)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
