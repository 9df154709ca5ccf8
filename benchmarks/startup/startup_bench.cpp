// The real program's start and its drawing in a window: a second start to the home screen (wall time from launch to the
// process ending at "home ready", and its peak resident memory), how many archives that unchanged start fetched from
// the server, and from a tap on a stored lesson to its first picture and from a note played into the microphone until
// the bell game scores it (each timed by a scenario on the app's clock). The program runs in a real window on a virtual
// display when Xvfb is there (on the real clock), and headless otherwise; the benchmark's label says which.
#include "../games/heard_materials.h"
#include "pellomar_dirs.h"
#include "screen_watch.h"
#include "standins/server/sample_server.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Run {
    double seconds = 0;
    double maxRssMb = 0;
    double cpuSeconds = 0; // user and system
    int status = -1;
};

using Environment = std::vector<std::pair<std::string, std::string>>;

/// Starts a program; its output goes to `output` (a file), or nowhere; `env` is set for it alone.
pid_t launch(const std::vector<std::string>& args, const std::string& output, const Environment& env) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        // The program's own chatter is not the benchmark's.
        if (!freopen(output.c_str(), "w", stdout) || dup2(fileno(stdout), fileno(stderr)) < 0) _exit(126);
        for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

/// Waits for a launched program to end.
Run finish(pid_t pid, std::chrono::steady_clock::time_point start) {
    Run run;
    int status = 0;
    rusage usage{};
    if (pid > 0 && wait4(pid, &status, 0, &usage) == pid) {
        run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        run.maxRssMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
        run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return run;
}

/// Runs the program to its end; its output goes to `output` (a file), or nowhere; `env` is set for it alone.
Run runProgram(const std::vector<std::string>& args, const std::string& output = "/dev/null",
               const Environment& env = {}) {
    const auto start = std::chrono::steady_clock::now();
    return finish(launch(args, output, env), start);
}

bool have(const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// A virtual X display for the life of the benchmark program, when Xvfb is installed.
struct VirtualDisplay {
    explicit VirtualDisplay(const char* screen) {
        if (!have("Xvfb") || !have("xdotool")) return;
        // A display of its own each time: the last one's server may still be letting go of its number.
        static int made = 0;
        name = ":" + std::to_string(600 + (getpid() + 37 * made++) % 300);
        pid = fork();
        if (pid == 0) {
            freopen("/dev/null", "w", stderr);
            execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", screen, "-nolisten", "tcp", nullptr);
            _exit(127);
        }
        setenv("DISPLAY", name.c_str(), 1);
        for (int i = 0; i < 100; ++i) {
            if (std::system("xdotool getmouselocation >/dev/null 2>&1") == 0) return;
            usleep(50000);
        }
        stop();
    }
    ~VirtualDisplay() { stop(); }
    void stop() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        pid = -1;
        unsetenv("DISPLAY");
    }
    bool up() const { return pid > 0; }
    std::string name;
    pid_t pid = -1;
};

// An archive of the main or mini-game folders, as against their index, list and version files (text), which are all
// that an unchanged start may fetch.
bool archive(const std::string& path) {
    return path.rfind("/files/app/AssetBundle", 0) == 0 && path.size() > 3 &&
           path.compare(path.size() - 3, 3, ".ab") == 0;
}

struct Stage {
    /// `advert`: whether the server offers its start-up advert, which holds the home screen back by its seconds.
    explicit Stage(bool advert = true, const char* screen = "1600x1000x24") : display(screen) {
        std::string folder = (fs::temp_directory_path() / "pellomar-startup-XXXXXX").string();
        root = mkdtemp(folder.data()) ? folder : "";
        pellomar::server::ServerSettings settings;
        settings.samples = fs::path(PELLOMAR_SOURCE_DIR) / "samples";
        settings.content = fs::path(PELLOMAR_BINARY_DIR) / "published";
        settings.data = root / "server";
        settings.advert = advert;
        server = std::make_unique<pellomar::server::SampleServer>(settings);
        ok = !root.empty() && server->start();
    }
    ~Stage() {
        server.reset();
        std::error_code ec;
        if (!root.empty()) fs::remove_all(root, ec);
    }
    /// The program on this stage's data folder and server: quitting `seconds` after the home screen is up, or playing
    /// the scenario of benchmarks/startup named `scenario`.
    std::vector<std::string> command(double seconds, const std::string& scenario = "",
                                     std::vector<std::string> more = {}) const {
        std::vector<std::string> args{std::string(PELLOMAR_BINARY_DIR) + "/bin/pellomar", "--server", server->baseUrl(),
                                      "--data-dir", (root / "data").string()};
        if (scenario.empty()) args.insert(args.end(), {"--seconds", std::to_string(seconds)});
        else args.insert(args.end(), {"--play", std::string(PELLOMAR_SOURCE_DIR) + "/benchmarks/startup/" + scenario});
        if (!display.up()) args.push_back("--headless");
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }
    fs::path root;
    std::unique_ptr<pellomar::server::SampleServer> server;
    VirtualDisplay display;
    bool ok = false;
};

void BM_SecondStartToHome(benchmark::State& state) {
    Stage stage;
    if (!stage.ok) return state.SkipWithError("no folder or server for the program");
    // The first start installs the archives and signs in; what follows is a second start.
    if (runProgram(stage.command(0.5)).status != 0) return state.SkipWithError("the first start failed");
    double peak = 0;
    int fetched = 0, archives = 0;
    for (auto _ : state) {
        const auto before = stage.server->allHits();
        const Run run = runProgram(stage.command(0));
        if (run.status != 0) return state.SkipWithError("a second start failed");
        state.SetIterationTime(run.seconds);
        peak = std::max(peak, run.maxRssMb);
        fetched = archives = 0;
        for (const auto& [path, count] : stage.server->allHits()) {
            const auto was = before.find(path);
            const int now = count - (was == before.end() ? 0 : was->second);
            if (now <= 0) continue;
            fetched += now;
            if (archive(path)) archives += now;
        }
    }
    state.counters["max_rss_mb"] = peak;
    state.counters["fetches"] = fetched;
    state.counters["archives_fetched"] = archives;
    state.SetLabel(stage.display.up() ? "window on Xvfb" : "headless");
}
BENCHMARK(BM_SecondStartToHome)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StoredLessonFirstPicture(benchmark::State& state) {
    Stage stage;
    if (!stage.ok) return state.SkipWithError("no folder or server for the program");
    if (runProgram(stage.command(0.5)).status != 0 || runProgram(stage.command(0, "store_lesson.lua")).status != 0)
        return state.SkipWithError("the lesson could not be stored");
    const std::string log = (stage.root / "open.log").string();
    double worst = 0;
    for (auto _ : state) {
        if (runProgram(stage.command(0, "open_stored_lesson.lua"), log).status != 0)
            return state.SkipWithError("the stored lesson did not show its first picture");
        std::ifstream in(log);
        std::string line;
        double seconds = -1;
        while (std::getline(in, line))
            if (const auto at = line.find("first picture after "); at != std::string::npos)
                seconds = std::atof(line.c_str() + at + 20);
        if (seconds < 0) return state.SkipWithError("the scenario told no time");
        state.SetIterationTime(seconds);
        worst = std::max(worst, seconds);
    }
    state.counters["worst_s"] = worst;
    state.SetLabel(stage.display.up() ? "window on Xvfb" : "headless");
}
BENCHMARK(BM_StoredLessonFirstPicture)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// A note played on the melodica into the microphone until the bell game has scored its bell, on the app's clock
// (the microphone and the frames share it): the worst of one play of "Two tigers", on every material. A bell not
// scored within 600 ms is counted apart (`missed`), not in the worst.
void playedBellJudged(benchmark::State& state, const pellomar::bench::HeardMaterial& material) {
    Stage stage;
    if (!stage.ok) return state.SkipWithError("no folder or server for the program");
    if (runProgram(stage.command(0.5)).status != 0) return state.SkipWithError("the first start failed");
    const std::string log = (stage.root / "bells.log").string();
    std::vector<std::string> options{"--headless"};
    if (!material.font.empty()) options.insert(options.end(), {"--mic-font", material.font});
    for (auto _ : state) {
        if (runProgram(stage.command(0, "bell_heard.lua", options), log).status != 0)
            return state.SkipWithError("the bell game did not play");
        std::ifstream in(log);
        std::string line;
        int heard = -1, notes = 0;
        double worst = -1;
        while (std::getline(in, line))
            if (const auto at = line.find("bells heard: "); at != std::string::npos)
                std::sscanf(line.c_str() + at, "bells heard: %d of %d, worst after %lf", &heard, &notes, &worst);
        if (heard <= 0) return state.SkipWithError("no bell was heard");
        state.SetIterationTime(worst);
        state.counters["worst_ms"] = worst * 1000;
        state.counters["heard"] = heard;
        state.counters["notes"] = notes;
        state.counters["missed"] = notes - heard;
    }
}
[[maybe_unused]] const bool bellsJudged =
    pellomar::bench::onEveryMaterial("BM_PlayedBellJudged", playedBellJudged, [](benchmark::internal::Benchmark* b) {
        b->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
    });

// ---- drawing in a real window ----
// What the window reports as it closes: frames drawn, what drawing and presenting one took, frames left as they were,
// its size in pixels, and, when it checks its drawing (--check-redraw), the pixels its last frame shaded against the
// screen's (the drawing's own count: every triangle's pixels but those a nearer opaque one hides).
struct WindowReport {
    long drawn = -1, still = 0;
    double frameMs = 0;
    double pixels = 0;
    double shadedPerPixel = -1;
};

WindowReport readReport(const std::string& log) {
    WindowReport r;
    std::ifstream in(log);
    std::string line;
    while (std::getline(in, line)) {
        if (const auto at = line.find("frames: "); at != std::string::npos)
            std::sscanf(line.c_str() + at, "frames: %ld drawn (%lf ms each to draw and present), %ld", &r.drawn,
                        &r.frameMs, &r.still);
        if (const auto at = line.find("window of "); at != std::string::npos) {
            int w = 0, h = 0;
            if (std::sscanf(line.c_str() + at, "window of %dx%d", &w, &h) == 2) r.pixels = double(w) * h;
        }
        if (const auto at = line.find("the last frame drawn shaded "); at != std::string::npos)
            std::sscanf(line.c_str() + at, "the last frame drawn shaded %lf", &r.shadedPerPixel);
    }
    return r;
}

// A screen drawn frame after frame: the home screen with every frame drawn (--check-redraw), score practice while
// it plays, the home screen while its shelf is dragged to and fro.
void windowFrames(benchmark::State& state, const std::string& scenario, std::vector<std::string> more) {
    Stage stage;
    if (!stage.ok || !stage.display.up()) return state.SkipWithError("needs Xvfb and xdotool");
    if (runProgram(stage.command(0.5)).status != 0) return state.SkipWithError("the first start failed");
    const std::string log = (stage.root / "frames.log").string();
    for (auto _ : state) {
        const Run run = runProgram(stage.command(8, scenario, more), log);
        const WindowReport r = readReport(log);
        if (run.status != 0 || r.drawn <= 0) return state.SkipWithError("the program did not report its frames");
        state.SetIterationTime(r.frameMs / 1000);
        state.counters["frame_ms"] = r.frameMs;
        state.counters["frames"] = double(r.drawn);
        // Only a window that checks its drawing counts its shaded pixels, and checking costs frame time of its own:
        // a screen timed without it is counted in a second run.
        double shaded = r.shadedPerPixel;
        if (std::find(more.begin(), more.end(), "--check-redraw") == more.end()) {
            std::vector<std::string> checked = more;
            checked.push_back("--check-redraw");
            if (runProgram(stage.command(8, scenario, checked), log).status == 0)
                shaded = readReport(log).shadedPerPixel;
        }
        if (shaded >= 0) state.counters["shaded_per_pixel"] = shaded;
    }
    state.SetLabel("window on Xvfb");
}
void BM_HomeEveryFrameInAWindow(benchmark::State& state) { windowFrames(state, "", {"--check-redraw"}); }
void BM_ScorePracticeInAWindow(benchmark::State& state) { windowFrames(state, "play_score.lua", {}); }
void BM_ShelfScrollInAWindow(benchmark::State& state) { windowFrames(state, "scroll_shelf.lua", {}); }
BENCHMARK(BM_HomeEveryFrameInAWindow)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScorePracticeInAWindow)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShelfScrollInAWindow)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---- side by side with a peer program ----
// Launch to a still, whole screen, timed alike for this program and the peer: the screen is watched from outside and
// the time is that of its last change, pictures that arrive late included. Each figure is the median of four starts.
constexpr int kStarts = 4;
// Both windows fill a screen of the design size; the server offers no start-up advert, whose seconds are its own.
constexpr const char* kSideBySide = "1334x750x24";

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    if (v.empty()) return -1;
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

struct Watched {
    double toStill = -1;    // launch to the screen's last change, in seconds
    double stillCores = -1; // CPU over the last ten seconds, when asked for
    bool wentStill = false;
    Run run;
};

/// CPU seconds a running process has used so far (all its threads).
double cpuOf(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    const auto close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; fields >> field; ++i) {
        if (i == 14) utime = std::stoull(field);
        if (i == 15) {
            stime = std::stoull(field);
            break;
        }
    }
    return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

/// How long the screen must stay as it is to count as still, and the longest a start is watched.
constexpr auto kStillFor = std::chrono::seconds(3);
constexpr double kLongestStart = 20;

/// Starts a program and watches the screen until it has stayed still for `kStillFor` (at most `kLongestStart`
/// seconds); then the program is asked to stop (its window going is not a change of its picture). With
/// `stillSeconds`, the screen is watched that long instead and the program's CPU over the last ten of them is read.
Watched watch(const std::vector<std::string>& args, const Environment& env, double stillSeconds = 0,
              const std::string& output = "/dev/null") {
    Watched w;
    const auto start = std::chrono::steady_clock::now();
    ScreenWatch screen;
    if (!screen.watching()) {
        std::fprintf(stderr, "cannot watch the screen %s\n", getenv("DISPLAY") ? getenv("DISPLAY") : "(none)");
        return w;
    }
    const pid_t pid = launch(args, output, env);
    if (pid <= 0) return w;
    auto after = [&](double seconds) {
        return start +
               std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
    };
    if (stillSeconds > 0) {
        std::this_thread::sleep_until(after(stillSeconds - 10));
        const double cpuThen = cpuOf(pid);
        std::this_thread::sleep_until(after(stillSeconds));
        const double cpuNow = cpuOf(pid);
        if (cpuThen >= 0 && cpuNow >= 0) w.stillCores = (cpuNow - cpuThen) / 10;
    } else {
        w.wentStill = screen.waitStill(kStillFor, after(kLongestStart));
    }
    const auto last = screen.stop();
    kill(pid, SIGTERM);
    w.run = finish(pid, start);
    w.toStill = std::chrono::duration<double>(last - start).count();
    return w;
}

// The home screen left alone for 20 s (the start advert and its fading gone): frames drawn in its last ten seconds,
// as the window reports them, and its CPU over them, read from outside as the peer's is.
void BM_StillHomeInAWindow(benchmark::State& state) {
    Stage stage;
    if (!stage.ok || !stage.display.up()) return state.SkipWithError("needs Xvfb and xdotool");
    if (runProgram(stage.command(0.5)).status != 0) return state.SkipWithError("the first start failed");
    const std::string log = (stage.root / "still.log").string();
    for (auto _ : state) {
        const Watched w = watch(stage.command(60), {}, 20, log);
        if (w.run.status != 0 || w.stillCores < 0) return state.SkipWithError("the program failed");
        std::ifstream in(log);
        std::string line;
        double seconds = 0, cores = -1;
        long frames = -1;
        while (std::getline(in, line))
            if (const auto at = line.find("the last "); at != std::string::npos)
                std::sscanf(line.c_str() + at, "the last %lf s: %ld frames drawn, %lf", &seconds, &frames, &cores);
        if (frames < 0 || seconds <= 0) return state.SkipWithError("the window did not report its last seconds");
        state.SetIterationTime(seconds);
        state.counters["frames_per_s"] = double(frames) / seconds;
        state.counters["cores"] = w.stillCores;
    }
    state.SetLabel("window on Xvfb");
}
BENCHMARK(BM_StillHomeInAWindow)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

/// The peer as the issue names it: the children's activity suite from Debian, in a window, on the same renderer, with
/// a home, settings and cache of its own below `root`.
struct Peer {
    static constexpr const char* kProgram = "/usr/games/gcompris-qt";
    explicit Peer(const fs::path& root) {
        for (const char* d : {"home", "config", "data", "cache", "run"}) fs::create_directories(root / d);
        fs::permissions(root / "run", fs::perms::owner_all);
        env = {{"HOME", (root / "home").string()},           {"XDG_CONFIG_HOME", (root / "config").string()},
               {"XDG_DATA_HOME", (root / "data").string()},  {"XDG_CACHE_HOME", (root / "cache").string()},
               {"XDG_RUNTIME_DIR", (root / "run").string()}, {"QT_QPA_PLATFORM", "xcb"}};
    }
    static bool there() { return access(kProgram, X_OK) == 0; }
    std::vector<std::string> command() const { return {kProgram, "--window", "--mute", "--opengl-renderer"}; }
    Environment env;
};

// This program: a start with its pictures to draw (the picture cache emptied) and a later start.
void BM_StartToStillHome(benchmark::State& state) {
    const bool drawn = state.range(0) == 1;
    Stage stage(false, kSideBySide);
    if (!stage.ok || !stage.display.up()) return state.SkipWithError("needs Xvfb and xdotool");
    if (runProgram(stage.command(0.5)).status != 0) return state.SkipWithError("the first start failed");
    for (auto _ : state) {
        std::vector<double> times, peaks;
        for (int i = 0; i < kStarts; ++i) {
            std::error_code ec;
            if (drawn) fs::remove_all(stage.root / "data" / "cache" / "pictures", ec);
            const Watched w = watch(stage.command(60), {});
            if (w.run.status != 0 || w.toStill < 0) return state.SkipWithError("the program failed");
            if (!w.wentStill) return state.SkipWithError("the home screen never stayed still");
            times.push_back(w.toStill);
            peaks.push_back(w.run.maxRssMb);
        }
        state.SetIterationTime(median(times));
        state.counters["max_rss_mb"] = *std::max_element(peaks.begin(), peaks.end());
    }
    state.SetLabel(drawn ? "pictures drawn" : "pictures kept");
}
BENCHMARK(BM_StartToStillHome)
    ->ArgName("drawn")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The peer, started once before (its own first-start work aside), then as often as this program: launch to its
// still menu, its peak memory; and in a separate run, its CPU over the last ten of twenty still seconds.
void BM_PeerStartToStillMenu(benchmark::State& state) {
    Stage stage(false, kSideBySide);
    if (!stage.ok || !stage.display.up()) return state.SkipWithError("needs Xvfb and xdotool");
    if (!Peer::there()) return state.SkipWithError("the peer is not installed (make bench installs it)");
    const Peer peer(stage.root / "peer");
    watch(peer.command(), peer.env);
    for (auto _ : state) {
        std::vector<double> times, peaks;
        for (int i = 0; i < kStarts; ++i) {
            const Watched w = watch(peer.command(), peer.env);
            if (w.toStill < 0) return state.SkipWithError("the peer did not start");
            times.push_back(w.toStill);
            peaks.push_back(w.run.maxRssMb);
        }
        state.SetIterationTime(median(times));
        state.counters["max_rss_mb"] = *std::max_element(peaks.begin(), peaks.end());
        const Watched still = watch(peer.command(), peer.env, 20);
        state.counters["cores"] = still.stillCores;
    }
    state.SetLabel("gcompris-qt, window on Xvfb");
}
BENCHMARK(BM_PeerStartToStillMenu)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Both programs as a user meets them, in turns on one screen (A B A B, so that a change of the machine's load falls
// on both): a fresh data folder each start, launch to the screen's last change before it stays still. The
// figure is the median of the pairs' ratios; each program's median and worst peak memory are counters.
constexpr int kSideBySideStarts = 5;

void BM_FreshStartSideBySide(benchmark::State& state) {
    Stage stage(false, kSideBySide);
    if (!stage.ok || !stage.display.up()) return state.SkipWithError("needs Xvfb and xdotool");
    if (!Peer::there()) return state.SkipWithError("the peer is not installed (make bench installs it)");
    // The peer's first start ever shows a welcome over its menu until it is closed: its settings, and the cache of
    // its compiled interface, are kept from one start before; its data folder is fresh each start, as this
    // program's is (which holds its settings and caches too).
    const fs::path peerRoot = stage.root / "peer";
    const Peer peer(peerRoot);
    watch(peer.command(), peer.env);
    for (auto _ : state) {
        std::vector<double> ours, theirs, ratios;
        double ourPeak = 0, theirPeak = 0;
        for (int i = 0; i < kSideBySideStarts; ++i) {
            std::error_code ec;
            fs::remove_all(stage.root / "data", ec);
            const Watched a = watch(stage.command(60), {});
            if (a.run.status != 0 || !a.wentStill) return state.SkipWithError("the program failed or never went still");
            fs::remove_all(peerRoot / "data", ec);
            fs::create_directories(peerRoot / "data", ec);
            const Watched b = watch(peer.command(), peer.env);
            if (b.toStill <= 0 || !b.wentStill)
                return state.SkipWithError("the peer did not start or never went still");
            ours.push_back(a.toStill);
            theirs.push_back(b.toStill);
            ratios.push_back(a.toStill / b.toStill);
            ourPeak = std::max(ourPeak, a.run.maxRssMb);
            theirPeak = std::max(theirPeak, b.run.maxRssMb);
        }
        state.SetIterationTime(median(ours));
        state.counters["ratio"] = median(ratios);
        state.counters["peer_s"] = median(theirs);
        state.counters["max_rss_mb"] = ourPeak;
        state.counters["peer_max_rss_mb"] = theirPeak;
    }
    state.SetLabel("fresh data folders, window on Xvfb");
}
BENCHMARK(BM_FreshStartSideBySide)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---- a game open ----
// Every game type that has a card, opened as its card opens it (--game), in a window of the home screen's size: the
// program's peak resident memory over its start, the game's opening and a few seconds of it left to run. A first
// round stores each game's files; the figure is the second, as a child meets a game again (the first round's worst
// is a counter). Games run three at a time, each lane on a data folder of its own.
constexpr double kGameSeconds = 3;
constexpr int kGameLanes = 3;

/// The game types of the sample cards, each once.
std::vector<int> cardGameTypes() {
    std::vector<int> types;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(fs::path(PELLOMAR_SOURCE_DIR) / "samples" / "games", ec)) {
        std::ifstream in(entry.path() / "card.json");
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        const auto at = text.find("\"game_type\"");
        if (at == std::string::npos) continue;
        const auto colon = text.find(':', at);
        int type = -1;
        if (colon != std::string::npos && std::sscanf(text.c_str() + colon + 1, " %d", &type) == 1 && type >= 0)
            types.push_back(type);
    }
    std::sort(types.begin(), types.end());
    types.erase(std::unique(types.begin(), types.end()), types.end());
    return types;
}

struct GameRound {
    double seconds = 0; // the whole round's wall time
    double worstMb = 0;
    int worstType = -1;
    std::vector<int> failed;
};

/// Opens every type once, `kGameLanes` programs at a time.
GameRound openEveryGame(const Stage& stage, const std::vector<int>& types) {
    GameRound round;
    const auto began = std::chrono::steady_clock::now();
    for (std::size_t next = 0; next < types.size();) {
        std::vector<std::pair<int, pid_t>> running;
        const auto start = std::chrono::steady_clock::now();
        for (int lane = 0; lane < kGameLanes && next < types.size(); ++lane, ++next) {
            auto args = stage.command(kGameSeconds, "", {"--game", std::to_string(types[next])});
            args[4] = (stage.root / ("lane" + std::to_string(lane))).string(); // the value of --data-dir
            running.emplace_back(types[next], launch(args, "/dev/null", {}));
        }
        for (const auto& [type, pid] : running) {
            const Run run = finish(pid, start);
            if (run.status != 0) {
                round.failed.push_back(type);
                continue;
            }
            if (run.maxRssMb > round.worstMb) round.worstMb = run.maxRssMb, round.worstType = type;
        }
    }
    round.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    return round;
}

// ---- a first open from the home screen ----
// Each card of the games and lessons shelves, tapped as a child taps it on a home screen at rest, once its files are
// stored: from the finger's touch until the window shows the first frame of what the card opened, the loader gone
// (first_open.lua, on the real clock). A walk per lane first opens every card of its share and lets it fetch its
// files; then every card is opened by a program of its own, as the first game a child opens after the app starts,
// one program at a time. The figure is the slowest card (named in the label); the median and the number of cards are
// counters, and every card's time is printed. PELLOMAR_BENCH_CARDS (card names joined by commas) times only those
// cards, for a quick look at a few while they are being worked on: the label then says so.
// The walks that store the cards' files run two at a time: each is a whole program with a window, and the timed
// opens after them run alone.
constexpr int kFirstOpenLanes = 2;

struct CardOpen {
    std::string card, scene;
    double ms = -1;
};

std::vector<CardOpen> cardOpens(const std::string& log) {
    std::vector<CardOpen> out;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) {
        const auto at = line.find("FIRST OPEN ");
        if (at == std::string::npos) continue;
        char card[256] = {}, scene[256] = {};
        double ms = -1;
        if (std::sscanf(line.c_str() + at, "FIRST OPEN %255s %lf ms (%255[^)])", card, &ms, scene) >= 2)
            out.push_back({card, scene, ms});
    }
    return out;
}

/// The line of a scenario's log that says where it failed, else the first fault the program caught (which makes its
/// exit status 1 though the scenario passed).
std::string failureOf(const std::string& log) {
    std::ifstream in(log);
    std::string fault;
    for (std::string line; std::getline(in, line);) {
        if (line.find("scenario failed") != std::string::npos) return line;
        if (fault.empty() && line.find("fault in ") != std::string::npos) fault = line;
    }
    return fault.empty() ? "no failure logged in " + log : fault;
}

void BM_FirstOpenFromTheCard(benchmark::State& state) {
    Stage stage(false, kSideBySide);
    if (!stage.ok || !stage.display.up()) return state.SkipWithError("needs Xvfb and xdotool");
    const std::string steps = std::string(PELLOMAR_SOURCE_DIR) + "/tests/scenarios";
    auto laneCommand = [&](int lane, double seconds, const std::string& scenario) {
        auto args = stage.command(seconds, scenario);
        args[4] = (stage.root / ("lane" + std::to_string(lane))).string(); // the value of --data-dir
        return args;
    };
    const char* chosen = std::getenv("PELLOMAR_BENCH_CARDS");
    const std::string only = chosen ? chosen : "";
    // The cards each lane stores, from its walk.
    std::vector<std::pair<int, std::string>> cards;
    {
        std::vector<pid_t> walks;
        // One first start signs the sample user in; the other lanes start from a copy of its folder. A sign-in of
        // their own would end the first lane's (the server keeps one session a user), and its lessons would open
        // signed out.
        if (runProgram(laneCommand(0, 0.5, "")).status != 0) return state.SkipWithError("the first start failed");
        for (int lane = 1; lane < kFirstOpenLanes; ++lane) {
            std::error_code ec;
            fs::copy(stage.root / "lane0", stage.root / ("lane" + std::to_string(lane)), fs::copy_options::recursive, ec);
            if (ec) return state.SkipWithError(("a lane's folder could not be copied: " + ec.message()).c_str());
        }
        const auto start = std::chrono::steady_clock::now();
        for (int lane = 0; lane < kFirstOpenLanes; ++lane) {
            const std::string part = std::to_string(lane + 1) + "/" + std::to_string(kFirstOpenLanes);
            Environment env{
                {"PELLOMAR_SCENARIO_STEPS", steps}, {"PELLOMAR_SCENARIO_PART", part}, {"PELLOMAR_SCENARIO_STAY", "3"}};
            if (!only.empty()) env.emplace_back("PELLOMAR_SCENARIO_CARDS", only);
            walks.push_back(launch(laneCommand(lane, 0, "first_open.lua"),
                                   (stage.root / ("walk" + std::to_string(lane) + ".log")).string(), env));
        }
        for (int lane = 0; lane < kFirstOpenLanes; ++lane) {
            const std::string walkLog = (stage.root / ("walk" + std::to_string(lane) + ".log")).string();
            if (finish(walks[lane], start).status != 0)
                return state.SkipWithError(("a walk storing the cards failed: " + failureOf(walkLog)).c_str());
            for (const CardOpen& open : cardOpens(walkLog)) cards.emplace_back(lane, open.card);
        }
    }
    if (cards.empty()) return state.SkipWithError("the walks opened no card");
    const std::string log = (stage.root / "open.log").string();
    for (auto _ : state) {
        std::vector<double> times;
        double worst = -1;
        std::string worstCard;
        std::vector<std::string> missing;
        for (const auto& [lane, card] : cards) {
            const Run run = runProgram(laneCommand(lane, 0, "first_open.lua"), log,
                                       {{"PELLOMAR_SCENARIO_STEPS", steps}, {"PELLOMAR_SCENARIO_CARDS", card}});
            const auto opens = cardOpens(log);
            if (run.status != 0 || opens.size() != 1 || opens[0].ms < 0) {
                missing.push_back(card);
                std::fprintf(stderr, "%s: exit status %d, %zu opens logged: %s\n", card.c_str(), run.status,
                             opens.size(), failureOf(log).c_str());
                continue;
            }
            std::fprintf(stderr, "%-28s %7.1f ms  %s\n", card.c_str(), opens[0].ms, opens[0].scene.c_str());
            times.push_back(opens[0].ms);
            if (opens[0].ms > worst) worst = opens[0].ms, worstCard = card;
        }
        if (!missing.empty()) {
            std::string which;
            for (const auto& card : missing) which += " " + card;
            return state.SkipWithError(("cards that did not open:" + which).c_str());
        }
        state.SetIterationTime(worst / 1000);
        state.counters["slowest_ms"] = worst;
        state.counters["median_ms"] = median(times);
        state.counters["cards"] = double(times.size());
        state.SetLabel("window on Xvfb, slowest " + worstCard + (only.empty() ? "" : ", only the cards asked for"));
    }
}
BENCHMARK(BM_FirstOpenFromTheCard)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// A child going back home: four games with large pictures, each opened from its card once its files are stored, left
// after three seconds by its back button (back_home.lua, on the real clock, in a window): from the tap on the way back
// until the home screen draws no frame for a second, the longest frame meanwhile, and the longest frame of the games
// shelf dragged to and fro after it. Each figure is the worst of the games.
constexpr const char* kGamesLeft = "Card_snow-monster,Card_bell-spirits,Card_literacy-choice,Card_grand-staff";

void BM_BackHomeInAWindow(benchmark::State& state) {
    Stage stage(false, kSideBySide);
    if (!stage.ok || !stage.display.up()) return state.SkipWithError("needs Xvfb and xdotool");
    if (runProgram(stage.command(0.5)).status != 0) return state.SkipWithError("the first start failed");
    const Environment env{{"PELLOMAR_SCENARIO_STEPS", std::string(PELLOMAR_SOURCE_DIR) + "/tests/scenarios"},
                          {"PELLOMAR_SCENARIO_CARDS", kGamesLeft}};
    const std::string log = (stage.root / "back.log").string();
    // The first walk stores the games' files.
    if (runProgram(stage.command(0, "back_home.lua"), log, env).status != 0)
        return state.SkipWithError(("the walk storing the games failed: " + failureOf(log)).c_str());
    for (auto _ : state) {
        if (runProgram(stage.command(0, "back_home.lua"), log, env).status != 0)
            return state.SkipWithError(("the way back failed: " + failureOf(log)).c_str());
        std::ifstream in(log);
        double toStill = -1, longest = -1, shelf = -1;
        int games = 0;
        for (std::string line; std::getline(in, line);) {
            const auto at = line.find("BACK HOME ");
            if (at == std::string::npos) continue;
            char card[256] = {};
            double still = 0, frame = 0, scroll = 0;
            if (std::sscanf(line.c_str() + at,
                            "BACK HOME %255s %lf ms to still, longest frame %lf ms, shelf longest frame %lf ms", card,
                            &still, &frame, &scroll) != 4)
                continue;
            ++games;
            toStill = std::max(toStill, still), longest = std::max(longest, frame), shelf = std::max(shelf, scroll);
        }
        if (games == 0) return state.SkipWithError("the walk told no way back");
        state.SetIterationTime(toStill / 1000);
        state.counters["to_still_ms"] = toStill;
        state.counters["longest_frame_ms"] = longest;
        state.counters["shelf_longest_frame_ms"] = shelf;
        state.counters["games"] = games;
    }
    state.SetLabel("window on Xvfb");
}
BENCHMARK(BM_BackHomeInAWindow)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_GamePeakMemory(benchmark::State& state) {
    Stage stage(false, kSideBySide);
    if (!stage.ok || !stage.display.up()) return state.SkipWithError("needs Xvfb and xdotool");
    const std::vector<int> types = cardGameTypes();
    if (types.empty()) return state.SkipWithError("no game cards among the samples");
    for (int lane = 0; lane < kGameLanes; ++lane) {
        auto args = stage.command(0.5);
        args[4] = (stage.root / ("lane" + std::to_string(lane))).string();
        if (runProgram(args).status != 0) return state.SkipWithError("the first start failed");
    }
    for (auto _ : state) {
        const GameRound first = openEveryGame(stage, types);
        const GameRound again = openEveryGame(stage, types);
        if (!again.failed.empty()) {
            std::string which;
            for (int type : again.failed) which += " " + std::to_string(type);
            return state.SkipWithError(("games that did not run to the end:" + which).c_str());
        }
        state.SetIterationTime(again.seconds);
        state.counters["max_rss_mb"] = again.worstMb;
        state.counters["worst_type"] = again.worstType;
        state.counters["first_open_max_rss_mb"] = first.worstMb;
        state.counters["first_open_worst_type"] = first.worstType;
        state.counters["games"] = double(types.size());
    }
    state.SetLabel("window on Xvfb");
}
BENCHMARK(BM_GamePeakMemory)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace
