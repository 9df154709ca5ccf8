// Every template under assets/ builds and instantiates with the app's own types: a wrong field, method or asset
// name anywhere fails here, naming the file and the place.
#include "app/wiring/app_start.h"
#include "platform/io/files.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <filesystem>
#include "pellomar_dirs.h"

using namespace pellomar;

namespace {

namespace fs = std::filesystem;

/// Templates are the Lua files of assets/ outside the scripts folder, less the kits, which hold parts, and the scenes
/// of drawn videos, which the video builder plays with its own scripts.
std::vector<std::string> templatePaths(const fs::path& assets) {
    std::vector<std::string> out;
    for (auto& entry : fs::recursive_directory_iterator(assets)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".lua") continue;
        const std::string rel = fs::relative(entry.path(), assets).generic_string();
        if (rel.starts_with("lua/") || entry.path().filename() == "kit.lua" || rel.ends_with(".scene.lua")) continue;
        out.push_back(rel);
    }
    std::sort(out.begin(), out.end());
    return out;
}

TEST(Templates, EveryTemplateOfTheAssetsInstantiates) {
    pellomar::testing::TestWorld world;
    const fs::path assets = fs::path(PELLOMAR_SOURCE_DIR) / "assets";
    Folders f = folders();
    f.packaged = assets.string();
    // Sounds and videos come from their recipes, made by the build.
    f.built = std::string(PELLOMAR_BINARY_DIR) + "/assets";
    setFolders(f);
    app::registerAllTypes(Registry::global());

    const auto paths = templatePaths(assets);
    ASSERT_FALSE(paths.empty());
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        try {
            Node& n = TemplateLibrary::global().instantiate(path);
            destroyNow(n);
        } catch (const std::exception& e) { ADD_FAILURE() << e.what(); }
        world.frames(1);
    }
    EXPECT_EQ(caughtFaults(), 0);
}

} // namespace
