// Tests and benchmarks that open the app's templates read them from the source tree.
#pragma once

#include "platform/io/files.h"

#include <optional>
#include <string>
#include <string_view>
#include "pellomar_dirs.h"

namespace pellomar::testing {

/// Points the packaged folder at the source tree's assets/ and, when given a build folder, the built folder at the
/// media that build generated (`useSourceAssets(PELLOMAR_BINARY_DIR)`); the writable and cache folders stay.
inline void useSourceAssets(std::string_view buildFolder = {}) {
    Folders f = folders();
    f.packaged = std::string(PELLOMAR_SOURCE_DIR) + "/assets";
    if (!buildFolder.empty()) f.built = std::string(buildFolder) + "/assets";
    setFolders(f);
}

/// A file of the source tree's assets/, for template sources that stand in for some files and read the rest (the
/// kits) as the app does.
inline std::optional<std::string> sourceAsset(std::string_view path) {
    return readTextFile(std::string(PELLOMAR_SOURCE_DIR) + "/assets/" + std::string(path));
}

} // namespace pellomar::testing
