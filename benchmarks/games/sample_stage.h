// What the game benchmarks share: a sample's material as the game show hands it over (its media already stored
// in the build's sample tree), and a game-show host in a headless world that opens a type on it.
#pragma once

#include "app/wiring/app_start.h"
#include "game_kit/base/little_game_base.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "support/source_assets.h"
#include "support/test_world.h"

#include <fstream>
#include <sstream>
#include <string>
#include "pellomar_dirs.h"

namespace pellomar::bench {

/// The address of a stored sample file, under `samples/games/`.
inline std::string storedSample(const std::string& file) {
    return "file://" + std::string(PELLOMAR_BINARY_DIR) + "/samples/games/" + file;
}

/// The "game_data" of a sample's material.json, its "{files}" made stored addresses.
inline std::string sampleMaterial(const std::string& folder) {
    std::ifstream in(std::string(PELLOMAR_SOURCE_DIR) + "/samples/games/" + folder + "/material.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string json = text.str();
    for (std::size_t at = json.find("{files}"); at != std::string::npos; at = json.find("{files}"))
        json.replace(at, 7, storedSample(folder + "/"));
    const std::size_t start = json.find("\"game_data\"");
    const std::size_t end = json.rfind("]");
    if (start == std::string::npos || end == std::string::npos) return "{}";
    return "{" + json.substr(start, end - start + 1) + "}";
}

struct SampleStage {
    pellomar::testing::TestWorld world;
    Node* host = nullptr;
    SampleStage() {
        pellomar::testing::useSourceAssets(PELLOMAR_BINARY_DIR);
        if (!Registry::global().find("LittleGameBase")) app::registerAllTypes(Registry::global());
        host = TemplateLibrary::global().instantiate("game_kit/game_show_scene.lua").find("Host");
        world.frames(1);
    }
    LittleGameBase* open(int type, const std::string& data) {
        LittleGameBase* game = LittleGameBase::SetData(type, data, host, LittleGameMode::Homework);
        LittleGameBase::BranchPlay(type);
        world.frames(1);
        return game;
    }
};

} // namespace pellomar::bench
