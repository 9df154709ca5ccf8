// Network figure: memory while a 500 MB download streams to disk and to the main thread.
#include "platform/net/http.h"

#include "platform/base/main_queue.h"

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <unistd.h>

#include <filesystem>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

namespace pellomar {
namespace {

// 500 MiB, or 524,288,000 bytes: the length the server announces and the count a full download
// must reach.
constexpr std::size_t kSize = std::size_t(500) << 20;

// Resident memory of the whole process in kB, from the VmRSS line: substr(6) drops the label, and
// stol skips the blanks and stops before the unit. Without such a line it gives -1, and the growth
// between two of those is 0.
long residentKb() {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// Runs inside the measured process, so whatever it holds counts in the resident memory. The
// constructor returns only once the server is running, with port set.
struct Server {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    Server() {
        server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(kSize, "application/octet-stream",
                                     [](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                         // One static 256 KiB block is sent again and again, so
                                         // the server never holds the whole body. The library
                                         // calls back with the length still to go: 500 MiB takes
                                         // 2,000 blocks, and min() keeps the last within the
                                         // length.
                                         static const std::string chunk(256 * 1024, 'x');
                                         sink.write(chunk.data(), std::min(length, chunk.size()));
                                         return true;
                                     });
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Server() {
        // listen_after_bind() returns only after stop(), so joining first would wait for ever.
        server.stop();
        thread.join();
    }
};

void download(benchmark::State& state, bool toMainThread) {
    Server server;
    MainQueue queue;
    HttpClient client(queue);
    std::string path =
        (std::filesystem::temp_directory_path() / ("pellomar-bench-download-" + std::to_string(::getpid()))).string();
    for (auto _ : state) {
        long before = residentKb(), peak = before;
        auto request = HttpRequest::create(HttpMethod::Get, "http://127.0.0.1:" + std::to_string(server.port) + "/big");
        std::int64_t streamed = 0;
        if (toMainThread)
            request->stream(512 * 1024, detached([&](std::span<const std::byte> b) {
                                streamed += static_cast<std::int64_t>(b.size());
                                std::this_thread::sleep_for(
                                    std::chrono::microseconds(300)); // a main thread with other work
                            }));
        else request->saveTo(path);
        // The callback writes to these locals by reference, and done is a plain bool: the loop
        // below has to outlast the request and relies on drain() to run the callback on this
        // thread.
        bool done = false;
        HttpResponse result;
        client.send(request, detached([&](const HttpResponse& r) {
                        done = true;
                        result = r;
                    }));
        auto start = std::chrono::steady_clock::now();
        while (!done) {
            queue.drain();
            // Sampled about every 2 ms, so a shorter spike can go unseen.
            peak = std::max(peak, residentKb());
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["ok"] = result.ok() && result.received == static_cast<std::int64_t>(kSize);
        state.counters["rss_growth_mb"] = static_cast<double>(peak - before) / 1024.0;
        state.counters["mb_per_s"] = 500 / seconds;
        if (toMainThread) state.counters["streamed_mb"] = static_cast<double>(streamed) / (1 << 20);
    }
    // When streaming, nothing was saved here and the result of the remove is ignored.
    std::remove(path.c_str());
}

void BM_Download500MbToFile(benchmark::State& state) { download(state, false); }
void BM_Download500MbToMainThread(benchmark::State& state) { download(state, true); }
// The main thread mostly sleeps while the transfer runs, so wall-clock time is reported, not its
// processor time.
BENCHMARK(BM_Download500MbToFile)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Download500MbToMainThread)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace pellomar
