// The filming games' figures: how long the stage and photo-booth games take to open once their files are stored
// (template, data, the camera's process and preview), and the main thread's CPU in a frame before drawing while the
// stage films the child, on a host whose simulated camera films its test card.
#include "bridge/host/native_bridge_helper.h"
#include "core/scenes/zq_scene_manager.h"
#include "engines/audio/audio_process.h"
#include "engines/audio/native_audio_link.h"
#include "games/stage/stage_layer.h"
#include "platform/host/host.h"
#include "platform/input/input.h"
#include "platform/scene/engine.h"
#include "platform/ui/rect_transform.h"
#include "platform/window/systems.h"
#include "recording/register_types.h"
#include "sample_stage.h"
#include "standins/host/standin_host.h"

#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>

namespace pellomar {
namespace {

const std::map<int, const char*> kSamples = {
    {80, "stage-classic"}, {105, "stage-homework"}, {54, "photo-booth"}, {71, "photo-frame"}};

/// A host of our own whose camera films, with its album and files in a scratch folder.
struct FilmingHost {
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("pellomar-filming-bench-" + std::to_string(::getpid()));
    std::unique_ptr<standin::StandinHost> host;
    /// The audio engine's record file, the sound of the camera's takes.
    std::string recordSound = (folder / "AudioRecord" / "camera_sound.wav").string();
    FilmingHost() {
        std::filesystem::create_directories(folder / "album");
        std::filesystem::create_directories(folder / "AudioRecord");
        standin::HostSettings settings{"", (folder / "album").string(), (folder / "host").string(), "", "pellomar"};
        settings.recordSoundFile = recordSound;
        host = std::make_unique<standin::StandinHost>(settings);
        setHostApp(host.get());
    }
    ~FilmingHost() {
        setHostApp(nullptr);
        host.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

void BM_FilmingGameOpens(benchmark::State& state) {
    const int type = static_cast<int>(state.range(0));
    FilmingHost filming;
    bench::SampleStage stage;
    const std::string data = bench::sampleMaterial(kSamples.at(type));
    bench::timeOpens(state, stage, type, data);
}
BENCHMARK(BM_FilmingGameOpens)->ArgName("type")->Arg(80)->Arg(105)->Arg(54)->Arg(71)->Unit(benchmark::kMillisecond);

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

/// The game show's host with what a window's frame runs before drawing (input, tweens, animators, layout), and a
/// host whose camera films, made once the engine is there so that its pictures come with the frames. The simulated
/// camera's own work (drawing the test card into the preview and handing the capture its copy) is the device's on a
/// phone: it is timed apart, so that the app's share of a frame can be told from it.
struct FilmingStage {
    bench::SampleStage stage;
    VisibleSystems systems{stage.world.engine()};
    double cameraStarted = 0, cameraSeconds = 0;
    Trackable owner;
    std::unique_ptr<FilmingHost> filming;
    FilmingStage() {
        // The host's camera takes its pictures in the messages stage; these two steps stand on either side of it.
        stage.world.engine().addStep(Stage::Messages, bind(&owner, [this] { cameraStarted = threadCpuSeconds(); }));
        filming = std::make_unique<FilmingHost>();
        stage.world.engine().addStep(Stage::Messages,
                                     bind(&owner, [this] { cameraSeconds += threadCpuSeconds() - cameraStarted; }));
        // The audio engine listens, as a lesson's host starts it, and writes the takes' sound where the camera
        // reads it.
        NativeAudioLink::setRecordFile(filming->recordSound);
        NativeAudioLink::connect();
        if (!AudioProcess::AudioPtr()) {
            AudioProcess::create(32000, 19, 0);
            AudioProcess::audioInit();
            AudioProcess::start();
        }
    }
    ~FilmingStage() {
        if (AudioProcess::AudioPtr()) AudioProcess::free();
        NativeAudioLink::disconnect();
        filming.reset();
    }

    /// Plays frames until `condition` holds, for at most `seconds` of the app's clock.
    bool playUntil(const std::function<bool()>& condition, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            if (condition()) return true;
            stage.world.frames(1);
        }
        return condition();
    }
};

/// The node at a path below the game when it shows, or null.
Node* shown(LittleGameBase* game, const char* path) {
    Node* n = game ? game->node().find(path) : nullptr;
    return n && n->activeInHierarchy() ? n : nullptr;
}

std::uintmax_t fileSize(const std::string& path) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    return ec ? 0 : size;
}

/// Times the frames of a take that is running, half a second in so that the encoder has its pictures flowing. The
/// run fails unless, over the timed frames, the camera's capture took pictures, the audio engine's record file (the
/// take's sound) grew and the take still runs; the MP4 itself shows little on disk until its sound is muxed in at
/// the end.
void timeFilmedFrames(benchmark::State& state, FilmingStage& filming, const std::function<bool()>& takeRuns) {
    filming.playUntil([] { return false; }, 0.5f);
    const std::int64_t filmedBefore = NativeBridgeHelper::videoProcessGetCurrentTime();
    const std::uintmax_t fileBefore = fileSize(filming.filming->recordSound);
    filming.cameraSeconds = 0;
    const double cpuBefore = threadCpuSeconds();
    for (auto _ : state) filming.stage.world.frames(1);
    const double cpuSeconds = threadCpuSeconds() - cpuBefore;
    const std::int64_t filmedMs = NativeBridgeHelper::videoProcessGetCurrentTime() - filmedBefore;
    const std::uintmax_t fileAfter = fileSize(filming.filming->recordSound);
    const std::uintmax_t fileGrew = fileAfter - std::min(fileBefore, fileAfter);
    if (!takeRuns() || filmedMs <= 0 || fileGrew == 0) {
        const std::string facts = std::string(takeRuns() ? "running" : "ended") + ", filmed " +
                                  std::to_string(filmedMs) + " ms, the file grew " + std::to_string(fileGrew) +
                                  " bytes";
        state.SkipWithError(("the take was not being filmed: " + facts).c_str());
        return;
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["filmed_ms"] = static_cast<double>(filmedMs);
    state.counters["file_grew_kb"] = static_cast<double>(fileGrew) / 1024;
    // The simulated camera's share, in ms a frame, and the app's own: the frame less what the device does.
    state.counters["camera_ms"] = filming.cameraSeconds * 1000 / frames;
    state.counters["app_ms"] = (cpuSeconds - filming.cameraSeconds) * 1000 / frames;
}

/// A stage game (80 or 105) films the child: its stage video plays to its end, a tap on the record button starts
/// the count-down, and once the camera is capturing the frames are timed over four seconds of filming.
void BM_StageFrameWhileFilming(benchmark::State& state) {
    const int type = static_cast<int>(state.range(0));
    FilmingStage filming;
    LittleGameBase* game = filming.stage.openSample(type, kSamples.at(type));
    auto* layer = game ? game->node().get<stage::StageLayer>() : nullptr;
    if (!layer) {
        state.SkipWithError("the game did not open");
        return;
    }
    if (!filming.playUntil([&] { return shown(game, "Widgets/play/record") != nullptr; }, 30)) {
        state.SkipWithError("no record button after the stage video");
        return;
    }
    // A finger lands in the middle of the button (its pivot is on its right edge).
    PointerInjector::tap(screenRectOf(*shown(game, "Widgets/play")).center());
    if (!filming.playUntil([&] { return layer->currentState() == stage::State::Recording; }, 8)) {
        state.SkipWithError("the tap on the record button started no take");
        return;
    }
    timeFilmedFrames(state, filming, [&] { return layer->currentState() == stage::State::Recording; });
    LittleGameBase::Remove(type, true);
    filming.stage.world.frames(2);
}
// Four seconds of frames at 60 a second: the takes last ten seconds or the accompaniment's length.
BENCHMARK(BM_StageFrameWhileFilming)
    ->ArgName("type")
    ->Arg(80)
    ->Arg(105)
    ->Iterations(240)
    ->Unit(benchmark::kMillisecond);

/// The four-window record scene's sample as the lesson hands it over, its files stored in the lesson's folder. Its
/// takes last two seconds; here six, so that a few seconds of filming can be timed.
std::string fourWindowMaterial() {
    namespace fs = std::filesystem;
    const fs::path lesson = LessonUtil::lessonPath("stage-four");
    fs::create_directories(lesson);
    for (const std::string& root : {std::string(PELLOMAR_SOURCE_DIR), std::string(PELLOMAR_BINARY_DIR)})
        for (const fs::directory_entry& file : fs::directory_iterator(fs::path(root) / "samples/games/stage-four"))
            if (file.is_regular_file())
                fs::copy_file(file.path(), lesson / file.path().filename(), fs::copy_options::overwrite_existing);
    std::ifstream in(std::string(PELLOMAR_SOURCE_DIR) + "/samples/games/stage-four/material.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string json = text.str();
    for (std::size_t at = json.find("{files}"); at != std::string::npos; at = json.find("{files}"))
        json.replace(at, 7, bench::storedSample("stage-four/"));
    const std::string shortTake = "\"record_duration\": 2,", longTake = "\"record_duration\": 6,";
    for (std::size_t at = json.find(shortTake); at != std::string::npos; at = json.find(shortTake))
        json.replace(at, shortTake.size(), longTake);
    return json;
}

/// The multi-video record scene films its first window: the window is chosen, the positioning panel passed, and
/// once the count-down is over the frames are timed over four seconds of the take.
void BM_MultiVideoFrameWhileFilming(benchmark::State& state) {
    FilmingStage filming;
    if (AudioProcess::AudioPtr()) AudioProcess::free(); // the scene's homework host starts its own
    recording::addScenes(filming.stage.world.engine());
    ZqSceneManager::Instance()->Init();
    ZqSceneManager::Instance()->Open("MoreVideoRecordScene",
                                     SceneParams{{"isComplete", "0"}, {"jsonData", fourWindowMaterial()}});
    Node* layer = nullptr;
    auto find = [&](const std::string& path) -> Node* {
        Node* n = layer ? layer->find(path) : nullptr;
        return n && n->activeInHierarchy() ? n : nullptr;
    };
    auto tapOn = [&](const std::string& path) {
        if (Node* n = find(path)) PointerInjector::tap(screenRectOf(*n).center());
    };
    const std::string first = "Center/FourVideo/Record1/RecordBtn";
    auto opened = [&] {
        if (Scene* scene = ZqSceneManager::Instance()->GetCurrentScene())
            for (auto& root : scene->roots())
                if (Node* n = root->name() == "MoreVideoRecordLayer" ? root.get() : root->find("MoreVideoRecordLayer"))
                    layer = n;
        return find(first) != nullptr;
    };
    if (!filming.playUntil(opened, 20)) {
        state.SkipWithError("the first window did not show");
        return;
    }
    tapOn(first);
    if (!filming.playUntil([&] { return find("Adjusting/NextBtn") != nullptr; }, 5)) {
        state.SkipWithError("no positioning panel");
        return;
    }
    tapOn("Adjusting/NextBtn");
    if (!filming.playUntil([&] { return find("countDown") != nullptr; }, 3) ||
        !filming.playUntil([&] { return find("countDown") == nullptr; }, 6)) {
        state.SkipWithError("no count-down before the take");
        return;
    }
    timeFilmedFrames(state, filming, [&] { return find("Center/CompleteRecord/Buttons/CompleteBtn") == nullptr; });
}
BENCHMARK(BM_MultiVideoFrameWhileFilming)->Iterations(240)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pellomar
