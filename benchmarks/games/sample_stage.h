// What the game benchmarks on samples share: a sample's material as the game show hands it over, its files stored in
// the lesson folder as the content system leaves them (the sample's own files and the media the build made from its
// recipes), and the game show's stage that opens a type on it. The lesson folder lies in the program's own data folder
// (tests/support/own_folders.cpp), removed when it ends. Also the way the real program is run on a game's sample to
// time what it hears.
#pragma once

#include "content/lessons/lesson_data.h"
#include "content/lessons/lesson_util.h"
#include "game_stage.h"
#include "heard_materials.h"
#include "pellomar_dirs.h"
#include "platform/data/json.h"
#include "platform/io/files.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/window/systems.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace pellomar::bench {

/// Copies a sample's files (its own and the media the build made from its recipes) into the current lesson's folder,
/// where the games look for what they were sent, and gives the address of the stored files.
inline std::string storeSample(const std::string& folder) {
    namespace fs = std::filesystem;
    const fs::path lesson = LessonUtil::lessonPath(LessonData::Instance().getCurrentLessonId());
    fs::create_directories(lesson);
    for (const std::string& root : {std::string(PELLOMAR_SOURCE_DIR), std::string(PELLOMAR_BINARY_DIR)}) {
        const fs::path from = fs::path(root) / "samples" / "games" / folder;
        if (!fs::is_directory(from)) continue;
        for (const fs::directory_entry& file : fs::directory_iterator(from))
            if (file.is_regular_file())
                fs::copy_file(file.path(), lesson / file.path().filename(), fs::copy_options::overwrite_existing);
    }
    return "file://" + lesson.string();
}

/// The address of a sample's file once stored (`"taiko/drum.mp3"`, or `"taiko/"` for the stored files), the sample
/// stored first.
inline std::string storedSample(const std::string& file) {
    const std::size_t slash = file.find('/');
    const std::string stored = storeSample(file.substr(0, slash));
    return slash == std::string::npos ? stored : stored + file.substr(slash + 1);
}

/// The "game_data" of a sample's material.json, as the game show hands it to the game: the sample stored first and
/// its "{files}" made the stored files' addresses.
inline std::string sampleMaterial(const std::string& folder) {
    std::ifstream in(std::string(PELLOMAR_SOURCE_DIR) + "/samples/games/" + folder + "/material.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string json = text.str();
    const std::string stored = storedSample(folder + "/");
    for (std::size_t at = json.find("{files}"); at != std::string::npos; at = json.find("{files}"))
        json.replace(at, 7, stored);
    // A game-show sample lists its groups under "data", a homework sample its materials.
    const JsonNode root = JsonNode::parse(json);
    const JsonNode& shown = root["data"]["data"][0]["game_data"];
    JsonNode material = JsonNode::object();
    material.set("game_data", shown.exists() ? shown : root["data"]["materials"][0]["game_group"]["game_data"]);
    return material.dump();
}

/// The game show's stage with the sound font where start-up copies it on a tablet.
struct SampleStage : GameStage {
    SampleStage() {
        std::filesystem::create_directories(folders().writable);
        std::filesystem::copy_file(packagedFile("MIDI/default.sf2"), folders().writable + "/default.sf2",
                                   std::filesystem::copy_options::skip_existing);
    }
    /// Opens a type on a sample's material, its files stored first.
    LittleGameBase* openSample(int type, const std::string& folder) { return open(type, sampleMaterial(folder)); }
};

/// The same stage with its frames drawn, for games whose pictures are made as they are shown.
struct VisibleSampleStage : SampleStage {
    VisibleSystems systems{world.engine()};
};

/// How long a heard-note scenario lets a note wait for its verdict (benchmarks/games/steps/heard.lua): a note not
/// answered by then was never judged, and counts as this long.
constexpr double kHeardLimitMs = 3000;

/// From the moment a note's tone enters the microphone until the screen has answered it, on the app's clock: the real
/// program is started with `opening` (what to open once the home screen is up, "--game 88" or none) and plays the
/// scenario at `script`, which logs a "judged_ms" line for each note (an "unjudged_ms" line, at the limit, for one
/// never answered), its notes sounding from `material`; `name` names the run's data folder. The times, shortest
/// first; none when the program failed.
inline std::vector<double> heardLatenciesOf(const std::string& name, const std::string& opening,
                                            const std::string& script,
                                            const HeardMaterial& material = heardMaterials().front()) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(dataFolder()) / (name + "-" + material.name);
    fs::remove_all(root);
    fs::create_directories(root);
    const std::string log = (root / "run.log").string();
    const std::string command = std::string(PELLOMAR_BINARY_DIR) + "/bin/pellomar --headless --data-dir " +
                                (root / "data").string() + " " + opening + " " + material.option() + " --play " +
                                script + " >" + log + " 2>&1";
    std::vector<double> latencies;
    if (std::system(command.c_str()) != 0) return latencies;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);)
        if (const std::size_t at = line.find("judged_ms "); at != std::string::npos)
            latencies.push_back(std::stod(line.substr(at + 10))); // "unjudged_ms " ends the same way
    std::sort(latencies.begin(), latencies.end());
    return latencies;
}

/// The same for a game type opened on its sample, with a scenario of `benchmarks/games/`.
inline std::vector<double> heardLatencies(int type, const std::string& scenario,
                                          const HeardMaterial& material = heardMaterials().front()) {
    return heardLatenciesOf("heard-" + std::to_string(type), "--game " + std::to_string(type),
                            std::string(PELLOMAR_SOURCE_DIR) + "/benchmarks/games/" + scenario, material);
}

/// The notes of a run that were never judged.
inline int unjudgedIn(const std::vector<double>& latencies) {
    return static_cast<int>(std::count_if(latencies.begin(), latencies.end(),
                                          [](double ms) { return ms >= kHeardLimitMs; }));
}

/// The slowest and the median of a run's heard notes as the benchmark's figures (a note never judged counts as the
/// limit), and how many were never judged; false, and the benchmark failed, when the run heard no note.
inline bool reportHeard(benchmark::State& state, const std::vector<double>& latencies, const char* prefix = "judged") {
    if (latencies.empty()) {
        state.SkipWithError("the run heard no note");
        return false;
    }
    state.counters[std::string(prefix) + "_ms_max"] = latencies.back();
    state.counters[std::string(prefix) + "_ms_median"] = latencies[latencies.size() / 2];
    state.counters["unjudged"] = unjudgedIn(latencies);
    return true;
}

/// One run of a heard-note scenario on a material as a benchmark: the slowest and the median note, from its tone
/// entering the microphone to its verdict.
inline void timeHeard(benchmark::State& state, int type, const std::string& scenario,
                      const HeardMaterial& material = heardMaterials().front()) {
    std::vector<double> latencies;
    for (auto _ : state) latencies = heardLatencies(type, scenario, material);
    reportHeard(state, latencies);
}

/// Registers the heard-note scenario of a game type as one benchmark a material (`timeHeard` on each), named
/// NAME/MATERIAL; for a namespace-scope initialiser, as `onEveryMaterial`.
inline bool timeHeardOnEveryMaterial(const std::string& name, int type, const std::string& scenario) {
    return onEveryMaterial(name, [type, scenario](benchmark::State& state, const HeardMaterial& material) {
        timeHeard(state, type, scenario, material);
    });
}

/// Registers a heard-note scenario that opens its own screen from the home screen (`script`, a path below the source
/// tree) as one benchmark a material, named NAME/MATERIAL: the figures of `reportHeard` and how many notes were heard;
/// `run` names the run's data folders.
inline bool timeScenarioHeardOnEveryMaterial(const std::string& name, const std::string& run,
                                             const std::string& script) {
    return onEveryMaterial(name, [run, script](benchmark::State& state, const HeardMaterial& material) {
        std::vector<double> latencies;
        for (auto _ : state)
            latencies = heardLatenciesOf(run, "", std::string(PELLOMAR_SOURCE_DIR) + "/" + script, material);
        if (!reportHeard(state, latencies)) return;
        state.counters["notes"] = static_cast<double>(latencies.size());
    });
}

} // namespace pellomar::bench
