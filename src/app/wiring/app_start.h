// How the program starts the app: the edition's identity, the embedded sample server, the window, the services of
// the app core wired to the engine and the stand-ins, the first scene, and when the home screen counts as up.
#pragma once

#include "platform/program/program.h"

namespace pellomar {
class Registry;
}

namespace pellomar::app {

ProgramHooks programHooks();

/// Describes the types of every folder to templates, scripts and host messages; once per process.
void registerAllTypes(Registry& registry);

} // namespace pellomar::app
