// The C entry points of "native-lib". Handles from the caller are checked against the live objects before use, so a
// stale or foreign handle does nothing.
#include "delay_test.h"
#include "engine.h"
#include "engines/native/native_lib.h"

#include <mutex>
#include <set>

// Gives C callers the engine and the delay test through opaque `void*` handles. The two create
// functions put each new object's pointer in a set of live objects; the other entry points look
// the handle up there and forward to the object found; the two functions that delete take the
// pointer out of its set first. One mutex guards both sets and is held for a lookup or a change of
// a set, not for the forwarded call. Flags arrive as integers, any nonzero value meaning on, and
// null strings are replaced by empty ones.
#define PELLOMAR_EXPORT extern "C" __attribute__((visibility("default")))

using namespace pellomar::audio;
using pellomar::AudioProcess_Internal::AudioEvent;
using pellomar::AudioProcess_Internal::PlayEndCallback;
using pellomar::AudioProcess_Internal::RecordSuccessCallback;

namespace {

// Not recursive: `engine()` and `delayTest()` take it themselves, so neither may be called by code
// that already holds it.
std::mutex liveMutex;
// A function-local static is built on the first call, so the set exists however early an entry
// point is reached. Use the returned reference only under `liveMutex`.
std::set<void*>& liveEngines() {
    static std::set<void*> set;
    return set;
}
std::set<void*>& liveTests() {
    static std::set<void*> set;
    return set;
}

// Compares the address alone and dereferences nothing, so any value may be passed, null included.
// The cast back is exact because the set holds pointers that were converted from `Engine*`, not
// from its base `Device*`.
Engine* engine(void* handle) {
    std::lock_guard lock(liveMutex);
    return liveEngines().count(handle) ? static_cast<Engine*>(handle) : nullptr;
}

// Engines and tests have separate sets, so an engine's handle given to a delay test function is
// not found here and is not cast to the wrong type.
DelayTest* delayTest(void* handle) {
    std::lock_guard lock(liveMutex);
    return liveTests().count(handle) ? static_cast<DelayTest*>(handle) : nullptr;
}

} // namespace

// Both bounds are allowed: 8000 and 192000 make an engine, while 7999 is logged and gives null.
// Null is never in the set, so later calls with that result do nothing.
PELLOMAR_EXPORT void* audioProcess_new(int32_t sampleRate) {
    if (sampleRate < 8000 || sampleRate > 192000) {
        log(Level::Error, "audio engine: unusable sample rate " + std::to_string(sampleRate));
        return nullptr;
    }
    auto* created = new Engine(sampleRate);
    // Taken only after the engine is built, so the constructor does not run under the lock.
    std::lock_guard lock(liveMutex);
    liveEngines().insert(created);
    return created;
}

PELLOMAR_EXPORT void audioProcess_start(void* handle) {
    if (Engine* e = engine(handle)) e->start();
}

PELLOMAR_EXPORT void audioProcess_pause(void* handle) {
    if (Engine* e = engine(handle)) e->pause();
}

// A second call with the same handle finds nothing in the set and returns, so the engine is
// deleted once.
PELLOMAR_EXPORT void audioProcess_free(void* handle) {
    Engine* e = engine(handle);
    if (!e) return;
    {
        // The inner block drops the lock before `delete`, so the destructor does not run under it,
        // and the handle is already unknown to new lookups by then.
        std::lock_guard lock(liveMutex);
        liveEngines().erase(handle);
    }
    delete e;
}

PELLOMAR_EXPORT void audioProcess_setAudioDelay(void* handle, float delay) {
    if (Engine* e = engine(handle)) e->setAudioDelay(delay);
}

PELLOMAR_EXPORT void audioProcess_setAudioEventDelay(void* handle, float delay) {
    if (Engine* e = engine(handle)) e->setEventDelay(delay);
}

// Has no argument to refuse: a null path becomes an empty one, and a test is made and registered
// either way.
PELLOMAR_EXPORT void* audioProcess_createAudioDelayTest(const char* path) {
    auto* test = new DelayTest(path ? path : "");
    std::lock_guard lock(liveMutex);
    liveTests().insert(test);
    return test;
}

// Returns null whether or not the test was found, so the result tells the caller nothing.
PELLOMAR_EXPORT void* audioProcess_startAudioDelayTest(void* handle) {
    if (DelayTest* test = delayTest(handle)) test->start();
    return nullptr;
}

// Same order as `audioProcess_free`: look up, erase under the lock, then delete outside it.
PELLOMAR_EXPORT void* audioProcess_destroyAudioDelayTest(void* handle) {
    DelayTest* test = delayTest(handle);
    if (!test) return nullptr;
    {
        std::lock_guard lock(liveMutex);
        liveTests().erase(handle);
    }
    delete test;
    return nullptr;
}

// The result is 0 in every case, an unknown handle included; it is no reading of the tuner.
PELLOMAR_EXPORT float audioProcess_enableTuneCal(void* handle, int32_t flag) {
    if (Engine* e = engine(handle)) e->enableTune(flag != 0);
    return 0;
}

PELLOMAR_EXPORT float audioProcess_enableChordCal(void* handle, int32_t flag) {
    if (Engine* e = engine(handle)) e->enableChord(flag != 0);
    return 0;
}

PELLOMAR_EXPORT float audioProcess_enableRecordVolumeCal(void* handle, int32_t flag) {
    if (Engine* e = engine(handle)) e->enableVolume(flag != 0);
    return 0;
}

PELLOMAR_EXPORT void audioProcess_enableRecordStreamCal(void* handle, int32_t flag) {
    if (Engine* e = engine(handle)) e->enableRecordStream(flag != 0);
}

PELLOMAR_EXPORT void audioProcess_setRecordStreamCallBack(void* handle, Engine::StreamCallback callback) {
    if (Engine* e = engine(handle)) e->setRecordStreamCallback(callback);
}

PELLOMAR_EXPORT void audioProcess_enableES(void* handle, int32_t flag) {
    if (Engine* e = engine(handle)) e->enableEchoSuppression(flag != 0);
}

PELLOMAR_EXPORT void* audioProcess_enableRecognize(void* handle, int32_t flag) {
    if (Engine* e = engine(handle)) e->enableRecognize(flag != 0);
    return nullptr;
}

PELLOMAR_EXPORT void* audioProcess_enableWriteRecordFile(void* handle, int32_t flag) {
    if (Engine* e = engine(handle)) e->enableWriteRecordFile(flag != 0);
    return nullptr;
}

PELLOMAR_EXPORT int32_t audioProcess_resetWriteRecordFile(void* handle) {
    if (Engine* e = engine(handle)) e->resetWriteRecordFile();
    return 0;
}

// The type comes by pointer and is read during this call; a null pointer leaves the setting as it
// was.
PELLOMAR_EXPORT void audioProcess_setTuneType(void* handle, int32_t* type) {
    if (Engine* e = engine(handle); e && type) e->setTuneType(*type);
}

PELLOMAR_EXPORT void audioProcess_setRecognizeType(void* handle, int32_t* type) {
    if (Engine* e = engine(handle); e && type) e->setRecognizeType(*type);
}

PELLOMAR_EXPORT void audioProcess_setAudioPlayVolume(void* handle, int32_t level) {
    if (Engine* e = engine(handle)) e->setPlayVolume(level);
}

PELLOMAR_EXPORT void audioProcess_setChordInfor(void* handle, int32_t* tuning, int32_t length, int32_t capo,
                                                int32_t key) {
    if (Engine* e = engine(handle)) e->setChordInfor(tuning, length, capo, key);
}

// Null when the handle is unknown. The arrays and their lengths go on to the engine unchanged.
PELLOMAR_EXPORT float* audioProcess_setChordFreArr(void* handle, int32_t* pairs, int32_t length, int32_t* accepted,
                                                   int32_t acceptedLength) {
    Engine* e = engine(handle);
    return e ? e->setChordFreArr(pairs, length, accepted, acceptedLength) : nullptr;
}

PELLOMAR_EXPORT void audioProcess_audioDispatch(void* handle, const AudioEvent* event) {
    if (Engine* e = engine(handle); e && event) e->dispatch(*event);
}

PELLOMAR_EXPORT void audioProcess_addAudioTrackFileName(void* handle, int32_t duration, const char* fileName,
                                                        PlayEndCallback onEnd) {
    Engine* e = engine(handle);
    if (!e) return;
    // A negative result from `add` means the track was not taken. The caller gets no result, so
    // the log line is the only sign of it here.
    if (e->tracks().add(fileName ? fileName : "", duration, onEnd) < 0)
        log(Level::Error, "no room for another track: " + std::string(fileName ? fileName : ""));
}

PELLOMAR_EXPORT void audioProcess_clearAllTracks(void* handle) {
    if (Engine* e = engine(handle)) e->tracks().clear();
}

PELLOMAR_EXPORT void audioProcess_enableAPTrackPlay(void* handle, int32_t flag) {
    if (Engine* e = engine(handle)) e->tracks().enable(flag != 0);
}

PELLOMAR_EXPORT void audioProcess_setTrackStartTime(void* handle, int32_t index, float startTime) {
    if (Engine* e = engine(handle)) e->tracks().setStartTime(index, startTime);
}

PELLOMAR_EXPORT void audioProcess_setTrackSpeed(void* handle, int32_t index, float speed) {
    if (Engine* e = engine(handle)) e->tracks().setSpeed(index, speed);
}

PELLOMAR_EXPORT void audioProcess_playTrack(void* handle, int32_t index) {
    if (Engine* e = engine(handle)) e->tracks().play(index);
}

PELLOMAR_EXPORT void audioProcess_stopTrack(void* handle, int32_t index) {
    if (Engine* e = engine(handle)) e->tracks().stop(index);
}

// Muting and `audioProcess_resumeSilentTrack` are the same call with opposite flags, apart from
// `play` and `stop`.
PELLOMAR_EXPORT void audioProcess_silentTrack(void* handle, int32_t index) {
    if (Engine* e = engine(handle)) e->tracks().mute(index, true);
}

PELLOMAR_EXPORT void audioProcess_resumeSilentTrack(void* handle, int32_t index) {
    if (Engine* e = engine(handle)) e->tracks().mute(index, false);
}

PELLOMAR_EXPORT void audioRecord_startRecord(void* handle, const char* filePath) {
    if (Engine* e = engine(handle)) e->recorder().start(filePath ? filePath : "");
}

PELLOMAR_EXPORT void audioRecord_pauseRecord(void* handle) {
    if (Engine* e = engine(handle)) e->recorder().pause();
}

PELLOMAR_EXPORT void audioRecord_resumeRecord(void* handle) {
    if (Engine* e = engine(handle)) e->recorder().resume();
}

PELLOMAR_EXPORT void audioRecord_stopRecord(void* handle) {
    if (Engine* e = engine(handle)) e->recorder().stop();
}

PELLOMAR_EXPORT void audioRecord_encodeToMp3(void* handle, const char* wavPath, const char* mp3Path) {
    if (Engine* e = engine(handle)) e->recorder().encode(wavPath ? wavPath : "", mp3Path ? mp3Path : "");
}

PELLOMAR_EXPORT void audioRecord_setSuccessHandler(void* handle, RecordSuccessCallback onSuccess) {
    if (Engine* e = engine(handle)) e->recorder().setSuccessHandler(onSuccess);
}

// An unknown handle gives 0 too, so 0 alone does not show that the engine exists.
PELLOMAR_EXPORT double audioRecord_getRecordTime(void* handle) {
    Engine* e = engine(handle);
    return e ? e->recorder().recordedSeconds() : 0;
}

// Only stops the recorder, which is a member of the engine: the handle stays live and must still
// go to `audioProcess_free`.
PELLOMAR_EXPORT void audioRecord_free(void* handle) {
    if (Engine* e = engine(handle)) e->recorder().stop();
}
