// The piano keyboard games' figures: how long each type takes to open once its files are stored (template, data,
// keyboard, score), and the CPU a frame of play costs before drawing: the white tiles' board running (at its
// starting speed: nobody taps, so the run lasts until its first row passes) and the chord eggs falling.
#include "games/piano/waterfall/keyboard_waterfall.h"
#include "sample_stage.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <map>

namespace pellomar {
namespace {

const std::map<int, const char*> kSamples = {{30, "white-tiles"}, {76, "light-keys"},       {78, "finger-hats"},
                                             {79, "left-right-hand"}, {110, "single-note"}, {112, "chord-eggs"},
                                             {116, "waterfall"}};

void BM_PianoGameOpens(benchmark::State& state) {
    const int type = static_cast<int>(state.range(0));
    bench::SampleStage stage;
    const std::string data = bench::sampleMaterial(kSamples.at(type));
    bench::timeOpens(state, stage, type, data);
}
BENCHMARK(BM_PianoGameOpens)
    ->ArgName("type")
    ->Arg(30)
    ->Arg(76)
    ->Arg(78)
    ->Arg(79)
    ->Arg(110)
    ->Arg(112)
    ->Arg(116)
    ->Unit(benchmark::kMillisecond);

void BM_PianoGameFrameOfPlay(benchmark::State& state) {
    const int type = static_cast<int>(state.range(0));
    bench::SampleStage stage;
    // Past the count-down of three seconds: the board runs, the eggs fall.
    bench::timeFramesOfPlay(state, stage, type, bench::sampleMaterial(kSamples.at(type)), 3.1f);
}
// Half a second of frames: the white tiles' board runs that long before its first row passes untapped.
BENCHMARK(BM_PianoGameFrameOfPlay)->ArgName("type")->Arg(30)->Arg(112)->Iterations(30)->Unit(benchmark::kMicrosecond);

// A two-handed score of 32 eighths a hand, the right hand in two-note chords, stored as the waterfall's score: about
// 60 blocks stand on the screen.
std::string sixtyNoteScore() {
    auto part = [](const char* id, const char* clef, int line, const char* steps, int octave, bool thirds) {
        std::string xml = std::string("<part id=\"") + id + "\">";
        for (int m = 1; m <= 4; ++m) {
            xml += "<measure number=\"" + std::to_string(m) + "\">";
            if (m == 1)
                xml += std::string("<attributes><divisions>2</divisions><time><beats>4</beats><beat-type>4</beat-type>"
                                   "</time><clef><sign>") + clef + "</sign><line>" + std::to_string(line) +
                       "</line></clef></attributes>";
            for (int i = 0; i < 8; ++i) {
                xml += std::string("<note><pitch><step>") + steps[i % 4] + "</step><octave>" + std::to_string(octave) +
                       "</octave></pitch><duration>1</duration><type>eighth</type></note>";
                // The right hand plays each note with the G or C above it.
                if (thirds)
                    xml += std::string("<note><chord/><pitch><step>") + (steps[i % 4] == 'G' ? "C" : "G") +
                           "</step><octave>" + std::to_string(steps[i % 4] == 'G' ? octave + 1 : octave) +
                           "</octave></pitch><duration>1</duration><type>eighth</type></note>";
            }
            xml += "</measure>";
        }
        return xml + "</part>";
    };
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><score-partwise version=\"3.1\"><part-list>"
           "<score-part id=\"P1\"><part-name>R</part-name><midi-instrument id=\"P1-I1\"><midi-program>1"
           "</midi-program></midi-instrument></score-part><score-part id=\"P2\"><part-name>L</part-name>"
           "<midi-instrument id=\"P2-I1\"><midi-program>1</midi-program></midi-instrument></score-part></part-list>" +
           part("P1", "G", 2, "CEGE", 4, true) + part("P2", "F", 4, "CGEG", 3, false) + "</score-partwise>";
}

// A frame of the keyboard waterfall while some 60 blocks fall, before drawing.
void BM_PianoWaterfallFrame(benchmark::State& state) {
    bench::SampleStage stage;
    bench::storeSample("waterfall");
    const std::string lesson = LessonUtil::lessonPath(LessonData::Instance().getCurrentLessonId());
    std::ofstream(lesson + "waterfall.qvt") << sixtyNoteScore();
    auto* game = dynamic_cast<KeyboardWaterfallController*>(stage.open(116, bench::sampleMaterial("waterfall")));
    if (!game || !game->manager() || !game->manager()->_waterfallFlowMoved) {
        state.SkipWithError("the game did not open");
        return;
    }
    // The curtain's music has no end here: the play button starts the fall, and the lead-in bar passes.
    game->isFirst = false;
    game->OnPlayButtonClick();
    stage.world.seconds(3);
    state.counters["blocks"] = game->manager()->_waterfallFlowMoved->blocksOnScreen();
    for (auto _ : state) stage.world.frames(1);
    LittleGameBase::Remove(116, true);
}
BENCHMARK(BM_PianoWaterfallFrame)->Iterations(30)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pellomar
