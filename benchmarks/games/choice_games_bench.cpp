// The choice game and the gramophone under the game show's host: opening once the files are stored (budget 150 ms),
// and a frame of play before drawing, with its tweens and layout (budget 1 ms).
#include "game_kit/base/little_game_base.h"
#include "games/choice/choice_game_ctrl.h"
#include "games/choice/choice_game_layer.h"
#include "games/choice/choice_game_main.h"
#include "games/choice/gramophone_game.h"
#include "platform/io/files.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "game_stage.h"
#include "ui/input/listeners.h"

#include <benchmark/benchmark.h>

#include <string>
#include "pellomar_dirs.h"

namespace pellomar {
namespace {

std::string stored(const std::string& file) {
    return "file://" + std::string(PELLOMAR_BINARY_DIR) + "/samples/games/" + file;
}

std::string choiceData() {
    auto text = [](const char* title, int answer) {
        return std::string(R"({"material_data":[{"testPoint":"音符","topic_request":")") + title +
               R"(","options":["1个","2个","3个","4个"],"answer":")" + std::to_string(answer) + R"("}]})";
    };
    const std::string sound =
        R"({"material_data":[{"testPoint":"音高","topic_request":"哪一个音更高？","topic_voice":")" +
        stored("choice/tip_higher.mp3") + R"(","options":[")" + stored("choice/low_note.mp3") + R"(",")" +
        stored("choice/high_note.mp3") + R"("],"answer":"1"}]})";
    return R"({"game_type":63,"game_group":{"game_data":[)" + text("一个全音符等于几个四分音符？", 3) + "," + sound +
           "," + text("几个？", 1) + "]}}";
}
std::string gramophoneData() {
    return R"({"game_type":67,"game_group":{"game_data":[{"material_data":[{"bgMusic":")" +
           stored("gramophone/twinkle_twinkle.mp3") + R"("}]}]}})";
}

std::string choiceOldData() {
    const std::string pictures = R"({"game_id":"1","material_data":[{"topic_request":"是哪个乐器在唱歌？","topic_main":")" +
                                 stored("choice-old/piano_tune.mp3") + R"(","options":[")" +
                                 stored("choice-old/piano.svg") + R"(",")" + stored("choice-old/trumpet.svg") +
                                 R"(",")" + stored("choice-old/drum.svg") + R"(",")" +
                                 stored("choice-old/violin.svg") + R"("],"answer":"0"}]})";
    const std::string notes = R"({"game_id":"2","material_data":[{"topic_request":"哪一个是四分音符？","topic_main":")" +
                              stored("choice-old/note_quarter.svg") + R"(","options":[")" +
                              stored("choice-old/note_half.svg") + R"(",")" + stored("choice-old/note_quarter.svg") +
                              R"("],"answer":"1"}]})";
    return R"({"game_type":8,"game_group":{"game_data":[)" + pictures + "," + notes + "]}}";
}

using Show = bench::GameStage;

/// From the hand-over to the first question on show, the game made afresh each time.
void BM_OpenChoiceGame(benchmark::State& state) {
    Show show;
    const std::string data = choiceData();
    for (auto _ : state) {
        auto* game = static_cast<ChoiceGameMain*>(show.hand(63, data));
        auto* view = game->node().find("ChoiceGameLayer")->get<ChoiceGameLayer>();
        while (view->currentItems().empty()) show.frame();
        state.PauseTiming();
        LittleGameBase::Remove(63, true);
        show.frame();
        state.ResumeTiming();
    }
    state.SetLabel("budget 150 ms");
}
BENCHMARK(BM_OpenChoiceGame)->Unit(benchmark::kMillisecond);

void BM_ChoiceGameFrame(benchmark::State& state) {
    Show show;
    auto* game = static_cast<ChoiceGameMain*>(show.hand(63, choiceData()));
    auto* view = game->node().find("ChoiceGameLayer")->get<ChoiceGameLayer>();
    while (view->currentItems().empty()) show.frame();
    for (auto _ : state) show.frame();
    state.SetLabel("budget 1 ms");
}
BENCHMARK(BM_ChoiceGameFrame)->Unit(benchmark::kMicrosecond);

/// The old-look choice game: from the hand-over to the first question's cards filled. Its first open in the process
/// builds its template too; later opens find it stored.
void openChoiceOld(Show& show, const std::string& data) {
    auto* game = static_cast<ChoiceGameCtrl*>(show.hand(8, data));
    auto filled = [game] {
        Node* q = game->currentQuestion();
        Node* first = q ? ChoiceGameCtrl::firstLayout(*q) : nullptr;
        return first && first->activeSelf();
    };
    while (!filled()) show.frame();
}

void BM_OpenChoiceOldFirst(benchmark::State& state) {
    Show show;
    const std::string data = choiceOldData();
    for (auto _ : state) openChoiceOld(show, data);
    LittleGameBase::Remove(8, true);
    state.SetLabel("budget 150 ms, the first open of the process");
}
BENCHMARK(BM_OpenChoiceOldFirst)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_OpenChoiceOld(benchmark::State& state) {
    Show show;
    const std::string data = choiceOldData();
    for (auto _ : state) {
        openChoiceOld(show, data);
        state.PauseTiming();
        LittleGameBase::Remove(8, true);
        show.frame();
        state.ResumeTiming();
    }
    state.SetLabel("budget 150 ms");
}
BENCHMARK(BM_OpenChoiceOld)->Unit(benchmark::kMillisecond);

/// A question on show, waiting for a card: the play clock and the voice readers run every frame.
void BM_ChoiceOldFrame(benchmark::State& state) {
    Show show;
    openChoiceOld(show, choiceOldData());
    for (int i = 0; i < 30; ++i) show.frame();
    for (auto _ : state) show.frame();
    state.SetLabel("budget 1 ms");
}
BENCHMARK(BM_ChoiceOldFrame)->Unit(benchmark::kMicrosecond);

/// From the hand-over to the music loaded and the game ready for the record.
void BM_OpenGramophone(benchmark::State& state) {
    Show show;
    const std::string data = gramophoneData();
    for (auto _ : state) {
        auto* game = static_cast<GramophoneGame*>(show.hand(67, data));
        while (game->layer->musicLoading()) show.frame();
        state.PauseTiming();
        LittleGameBase::Remove(67, true);
        show.frame();
        state.ResumeTiming();
    }
    state.SetLabel("budget 150 ms");
}
BENCHMARK(BM_OpenGramophone)->Unit(benchmark::kMillisecond);

/// The record on the gramophone, the music playing, the notes pulsing and the bar following.
void BM_GramophoneFrame(benchmark::State& state) {
    Show show;
    auto* game = static_cast<GramophoneGame*>(show.hand(67, gramophoneData()));
    while (game->layer->musicLoading()) show.frame();
    Node* record = game->node().find("point/record");
    auto* drag = record->get<DragListener>();
    drag->onBeginDrag(*record);
    RectTransform::of(*record)->setAnchoredPosition({0, 0});
    drag->onEndDrag(*record);
    for (int i = 0; i < 40; ++i) show.frame();
    state.SetLabel(game->layer->isPlayingEnjoyAudio ? "budget 1 ms, music playing" : "budget 1 ms, music NOT playing");
    // A new hand-over now and then, so that every frame measured is one of music playing.
    int frames = 0;
    for (auto _ : state) {
        show.frame();
        if (++frames % 300 == 0) {
            state.PauseTiming();
            LittleGameBase::BranchPause(67);
            game->layer->pauseTime = 0;
            LittleGameBase::BranchPlay(67);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_GramophoneFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pellomar
