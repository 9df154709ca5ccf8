// The drag-bar-line game's figures: opening once its files are stored (the template built or copied, a folk tune
// read and drawn with its bar lines left out, the tray made), a frame while a finger carries a bar line over the
// staff and a frame of the staff scrolled by hand, before anything is drawn; and the scroll frame of a score of
// 2,000 measures beside one of 20, in time and in live nodes.
#include "game_kit/base/little_game_base.h"
#include "game_kit/drag/drop_drag.h"
#include "games/barlines/drag_bar_line_panel.h"
#include "games/barlines/drag_mn_common_layer.h"
#include "notation/gamelayer/musical_notation_game_layer.h"
#include "platform/input/event_system.h"
#include "platform/scene/node.h"
#include "platform/scene/object.h"
#include "platform/script/template.h"
#include "platform/ui/rect_transform.h"
#include "game_stage.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace pellomar {
namespace {

constexpr int kType = 13;

std::string material(const std::string& score, const char* lines) {
    return R"({"game_type":13,"game_group":{"game_data":[{"material_data":[{"qvt":")" + score +
           R"(","line_index_arr":)" + lines + "}]}]}}";
}

std::string twinkle() { return PELLOMAR_SOURCE_DIR "/samples/games/drag-bar-lines/twinkle.qvt"; }

/// A score of `measures` measures of four quarter notes, written once to a file of its own.
std::string longScore(int measures) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("drag_bar_line_" + std::to_string(measures) + ".qvt");
    if (std::filesystem::exists(path)) return path.string();
    std::ofstream out(path);
    out << R"(<?xml version="1.0" encoding="UTF-8"?><score-partwise version="3.1"><part-list><score-part id="P1">)"
           R"(<part-name>Music</part-name></score-part></part-list><part id="P1">)";
    const char* steps = "CDEFGAB";
    for (int m = 0; m < measures; ++m) {
        out << "<measure number=\"" << m + 1 << "\">";
        if (m == 0)
            out << "<attributes><divisions>1</divisions><time><beats>4</beats><beat-type>4</beat-type></time>"
                   "<clef><sign>G</sign><line>2</line></clef></attributes>";
        for (int b = 0; b < 4; ++b)
            out << "<note><pitch><step>" << steps[(m + b) % 7]
                << "</step><octave>4</octave></pitch><duration>1</duration><type>quarter</type></note>";
        out << "</measure>";
    }
    out << "</part></score-partwise>";
    return path.string();
}

void BM_DragBarLineOpens(benchmark::State& state) {
    bench::GameStage stage;
    bench::timeOpens(state, stage, kType, material(twinkle(), "[1,2,3]"));
}
BENCHMARK(BM_DragBarLineOpens)->Unit(benchmark::kMillisecond);

void BM_DragBarLineDragFrame(benchmark::State& state) {
    bench::GameStage stage;
    auto* game = static_cast<DragBarLinePanel*>(stage.open(kType, material(twinkle(), "[1,2,3]")));
    DragLine* line = game ? game->piece(1) : nullptr;
    if (!line || !line->drag()) {
        state.SkipWithError("no bar line in the tray");
        return;
    }
    PointerEvent e;
    e.position = screenPointOf(line->node());
    line->drag()->onBeginDrag(e);
    int frame = 0;
    for (auto _ : state) {
        const float t = static_cast<float>(frame++ % 240) / 240.0f;
        e.position = {150 + 1000 * (0.5f - 0.5f * std::cos(t * 6.2831853f)), 445};
        line->drag()->onDrag(e);
        stage.world.frames(1);
    }
    line->drag()->onEndDrag(e);
    LittleGameBase::Remove(kType, true);
}
BENCHMARK(BM_DragBarLineDragFrame)->Unit(benchmark::kMicrosecond);

/// The staff swept to and fro by hand, a move a frame; `range(0)` measures.
void BM_DragBarLineScrollFrame(benchmark::State& state) {
    const int measures = static_cast<int>(state.range(0));
    bench::GameStage stage;
    auto* game = static_cast<DragBarLinePanel*>(
        stage.open(kType, material(measures == 4 ? twinkle() : longScore(measures), "[1,2,3]")));
    MusicalNotationGameLayer* layer = game && game->dragMnCommonLayer ? game->dragMnCommonLayer->layer() : nullptr;
    if (!layer) {
        state.SkipWithError("no staff");
        return;
    }
    // The same stretch of staff is swept whatever the score's length: the first few screens.
    const float share = std::min(1.0f, 20.0f / static_cast<float>(measures));
    int frame = 0;
    long nodes = 0;
    for (auto _ : state) {
        const float t = static_cast<float>(frame++ % 240) / 240.0f;
        layer->setPlayProgress(share * (0.5f - 0.5f * std::cos(t * 6.2831853f)));
        stage.world.frames(1);
        nodes = std::max(nodes, Object::liveNodes());
    }
    state.counters["live_nodes"] = static_cast<double>(nodes);
    LittleGameBase::Remove(kType, true);
}
BENCHMARK(BM_DragBarLineScrollFrame)->ArgName("measures")->Arg(4)->Arg(20)->Arg(2000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pellomar
