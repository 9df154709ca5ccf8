// How long a game source file takes to compile: every game file but the registration lists, compiled once each with
// this build's own command (precompiled header included, no compiler cache). The time is the compiler's CPU time for
// the median file, which a busy machine disturbs less than the wall time; the slowest file and the median's wall time
// are counters.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "pellomar_dirs.h"

namespace {

namespace fs = std::filesystem;

struct Command {
    std::string file, directory, command;
};

// The compile commands of src/games, with the object written to a scratch file and no compiler cache in front.
std::vector<Command> gameCommands(const fs::path& scratch) {
    std::ifstream in(fs::path(PELLOMAR_BINARY_DIR) / "compile_commands.json");
    const auto list = nlohmann::json::parse(in, nullptr, false);
    std::vector<Command> out;
    if (!list.is_array()) return out;
    const std::string games = std::string(PELLOMAR_SOURCE_DIR) + "/src/games/";
    for (const auto& entry : list) {
        const std::string file = entry.value("file", "");
        if (file.rfind(games, 0) != 0 || fs::path(file).filename() == "register_types.cpp") continue;
        std::string command = entry.value("command", "");
        if (command.find("ccache ") == 0 || command.find("/ccache ") != std::string::npos)
            command = command.substr(command.find(' ') + 1);
        const auto o = command.find(" -o ");
        if (o == std::string::npos) continue;
        const auto end = command.find(' ', o + 4);
        command =
            command.substr(0, o) + " -o " + scratch.string() + (end == std::string::npos ? "" : command.substr(end));
        out.push_back({file, entry.value("directory", ""), command});
    }
    return out;
}

// CPU time of the children waited for so far (the shell and the compiler under it).
double childCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void BM_CompileGameSource(benchmark::State& state) {
    const fs::path scratch = fs::temp_directory_path() / ("pellomar-compile-" + std::to_string(::getpid()) + ".o");
    const auto commands = gameCommands(scratch);
    if (commands.empty()) return state.SkipWithError("no game sources in compile_commands.json");
    std::vector<std::pair<double, double>> seconds; // CPU, wall
    for (auto _ : state) {
        seconds.clear();
        for (const auto& c : commands) {
            const double cpuBefore = childCpuSeconds();
            const auto start = std::chrono::steady_clock::now();
            const std::string line = "cd '" + c.directory + "' && CCACHE_DISABLE=1 " + c.command + " >/dev/null 2>&1";
            if (std::system(line.c_str()) != 0) return state.SkipWithError(("cannot compile " + c.file).c_str());
            seconds.emplace_back(childCpuSeconds() - cpuBefore,
                                 std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        std::sort(seconds.begin(), seconds.end());
        state.SetIterationTime(seconds[seconds.size() / 2].first);
    }
    std::error_code ec;
    fs::remove(scratch, ec);
    state.counters["files"] = static_cast<double>(seconds.size());
    state.counters["median_wall_s"] = seconds[seconds.size() / 2].second;
    state.counters["slowest_s"] = seconds.back().first;
}
BENCHMARK(BM_CompileGameSource)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace
