// The card game, find the differences, the swap puzzle, the colouring game, the instrument jigsaw and the instrument
// assembly under the game show's host: the first open of the process (template built), an open once the files are
// stored (budget 150 ms each), and a frame of play (budget 1 ms): a card turning over, the clock running down over
// the garden pictures, two tiles swapping, a finished instrument under its turning glow and dancing notes, the
// piano's keys in play.
#include "game_kit/base/little_game_base.h"
#include "game_kit/drag/drop_drag.h"
#include "games/cards/card_game_controller.h"
#include "games/puzzles/texture_flood_fill.h"
#include "platform/render/texture.h"
#include "platform/render/graphic.h"
#include "platform/scene/node.h"
#include "platform/ui/rect_transform.h"
#include "game_stage.h"
#include "ui/input/listeners.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include "pellomar_dirs.h"

namespace pellomar {
namespace {

std::string made(const std::string& folder, const std::string& file) {
    return "file://" + std::string(PELLOMAR_BINARY_DIR) + "/samples/games/" + folder + "/" + file;
}
std::string drawn(const std::string& folder, const std::string& file) {
    return "file://" + std::string(PELLOMAR_SOURCE_DIR) + "/samples/games/" + folder + "/" + file;
}

// Joins four cards whose topic and answer are each either a file address or plain text. The first
// card's topic must stay a picture, because cards() counts the game as open once Card1's topic
// picture has a sprite.
std::string cardData() {
    // The strings go into the JSON unescaped, so an argument must hold no quote or backslash. The
    // status is written inside quotes too, as the text "true" or "false" and not as a JSON
    // boolean.
    auto card = [](const std::string& topic, const std::string& answer, const char* status) {
        return R"({"topic":")" + topic + R"(","answer":")" + answer + R"(","respondence":"x","status":")" + status +
               R"("})";
    };
    return R"({"game_type":3,"game_group":{"passRate":75,"game_data":[{"count":4,"material_data":[)" +
           card(made("cards", "drum.png"), "小鼓", "true") + "," + card(made("cards", "high_note.mp3"), "低音", "false") +
           "," + card("四分音符", made("cards", "note_quarter.png"), "true") + "," +
           card(made("cards", "trumpet.png"), "钢琴", "false") + "]}]}}";
}

// Three areas go with the condition in garden(), which waits for a node named 2 under both
// pictures. If the number of areas changes, look at that condition too.
std::string gardenData() {
    return R"({"game_type":38,"game_group":{"game_data":[{"material_data":[{"type":"1","imgLeft":")" +
           made("find-differences", "garden_left.png") + R"(","imgRight":")" +
           made("find-differences", "garden_right.png") +
           R"(","area":[{"x":0.2,"y":0.68,"width":0.16,"height":0.24},{"x":0.42,"y":0.1,"width":0.16,"height":0.24},)"
           R"({"x":0.7,"y":0.09,"width":0.16,"height":0.24}],"tips_num":1,"count_down":600}]}]}})";
}

// Lists the nine tiles row by row, from tile_00.svg to tile_22.svg, so row r and column c land at
// index 3r + c: tile_12 is entry 5. The comma depends on tiles being empty on the first pass only.
// puzzle() waits for Puzzle8, which matches the ninth entry counted from zero.
std::string puzzleData() {
    std::string tiles;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            tiles += std::string(tiles.empty() ? "" : ",") + R"({"img":")" +
                     drawn("swap-puzzle", "tile_" + std::to_string(r) + std::to_string(c) + ".svg") + R"("})";
    return R"({"game_type":44,"game_group":{"game_data":[{"material_data":[{"countdown":6000,"finishImg":")" +
           drawn("swap-puzzle", "rainbow_drum.svg") + R"(","bgMusic":")" + made("swap-puzzle", "march.mp3") +
           R"(","imgList":[)" + tiles + "]}]}]}}";
}

std::string colouringData() {
    return R"({"game_type":40,"game_group":{"game_data":[{"material_data":[{"mainImg":")" +
           made("colouring", "singing_bird.png") + R"(","bgMusic":")" + made("colouring", "paint_tune.mp3") +
           R"(","colors":["#7CC8F2","#FF7A6B"]}]}]}})";
}

// The key picks the files and the name is only text in the data: "erhu" leads to erhu_piece_0.svg,
// erhu_part_0.mp3 and erhu_outline_0.svg, and so on up to 2. Both jigsaw() and BM_JigsawFrame
// count on three pieces numbered 0 to 2.
std::string jigsawData() {
    auto instrument = [](const std::string& key, const char* name, int direction) {
        std::string spices;
        for (int j = 0; j < 3; ++j) {
            const std::string n = std::to_string(j);
            spices += std::string(j ? "," : "") + R"({"realImg":")" + drawn("jigsaw", key + "_piece_" + n + ".svg") +
                      R"(","audio":")" + made("jigsaw", key + "_part_" + n + ".mp3") + R"(","outlineImg":")" +
                      drawn("jigsaw", key + "_outline_" + n + ".svg") + R"("})";
        }
        return R"({"name":")" + std::string(name) + R"(","direction":)" + std::to_string(direction) +
               R"(,"wholeImg":")" + drawn("jigsaw", key + "_whole.svg") + R"(","completeMusic":"","spices":[)" +
               spices + "]}";
    };
    return R"({"game_type":19,"game_group":{"game_data":[{"material_data":[{"groupName":"弦乐器","instrumentArr":[)" +
           instrument("erhu", "二胡", 1) + "," + instrument("guitar", "吉他", 0) + "]}]}]}}";
}

/// The piano and 小星星; the score is put where the lesson's files are kept, as the loading scene would.
std::string assemblyData() {
    const std::string url = drawn("instrument-assembly", "twinkle.qvt");
    const std::string kept = LittleGameBase::lessonPath(url);
    std::error_code error;
    // The folder is made first because copy_file does not create missing parents. Several
    // benchmarks call this function, so the copy overwrites the one an earlier call left.
    std::filesystem::create_directories(std::filesystem::path(kept).parent_path(), error);
    std::filesystem::copy_file(std::string(PELLOMAR_SOURCE_DIR) + "/samples/games/instrument-assembly/twinkle.qvt", kept,
                               std::filesystem::copy_options::overwrite_existing, error);
    return R"({"game_type":28,"game_group":{"game_data":[{"material_data":[{"countdown":6000,"instrucment":"piano",)"
           R"("qvt":")" + url + R"("}]}]}})";
}

// Couples a game's type and data with its own test for being open, so openFirst, openStored and
// the frame benchmarks can treat all six games alike.
struct Game {
    int type;
    std::string data;
    /// The open is over when this holds of the game's node.
    std::function<bool(Node&)> ready;
};

Game cards() {
    // The pointer is tested before the sprite because find gives null while the card is not there
    // yet, and the condition may be asked before the layout exists. The other conditions keep the
    // same order.
    return {3, cardData(), [](Node& game) {
                Image* topic = game.find<Image>("BGImg/class/Stage1/Card1/front/topic/picture");
                return topic && topic->sprite();
            }};
}
Game garden() {
    return {38, gardenData(), [](Node& game) {
                return game.find("Background/GameArea/FindImage/Panels/Mask (1)/RawImage/2") &&
                       game.find("Background/GameArea/FindImage/Panels/Mask (2)/RawImage/2");
            }};
}
Game puzzle() {
    return {44, puzzleData(), [](Node& game) {
                Image* last = game.find<Image>("Content/PuzzleContent/PuzzleGroups/Puzzle8/Image");
                return last && last->sprite();
            }};
}

Game colouring() {
    return {40, colouringData(), [](Node& game) {
                Image* picture = game.find<Image>("PaintArea/ChooseImg");
                return picture && picture->sprite();
            }};
}

Game jigsaw() {
    // A sprite in the last slot is not enough: its name must also contain piece_2, as
    // erhu_piece_2.svg does. The outline is checked as well, so neither half of the layout can
    // still be without its picture when the open counts as done.
    return {19, jigsawData(), [](Node& game) {
                Image* last = game.find<Image>("BgImg/GameDragArea/PuzzleGameType4(Clone)/Slots/Slot2/2");
                Image* outline = game.find<Image>("BgImg/GameDragArea/PuzzleGameType4(Clone)/Outlines/_2");
                return last && last->sprite() && outline && outline->sprite() &&
                       last->sprite()->name().find("piece_2") != std::string::npos;
            }};
}

Game assembly() {
    // Finding the key does not end the open; it must also be active in the hierarchy.
    return {28, assemblyData(), [](Node& game) {
                Node* key = game.find("MainPanel/GameArea/Piano/PianoPieces/69");
                return key && key->activeInHierarchy();
            }};
}

// This open hides the GameStage one that takes a type and its material, so every game here is
// waited for by its own condition.
struct Show : bench::GameStage {
    LittleGameBase* open(const Game& game) { return openUntil(game.type, game.data, game.ready); }
};

// Takes a function and not a finished Game, so the data is built when the benchmark runs, not when
// it is registered, and before the loop, outside the timing. The removal also falls outside the
// timed loop.
void openFirst(benchmark::State& state, Game (*which)()) {
    Show show;
    const Game game = which();
    for (auto _ : state) show.open(game);
    LittleGameBase::Remove(game.type, true);
    state.SetLabel("budget 150 ms, the first open of the process");
}

void openStored(benchmark::State& state, Game (*which)()) {
    Show show;
    const Game game = which();
    // This untimed open builds the template and stores the files, so the loop measures only later
    // opens. It also leaves a game standing for the first pass to remove.
    show.open(game);
    for (auto _ : state) {
        state.PauseTiming();
        LittleGameBase::Remove(game.type, true);
        // A frame runs between the removal and the next open while the timer is paused, so work
        // the removal leaves to the next frame is not charged to the open.
        show.frame();
        state.ResumeTiming();
        show.open(game);
    }
    state.SetLabel("budget 150 ms");
}

// For every game openFirst is registered ahead of openStored and held to one iteration: a second
// pass, or an earlier open of the same game in the process, would find the template already built.
BENCHMARK_CAPTURE(openFirst, Cards, cards)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(openStored, Cards, cards)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(openFirst, FindDifferences, garden)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(openStored, FindDifferences, garden)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(openFirst, SwapPuzzle, puzzle)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(openStored, SwapPuzzle, puzzle)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(openFirst, Colouring, colouring)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(openStored, Colouring, colouring)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(openFirst, Jigsaw, jigsaw)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(openStored, Jigsaw, jigsaw)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(openFirst, Assembly, assembly)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(openStored, Assembly, assembly)->Unit(benchmark::kMillisecond);

/// One fill of the bird's body on the sample picture (512 × 512), in turn blue and red, with the texture marked for
/// upload: the whole pixel array read and written once.
void BM_ColouringFill(benchmark::State& state) {
    Show show;
    LittleGameBase* game = show.open(colouring());
    Image* picture = game->node().find<Image>("PaintArea/ChooseImg");
    Texture& texture = picture->sprite()->texture();
    // Multiplying before dividing keeps the integer arithmetic from giving zero: on a 512 × 512
    // picture the fill starts at x = 22016 / 100 = 220 and y = 25088 / 100 = 250. The point must
    // lie inside the bird's body.
    const int x = texture.width() * 43 / 100, y = texture.height() * 49 / 100;
    bool blue = false;
    for (auto _ : state) {
        // The colour changes on every pass so that each fill meets an area of the other colour and
        // has pixels to change. The two are the colours of colouringData(): #7CC8F2 is 124, 200,
        // 242, or about 0.49, 0.78, 0.95 of 255.
        blue = !blue;
        ZqGameTextureExtension::FloodFillArea(texture, x, y, blue ? Color{0.49f, 0.78f, 0.95f, 1} : Color{1, 0.48f, 0.42f, 1});
        texture.apply();
    }
    state.SetLabel("budget 16 ms with the upload; measured without a GPU");
}
BENCHMARK(BM_ColouringFill)->Unit(benchmark::kMillisecond);

/// The top card turns over in its two halves, again and again, while the clock and counter are written.
void BM_CardsFrame(benchmark::State& state) {
    Show show;
    LittleGameBase* game = show.open(cards());
    int frames = 0;
    for (auto _ : state) {
        // The counter has already been raised when the inner test reads it. Frame 0 gives 1 % 80 =
        // 1 and starts the turn to the back, frame 40 gives 41 and starts the turn to the front,
        // and frame 80 gives 81 % 80 = 1 again.
        if (frames++ % 40 == 0)
            if (auto* turn = game->node().find<CardTurnOver>("BGImg/class/Stage1/Card4"))
                frames % 80 == 1 ? turn->StartBack() : turn->StartFront();
        show.frame();
    }
    state.SetLabel("budget 1 ms");
}
BENCHMARK(BM_CardsFrame)->Unit(benchmark::kMicrosecond);

/// The clock runs down over the two pictures and their differences.
void BM_FindDifferencesFrame(benchmark::State& state) {
    Show show;
    show.open(garden());
    for (auto _ : state) show.frame();
    state.SetLabel("budget 1 ms");
}
BENCHMARK(BM_FindDifferencesFrame)->Unit(benchmark::kMicrosecond);

/// Two tiles swap back and forth, the clock running.
void BM_SwapPuzzleFrame(benchmark::State& state) {
    Show show;
    LittleGameBase* game = show.open(puzzle());
    Node* area = game->node().find("Content/PuzzleContent/PuzzleGroups");
    int frames = 0;
    for (auto _ : state) {
        if (frames++ % 40 == 0 && area) {
            // The tiles in the first two cells of the grid's top row, whichever they are.
            Node* first = nullptr;
            // Both tiles are looked up anew for each swap, since the previous swap has changed
            // which tile lies in which cell.
            Node* second = nullptr;
            for (std::size_t i = 0; i < area->childCount(); ++i) {
                const glm::vec2 at = RectTransform::of(area->child(i))->anchoredPosition();
                // The cells are known by position, within 10 units: (0, -153.3) for the first and
                // (153.3, -153.3) for the second. A tile still on its way, say at x = 76, matches
                // neither.
                if (std::abs(at.y + 153.3f) < 10 && std::abs(at.x) < 10) first = &area->child(i);
                if (std::abs(at.y + 153.3f) < 10 && std::abs(at.x - 153.3f) < 10) second = &area->child(i);
            }
            // Nothing is clicked unless both tiles were found, so no single tile is left chosen;
            // the next try comes 40 frames later.
            if (first && second) {
                UIEventListener::Get(*first).onClick(*first);
                UIEventListener::Get(*second).onClick(*second);
            }
        }
        show.frame();
    }
    state.SetLabel("budget 1 ms");
}
BENCHMARK(BM_SwapPuzzleFrame)->Unit(benchmark::kMicrosecond);

/// The piano's keys fly to their scattered places while the count-down runs; a key pressed every 40 frames.
void BM_AssemblyFrame(benchmark::State& state) {
    Show show;
    LittleGameBase* game = show.open(assembly());
    Node* tray = game->node().find("MainPanel/GameArea/Piano/PianoPieces");
    int frames = 0;
    for (auto _ : state) {
        // The tray is checked for children before each press, because child(0) needs one to exist.
        // The key pressed is whichever stands first in the tray at that moment.
        if (frames++ % 40 == 0 && tray && tray->childCount() > 0)
            if (UIEventListener* key = tray->child(0).get<UIEventListener>(); key && key->onDown) key->onDown(tray->child(0));
        show.frame();
    }
    state.SetLabel("budget 1 ms");
}
BENCHMARK(BM_AssemblyFrame)->Unit(benchmark::kMicrosecond);

/// The erhu put together: the whole instrument under its turning glow, the notes dancing.
void BM_JigsawFrame(benchmark::State& state) {
    Show show;
    LittleGameBase* game = show.open(jigsaw());
    Node* layout = game->node().find("BgImg/GameDragArea/PuzzleGameType4(Clone)");
    // Carries piece k from its slot to the outline of the same number, for example Slots/Slot1/1
    // to Outlines/_1. Without a layout the loop ends at once, and a missing piece or outline is
    // passed over; the label at the end then tells of it.
    for (int k = 0; layout && k < 3; ++k) {
        Node* piece = layout->find("Slots/Slot" + std::to_string(k) + "/" + std::to_string(k));
        Node* outline = layout->find("Outlines/_" + std::to_string(k));
        if (!piece || !outline) continue;
        PointerEvent e;
        e.position = screenPointOf(*piece);
        if (auto* drag = piece->get<DropDrag>()) {
            // The drag begins at the piece's own place, and only then does the same event move to
            // the outline, so that the release happens over the target.
            drag->onBeginDrag(e);
            e.position = screenPointOf(*outline);
            drag->onDrag(e);
            drag->onEndDrag(e);
        }
        // Frames run after each piece, so its landing has time to play before the next one is
        // lifted and, after the last, before the timing starts.
        for (int i = 0; i < 30; ++i) show.frame();
    }
    for (auto _ : state) show.frame();
    // The times are reported either way; the label shows whether the Whole node was active, and so
    // whether the frames measured were those of the finished instrument.
    state.SetLabel(layout && layout->find("Whole") && layout->find("Whole")->activeInHierarchy()
                       ? "budget 1 ms"
                       : "budget 1 ms; the erhu did not come together");
}
BENCHMARK(BM_JigsawFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pellomar
