// A headless world on the app's own templates, for tests and benchmarks: the source tree's assets, the program's own
// writable and cache folders (tests/support/own_folders.cpp), and the types of src/'s folders registered from the
// lowest up to the one the code at hand lies in.
#pragma once

#include "app/wiring/scenes.h"
#include "bridge/register_types.h"
#include "content/register_types.h"
#include "core/register_types.h"
#include "engines/register_types.h"
#include "game_kit/register_types.h"
#include "games/register_types.h"
#include "lesson/register_types.h"
#include "notation/register_types.h"
#include "platform/io/files.h"
#include "platform/io/settings.h"
#include "platform/register_types.h"
#include "platform/script/type.h"
#include "practice/register_types.h"
#include "recording/register_types.h"
#include "support/test_world.h"
#include "ui/register_types.h"

#include <cstddef>
#include <string>
#include <string_view>
#include "pellomar_dirs.h"

namespace pellomar::testing {

/// The folders of src/ that register types, in the order they may include each other.
enum class Layer { Platform, Core, Ui, Bridge, Content, Engines, GameKit, Lesson, Notation, Recording, Practice, Games, App };

namespace detail {
/// Registers a folder's types unless the registry already holds `probe`, one of them.
inline void registerOnce(Registry& registry, std::string_view probe, void (*registerTypes)(Registry&)) {
    if (!registry.find(probe)) registerTypes(registry);
}
} // namespace detail

/// Registers the types of every folder from platform/ up to `top`, lower folders first as the app does. A folder
/// already registered is skipped, so that every fixture of a program may call it. Only the folders up to `top` need
/// be linked.
template <Layer top>
void registerLayers(Registry& registry = Registry::global()) {
    using enum Layer;
    detail::registerOnce(registry, "RectTransform", platform::registerTypes);
    if constexpr (top >= Core) detail::registerOnce(registry, "EventManager", core::registerTypes);
    if constexpr (top >= Ui) detail::registerOnce(registry, "ClickListener", ui::registerTypes);
    if constexpr (top >= Bridge) detail::registerOnce(registry, "NativeBridgeHelper", bridge::registerTypes);
    if constexpr (top >= Content) detail::registerOnce(registry, "LoadResourceScene", content::registerTypes);
    if constexpr (top >= Engines) detail::registerOnce(registry, "AndroidCallbackHelper", engines::registerTypes);
    if constexpr (top >= GameKit) detail::registerOnce(registry, "LittleGameBase", game_kit::registerTypes);
    if constexpr (top >= Lesson) detail::registerOnce(registry, "ItemOperate", lesson::registerTypes);
    if constexpr (top >= Notation) detail::registerOnce(registry, "MusicalNotationGameLayer", notation::registerTypes);
    if constexpr (top >= Recording) detail::registerOnce(registry, "CameraImage", recording::registerTypes);
    if constexpr (top >= Practice) detail::registerOnce(registry, "ToggleSwitch", practice::registerTypes);
    if constexpr (top >= Games) detail::registerOnce(registry, "BirdGameLayer", games::registerTypes);
    if constexpr (top >= App) detail::registerOnce(registry, "AppLaunchScene", app::registerAppTypes);
}

/// Readies what a world of the app's templates starts on: the packaged files are the source tree's assets, and,
/// when given a build folder, the built files the media that build made (`PELLOMAR_BINARY_DIR`); the writable and
/// cache folders are the program's own, made, with the shared settings reopened on them; the types of the folders up
/// to `top` are registered.
template <Layer top>
void readyLayers(std::string_view buildFolder = {}) {
    Folders own = defaultFolders();
    own.packaged = std::string(PELLOMAR_SOURCE_DIR) + "/assets";
    own.built = buildFolder.empty() ? std::string() : std::string(buildFolder) + "/assets";
    setFolders(own);
    makeFolders(own.writable);
    Settings::reopenShared();
    registerLayers<top>();
}

namespace detail {
template <Layer top>
struct ReadiedLayers {
    explicit ReadiedLayers(std::string_view buildFolder) { readyLayers<top>(buildFolder); }
};
} // namespace detail

/// A headless world with one blank scene, started once the folders up to `top` are readied (`readyLayers`).
template <Layer top>
class LayerWorld : private detail::ReadiedLayers<top>, public TestWorld {
public:
    explicit LayerWorld(std::string_view buildFolder = {}, EngineSettings settings = {.headless = true})
        : detail::ReadiedLayers<top>(buildFolder), TestWorld(settings) {}
};

/// How many nodes the tree under `root` holds, `root` included: what a score or a board keeps alive while it plays.
inline std::size_t nodesUnder(const Node& root) {
    std::size_t n = 0;
    root.visit([&](const Node&) {
        ++n;
        return true;
    });
    return n;
}

} // namespace pellomar::testing
