#include "platform/program/program.h"

#include "platform/audio/audio_system.h"
#include "platform/audio/microphone.h"
#include "platform/base/fault.h"
#include "platform/base/log.h"
#include "platform/base/loop_rest.h"
#include "platform/device/profile.h"
#include "platform/io/files.h"
#include "platform/io/settings.h"
#include "platform/program/devices.h"
#include "platform/program/scenario.h"
#include "platform/program/trace.h"
#include "platform/render/picture_cache.h"
#include "platform/render/texture.h"
#include "platform/scene/engine.h"
#include "platform/scene/time.h"
#include "platform/window/display.h"

#include <fmt/core.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>

namespace pellomar {

namespace {

void setUpFolders(const ProgramOptions& o) {
    Folders f = defaultFolders();
    if (!o.dataDir.empty()) {
        // Absolute, so that a path made from it stays right as a "file://" address.
        std::error_code ec;
        const std::filesystem::path dir = std::filesystem::absolute(o.dataDir, ec).lexically_normal();
        f.writable = ec ? o.dataDir : dir.generic_string();
        if (f.writable.size() > 1 && f.writable.back() == '/') f.writable.pop_back();
        f.cache = f.writable + "/cache";
    }
    makeFolders(f.writable);
    makeFolders(f.cache);
    setFolders(f);
    // A headless run (a scenario, a tool) draws its pictures afresh and keeps none: every scenario has a data folder
    // of its own, and each would otherwise keep a hundred megabytes and more of pixels.
    PictureCache::global().setFolder(o.headless ? std::string() : f.cache + "/pictures");
    Settings::reopenShared();
}

/// Where a failed scenario's last frame goes: beside the trace when there is one, else in the working folder.
std::string failureShotPath(const ProgramOptions& o) {
    std::string name = o.play.substr(o.play.rfind('/') + 1);
    if (name.ends_with(".lua")) name.resize(name.size() - 4);
    const auto slash = o.trace.rfind('/');
    const std::string folder = o.trace.empty() ? "." : slash == std::string::npos ? "." : o.trace.substr(0, slash);
    return folder + "/" + name + ".failure.png";
}

/// Caught faults go to the trace as errors; plain log lines at error level do not (the app logs progress that way).
int traceFaults() {
    return addFaultSink([](std::string_view where, std::string_view what) {
        Trace::write("error", "fault", fmt::format("{}: {}", where, what));
    });
}

/// Ends a scenario run whose frames stop: a hung app would otherwise hold its test until the test runner's limit,
/// and say nothing of why. A headless frame may itself wait up to half a minute for I/O in flight.
class HangWatch {
public:
    static constexpr auto kLimit = std::chrono::seconds(120);

    HangWatch() : thread_([this] { watch(); }) {}
    ~HangWatch() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    void frameDone() { frames_.fetch_add(1, std::memory_order_relaxed); }

private:
    void watch() {
        std::unique_lock lock(mutex_);
        long seen = -1;
        while (!wake_.wait_for(lock, kLimit, [&] { return stopping_; })) {
            const long now = frames_.load(std::memory_order_relaxed);
            if (now == seen) {
                std::fprintf(stderr, "pellomar: no frame for %lld s: the app hangs\n",
                             static_cast<long long>(kLimit.count()));
                std::fflush(stderr);
                std::_Exit(1);
            }
            seen = now;
        }
    }

    std::atomic<long> frames_{0};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};

/// A scenario played beside the program: started once, then one step a frame; its end quits the engine.
class ScenarioPlay {
public:
    explicit ScenarioPlay(const ProgramOptions& o) : options_(o), runner_(o.play) {}

    bool playing() const { return playing_; }
    /// Whether the program ended while the scenario was still playing (closed from outside, or `--seconds` ran out).
    bool unfinished() const { return playing_ && runner_.state() == ScenarioRunner::State::Running; }

    void start(Engine& engine) {
        playing_ = true;
        if (!runner_.start()) {
            std::fprintf(stderr, "%s\n", runner_.report().c_str());
            engine.quit(1);
        }
    }

    void step(Engine& engine) {
        if (runner_.state() != ScenarioRunner::State::Running) return;
        switch (runner_.step()) {
        case ScenarioRunner::State::Passed:
            logInfo("scenario {} passed", options_.play);
            engine.quit(0);
            break;
        case ScenarioRunner::State::Failed: {
            std::fprintf(stderr, "%s\n", runner_.report().c_str());
            const std::string shot = failureShotPath(options_);
            if (scenarioDevices().screenshot(shot)) std::fprintf(stderr, "screenshot: %s\n", shot.c_str());
            engine.quit(1);
            break;
        }
        case ScenarioRunner::State::Running: break;
        }
    }

private:
    const ProgramOptions& options_;
    ScenarioRunner runner_;
    bool playing_ = false;
};

/// Frames until the engine quits. Once the home screen is up, what the options ask for is opened and the scenario
/// starts, unless it plays early: then it has its first say before the first frame and a step before each frame.
void runFrames(Engine& engine, const ProgramOptions& o, const ProgramHooks& hooks, ScenarioPlay* scenario,
               HangWatch* hangWatch) {
    // An early scenario has its first say before the first frame, so that it can set up the devices the start-up
    // looks at.
    if (scenario && o.playEarly && !engine.quitting()) scenario->start(engine);
    bool up = false;
    double quitAt = -1;
    while (!engine.quitting()) {
        if (scenario && scenario->playing() && o.playEarly) scenario->step(engine);
        engine.frame();
        if (!up && (!hooks.homeReady || hooks.homeReady())) {
            up = true;
            Trace::write("scene", "home", "ready");
            if (!o.open.empty() && hooks.open) guard("--open", [&] { hooks.open(o.open); });
            if (o.game && hooks.openGame) guard("--game", [&] { hooks.openGame(*o.game); });
            if (o.seconds) quitAt = Time::unscaledNow() + *o.seconds;
            if (scenario && !scenario->playing()) scenario->start(engine);
        }
        if (scenario && scenario->playing() && !o.playEarly) scenario->step(engine);
        if (quitAt >= 0 && Time::unscaledNow() >= quitAt) engine.quit(engine.exitStatus());
        // A resting loop wakes for the quit and for every step of a scenario.
        if (quitAt >= 0) loop_rest::limitIdle(quitAt - Time::unscaledNow());
        if (scenario && scenario->playing()) loop_rest::limitIdle(0);
        // A touch the scenario has just asked for goes out as a real one would, which wakes a resting loop at once:
        // the window decided to rest before the scenario spoke.
        if (scenario && scenario->playing() && scenarioDevices().busy()) loop_rest::set(false);
        engine.pace();
        if (hangWatch) hangWatch->frameDone();
    }
}

} // namespace

int runProgram(int argc, const char* const* argv, const ProgramHooks& hooks) {
#if defined(__GLIBC__)
    // The C library gives every thread that allocates a heap of its own, up to eight a core; the program's sixty
    // threads (the GL driver's, the workers', the network's) then keep their freed memory apart, a few megabytes
    // on a still home screen. Two heaps are enough: the sound callback allocates nothing.
    mallopt(M_ARENA_MAX, 2);
#endif
    // Before any thread allocates through SDL, which reads its allocator unguarded.
    useZeroedSdlMemory();
    ParsedOptions parsed = parseOptions(argc, argv);
    if (parsed.exitNow) {
        std::fprintf(*parsed.exitNow == 0 ? stdout : stderr, "%s\n", parsed.message.c_str());
        return *parsed.exitNow;
    }
    const ProgramOptions& o = parsed.options;
    useDeviceProfile(o.device);
    allowKeyboard(o.developer);
    setUpFolders(o);
    if (!o.trace.empty() && !Trace::open(o.trace)) {
        std::fprintf(stderr, "pellomar: --trace %s: cannot write the file\n", o.trace.c_str());
        return 2;
    }
    const int sink = traceFaults();

    std::unique_ptr<ScenarioPlay> scenario;
    std::unique_ptr<HangWatch> hangWatch;
    if (!o.play.empty()) {
        scenario = std::make_unique<ScenarioPlay>(o);
        hangWatch = std::make_unique<HangWatch>();
    }

    int status = 0;
    {
        Engine engine(EngineSettings{.headless = o.headless, .seed = o.seed});
        if (!o.mic.empty() && !microphone().feedFile(o.mic)) {
            std::fprintf(stderr, "pellomar: --mic %s: not a sound file that can be read\n", o.mic.c_str());
            engine.quit(2);
        }
        if (hooks.start && !engine.quitting()) {
            if (!guard("app start", [&] { hooks.start(engine, o); })) engine.quit(1);
        }
        runFrames(engine, o, hooks, scenario.get(), hangWatch.get());
        // Answers already on their way are still heard: headless, one more frame waits for them and hands them
        // over, so that what the server took just before the end is known to the app as taken.
        if (o.headless && engine.exitStatus() == 0) engine.frame();
        engine.runQuitHooks();
        if (!o.screenshot.empty() && !scenarioDevices().screenshot(o.screenshot))
            std::fprintf(stderr, "pellomar: --screenshot %s: nothing could be drawn\n", o.screenshot.c_str());
        if (hooks.stop) guard("app stop", [&] { hooks.stop(); });
        status = engine.exitStatus();
        if (status == 0 && scenario && scenario->unfinished()) {
            std::fprintf(stderr, "scenario %s did not finish: the app was closed while it played\n", o.play.c_str());
            status = 1;
        }
    }
    // The sound device's thread and the GL driver's threads end here: none is left running while the process exits.
    AudioSystem::shutdown();
    Display::closeSurface();
    removeFaultSink(sink);
    Trace::close();
    if (status == 0 && caughtFaults() > 0) {
        std::fprintf(stderr, "pellomar: %d fault(s) were caught during the run\n", caughtFaults());
        status = 1;
    }
    return status;
}

} // namespace pellomar
