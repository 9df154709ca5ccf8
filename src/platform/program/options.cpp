#include "platform/program/options.h"

#include "platform/device/profile.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>
#include <fmt/ranges.h>
#include <sys/stat.h>

#include <map>

namespace pellomar {

namespace {
const std::map<std::string, Edition> editions = {{"school", Edition::School},
                                                 {"main", Edition::Main},
                                                 {"channel", Edition::Channel},
                                                 {"organization", Edition::Organization},
                                                 {"nursery", Edition::Nursery}};

bool isFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
} // namespace

const char* editionName(Edition edition) {
    for (auto& [name, e] : editions)
        if (e == edition) return name.c_str();
    return "school";
}

ParsedOptions parseOptions(int argc, const char* const* argv) {
    ParsedOptions out;
    ProgramOptions& o = out.options;
    CLI::App app{"Pellomar: music lessons, games and practice for young children.", "pellomar"};
    std::string edition = "school";
    double seconds = -1;
    int game = -1;
    app.add_flag("--headless", o.headless, "No window or sound card; a virtual clock runs as fast as the CPU allows");
    app.add_option("--edition", edition, "school (default), main, channel, organization or nursery");
    app.add_option("--data-dir", o.dataDir, "Writable folder (default: the XDG data folder)");
    app.add_option("--server", o.server, "A server other than the embedded one");
    app.add_option("--server-log", o.serverLogs,
                   "A request log of that server (one JSON object a line) that scenarios count hits and posts from")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    app.add_option("--seed", o.seed, "Random seed");
    app.add_option("--open", o.open, "Open this scene once the home screen is up: 'Scene?a=1&b=2'");
    app.add_option("--game", game, "Open the sample of this game type once the home screen is up");
    app.add_option("--mic", o.mic, "The microphone hears this file");
    app.add_option("--mic-font", o.micFont,
                   "A scenario's sung, played, plucked and strummed notes sound from this General MIDI sound font");
    app.add_option("--camera", o.camera, "The cameras film this video instead of their test card");
    app.add_option("--play", o.play, "Run a scenario");
    app.add_flag("--play-early", o.playEarly, "Start the scenario with the first frame, before the home screen is up");
    app.add_option("--seconds", seconds, "Quit after this many seconds of app time once the home screen is up");
    app.add_option("--screenshot", o.screenshot, "Save the last frame as PNG");
    app.add_option("--trace", o.trace, "Write one JSON object a line for scenes, panels, requests, sounds and errors");
    app.add_flag("--developer", o.developer, "Keys reach the whole app");
    app.add_flag("--check-redraw", o.checkRedraw,
                 "Draw every frame, also when nothing changed, and report a picture that changed unnoticed");
    app.add_option("--device", o.device,
                   "The device profile: " + fmt::format("{}", fmt::join(deviceProfileNames(), ", ")));
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        out.exitNow = 0;
        out.message = app.help();
        return out;
    } catch (const CLI::ParseError& e) {
        out.exitNow = 2;
        out.message = fmt::format("pellomar: {} (see pellomar --help)", e.what());
        return out;
    }
    const auto bad = [&](std::string text) {
        out.exitNow = 2;
        out.message = "pellomar: " + std::move(text);
        return out;
    };
    auto e = editions.find(edition);
    if (e == editions.end())
        return bad(fmt::format("--edition {}: not an edition (school, main, channel, organization, nursery)", edition));
    o.edition = e->second;
    if (seconds >= 0) o.seconds = seconds;
    else if (app.count("--seconds")) return bad(fmt::format("--seconds {}: must not be negative", seconds));
    if (app.count("--game")) {
        if (game < 0) return bad(fmt::format("--game {}: not a game type", game));
        o.game = game;
    }
    if (!o.play.empty() && !isFile(o.play)) return bad(fmt::format("--play {}: no such file", o.play));
    if (!o.mic.empty() && !isFile(o.mic)) return bad(fmt::format("--mic {}: no such file", o.mic));
    if (!o.micFont.empty() && !isFile(o.micFont)) return bad(fmt::format("--mic-font {}: no such file", o.micFont));
    if (!o.camera.empty() && !isFile(o.camera)) return bad(fmt::format("--camera {}: no such file", o.camera));
    const auto names = deviceProfileNames();
    if (std::find(names.begin(), names.end(), o.device) == names.end())
        return bad(fmt::format("--device {}: not a device profile ({})", o.device, fmt::join(names, ", ")));
    if (!o.server.empty() && o.server.rfind("http://", 0) != 0 && o.server.rfind("https://", 0) != 0)
        return bad(fmt::format("--server {}: not an http:// or https:// address", o.server));
    return out;
}

} // namespace pellomar
