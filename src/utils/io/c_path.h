// The app's writable data folder, as the utility libraries see it.
#pragma once

#include <string>

namespace pellomar {

class C_Path {
public:
    /// The writable data folder: the one set here, else the engine's writable folder. Cached on first use.
    static const std::string& o_dataPath();
    /// Chosen by the app at start-up (`--data-dir`); also how tests point the libraries at a scratch folder.
    static void setDataPath(std::string path);
};

/// Milliseconds since 1970 (UTC): the engine's wall clock once it runs (virtual when headless), else the system's.
int64_t wallClockNowMs();

} // namespace pellomar
