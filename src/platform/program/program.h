// The program: reads the command line, starts the engine and the app, runs frames until the app quits, the
// scenario ends or the time is up, and returns the exit status: 0, 1 after a failed scenario or any caught fault,
// 2 for bad usage.
#pragma once

#include "platform/program/options.h"

#include <functional>
#include <string_view>

namespace pellomar {

class Engine;

struct ProgramHooks {
    /// Starts the app on the engine: registers types, opens the first scene. Runs before the first frame.
    std::function<void(Engine&, const ProgramOptions&)> start;
    /// Whether the home screen is up; runs, `--open` and `--seconds` wait for it. Without it, the app is up at once.
    std::function<bool()> homeReady;
    /// Opens a scene with parameters ("Scene?a=1") or a game type's sample, as the home screen would.
    std::function<void(std::string_view scene)> open;
    std::function<void(int gameType)> openGame;
    /// Runs last, before the engine goes (saves, closes devices).
    std::function<void()> stop;
};

int runProgram(int argc, const char* const* argv, const ProgramHooks& hooks);

} // namespace pellomar
