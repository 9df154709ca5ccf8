/*
 * Keeps one process-wide data folder path behind a mutex, filled in on first read, and tells the
 * current time in milliseconds.
 */
#include "utils/io/c_path.h"

#include "platform/io/files.h"
#include "platform/scene/engine.h"
#include "platform/scene/time.h"

#include <chrono>
#include <mutex>

namespace pellomar {

namespace {
std::mutex& pathLock() {
    static std::mutex lock;
    return lock;
}
// Empty means not chosen yet: the next o_dataPath call then stores the engine's writable folder,
// so setting an empty path brings that default back.
std::string& dataPath() {
    static std::string path;
    return path;
}
} // namespace

const std::string& C_Path::o_dataPath() {
    std::lock_guard guard(pathLock());
    std::string& path = dataPath();
    if (path.empty()) path = folders().writable;
    return path;
}

void C_Path::setDataPath(std::string path) {
    std::lock_guard guard(pathLock());
    dataPath() = std::move(path);
}

int64_t wallClockNowMs() {
    if (Engine::exists()) return Time::wallClockMs();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace pellomar
