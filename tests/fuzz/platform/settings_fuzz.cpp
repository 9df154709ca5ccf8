// A settings file read back after a crash, a full disk or tampering: any bytes open to settings whose every key reads,
// and a change is written whole.
#include "platform/io/files.h"
#include "platform/io/settings.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>

namespace {
const std::string& folder() {
    static const std::string made = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "pellomar-fuzz-settings-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        return pattern;
    }();
    return made;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pellomar;
    // The folder is made before the clean-up is registered, so that it is still there when the clean-up runs.
    static const int cleanUp = (folder(), std::atexit([] { std::filesystem::remove_all(folder()); }));
    (void)cleanUp;
    const std::string path = folder() + "/settings.json";
    std::filesystem::remove_all(folder());
    std::filesystem::create_directories(folder());
    if (!writeFileAtomic(path, std::span(reinterpret_cast<const std::byte*>(data), size))) return 0;
    Settings settings(path);
    for (const auto& key : settings.keys()) {
        (void)settings.getInt(key);
        (void)settings.getFloat(key);
        (void)settings.getString(key);
    }
    settings.setInt("eye_care", 1);
    Settings again(path);
    if (again.getInt("eye_care") != 1) __builtin_trap();
    return 0;
}
