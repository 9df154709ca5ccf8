// Makes the app's sounds and videos from their recipes; only those whose recipe changed.
//   pellomar-media RECIPES_FOLDER OUTPUT_FOLDER [--assets APP_ASSETS] [--verbose]
#include "recipe.h"

#include "platform/window/display.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s RECIPES_FOLDER OUTPUT_FOLDER [--assets APP_ASSETS] [--verbose]\n", argv[0]);
        return 2;
    }
    pellomar::media::BuildSettings settings;
    settings.recipes = argv[1];
    settings.outputs = argv[2];
    for (int i = 3; i < argc; ++i) {
        if (std::strcmp(argv[i], "--verbose") == 0) settings.verbose = true;
        else if (std::strcmp(argv[i], "--assets") == 0 && i + 1 < argc) settings.assets = argv[++i];
        else {
            std::fprintf(stderr, "unknown option %s\n", argv[i]);
            return 2;
        }
    }
    auto report = pellomar::media::buildAll(settings);
    pellomar::Display::closeSurface(); // the drawn videos' GL driver threads end before the process does
    for (auto& f : report.failures) std::fprintf(stderr, "media: %s\n", f.c_str());
    if (settings.verbose || report.built > 0)
        std::printf("media: %d made, %d up to date\n", report.built, report.upToDate);
    return report.failures.empty() ? 0 : 1;
}
