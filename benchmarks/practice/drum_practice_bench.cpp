// The drum and djembe practices' figures: the CPU of one frame (before anything is drawn) while a score scrolls
// under the judge line (the drum's of 20 or 200 measures; the djembe's of 200 in each display: standard, simple,
// advanced), with the live nodes the board keeps, and how long each practice takes to open a stored score, its first
// opening (the template built; headless, its art is not rasterised) reported apart.
#include "engines/score/game_score.h"
#include "engines/score/qvt_parse.h"
#include "notation/drum/drum_djembe_layer.h"
#include "notation/drum/drum_game_manager.h"
#include "platform/anim/tween.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "practice/drum/drum_djembe_practice.h"
#include "practice/drum/drum_game_practice.h"
#include "support/layer_world.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace pellomar {
namespace {

/// A stored drum score of `measures` bars after a half-bar lead-in: bass, snare and toms in quarters and halves,
/// with a word under every stroke.
std::string storedScore(int measures) {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("pellomar-drum-bench-" + std::to_string(measures) + ".qvt"))
            .string();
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

/// A stored djembe score of `measures` bars: bass, tone and slap struck by turns of the hands, two eighths beamed in
/// every bar.
std::string storedDjembeScore(int measures) {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("pellomar-djembe-bench-" + std::to_string(measures) + ".qvt"))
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
    /// A frame with the tweens and the layout stepped too, as a shown frame has them: the boards start a tween on
    /// every beat they colour, and left unstepped those would pile up and slow every search of them.
    void frame() {
        world.frames(1);
        tween::step(1.f / 60, 1.f / 60);
        LayoutSystem::update();
    }
    /// A lesson's drum practice on the score, laid out.
    DrumGamePractice* openDrum(const std::string& score) {
        DrumGamePractice* practice = DrumGamePractice::Create();
        if (!practice) return nullptr;
        practice->node().setParent(content, false);
        practice->node().setActive(true);
        practice->_drumGamePanel->initData(score, "", false);
        world.frames(1);
        return practice;
    }
    /// The djembe practice on the score in a display, laid out, as a stand-alone scene opens it.
    DrumDjembePractice* openDjembe(const std::string& score, ModeType mode, bool advanced) {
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

/// What a frame figure needs of a running board.
struct RunningBoard {
    std::function<void()> start;
    std::function<bool()> running;
    std::function<std::size_t()> nodes;
};

/// Times each frame of a run, starting the board over whenever its run ends; the slowest of a hundred and the nodes
/// the board keeps, sampled once a second, go to counters.
void timeFrames(benchmark::State& state, Stage& stage, const RunningBoard& board) {
    board.start();
    std::vector<double> costs;
    std::size_t live = 0, samples = 0;
    for (auto _ : state) {
        const auto at = std::chrono::steady_clock::now();
        stage.frame();
        costs.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - at).count());
        if (!board.running()) {
            state.PauseTiming();
            board.start();
            state.ResumeTiming();
        }
        if (costs.size() % 60 == 1) {
            live += board.nodes();
            ++samples;
        }
    }
    std::sort(costs.begin(), costs.end());
    state.counters["p99_frame_us"] = costs.empty() ? 0 : costs[std::min(costs.size() - 1, costs.size() * 99 / 100)];
    state.counters["live_nodes"] = static_cast<double>(live) / static_cast<double>(std::max<std::size_t>(samples, 1));
}

/// Times opening a practice; the first open of the program is reported apart.
void timeOpens(benchmark::State& state, Stage& stage, const std::function<Behaviour*()>& open, double& firstOpen) {
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const auto at = Clock::now();
        Behaviour* practice = open();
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

void BM_DrumPanelFrame(benchmark::State& state) {
    Stage stage;
    DrumGamePractice* practice = stage.openDrum(storedScore(static_cast<int>(state.range(0))));
    if (!practice) {
        state.SkipWithError("no practice template");
        return;
    }
    DrumGameManager& panel = *practice->_drumGamePanel;
    timeFrames(state, stage,
               {.start =
                    [&] {
                        panel.Play();
                        stage.world.seconds(4);
                    },
                .running = [&] { return panel.isRun; },
                .nodes = [&] { return testing::nodesUnder(panel.node()); }});
}
BENCHMARK(BM_DrumPanelFrame)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

/// Displays by number: 0 standard, 1 simple, 2 advanced.
void BM_DjembeLayerFrame(benchmark::State& state) {
    Stage stage;
    const int display = static_cast<int>(state.range(1));
    DrumDjembePractice* practice = stage.openDjembe(storedDjembeScore(static_cast<int>(state.range(0))),
                                                    display == 1 ? ModeType::Simpleness : ModeType::None, display == 2);
    if (!practice) {
        state.SkipWithError("no practice template");
        return;
    }
    DrumDjembeLayer& layer = *practice->drumDjembeLayer;
    // Every stroke counts as on time without listening, so the frames judge and colour as a run does.
    layer.isTeacherPlayMode = true;
    timeFrames(state, stage,
               {.start =
                    [&] {
                        layer.Reset();
                        layer.Play();
                    },
                .running = [&] { return layer.isRun == 1; },
                .nodes = [&] { return layer.nodesInView(); }});
    state.counters["all_nodes"] = static_cast<double>(testing::nodesUnder(layer.node()));
}
BENCHMARK(BM_DjembeLayerFrame)->Args({200, 0})->Args({200, 1})->Args({200, 2})->Unit(benchmark::kMicrosecond);

void BM_DrumPracticeOpens(benchmark::State& state) {
    Stage stage;
    const std::string score = storedScore(40);
    static double firstOpen = -1;
    timeOpens(
        state, stage, [&]() -> Behaviour* { return stage.openDrum(score); }, firstOpen);
}
BENCHMARK(BM_DrumPracticeOpens)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DjembePracticeOpens(benchmark::State& state) {
    Stage stage;
    const std::string score = storedDjembeScore(40);
    static double firstOpen = -1;
    timeOpens(
        state, stage, [&]() -> Behaviour* { return stage.openDjembe(score, ModeType::None, false); }, firstOpen);
}
BENCHMARK(BM_DjembePracticeOpens)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
} // namespace pellomar
