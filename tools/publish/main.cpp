// Publishes the content tree.
//   pellomar-publish --packaged FOLDER --out FOLDER SAMPLES...
#include "publish/publish.h"

#include <cstdio>
#include <cstring>

// Turns the arguments into settings, hands them to publishTree and reports its result as exit code
// 0, 1 for failures or 2 for bad usage.
int main(int argc, char** argv) {
    pellomar::publish::PublishSettings settings;
    for (int i = 1; i < argc; ++i) {
        // Moves i onto the value so the loop skips it; a flag that comes last yields null and
        // leaves its setting unchanged.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (std::strcmp(argv[i], "--out") == 0) {
            if (auto v = value()) settings.output = v;
        } else if (std::strcmp(argv[i], "--packaged") == 0) {
            if (auto v = value()) settings.packaged = v;
        } else {
            // Order matters: for the same relative path, publishTree takes the later folder's
            // file.
            settings.samples.emplace_back(argv[i]);
        }
    }
    if (settings.output.empty() || settings.packaged.empty()) {
        std::fprintf(stderr, "usage: %s --packaged FOLDER --out FOLDER SAMPLES...\n", argv[0]);
        return 2;
    }
    const auto report = pellomar::publish::publishTree(settings);
    for (auto& f : report.failures) std::fprintf(stderr, "publish: %s\n", f.c_str());
    std::printf("publish: %d files copied, %d kept, into %s\n", report.copied, report.kept,
                settings.output.c_str());
    // One failed file does not stop the others, so files may have been published even when this
    // returns 1.
    return report.failures.empty() ? 0 : 1;
}
