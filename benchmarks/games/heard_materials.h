// What the heard-note figures are measured on: a scenario's notes as the built-in tones sound them, and as each
// General MIDI sound font of the build's test notes (tools/test-notes: the app's own font and three others) sounds
// them through the program's --mic-font, a choir singing and a piano playing. A figure is one benchmark a material,
// named after it ("BM_PianoHeardNoteJudged/musescore"), so that each material has its own row in figures.txt.
#pragma once

#include "pellomar_dirs.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace pellomar::bench {

struct HeardMaterial {
    std::string name; // "tones", or the font's name in the build's list: "timgm" (the app's own), "musescore", ...
    std::string font; // the font's file; empty for the built-in tones

    /// The program's options that make a scenario's notes sound from this material.
    std::string option() const { return font.empty() ? std::string() : "--mic-font " + font; }
    /// Why the material cannot be played here (its font is not installed), or nothing.
    std::string missing() const {
        return font.empty() || std::filesystem::is_regular_file(font) ? std::string() : font + " is not installed";
    }
};

/// The built-in tones (first: what a figure is measured on when no material is named), then each font of the
/// build's list in its order.
inline const std::vector<HeardMaterial>& heardMaterials() {
    static const std::vector<HeardMaterial> materials = [] {
        std::vector<HeardMaterial> list{{"tones", ""}};
        std::ifstream fonts(std::string(PELLOMAR_BINARY_DIR) + "/test-notes/fonts.txt");
        for (HeardMaterial font; fonts >> font.name >> font.font;) list.push_back(font);
        return list;
    }();
    return materials;
}

/// A heard-note benchmark on one material.
using HeardRun = std::function<void(benchmark::State&, const HeardMaterial&)>;

/// Registers `run` once a material as NAME/MATERIAL, each shaped by `shape` (its arguments, iterations and unit); a
/// material whose font is missing fails its benchmark with the reason. Meant for a namespace-scope initialiser:
/// `[[maybe_unused]] const bool registered = bench::onEveryMaterial("BM_X", run);`.
inline bool onEveryMaterial(
    const std::string& name, const HeardRun& run,
    const std::function<void(benchmark::internal::Benchmark*)>& shape = [](benchmark::internal::Benchmark* b) {
        b->Iterations(1)->Unit(benchmark::kMillisecond);
    }) {
    for (const HeardMaterial& material : heardMaterials()) {
        auto* benchmark = benchmark::RegisterBenchmark((name + "/" + material.name).c_str(),
                                                       [run, material](benchmark::State& state) {
                                                           if (const std::string why = material.missing(); !why.empty())
                                                               return state.SkipWithError(why.c_str());
                                                           run(state, material);
                                                       });
        shape(benchmark);
    }
    return true;
}

} // namespace pellomar::bench
