// Makes the app's sounds and videos from their recipes; only those whose recipe changed.
//   pellomar-media RECIPES_FOLDER OUTPUT_FOLDER [--verbose]
#include "recipe.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s RECIPES_FOLDER OUTPUT_FOLDER [--verbose]\n", argv[0]);
        return 2;
    }
    pellomar::media::BuildSettings settings;
    settings.recipes = argv[1];
    settings.outputs = argv[2];
    settings.verbose = argc > 3 && std::strcmp(argv[3], "--verbose") == 0;
    auto report = pellomar::media::buildAll(settings);
    for (auto& f : report.failures) std::fprintf(stderr, "media: %s\n", f.c_str());
    if (settings.verbose || report.built > 0)
        std::printf("media: %d made, %d up to date\n", report.built, report.upToDate);
    return report.failures.empty() ? 0 : 1;
}
