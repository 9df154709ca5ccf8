// `pellomar-server`: the sample server on its own, for the app's `--server` option.
#include "standins/server/sample_server.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

namespace {
// A signal handler may do very little, so it just sets this flag and the main loop polls it.
// `volatile` makes the loop read it afresh.
volatile std::sig_atomic_t stopping = 0;
void onSignal(int) { stopping = 1; }

/// "faults met: 12 (cut 3, fail 4, garbled 2, retyped 3)".
void tellFaults(const std::map<std::string, int>& counts) {
    // The total is printed even when it is 0; the list in brackets appears only if some kind has
    // been counted.
    int all = 0;
    std::string each;
    for (auto& [kind, count] : counts) {
        all += count;
        each += (each.empty() ? "" : ", ") + kind + " " + std::to_string(count);
    }
    std::printf("faults met: %d%s\n", all, each.empty() ? "" : (" (" + each + ")").c_str());
    // Output to a pipe or a file is buffered, so without the flush a reader would see the line
    // much later.
    std::fflush(stdout);
}

// Returns the exit code for a wrong call, so callers can pass it straight on; `--help` prints the
// same text but exits with 0.
int usage(const char* self) {
    std::fprintf(
        stderr,
        "usage: %s --samples DIR --data DIR [--content DIR] [--public-url URL] [--content-url URL]\n"
        "          [--port N] [--faults RATE] [--retyped RATE] [--seed N] [--max-stall SECONDS] [--log FILE]\n"
        "          [--post-latency SECONDS] [--rate BYTES] [--drip PREFIX]\n"
        "  --content DIR      the published content tree (default: the build's, beside this program)\n"
        "  --public-url URL   the address clients reach this server by (default: the Host or\n"
        "                     X-Forwarded-Host a request came with)\n"
        "  --content-url URL  where the content tree is served (default: the public address)\n"
        "  --log FILE         every request answered and every post kept, one JSON object a line\n"
        "  --post-latency SECONDS  each keyed post waits up to that long, part before it is taken, the rest after\n"
        "  --rate BYTES       content files are sent at most that many bytes a second\n"
        "  --drip PREFIX      every answer under that path (\"/\": all) comes a byte a second, without end\n"
        "  --faults RATE   that share of requests fails, stalls, is cut off or comes back garbled\n"
        "  --retyped RATE  that share of the other JSON replies has members of the wrong type\n"
        "The faults met so far, by kind, are printed every ten seconds while they grow, and at the end.\n",
        self);
    return 2;
}
} // namespace

// Reads the options, checks them, looks for a content tree if none was named, then runs the server
// until SIGINT or SIGTERM. Exits with 0 after a normal stop or `--help`, 1 if the server can't
// start and 2 for wrong options.
int main(int argc, char** argv) {
    pellomar::server::ServerSettings settings;
    settings.port = 8080;
    double faultRate = 0, retypedRate = 0, maxStall = 12;
    unsigned long long seed = 1;
    std::string drip;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // These options take a value and match only if another argument follows; as the last word,
        // one of them ends in the usage text.
        if ((arg == "--samples" || arg == "--data" || arg == "--port" || arg == "--faults" || arg == "--retyped" ||
             arg == "--seed" || arg == "--max-stall" || arg == "--content" || arg == "--public-url" ||
             arg == "--content-url" || arg == "--log" || arg == "--post-latency" || arg == "--rate" ||
             arg == "--drip") &&
            i + 1 < argc) {
            const char* value = argv[++i];
            // The closing `else` takes whatever the chain doesn't name as the port. A new option
            // therefore needs an entry both in the condition above and in this chain, or its value
            // would land in the port.
            if (arg == "--samples") settings.samples = value;
            else if (arg == "--data") settings.data = value;
            else if (arg == "--faults") faultRate = std::atof(value);
            else if (arg == "--retyped") retypedRate = std::atof(value);
            else if (arg == "--seed") seed = std::strtoull(value, nullptr, 10);
            else if (arg == "--max-stall") maxStall = std::atof(value);
            else if (arg == "--content") settings.content = value;
            else if (arg == "--public-url") settings.publicUrl = value;
            else if (arg == "--content-url") settings.contentUrl = value;
            else if (arg == "--log") settings.log = value;
            else if (arg == "--post-latency") settings.postLatency = std::atof(value);
            else if (arg == "--rate") settings.bytesPerSecond = std::atof(value);
            else if (arg == "--drip") drip = value;
            else settings.port = std::atoi(value);
        } else if (arg == "--help" || arg == "-h") {
            usage(argv[0]);
            return 0;
        } else {
            std::fprintf(stderr, "unknown option: %s\n", arg.c_str());
            return usage(argv[0]);
        }
    }
    // Samples and data are required. Both rates are shares from 0 to 1 with the ends allowed,
    // while the longest stall must be above 0.
    if (settings.samples.empty() || settings.data.empty() || settings.port < 0 || settings.port > 65535 ||
        faultRate < 0 || faultRate > 1 || retypedRate < 0 || retypedRate > 1 || maxStall <= 0 ||
        settings.postLatency < 0 || settings.bytesPerSecond < 0)
        return usage(argv[0]);
    if (settings.content.empty()) {
        std::error_code ec;
        // Goes two levels up from the program file: "/build/bin/pellomar-server" looks for
        // "/build/published". The link exists on Linux; where it can't be read, `ec` is set and
        // the content setting stays empty. A folder without an index.json isn't taken either.
        const auto beside =
            std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "published";
        if (!ec && std::filesystem::is_regular_file(beside / "index.json", ec)) settings.content = beside;
    }
    pellomar::server::SampleServer server(settings);
    // The faults are set up before `start`, so even the first request can meet them.
    server.randomFaults(faultRate, seed, maxStall);
    server.retypedReplies(retypedRate);
    if (!drip.empty()) server.injectFault(drip, pellomar::server::FaultKind::Drip, -1);
    if (!server.start()) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%d\n", settings.port);
        return 1;
    }
    std::printf("serving %s on %s\n", settings.samples.c_str(), server.baseUrl().c_str());
    std::fflush(stdout);
    // Installed once the server is up; until then a signal has its default effect and ends the
    // process at once.
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    // Holds the counts last printed. It starts out empty, so nothing is reported before the first
    // fault.
    std::map<std::string, int> told;
    for (int tick = 1; !stopping; ++tick) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // 100 ticks of 100 ms make the ten seconds, while the short sleep lets a stop be noticed
        // within about a tenth of a second. `told` takes the very counts that are printed, so
        // faults that arrive between the two calls aren't reported twice.
        if (tick % 100 == 0 && server.faultCounts() != told) tellFaults(told = server.faultCounts());
    }
    tellFaults(server.faultCounts());
    return 0;
}
