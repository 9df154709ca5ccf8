// The drum practice's figures: the CPU of one frame (before anything is drawn) while a drum score of 20 or 200
// measures scrolls under the judge line, with the live nodes the panel keeps, and how long the practice takes to
// open a stored score, its first opening (the template built and its art decoded) reported apart.
#include "engines/score/game_score.h"
#include "engines/score/qvt_parse.h"
#include "notation/drum/drum_game_manager.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/ui/rect_transform.h"
#include "practice/drum/drum_game_practice.h"
#include "support/layer_world.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace pellomar {
namespace {

/// A stored drum score of `measures` bars after a half-bar lead-in: bass, snare and toms in quarters and halves,
/// with a word under every stroke.
std::string storedScore(int measures) {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("pellomar-drum-bench-" + std::to_string(measures) + ".qvt")).string();
    std::ofstream out(path);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><score-partwise version=\"3.1\"><part-list><score-part id=\"P1\">"
           "<part-name>Drums</part-name><score-instrument id=\"P1-BD\"><instrument-name>Bass</instrument-name>"
           "</score-instrument><score-instrument id=\"P1-SD\"><instrument-name>Snare</instrument-name>"
           "</score-instrument><midi-instrument id=\"P1-BD\"><midi-channel>10</midi-channel><midi-unpitched>36"
           "</midi-unpitched></midi-instrument><midi-instrument id=\"P1-SD\"><midi-channel>10</midi-channel>"
           "<midi-unpitched>39</midi-unpitched></midi-instrument></score-part></part-list><part id=\"P1\">"
           "<measure number=\"1\"><attributes><divisions>4</divisions><time><beats>2</beats><beat-type>4</beat-type>"
           "</time><clef><sign>percussion</sign></clef></attributes><sound tempo=\"120\"/>"
           "<note><rest/><duration>4</duration><type>quarter</type></note>"
           "<note><rest/><duration>4</duration><type>quarter</type></note></measure>";
    const auto note = [](const char* id, const char* step, int duration, const char* type, const char* word) {
        return std::string("<note><unpitched><display-step>") + step +
               "</display-step><display-octave>4</display-octave></unpitched><duration>" + std::to_string(duration) +
               "</duration><instrument id=\"" + id + "\"/><type>" + type + "</type><lyric><text>" + word +
               "</text></lyric></note>";
    };
    for (int m = 0; m < measures; ++m) {
        out << "<measure number=\"" << m + 2 << "\">";
        if (m == 0) out << "<attributes><time><beats>4</beats><beat-type>4</beat-type></time></attributes>";
        out << note("P1-BD", "F", 4, "quarter", "咚") << note("P1-SD", "C", 4, "quarter", "哒")
            << note("P1-BD", "F", 8, "half", "咚") << "</measure>";
    }
    out << "</part></score-partwise>\n";
    return path;
}

std::size_t liveNodes(const Node& root) {
    std::size_t n = 0;
    root.visit([&](const Node&) {
        ++n;
        return true;
    });
    return n;
}

struct Stage {
    testing::LayerWorld<testing::Layer::Practice> world;
    Node* content = nullptr;
    Stage() {
        content = &world.scene().addRoot("Canvas");
        content->add<RectTransform>().setSizeDelta({1334, 750});
    }
    ~Stage() {
        QVTParse::qvt_free();
        GameScoreClass::free();
    }
    /// A lesson's practice on the score, laid out.
    DrumGamePractice* open(const std::string& score) {
        DrumGamePractice* practice = DrumGamePractice::Create();
        if (!practice) return nullptr;
        practice->node().setParent(content, false);
        practice->node().setActive(true);
        practice->_drumGamePanel->initData(score, "", false);
        world.frames(1);
        return practice;
    }
};

void BM_DrumPanelFrame(benchmark::State& state) {
    Stage stage;
    DrumGamePractice* practice = stage.open(storedScore(static_cast<int>(state.range(0))));
    if (!practice) {
        state.SkipWithError("no practice template");
        return;
    }
    DrumGameManager& panel = *practice->_drumGamePanel;
    const auto start = [&] {
        panel.Play();
        stage.world.seconds(4);
    };
    start();
    std::vector<double> costs;
    std::size_t live = 0, samples = 0;
    for (auto _ : state) {
        const auto at = std::chrono::steady_clock::now();
        stage.world.frames(1);
        costs.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - at).count());
        if (!panel.isRun) {
            state.PauseTiming();
            start();
            state.ResumeTiming();
        }
        if (costs.size() % 60 == 1) {
            live += liveNodes(panel.node());
            ++samples;
        }
    }
    std::sort(costs.begin(), costs.end());
    state.counters["p99_frame_us"] = costs.empty() ? 0 : costs[std::min(costs.size() - 1, costs.size() * 99 / 100)];
    state.counters["live_nodes"] = static_cast<double>(live) / static_cast<double>(std::max<std::size_t>(samples, 1));
}
BENCHMARK(BM_DrumPanelFrame)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_DrumPracticeOpens(benchmark::State& state) {
    Stage stage;
    const std::string score = storedScore(40);
    using Clock = std::chrono::steady_clock;
    static double firstOpen = -1;
    for (auto _ : state) {
        const auto at = Clock::now();
        DrumGamePractice* practice = stage.open(score);
        if (!practice) {
            state.SkipWithError("no practice template");
            return;
        }
        if (firstOpen < 0) firstOpen = std::chrono::duration<double, std::milli>(Clock::now() - at).count();
        state.PauseTiming();
        destroy(practice->node());
        stage.world.frames(1);
        QVTParse::qvt_free();
        state.ResumeTiming();
    }
    state.counters["first_open_ms"] = firstOpen;
}
BENCHMARK(BM_DrumPracticeOpens)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
} // namespace pellomar
