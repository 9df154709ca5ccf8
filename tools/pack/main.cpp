// Packs the packaged folders into asset archives.
//   pellomar-pack --out FOLDER [--games FOLDER] [--config FILE] [--version N] SOURCE...
#include "pack/pack.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    pellomar::pack::PackSettings settings;
    for (int i = 1; i < argc; ++i) {
        // Steps past the option's value, so the loop does not take it for a source. An option at
        // the very end yields null and leaves its setting as it was.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (std::strcmp(argv[i], "--out") == 0) {
            if (auto v = value()) settings.output = v;
        } else if (std::strcmp(argv[i], "--config") == 0) {
            if (auto v = value()) settings.buildConfig = v;
        } else if (std::strcmp(argv[i], "--games") == 0) {
            if (auto v = value()) settings.gamesOutput = v;
        } else if (std::strcmp(argv[i], "--version") == 0) {
            if (auto v = value()) settings.version = v;
        } else {
            // The order of sources matters: when two hold the same path, the later one wins.
            settings.sources.emplace_back(argv[i]);
        }
    }
    if (settings.output.empty() || settings.sources.empty()) {
        std::fprintf(stderr, "usage: %s --out FOLDER [--games FOLDER] [--config FILE] [--version N] SOURCE...\n",
                     argv[0]);
        // Exit codes: 2 for missing arguments, 1 when something failed to pack, 0 otherwise.
        return 2;
    }
    auto report = pellomar::pack::packAll(settings);
    // Failures do not stop the run, so there may be several, next to archives that were written.
    for (auto& f : report.failures) std::fprintf(stderr, "pack: %s\n", f.c_str());
    if (report.written > 0)
        std::printf("pack: %d archives written, %d unchanged, version %s\n", report.written, report.unchanged,
                    report.version.c_str());
    return report.failures.empty() ? 0 : 1;
}
