// From a strum to the diagram's mark: the full-screen chord practice waits on C; a C is strummed on steel strings
// with noise 20 dB below, heard by the audio library on its own clock, and each chord reading is handed to the
// practice as the host hands it over. The time runs from the first string struck to the reading that made the
// current diagram show its match flag (the flag shows in the frame that reading is handled).
#include "engines/audio/android_callback_helper.h"
#include "fake_host.h"
#include "lesson/model/lesson_records.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"
#include "practice/chords/lesson/chord_practice.h"
#include "practice/chords/lesson/chord_scroll_full.h"
#include "support/layer_world.h"
#include "test_signals.h"

#include <benchmark/benchmark.h>

#include <chrono>

#include "pellomar_dirs.h"

namespace pellomar {
namespace {

constexpr double kStrumAt = 0.2;
const int kGuitar[6] = {64, 59, 55, 50, 45, 40}; // first string first
const std::vector<int> kC = {0, 1, 0, 2, 3, -1};

void BM_StrumToTheDiagramsMark(benchmark::State& state) {
    testing::readyLayers<testing::Layer::Practice>(PELLOMAR_BINARY_DIR);
    double worst = 0, handleUs = 0;
    int strums = 0, unmarked = 0;
    for (auto _ : state) {
        testing::TestWorld world;
        testing::FakeHost host;
        void* engine = audioProcess_new(testing::FakeHost::kEngineRate);
        audioProcess_start(engine);
        std::vector<int32_t> tuning(std::begin(kGuitar), std::end(kGuitar));
        audioProcess_setChordInfor(engine, tuning.data(), 6, 0, 0);
        std::vector<int32_t> pairs;
        for (int s = 0; s < 6; ++s)
            if (kC[static_cast<std::size_t>(s)] >= 0) pairs.insert(pairs.end(), {s, kC[static_cast<std::size_t>(s)]});
        audioProcess_setChordFreArr(engine, pairs.data(), static_cast<int32_t>(pairs.size()), nullptr, 0);
        audioProcess_enableChordCal(engine, 1);

        // The practice of a lesson branch, with C, G and Em, listening.
        ChordPractice* practice = ChordPractice::Create(&world.scene().addRoot("Branch"));
        auto resource = std::make_shared<ZIR::BITResource>();
        resource->id = 1;
        ZIR::ChordGroupData chords;
        chords.type = 0;
        chords.tunerInfo.values = {64, 59, 55, 50, 45, 40};
        ZIR::ChordInfor c;
        c.name = "C";
        for (int f : kC) c.fretArr.push_back(static_cast<int8_t>(f));
        c.fingerArr = {-1, 1, -1, 2, 3, -1};
        chords.chordInforArr = {c, c, c};
        resource->data = chords;
        practice->Show(world.scene().addRoot("Stage"), resource, ZIR::BITShowMode_Branch);
        practice->setRecognizeEnable(true);
        world.frames(2);
        Node* flag = practice->node().find("ChordScrollFull/Viewport/Content/Chord0/matchFlag");

        for (int program : {25, 24}) {
            const double spread = 0.02;
            std::vector<testsignals::Note> notes;
            double t = kStrumAt;
            for (int s = 5; s >= 0; --s) {
                if (kC[static_cast<std::size_t>(s)] < 0) continue;
                notes.push_back({t, 1.2, kGuitar[s] + kC[static_cast<std::size_t>(s)], 100, program});
                t += spread;
            }
            auto sound = testsignals::render(notes, 1.6);
            testsignals::addNoise(sound, 20, static_cast<uint32_t>(program));
            const uint64_t start = host.now();
            host.hear(sound);
            double marked = -1;
            for (const auto& message : host.take("chordCallFromJava")) {
                const auto before = std::chrono::steady_clock::now();
                AndroidCallbackHelper::instance().chordCallFromJava(message.text);
                handleUs = std::max(handleUs, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() -
                                                                                        before)
                                                  .count());
                if (marked < 0 && flag && flag->activeSelf())
                    marked = static_cast<double>(message.atMs) - static_cast<double>(start) - kStrumAt * 1000;
            }
            ++strums;
            if (marked < 0) ++unmarked;
            else worst = std::max(worst, marked);
            // Past the move to the next chord, and back on C for the next strum.
            host.silence(0.3);
            host.take("chordCallFromJava");
            if (ChordScrollFull* row = practice->getChordScroll()) {
                row->RestartGame();
                world.frames(1);
            }
        }
        audioProcess_free(engine);
    }
    state.counters["strums"] = strums;
    state.counters["unmarked"] = unmarked;
    state.counters["handle_us"] = handleUs;
    // A strum that never showed the mark counts as never: the figure cannot be met then.
    state.counters["mark_ms"] = unmarked ? 1e9 : worst;
}
BENCHMARK(BM_StrumToTheDiagramsMark)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pellomar
