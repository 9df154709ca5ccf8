// The packer: turns the packaged folders into asset archives with their index, dependency, load-configuration,
// MD5-list and version files, as a static tree that any web server can serve.
//
// Each top-level folder is one archive "<folder>.ab" (the build configuration may merge folders into one archive,
// limit the folders packed and skip files by suffix or name). Several source roots are merged by relative path, so
// the sounds made from recipes join the art beside them. Output is reproducible: entries are sorted and carry no
// time. An archive whose bytes did not change keeps its file, and the version moves only when the list changes.
// The games' folders ("games/<folder>/") may go to a folder of their own, one archive per game folder.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pellomar::pack {

struct PackSettings {
    std::vector<std::string> sources;
    /// The archive folder written.
    std::string output;
    /// The build configuration; none for every folder, nothing skipped.
    std::string buildConfig;
    /// Forces the version text.
    std::optional<std::string> version;
    /// The mini-game archive folder written: each folder below "games/" becomes one archive there, with the
    /// mini-game index, version list, side files and packaged-file list. Empty packs them with the main archives.
    std::string gamesOutput;
};

struct PackReport {
    int written = 0;
    int unchanged = 0;
    std::string version;
    std::vector<std::string> archives;
    std::vector<std::string> failures;
};

PackReport packAll(const PackSettings& settings);

/// Quoted texts of a template or data file that may name assets: "kit/buttons/round", 'Audios/chime'.
std::vector<std::string> quotedTexts(const std::string& text);

} // namespace pellomar::pack
