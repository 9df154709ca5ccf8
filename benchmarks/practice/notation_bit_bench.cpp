// The notation practice lesson resource's figures: how long a branch of it takes to open once its lesson is stored
// (template, layer, score parse and layout, MIDI player, the teacher's video and the backing), and the CPU a frame of
// a take costs before drawing, the score scrolling under the recogniser and the teacher's video playing.
#include "content/lessons/lesson_data.h"
#include "content/lessons/lesson_util.h"
#include "lesson/model/lesson_records.h"
#include "practice/notation/musical_notation_bit.h"
#include "practice/notation/musical_notation_layer.h"
#include "scene_stage.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include "pellomar_dirs.h"

namespace pellomar {
namespace {

constexpr const char* kLesson = "bench-little-lamb";

struct BranchStage : bench::SceneStage {
    BranchStage() {
        LessonData::Instance().type = 0;
        LessonData::Instance().lessonId = kLesson;
        LessonUtil::CreateLessonPath(kLesson);
        // The lesson as a download leaves it: the score from the sources, the media the build made from recipes.
        const std::string to = LessonUtil::lessonPath(kLesson);
        const std::filesystem::path sources = std::string(PELLOMAR_SOURCE_DIR) + "/samples/lessons/little-lamb/";
        const std::filesystem::path built = std::string(PELLOMAR_BINARY_DIR) + "/samples/lessons/little-lamb/";
        const auto copy = std::filesystem::copy_options::overwrite_existing;
        std::filesystem::copy_file(sources / "little_lamb.qvt", to + "little_lamb.qvt", copy);
        for (const char* file : {"teacher.mp4", "backing.mp3"})
            if (std::filesystem::exists(built / file)) std::filesystem::copy_file(built / file, to + file, copy);
        resource = std::make_shared<ZIR::BITResource>();
        resource->id = 31;
        resource->type = ZIR::ResourceType_MusicalNotationVideo;
        ZIR::VideoStaveData data;
        data.qvtName = "files/lessons/little-lamb/little_lamb.qvt";
        data.accompaniment_url = "files/lessons/little-lamb/backing.mp3";
        data.videoUrl = "files/lessons/little-lamb/teacher.mp4";
        resource->data = data;
        ZIR::BITEvent_BranchTimeline branch;
        branch.type = ZIR::BITEventType_BranchTimeline;
        branch.subType = static_cast<ZIR::BITEventType>(3);
        branch.ruleArr = {1, 2, 3};
        event.type = ZIR::BITEventType_BranchTimeline;
        event.obj = branch;
    }
    /// A new resource shown as the branch's practice, through its first frame.
    MusicalNotationBIT* open() {
        MusicalNotationBIT* bit = MusicalNotationBIT::Create(holder);
        if (!bit) return nullptr;
        bit->ShowAsBranchTimeline(*holder, resource, event, {}, 0, 0);
        shown(bit->node());
        return bit;
    }
    ZIR::BITResourcePtr resource;
    ZIR::BITEvent event;
};

void BM_NotationBITBranchOpens(benchmark::State& state) {
    BranchStage stage;
    bench::timeSceneOpens(state, stage);
}
BENCHMARK(BM_NotationBITBranchOpens)->Unit(benchmark::kMillisecond);

void BM_NotationBITFrameOfTake(benchmark::State& state) {
    BranchStage stage;
    MusicalNotationBIT* bit = stage.open();
    if (!bit || !bit->mnLayer || bit->mnLayer->trackNum() == 0) {
        state.SkipWithError("the score did not load");
        return;
    }
    bit->BranchPlay();
    // Past the count-in and the lead-in measure: the score scrolls and its notes reach the cursor.
    stage.world.seconds(static_cast<float>(MusicalNotationBIT::COUNTDOWN_TIME) + 2.5f);
    for (auto _ : state) stage.world.frames(1);
    state.counters["playing"] = bit->mnLayer->IsRun();
    state.counters["video"] = bit->videoShown();
    stage.close();
}
// Four seconds of frames: the sample's tune lasts sixteen.
BENCHMARK(BM_NotationBITFrameOfTake)->Iterations(240)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pellomar
