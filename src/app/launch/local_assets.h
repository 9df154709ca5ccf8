// The app's own asset update while content delivery has none of its own: asks the asset index, keeps the installed
// archives in "AssetBundles/" of the writable folder, verifies them against their index and, on repair, builds them
// again from the packaged files. The script archive "lua.ab" is made from the packaged "lua/" folder.
#pragma once

#include "core/lua/lua_manager.h"

#include <functional>
#include <optional>
#include <string>

namespace pellomar::local_assets {

/// The update that the start-up scene runs.
void update(bool forceMd5, std::function<void(float, const std::string&)> progress, std::function<void(bool)> done);
/// The installed archive's scripts, or nothing when it is missing or damaged.
std::optional<ScriptArchive> readScripts();
/// The folder of the installed archives.
std::string installFolder();

} // namespace pellomar::local_assets
