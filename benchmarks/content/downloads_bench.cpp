// Twenty downloads at once through the API client, and twenty checked ones from a server that lets them resume:
// the longest frame of the main thread while they run; and a cached mini-game asset look-up.
#include "bridge/api/api_request.h"
#include "content/archives/text_lines.h"
#include "content/minigames/handle_data.h"
#include "content/minigames/little_game_assets_tools.h"
#include "content/register_types.h"
#include "content/update/verified_download.h"
#include "platform/archive/zip.h"
#include "platform/base/log.h"
#include "platform/io/files.h"
#include "platform/net/http.h"
#include "platform/scene/engine.h"
#include "platform/script/type.h"

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace pellomar {
namespace {

namespace fs = std::filesystem;

// A local HTTP server on its own thread, with two routes that answer any file number with the same
// two-megabyte body. The constructor returns once the server is running, so a benchmark can send
// requests straight away.
struct Server {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    Server() {
        server.Get(R"(/file(\d+))", [](const httplib::Request&, httplib::Response& res) {
            // Static, so the 2,097,152 bytes are built at the first request and then shared by the
            // later ones.
            static const std::string body(2 << 20, 'x');
            res.set_content(body, "application/octet-stream");
        });
        // A file a broken transfer can go on with: each download that starts keeps a resume record.
        server.Get(R"(/resumable(\d+))", [](const httplib::Request&, httplib::Response& res) {
            static const std::string body(2 << 20, 'y');
            res.set_header("ETag", "\"v1\"");
            res.set_header("Accept-Ranges", "bytes");
            res.set_content(body, "application/octet-stream");
        });
        // Binding comes before the thread starts, so the port the system picked is known here and
        // only the listening is left to the thread.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Server() {
        // Stopping makes listen_after_bind return, which lets the thread end; without the join,
        // destroying a joinable std::thread would terminate the program.
        server.stop();
        thread.join();
    }
};

void BM_TwentyDownloadsAtOnce(benchmark::State& state) {
    setLogEcho(false);
    Server server;
    // On the real clock: a headless engine would wait for the downloads inside its frames.
    Engine engine(EngineSettings{.headless = false});
    engine.scenes().addBuilder("Bench", [](Scene&) { return true; });
    engine.scenes().load("Bench");
    engine.frame();
    HttpClient::setReachability(Reachability::ViaLocalArea);
    const fs::path folder = fs::temp_directory_path() / ("bench_downloads_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    for (auto _ : state) {
        // The callbacks below hold references to these counts, so the loop that waits for done to
        // reach 20 must stay in the same scope.
        int done = 0, ok = 0, progressed = 0;
        std::vector<std::shared_ptr<APIRequest>> requests;
        for (int i = 0; i < 20; ++i) {
            auto request = APIRequest::Create();
            request->DownloadFile("http://127.0.0.1:" + std::to_string(server.port) + "/file" + std::to_string(i),
                                  (folder / ("f" + std::to_string(i))).string(),
                                  detached([&](APIRequest&, float) { ++progressed; }),
                                  detached([&](APIRequest&, bool success, int, const std::string&) {
                                      // Counts failures too, so the wait ends even when downloads
                                      // fail; ok then stays below 20.
                                      ++done;
                                      ok += success ? 1 : 0;
                                  }),
                                  true);
            requests.push_back(request);
        }
        double longest = 0, total = 0;
        int frames = 0;
        const auto began = std::chrono::steady_clock::now();
        while (done < 20) {
            const auto start = std::chrono::steady_clock::now();
            engine.frame();
            // Only the engine's frame is measured: the millisecond of sleep after it counts
            // towards all_done_ms but not towards the longest frame.
            longest = std::max(
                longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            ++frames;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Counters are assigned, not added up, so the report shows the last iteration's figures.
        state.counters["ok"] = ok;
        state.counters["frames"] = frames;
        state.counters["progress_reports"] = progressed;
        total = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
        state.counters["longest_frame_ms"] = longest;
        state.counters["all_done_ms"] = total;
    }
    // The client is shut down before the folder is removed, and before the engine and then the
    // server are destroyed at the end of the function.
    HttpClient::shutdownGlobal();
    fs::remove_all(folder);
}
// Wall time, since the loop sleeps between frames and the server works on another thread, which
// the main thread's CPU time would leave out.
BENCHMARK(BM_TwentyDownloadsAtOnce)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same measurement through downloadVerified, without the frame and progress counts.
void BM_TwentyResumableDownloadsAtOnce(benchmark::State& state) {
    setLogEcho(false);
    Server server;
    Engine engine(EngineSettings{.headless = false});
    engine.scenes().addBuilder("Bench", [](Scene&) { return true; });
    engine.scenes().load("Bench");
    engine.frame();
    HttpClient::setReachability(Reachability::ViaLocalArea);
    const fs::path folder = fs::temp_directory_path() / ("bench_resumable_" + std::to_string(::getpid()));
    for (auto _ : state) {
        // Emptied each time, so that no file or resume record left in it by one iteration gives
        // the next a head start.
        fs::remove_all(folder);
        fs::create_directories(folder);
        int done = 0, ok = 0;
        std::vector<std::shared_ptr<VerifiedDownload>> downloads;
        // The size expected, 2 << 20, has to match the length of the /resumable body: change one
        // and the other must follow.
        for (int i = 0; i < 20; ++i)
            downloads.push_back(
                downloadVerified("http://127.0.0.1:" + std::to_string(server.port) + "/resumable" + std::to_string(i),
                                 (folder / ("f" + std::to_string(i))).string(), {int64_t(2 << 20), {}}, 30,
                                 [&](bool success, const std::string&) {
                                     ++done;
                                     ok += success ? 1 : 0;
                                 }));
        double longest = 0;
        const auto began = std::chrono::steady_clock::now();
        // Gives up after 60 seconds, so a download that never reports cannot hold the benchmark
        // for ever; ok is then below 20.
        while (done < 20 && std::chrono::steady_clock::now() - began < std::chrono::seconds(60)) {
            const auto start = std::chrono::steady_clock::now();
            engine.frame();
            longest = std::max(
                longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        state.counters["ok"] = ok;
        state.counters["longest_frame_ms"] = longest;
        state.counters["all_done_ms"] =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    }
    HttpClient::shutdownGlobal();
    fs::remove_all(folder);
}
BENCHMARK(BM_TwentyResumableDownloadsAtOnce)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MiniGameCachedLookup(benchmark::State& state) {
    content::registerTypes(Registry::global());
    const fs::path root = fs::temp_directory_path() / ("bench_minigame_" + std::to_string(::getpid()));
    fs::remove_all(root);
    // All three folders lie under root, so the one remove_all at the end clears them.
    setFolders({root.string(), (root / "data").string(), (root / "cache").string()});
    const std::string mini = LittleGameAssetsTools::persistentLoadPath();
    fs::create_directories(mini);
    // The heading ties the list to the archive: 4 is the number given to LoadAssetBundle below,
    // ganswer_balancegame the archive's name without .ab, and assets/games/balance/ the start of
    // each entry, as in assets/games/balance/art/item1234.txt.
    std::string list = "█4█ganswer_balancegame█assets/games/balance/\n";
    auto zip = ZipWriter::create(mini + "/ganswer_balancegame.ab");
    for (int i = 0; i < 4000; ++i) {
        const std::string name = "art/item" + std::to_string(i) + ".txt";
        list += "\t" + name + "\n";
        zip->add("assets/games/balance/" + name, std::vector<std::byte>(8, std::byte{'x'}), 0);
    }
    zip->close();
    LittleGameAssetsTools::setSwitches(true, false);
    LittleGameAssetsTools::HandleData::resetForTests();
    LittleGameAssetsTools::HandleData::ReadABFileList(nonEmptyLines(list));
    LittleGameAssetsTools::LoadAssetBundle(4);
    // This load comes before the loop, so that the loop repeats a request already made. The name
    // leaves out assets/ and .txt.
    LittleGameAssetsTools::Load("games/balance/art/item1234", AssetKind::TextAsset);
    for (auto _ : state)
        benchmark::DoNotOptimize(LittleGameAssetsTools::Load("games/balance/art/item1234", AssetKind::TextAsset));
    LittleGameAssetsTools::HandleData::resetForTests();
    fs::remove_all(root);
}
BENCHMARK(BM_MiniGameCachedLookup);

} // namespace
} // namespace pellomar
