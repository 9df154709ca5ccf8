// The djembe practice's figures: the CPU of one frame (before anything is drawn) while a djembe score of 200 measures
// scrolls under the cursor in each display (standard, simple, advanced), with the live nodes the layer keeps, and how
// long the practice takes to open a stored score, its first opening (the template built) reported apart.
#include "engines/score/game_score.h"
#include "engines/score/qvt_parse.h"
#include "notation/drum/drum_djembe_layer.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/ui/rect_transform.h"
#include "practice/drum/drum_djembe_practice.h"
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

/// A stored djembe score of `measures` bars: bass, tone and slap struck by turns of the hands, two eighths beamed in
/// every bar.
std::string storedDjembeScore(int measures) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("pellomar-djembe-bench-" + std::to_string(measures) + ".qvt"))
                                 .string();
    std::ofstream out(path);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><score-partwise version=\"3.1\"><part-list><score-part id=\"P1\">"
           "<part-name>Djembe</part-name>";
    for (const auto& [id, pitch] : {std::pair{"B", 70}, std::pair{"T", 72}, std::pair{"S", 73}})
        out << "<score-instrument id=\"P1-" << id << "\"><instrument-name>" << id
            << "</instrument-name></score-instrument><midi-instrument id=\"P1-" << id
            << "\"><midi-channel>10</midi-channel><midi-unpitched>" << pitch << "</midi-unpitched></midi-instrument>";
    out << "</score-part></part-list><part id=\"P1\">";
    const auto note = [](const char* id, int duration, const char* type, const char* hand, const char* beam) {
        return std::string("<note><unpitched><display-step>C</display-step><display-octave>5</display-octave>"
                           "</unpitched><duration>") +
               std::to_string(duration) + "</duration><instrument id=\"P1-" + id + "\"/><type>" + type + "</type>" +
               (beam ? std::string("<beam number=\"1\">") + beam + "</beam>" : "") +
               "<notations><technical><fingering>" + hand + "</fingering></technical></notations></note>";
    };
    for (int m = 0; m < measures; ++m) {
        out << "<measure number=\"" << m + 1 << "\">";
        if (m == 0)
            out << "<attributes><divisions>4</divisions><time><beats>4</beats><beat-type>4</beat-type></time><clef>"
                   "<sign>percussion</sign></clef></attributes><sound tempo=\"120\"/>";
        out << note("B", 4, "quarter", "R", nullptr) << note("T", 2, "eighth", "L", "begin")
            << note("T", 2, "eighth", "R", "end") << note("S", 4, "quarter", "L", nullptr)
            << note("B", 4, "quarter", "R", nullptr) << "</measure>";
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

struct DjembeStage {
    testing::LayerWorld<testing::Layer::Practice> world;
    Node* content = nullptr;
    DjembeStage() {
        content = &world.scene().addRoot("Canvas");
        content->add<RectTransform>().setSizeDelta({1334, 750});
    }
    ~DjembeStage() {
        QVTParse::qvt_free();
        GameScoreClass::free();
    }
    /// The practice on the score in a display, laid out, as a stand-alone scene opens it.
    DrumDjembePractice* open(const std::string& score, ModeType mode, bool advanced) {
        DrumDjembePractice* practice = DrumDjembePractice::Create();
        if (!practice) return nullptr;
        practice->node().setParent(content, false);
        practice->node().setActive(true);
        world.frames(1);
        practice->initData(score, "", "", advanced, mode);
        world.frames(1);
        return practice;
    }
};

/// Displays by number: 0 standard, 1 simple, 2 advanced.
void BM_DjembeLayerFrame(benchmark::State& state) {
    DjembeStage stage;
    const int display = static_cast<int>(state.range(1));
    DrumDjembePractice* practice =
        stage.open(storedDjembeScore(static_cast<int>(state.range(0))),
                   display == 1 ? ModeType::Simpleness : ModeType::None, display == 2);
    if (!practice) {
        state.SkipWithError("no practice template");
        return;
    }
    DrumDjembeLayer& layer = *practice->drumDjembeLayer;
    // Every stroke counts as on time without listening, so the frames judge and colour as a run does.
    layer.isTeacherPlayMode = true;
    layer.Play();
    std::vector<double> costs;
    std::size_t live = 0, samples = 0;
    for (auto _ : state) {
        const auto at = std::chrono::steady_clock::now();
        stage.world.frames(1);
        costs.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - at).count());
        if (layer.isRun != 1) {
            state.PauseTiming();
            layer.Reset();
            layer.Play();
            state.ResumeTiming();
        }
        if (costs.size() % 60 == 1) {
            live += layer.nodesInView();
            ++samples;
        }
    }
    std::sort(costs.begin(), costs.end());
    state.counters["p99_frame_us"] = costs.empty() ? 0 : costs[std::min(costs.size() - 1, costs.size() * 99 / 100)];
    state.counters["live_nodes"] = static_cast<double>(live) / static_cast<double>(std::max<std::size_t>(samples, 1));
    state.counters["all_nodes"] = static_cast<double>(liveNodes(layer.node()));
}
BENCHMARK(BM_DjembeLayerFrame)->Args({200, 0})->Args({200, 1})->Args({200, 2})->Unit(benchmark::kMicrosecond);

void BM_DjembePracticeOpens(benchmark::State& state) {
    DjembeStage stage;
    const std::string score = storedDjembeScore(40);
    using Clock = std::chrono::steady_clock;
    static double firstOpen = -1;
    for (auto _ : state) {
        const auto at = Clock::now();
        DrumDjembePractice* practice = stage.open(score, ModeType::None, false);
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
BENCHMARK(BM_DjembePracticeOpens)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
} // namespace pellomar
