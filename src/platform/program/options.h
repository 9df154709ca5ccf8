// The program's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pellomar {

enum class Edition { School, Main, Channel, Organization, Nursery };

struct ProgramOptions {
    /// No window or sound card; one virtual clock drives everything, as fast as the CPU allows.
    bool headless = false;
    Edition edition = Edition::School;
    std::string dataDir;
    std::string server;
    /// Request logs of the servers a scenario is played against (`--server`), which its words count hits and posts
    /// from: one JSON object a line, as the sample server's `--log` writes them.
    std::vector<std::string> serverLogs;
    std::uint64_t seed = 1;
    /// Once the home screen is up: open this scene ("Scene?a=1&b=2"), or the sample of this game type.
    std::string open;
    std::optional<int> game;
    /// The microphone hears this file from the moment it is first opened.
    std::string mic;
    /// A General MIDI sound font that the notes a scenario sings, plays, plucks or strums sound from, instead of the
    /// built-in tones: its choir, piano, steel and nylon guitar, over a quiet room's noise.
    std::string micFont;
    /// The cameras film this video (looped) instead of their test card.
    std::string camera;
    /// A scenario to play.
    std::string play;
    /// The scenario plays from the first frame, before the home screen is up.
    bool playEarly = false;
    /// Quit this many seconds of app time after the home screen is up.
    std::optional<double> seconds;
    std::string screenshot;
    std::string trace;
    /// Keys reach the whole app, not only text fields.
    bool developer = false;
    bool checkRedraw = false;
    /// The device the app believes it runs on.
    std::string device = "android-tablet";
};

const char* editionName(Edition edition);

struct ParsedOptions {
    ProgramOptions options;
    /// 0 to run; otherwise the exit status (0 after --help, 2 for bad usage) with `message` to print.
    std::optional<int> exitNow;
    std::string message;
};

/// Reads the command line. Unknown options, bad values and missing files give one message naming the place.
ParsedOptions parseOptions(int argc, const char* const* argv);

} // namespace pellomar
