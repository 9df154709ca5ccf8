/*
 * Connects a host application to the audio devices through C entry points: the host installs
 * callbacks and pushes or pulls sample blocks, which are passed to each attached device in turn.
 * Messages, log lines and work signals go the other way, through the installed callbacks. The
 * callbacks and the record path share one lock, held just long enough to copy them, while the
 * device lock stays held for a whole pass over the devices.
 */
#include "host.h"

#include "engines/native/native_lib.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#define PELLOMAR_EXPORT extern "C" __attribute__((visibility("default")))

namespace pellomar::audio {
namespace {

struct HostState {
    std::mutex mutex;
    AudioHostMessageSink sink = nullptr;
    void* sinkUser = nullptr;
    AudioHostClock clock = nullptr;
    void* clockUser = nullptr;
    AudioHostLogSink logSink = nullptr;
    void* logUser = nullptr;
    AudioHostWorkSink workSink = nullptr;
    void* workUser = nullptr;
    std::string recordFile;
};

HostState& host() {
    static HostState state;
    return state;
}

// Devices have a lock of their own: the registry lock is held only while the list is read or changed, and while a
// device is being called, so that `detach` returns only once no call into the device is running.
std::recursive_mutex& deviceMutex() {
    // Recursive, so that a device may call `attach` or `detach` from inside a call made to it; a
    // plain mutex would deadlock on the same thread.
    static std::recursive_mutex mutex;
    return mutex;
}
std::vector<Device*>& devices() {
    static std::vector<Device*> list;
    return list;
}

uint64_t monotonicMs() {
    // Set on the first call, so this clock starts near 0 then, not at process start.
    static const auto start = std::chrono::steady_clock::now();
    return uint64_t(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
}

} // namespace

namespace {
void tellWork(int32_t begins) {
    AudioHostWorkSink sink;
    void* user;
    {
        std::lock_guard lock(host().mutex);
        sink = host().workSink;
        user = host().workUser;
    }
    // Called after the lock is released: the mutex is not recursive, so a sink that read the clock
    // or logged would otherwise block on itself. A replaced sink may still be finishing a call, so
    // its `user` must outlive that call.
    if (sink) sink(user, begins);
}
} // namespace

void workBegins() { tellWork(1); }
void workEnds() { tellWork(0); }

void sendMessage(const char* method, const std::string& text) {
    AudioHostMessageSink sink;
    void* user;
    {
        std::lock_guard lock(host().mutex);
        sink = host().sink;
        user = host().sinkUser;
    }
    // The text pointer lasts only for this call; a sink that keeps the message must copy it.
    if (sink) sink(user, "AndroidCallbackHelper", method, text.c_str());
}

uint64_t clockMs() {
    AudioHostClock clock;
    void* user;
    {
        std::lock_guard lock(host().mutex);
        clock = host().clock;
        user = host().clockUser;
    }
    return clock ? clock(user) : monotonicMs();
}

void log(Level level, const std::string& text) {
    AudioHostLogSink sink;
    void* user;
    {
        std::lock_guard lock(host().mutex);
        sink = host().logSink;
        user = host().logUser;
    }
    if (sink) sink(user, int32_t(level), text.c_str());
    else std::fprintf(stderr, "[native-lib] %s\n", text.c_str());
}

void attach(Device* device) {
    std::lock_guard lock(deviceMutex());
    auto& list = devices();
    // A second attach of the same device changes nothing, so no block reaches it twice.
    if (std::find(list.begin(), list.end(), device) == list.end()) list.push_back(device);
}

void detach(Device* device) {
    std::lock_guard lock(deviceMutex());
    auto& list = devices();
    list.erase(std::remove(list.begin(), list.end(), device), list.end());
}

std::string recordFilePath() {
    std::lock_guard lock(host().mutex);
    return host().recordFile;
}

} // namespace pellomar::audio

using namespace pellomar::audio;

PELLOMAR_EXPORT void audioHost_setMessageSink(AudioHostMessageSink sink, void* user) {
    std::lock_guard lock(host().mutex);
    host().sink = sink;
    host().sinkUser = user;
}

PELLOMAR_EXPORT void audioHost_setWorkSink(AudioHostWorkSink sink, void* user) {
    std::lock_guard lock(host().mutex);
    host().workSink = sink;
    host().workUser = user;
}

PELLOMAR_EXPORT void audioHost_setClock(AudioHostClock clock, void* user) {
    std::lock_guard lock(host().mutex);
    host().clock = clock;
    host().clockUser = user;
}

PELLOMAR_EXPORT void audioHost_setLogSink(AudioHostLogSink sink, void* user) {
    std::lock_guard lock(host().mutex);
    host().logSink = sink;
    host().logUser = user;
}

PELLOMAR_EXPORT void audioHost_pushInput(const float* samples, int32_t count, int32_t sampleRate) {
    if (!samples || count <= 0 || sampleRate < 1000 || sampleRate > 384000) return;
    // Read before waiting for the device lock, so that a busy device does not push the block's end
    // time later.
    double endMs = double(clockMs());
    std::lock_guard lock(deviceMutex());
    // Walks a copy, because a device attaching another from `hear` could reallocate the list under
    // the loop; the newcomer joins at the next block.
    for (Device* device : std::vector<Device*>(devices())) device->hear(samples, count, sampleRate, endMs);
}

PELLOMAR_EXPORT void audioHost_pullOutput(float* stereo, int32_t frames, int32_t sampleRate) {
    if (!stereo || frames <= 0) return;
    // Cleared before the rate is checked, so a refused rate still yields silence: 480 frames clear
    // 960 interleaved floats.
    std::fill(stereo, stereo + size_t(frames) * 2, 0.0f);
    if (sampleRate < 1000 || sampleRate > 384000) return;
    double startMs = double(clockMs());
    std::lock_guard lock(deviceMutex());
    for (Device* device : std::vector<Device*>(devices())) device->play(stereo, frames, sampleRate, startMs);
    // Limited only after the last device has run, so later devices see the unclipped values; a
    // sample left at 1.4 goes out as 1.0.
    for (int32_t i = 0; i < frames * 2; ++i) stereo[i] = std::clamp(stereo[i], -1.0f, 1.0f);
}

PELLOMAR_EXPORT void audioHost_pushPlayback(const float* stereo, int32_t frames, int32_t sampleRate) {
    if (!stereo || frames <= 0 || sampleRate < 1000 || sampleRate > 384000) return;
    std::lock_guard lock(deviceMutex());
    for (Device* device : std::vector<Device*>(devices())) device->playedElsewhere(stereo, frames, sampleRate);
}

PELLOMAR_EXPORT void audioHost_setRecordFile(const char* path) {
    std::lock_guard lock(host().mutex);
    // Null clears the path, since a string cannot be assigned from a null pointer.
    host().recordFile = path ? path : "";
}

PELLOMAR_EXPORT uint64_t getTimeStamp() { return clockMs(); }
