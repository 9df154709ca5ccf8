// Who the app is: the bundle identifier of the edition being run, and its version; set once by `app/` at start-up.
// The folders are those of `folders()`.
#pragma once

#include <string>

namespace pellomar {

struct AppPaths {
    static inline std::string bundleId = "com.tessivar.campus";
    static inline std::string appVersion = "1.0.0";
    static inline std::string deviceName = "Pellomar";
};

} // namespace pellomar
