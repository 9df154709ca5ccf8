// Makes the app's sounds and videos from their recipes; only those whose recipe changed.
//   pellomar-media RECIPES_FOLDER OUTPUT_FOLDER [--assets APP_ASSETS] [--stage sounds|videos|archives]
//                  [--part I/N] [--verbose]
// With a stage, only that stage's recipes; with a part, only the I-th of N parts of them (from 1), so that the build
// runs N at once, each as one of its jobs.
#include "recipe.h"

#include "platform/window/display.h"

#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

constexpr const char* kUsage = "usage: %s RECIPES_FOLDER OUTPUT_FOLDER [--assets APP_ASSETS] "
                               "[--stage sounds|videos|archives] [--part I/N] [--verbose]\n";

bool readStage(std::string_view name, pellomar::media::BuildSettings& settings) {
    using pellomar::media::RecipeStage;
    if (name == "sounds") settings.stage = RecipeStage::Sounds;
    else if (name == "videos") settings.stage = RecipeStage::Videos;
    else if (name == "archives") settings.stage = RecipeStage::Archives;
    else return false;
    return true;
}

bool readPart(const char* text, pellomar::media::BuildSettings& settings) {
    int part = 0, parts = 0;
    char end = 0;
    if (std::sscanf(text, "%d/%d%c", &part, &parts, &end) != 2 || parts < 1 || parts > 256 || part < 1 || part > parts)
        return false;
    settings.part = part - 1;
    settings.parts = parts;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, kUsage, argv[0]);
        return 2;
    }
    pellomar::media::BuildSettings settings;
    settings.recipes = argv[1];
    settings.outputs = argv[2];
    for (int i = 3; i < argc; ++i) {
        if (std::strcmp(argv[i], "--verbose") == 0) settings.verbose = true;
        else if (std::strcmp(argv[i], "--assets") == 0 && i + 1 < argc) settings.assets = argv[++i];
        else if (std::strcmp(argv[i], "--stage") == 0 && i + 1 < argc && readStage(argv[i + 1], settings)) ++i;
        else if (std::strcmp(argv[i], "--part") == 0 && i + 1 < argc && readPart(argv[i + 1], settings)) ++i;
        else {
            std::fprintf(stderr, "unknown option or value %s\n", argv[i]);
            std::fprintf(stderr, kUsage, argv[0]);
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
