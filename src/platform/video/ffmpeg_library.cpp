/*
 * Opens the FFmpeg libraries with dlopen, looks up each listed entry with dlsym, and keeps the
 * outcome in one static that both available and calls read.
 */
#include "platform/video/ffmpeg_library.h"

#include "platform/base/log.h"

#include <dlfcn.h>

#include <array>

namespace pellomar::ff {

namespace {

// The libraries of the FFmpeg the program was built against, by their file names.
constexpr std::array kLibraries = {
    "libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR),
    "libswresample.so." AV_STRINGIFY(LIBSWRESAMPLE_VERSION_MAJOR),
    "libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR),
    "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR),
    "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR),
};

struct Loaded {
    Calls calls;
    bool ok = false;
};

Loaded load() {
    Loaded loaded;
    std::array<void*, kLibraries.size()> handles{};
    for (std::size_t i = 0; i < kLibraries.size(); ++i) {
        // RTLD_NOW makes a library with unresolved symbols fail here rather than in the middle of
        // a film.
        handles[i] = dlopen(kLibraries[i], RTLD_NOW | RTLD_LOCAL);
        if (!handles[i]) {
            const char* why = dlerror();
            logError("media: {} cannot be loaded ({}); films do not play", kLibraries[i],
                     why ? why : "no reason given");
            // Leaves calls all null and ok false, as no entry has been looked up yet.
            return loaded;
        }
    }
    auto find = [&](const char* name) -> void* {
        // The handles are asked in order and the first that knows the name wins, so the list need
        // not say which library holds an entry.
        for (void* handle : handles)
            if (void* address = dlsym(handle, name)) return address;
        logError("media: FFmpeg has no entry {}; films do not play", name);
        return nullptr;
    };
    bool all = true;
#define PELLOMAR_FFMPEG_FIND(name)                                                                                     \
    loaded.calls.name = reinterpret_cast<decltype(loaded.calls.name)>(find(#name));                                    \
    all = all && loaded.calls.name;
    PELLOMAR_FFMPEG_CALLS(PELLOMAR_FFMPEG_FIND)
#undef PELLOMAR_FFMPEG_FIND
    // The libraries stay loaded for the life of the program, whether or not every entry was found.
    loaded.ok = all;
    return loaded;
}

const Loaded& loaded() {
    // A static local is initialized once even when threads race for it, and a failed load is kept
    // too, not tried again.
    static const Loaded once = load();
    return once;
}

} // namespace

bool available() { return loaded().ok; }

const Calls& calls() { return loaded().calls; }

} // namespace pellomar::ff
