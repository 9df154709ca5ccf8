// The filming games' figures: how long the stage and photo-booth games take to open once their files are stored
// (template, data, the camera's process and preview), on a host whose simulated camera films its test card.
#include "platform/host/host.h"
#include "sample_stage.h"
#include "standins/host/standin_host.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>

namespace pellomar {
namespace {

const std::map<int, const char*> kSamples = {
    {80, "stage-classic"}, {105, "stage-homework"}, {54, "photo-booth"}, {71, "photo-frame"}};

/// A host of our own whose camera films, with its album and files in a scratch folder.
struct FilmingHost {
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("pellomar-filming-bench-" + std::to_string(::getpid()));
    std::unique_ptr<standin::StandinHost> host;
    FilmingHost() {
        std::filesystem::create_directories(folder / "album");
        standin::HostSettings settings{"", (folder / "album").string(), (folder / "host").string(), "", "pellomar"};
        host = std::make_unique<standin::StandinHost>(settings);
        setHostApp(host.get());
    }
    ~FilmingHost() {
        setHostApp(nullptr);
        host.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

void BM_FilmingGameOpens(benchmark::State& state) {
    const int type = static_cast<int>(state.range(0));
    FilmingHost filming;
    bench::SampleStage stage;
    const std::string data = bench::sampleMaterial(kSamples.at(type));
    bench::timeOpens(state, stage, type, data);
}
BENCHMARK(BM_FilmingGameOpens)->ArgName("type")->Arg(80)->Arg(105)->Arg(54)->Arg(71)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pellomar
