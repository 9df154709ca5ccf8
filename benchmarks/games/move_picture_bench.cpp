// The picture strip's figures: how long types 82 and 84 take to open once their files are stored and in a fresh
// program, a frame of play while the strip scrolls the whole piece, the beats drawn at most for a score of 50 and
// of 500 beats (only those in view are made), and a note heard on a real piano to its picture's points.
#include "sample_stage.h"

#include "games/pictures/move_picture_play_game_layer.h"
#include "games/pictures/move_picture_play_game_practice.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <map>

namespace pellomar {
namespace {

using pictures::MovePicturePlayGameLayer;
using pictures::MovePicturePlayGamePractice;

const std::map<int, const char*> kSamples = {{82, "move-picture-follow"}, {84, "move-picture"}};

void BM_MovePictureOpens(benchmark::State& state) {
    const int type = static_cast<int>(state.range(0));
    bench::SampleStage stage;
    bench::timeOpens(state, stage, type, bench::sampleMaterial(kSamples.at(type)));
}
BENCHMARK(BM_MovePictureOpens)->ArgName("type")->Arg(82)->Arg(84)->Unit(benchmark::kMillisecond);

/// A score of `beats` quarter notes, C to A up and down, as a file of the current lesson.
std::string scoreOf(int beats) {
    const std::string path = LessonUtil::lessonPath(LessonData::Instance().getCurrentLessonId()) +
                             "strip-" + std::to_string(beats) + ".qvt";
    std::ofstream out(path);
    out << R"(<?xml version="1.0" encoding="UTF-8"?><score-partwise version="3.1"><part-list><score-part id="P1">)"
        << R"(<part-name>Piano</part-name></score-part></part-list><part id="P1">)";
    const char* steps[] = {"C", "D", "E", "F", "G", "A", "G", "F", "E", "D"};
    for (int m = 0; m * 4 < beats; ++m) {
        out << "<measure number=\"" << m + 1 << "\">";
        if (m == 0)
            out << "<attributes><divisions>240</divisions><time><beats>4</beats><beat-type>4</beat-type></time>"
                << "<clef><sign>G</sign><line>2</line></clef></attributes><sound tempo=\"120\"/>";
        for (int b = 0; b < 4; ++b)
            out << "<note><pitch><step>" << steps[(m * 4 + b) % 10]
                << "</step><octave>4</octave></pitch><duration>240</duration><type>quarter</type></note>";
        out << "</measure>";
    }
    out << "</part></score-partwise>";
    return path;
}

std::string materialFor(const std::string& score) {
    JsonNode md = JsonNode::object();
    md.set("qvt", JsonNode(score));
    md.set("picture_type", JsonNode(2));
    JsonNode level = JsonNode::object();
    JsonNode mds = JsonNode::array();
    mds.add(md);
    level.set("material_data", mds);
    JsonNode levels = JsonNode::array();
    levels.add(level);
    JsonNode root = JsonNode::object();
    root.set("game_data", levels);
    return root.dump();
}

/// The strip of type 82 running the whole piece by itself, over `data`.
MovePicturePlayGameLayer* runWhole(bench::SampleStage& stage, const std::string& data) {
    auto* practice = dynamic_cast<MovePicturePlayGamePractice*>(stage.open(82, data));
    MovePicturePlayGameLayer* layer = practice ? practice->movePicturePlayGameLayer.get() : nullptr;
    if (!layer) return nullptr;
    layer->FingGameMode(6, -1, "", 0, 0, "");
    layer->Play();
    stage.world.frames(2);
    return layer;
}

void BM_MovePictureFrameOfPlay(benchmark::State& state) {
    bench::SampleStage stage;
    MovePicturePlayGameLayer* layer = runWhole(stage, bench::sampleMaterial(kSamples.at(82)));
    if (!layer) return state.SkipWithError("the game did not open");
    for (auto _ : state) stage.world.frames(1);
    LittleGameBase::Remove(82, true);
}
BENCHMARK(BM_MovePictureFrameOfPlay)->Iterations(60)->Unit(benchmark::kMicrosecond);

void BM_MovePictureLiveBeats(benchmark::State& state) {
    const int beats = static_cast<int>(state.range(0));
    bench::SampleStage stage;
    bench::storeSample(kSamples.at(82));
    MovePicturePlayGameLayer* layer = runWhole(stage, materialFor(scoreOf(beats)));
    if (!layer) return state.SkipWithError("the game did not open");
    std::size_t most = 0;
    for (auto _ : state) {
        // Half a minute of the strip at its own speed.
        for (int f = 0; f < 1800 && layer->isRun == 1; ++f) {
            stage.world.frames(1);
            most = std::max(most, layer->drawnBeats());
        }
    }
    state.counters["beats"] = layer->beatCount();
    state.counters["drawn_most"] = static_cast<double>(most);
    LittleGameBase::Remove(82, true);
}
BENCHMARK(BM_MovePictureLiveBeats)->ArgName("beats")->Arg(50)->Arg(500)->Iterations(1)->Unit(benchmark::kMillisecond);

// A note heard on a real piano while the strip waits at it: from its tone entering the microphone to the points, on
// every material.
[[maybe_unused]] const bool movePictureHeardNoteJudged =
    bench::timeHeardOnEveryMaterial("BM_MovePictureHeardNoteJudged", 82, "heard_move_picture.lua");

} // namespace
} // namespace pellomar
