// How long a game source file takes to compile: every game file but the registration lists, compiled once each with
// this build's own command (precompiled header included, no compiler cache). The time is the compiler's CPU time for
// the median file, which a busy machine disturbs less than the wall time; the slowest file and the median's wall time
// are counters. A build that shares its compiler cache with other checkouts leaves the header unprecompiled and
// includes it in every file (cmake/pellomar.cmake): the benchmark then precompiles it once itself, as a build of its
// own does, and times the median file without it too, as a counter.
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

// How a command that is not given the precompiled header includes it instead.
std::string includedHeader() { return " -include " + std::string(PELLOMAR_SOURCE_DIR) + "/cmake/pch.h"; }

/// The command's compiler and flags: what is left once its object and source are taken out.
std::string flagsOf(const std::string& command) {
    const auto o = command.find(" -o ");
    return o == std::string::npos ? command : command.substr(0, o);
}

/// Runs a command in a folder, with no compiler cache; whether it worked.
bool runIn(const std::string& directory, const std::string& command) {
    const std::string line = "cd '" + directory + "' && CCACHE_DISABLE=1 " + command + " >/dev/null 2>&1";
    return std::system(line.c_str()) == 0;
}

/// Where the commands include the common headers unprecompiled, precompiles them once for each set of flags (in
/// `scratch`'s folder) and has each command use that instead, as the build does with precompiled headers on; the
/// commands as they were go to `plain`. False when a header could not be precompiled.
bool precompileCommonHeaders(std::vector<Command>& commands, const fs::path& scratch, std::vector<Command>& plain) {
    plain = commands;
    const std::string header = includedHeader();
    std::vector<std::pair<std::string, std::string>> made; // flags, precompiled file
    for (Command& c : commands) {
        const auto at = c.command.find(header + " ");
        if (at == std::string::npos) continue;
        const std::string flags = flagsOf(c.command);
        auto it = std::find_if(made.begin(), made.end(), [&](const auto& m) { return m.first == flags; });
        if (it == made.end()) {
            const std::string pch = scratch.string() + "." + std::to_string(made.size()) + ".pch";
            std::string build = flags;
            build.erase(build.find(header), header.size());
            if (!runIn(c.directory,
                       build + " -x c++-header " + std::string(PELLOMAR_SOURCE_DIR) + "/cmake/pch.h -o " + pch))
                return false;
            it = made.insert(made.end(), {flags, pch});
        }
        c.command.replace(at, header.size(), " -include-pch " + it->second);
    }
    return true;
}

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
    auto commands = gameCommands(scratch);
    if (commands.empty()) return state.SkipWithError("no game sources in compile_commands.json");
    std::vector<Command> plain;
    const bool precompiled = precompileCommonHeaders(commands, scratch, plain);
    auto cleanUp = [&scratch] {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(scratch.parent_path(), ec))
            if (entry.path().filename().string().starts_with(scratch.filename().string())) fs::remove(entry.path(), ec);
    };
    if (!precompiled) {
        cleanUp();
        return state.SkipWithError("cannot precompile the common headers");
    }
    struct Timed {
        double cpu = 0, wall = 0;
        std::size_t index = 0;
        bool operator<(const Timed& other) const { return cpu < other.cpu; }
    };
    auto compile = [](const Command& c, Timed& out) {
        const double cpuBefore = childCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        if (!runIn(c.directory, c.command)) return false;
        out.cpu = childCpuSeconds() - cpuBefore;
        out.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return true;
    };
    std::vector<Timed> seconds;
    for (auto _ : state) {
        seconds.clear();
        for (std::size_t i = 0; i < commands.size(); ++i) {
            Timed t{.index = i};
            if (!compile(commands[i], t)) {
                cleanUp();
                return state.SkipWithError(("cannot compile " + commands[i].file).c_str());
            }
            seconds.push_back(t);
        }
        std::sort(seconds.begin(), seconds.end());
        state.SetIterationTime(seconds[seconds.size() / 2].cpu);
    }
    const Timed median = seconds[seconds.size() / 2];
    // The median file once more as the build's own command has it, where that includes the headers unprecompiled.
    Timed unprecompiled;
    const bool differs = plain[median.index].command != commands[median.index].command;
    if (differs && !compile(plain[median.index], unprecompiled)) unprecompiled.cpu = -1;
    cleanUp();
    state.counters["files"] = static_cast<double>(seconds.size());
    state.counters["median_wall_s"] = median.wall;
    state.counters["slowest_s"] = seconds.back().cpu;
    if (differs) state.counters["median_unprecompiled_s"] = unprecompiled.cpu;
    state.SetLabel(fs::path(commands[median.index].file).filename().string() +
                   (differs ? ", the common headers precompiled here (the build includes them unprecompiled)" : ""));
}
BENCHMARK(BM_CompileGameSource)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace
