// The app's folders, set once by `app/` at start-up: packaged read-only files, the writable data folder and the
// temporary cache. None ends with "/".
#pragma once

#include <string>

namespace pellomar {

struct AppPaths {
    static inline std::string packaged;
    static inline std::string writable;
    static inline std::string cache;
    /// The bundle identifier of the edition being run, and the app's own version.
    static inline std::string bundleId = "com.tessivar.campus";
    static inline std::string appVersion = "1.0.0";
    static inline std::string deviceName = "Pellomar";
};

} // namespace pellomar
