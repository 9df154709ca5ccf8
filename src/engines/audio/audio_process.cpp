/*
 * Fronts the native audio engine and converts between the app's arrays and the plain C data it
 * takes. One engine exists at a time, from create to free, and calls that need it are skipped
 * while there is none. Stave, tuner and chord results go to callbacks in AndroidCallbackHelper,
 * filtered by its mode, while recorded samples and track ends come in as C calls on the engine's
 * thread. The delay test has its own pointer and needs no engine. The pitch, frequency and chord
 * helpers are plain calculations, apart from the two that hand chord data to the engine.
 */
#include "engines/audio/audio_process.h"

#include "engines/audio/android_callback_helper.h"
#include "engines/audio/native_audio_link.h"
#include "engines/native/native_lib.h"
#include "engines/native/native_library.h"
#include "engines/score/ptr_convert.h"
#include "platform/base/log.h"
#include "platform/base/main_queue.h"
#include "platform/program/trace.h"
#include "platform/scene/engine.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <vector>

namespace pellomar {
namespace {

namespace native = AudioProcess_Internal;
constexpr const char* kLib = "native-lib";

template <class F>
using Entry = NativeEntry<F>;

// A C entry is found by its name alone, so nothing checks these function types against the
// library. A wrong parameter type here would still build and then pass damaged arguments.
Entry<void* (*)(int32_t)> audioProcess_new_{kLib, "audioProcess_new"};
Entry<void (*)(void*)> audioProcess_start_{kLib, "audioProcess_start"};
Entry<void (*)(void*)> audioProcess_pause_{kLib, "audioProcess_pause"};
Entry<void (*)(void*)> audioProcess_free_{kLib, "audioProcess_free"};
Entry<void (*)(void*, float)> audioProcess_setAudioDelay_{kLib, "audioProcess_setAudioDelay"};
Entry<void (*)(void*, float)> audioProcess_setAudioEventDelay_{kLib, "audioProcess_setAudioEventDelay"};
Entry<void* (*)(const char*)> audioProcess_createAudioDelayTest_{kLib, "audioProcess_createAudioDelayTest"};
Entry<void* (*)(void*)> audioProcess_startAudioDelayTest_{kLib, "audioProcess_startAudioDelayTest"};
Entry<void* (*)(void*)> audioProcess_destroyAudioDelayTest_{kLib, "audioProcess_destroyAudioDelayTest"};
Entry<float (*)(void*, int32_t)> audioProcess_enableTuneCal_{kLib, "audioProcess_enableTuneCal"};
Entry<float (*)(void*, int32_t)> audioProcess_enableChordCal_{kLib, "audioProcess_enableChordCal"};
Entry<float (*)(void*, int32_t)> audioProcess_enableRecordVolumeCal_{kLib, "audioProcess_enableRecordVolumeCal"};
Entry<void (*)(void*, int32_t)> audioProcess_enableES_{kLib, "audioProcess_enableES"};
Entry<void (*)(void*, int32_t)> audioProcess_enableRecordStreamCal_{kLib, "audioProcess_enableRecordStreamCal"};
Entry<void (*)(void*, void (*)(const int16_t*, int32_t))> audioProcess_setRecordStreamCallBack_{
    kLib, "audioProcess_setRecordStreamCallBack"};

// The one record-stream listener; the engine calls the trampoline on its own thread.
std::mutex recordStreamMutex;
RecordStreamCallBack recordStreamListener;
// A C function pointer cannot carry captured state, so the listener sits in a global and this
// function forwards to it. The listener is copied under the lock and called outside it; otherwise
// one that replaces itself through setRecordStreamCallBack would deadlock on the same mutex.
void recordStreamTrampoline(const int16_t* samples, int32_t count) {
    RecordStreamCallBack listener;
    {
        std::lock_guard lock(recordStreamMutex);
        listener = recordStreamListener;
    }
    if (listener) listener(samples, count);
}
Entry<void* (*)(void*, int32_t)> audioProcess_enableRecognize_{kLib, "audioProcess_enableRecognize"};
Entry<void* (*)(void*, int32_t)> audioProcess_enableWriteRecordFile_{kLib, "audioProcess_enableWriteRecordFile"};
Entry<int32_t (*)(void*)> audioProcess_resetWriteRecordFile_{kLib, "audioProcess_resetWriteRecordFile"};
Entry<void (*)(void*, int32_t*)> audioProcess_setTuneType_{kLib, "audioProcess_setTuneType"};
Entry<void (*)(void*, int32_t*)> audioProcess_setRecognizeType_{kLib, "audioProcess_setRecognizeType"};
Entry<void (*)(void*, int32_t)> audioProcess_setAudioPlayVolume_{kLib, "audioProcess_setAudioPlayVolume"};
Entry<void (*)(void*, int32_t*, int32_t, int32_t, int32_t)> audioProcess_setChordInfor_{kLib,
                                                                                        "audioProcess_setChordInfor"};
Entry<float* (*)(void*, int32_t*, int32_t, int32_t*, int32_t)> audioProcess_setChordFreArr_{
    kLib, "audioProcess_setChordFreArr"};
Entry<void (*)(void*, const native::AudioEvent*)> audioProcess_audioDispatch_{kLib, "audioProcess_audioDispatch"};
Entry<uint64_t (*)()> getTimeStamp_{kLib, "getTimeStamp"};
Entry<void (*)(void*, int32_t, const char*, native::PlayEndCallback)> audioProcess_addAudioTrackFileName_{
    kLib, "audioProcess_addAudioTrackFileName"};
Entry<void (*)(void*)> audioProcess_clearAllTracks_{kLib, "audioProcess_clearAllTracks"};
Entry<void (*)(void*, int32_t)> audioProcess_enableAPTrackPlay_{kLib, "audioProcess_enableAPTrackPlay"};
Entry<void (*)(void*, int32_t, float)> audioProcess_setTrackStartTime_{kLib, "audioProcess_setTrackStartTime"};
Entry<void (*)(void*, int32_t, float)> audioProcess_setTrackSpeed_{kLib, "audioProcess_setTrackSpeed"};
Entry<void (*)(void*, int32_t)> audioProcess_playTrack_{kLib, "audioProcess_playTrack"};
Entry<void (*)(void*, int32_t)> audioProcess_stopTrack_{kLib, "audioProcess_stopTrack"};
Entry<void (*)(void*, int32_t)> audioProcess_silentTrack_{kLib, "audioProcess_silentTrack"};
Entry<void (*)(void*, int32_t)> audioProcess_resumeSilentTrack_{kLib, "audioProcess_resumeSilentTrack"};
Entry<void (*)(float)> setFilterDB_{"AudioAnalyze", "setFilterDB"};

std::string stackText(const std::source_location& caller) {
    return fmt::format("StackTrace=[{}:{} {}]", caller.file_name(), caller.line(), caller.function_name());
}

/// Work for the main thread: queued when an engine runs, else done at once.
void onMainThread(std::function<void()> work) {
    // The posted work runs later, so whatever it needs must be captured by value, as onTrackEnd
    // does with its index and time.
    if (Engine::exists()) Engine::current().queue().post(std::move(work));
    else work();
}

// End callbacks of the tracks, by index. The engine calls one C function on its thread; the handler runs on the
// main thread, and only while its owner lives.
std::mutex endMutex;
/// The file of each track the engine holds, by index: what the trace names when a track starts to sound.
std::vector<std::string>& trackFiles() {
    static std::vector<std::string> files;
    return files;
}

// Keyed by the track number that audioTrackCount had when the track was added. Hold endMutex for
// every read or change.
std::map<int, PlayEndCallbackDelegate>& endHandlers() {
    static std::map<int, PlayEndCallbackDelegate> handlers;
    return handlers;
}

void onTrackEnd(int32_t index, float time) {
    // The handler is looked up when the queued work runs, not when the engine calls: if the tracks
    // were cleared in between, nothing is found and the end is dropped. It is copied out before
    // the call so that it may itself add or clear tracks, which takes the same mutex.
    onMainThread([index, time] {
        PlayEndCallbackDelegate handler;
        {
            std::lock_guard lock(endMutex);
            auto it = endHandlers().find(index);
            if (it == endHandlers().end()) return;
            handler = it->second;
        }
        if (handler) handler(index, time);
    });
}

// Native copies of an array for one call; released when the call is over.
template <class T>
struct NativeCopy {
    T* data = nullptr;
    int32_t length = 0;
    // A missing array gives a null pointer and length 0, which is how the engine is told that a
    // list is absent.
    explicit NativeCopy(const Array<T>& array) {
        if (!array) return;
        data = PtrConvert::unConvertArr(array);
        length = array.count();
    }
    // The buffer goes to std::free, so it must come from malloc and not from new; a null pointer
    // is fine. Copying is deleted because two owners would free one buffer twice.
    ~NativeCopy() { std::free(data); }
    NativeCopy(const NativeCopy&) = delete;
};

} // namespace

// ---- Lifecycle ----

int AudioProcess::create(float rate, int mode, int ver, std::source_location caller) {
    std::string stack = stackText(caller);
    // A second create keeps the running engine, with its tracks and settings, and returns 1 just
    // as a first one does, so the return value does not tell the two apart.
    if (audioProcessPtr) {
        logError("____AudioProcess___ create 重复创建！！{}", stack);
        return 1;
    }
    logError("____AudioProcess___ create mode={}  {}", mode, stack);
    audioProcessPtr = audioProcess_new_(static_cast<int32_t>(rate));
    Trace::write("call", "AudioProcess.create", std::to_string(mode));
    setFilterDB_(-48.0f);
    // Delays set before the engine existed, or kept from an earlier one, are sent to the new
    // engine here. Zero and negative values are not sent again.
    if (androidAudioDelayTime > 0) setAudioDelay(androidAudioDelayTime);
    if (androidAudioEventDelayTime > 0) setAudioEventDelay(androidAudioEventDelayTime);
    audioTrackCount = 0;
    return 1;
}

void AudioProcess::start() {
    logInfo("____AudioProcess___ audioProcess_start");
    if (!audioProcessPtr) return;
    audioProcess_start_(audioProcessPtr);
    // Reached only with an engine, so a start without one does not report that the app is
    // listening.
    NativeAudioLink::setListening(NativeAudioLink::Listener::Engine, true);
}

void AudioProcess::pause() {
    if (!audioProcessPtr) return;
    logInfo("____AudioProcess___ audioProcess_pause");
    audioProcess_pause_(audioProcessPtr);
    NativeAudioLink::setListening(NativeAudioLink::Listener::Engine, false);
}

void AudioProcess::free(std::source_location caller) {
    std::string stack = stackText(caller);
    logError("____AudioProcess___ audioProcess_free {}", stack);
    if (audioProcessPtr) {
        audioProcess_free_(audioProcessPtr);
        // Cleared at once, since every later call takes a non-null pointer for a live engine. The
        // remembered delays are left alone, and the next create applies them again.
        audioProcessPtr = nullptr;
        Trace::write("call", "AudioProcess.free");
        NativeAudioLink::setListening(NativeAudioLink::Listener::Engine, false);
    } else {
        logError("____AudioProcess___ already free {}", stack);
    }
    audioTrackCount = 0;
}

void AudioProcess::setAudioDelay(float delayTime) {
    logError("____AudioProcess___ audioProcess_setAudioDelay = {}", delayTime);
    // Stored even when there is no engine, so that create can pass it on later.
    androidAudioDelayTime = delayTime;
    if (audioProcessPtr) audioProcess_setAudioDelay_(audioProcessPtr, delayTime);
}

void AudioProcess::setAudioEventDelay(float delayTime) {
    logError("____AudioProcess___ audioProcess_setAudioEventDelay = {}", delayTime);
    androidAudioEventDelayTime = delayTime;
    if (audioProcessPtr) audioProcess_setAudioEventDelay_(audioProcessPtr, delayTime);
}

// ---- Switches. Calls without an engine do nothing. ----

void AudioProcess::enableTuneCal(int flag) {
    logInfo("____AudioProcess___ enableTuneCal {}", flag);
    if (audioProcessPtr) audioProcess_enableTuneCal_(audioProcessPtr, flag);
}

void AudioProcess::enableChordCal(int flag) {
    logInfo("____AudioProcess___ enableChordCal {}", flag);
    if (audioProcessPtr) audioProcess_enableChordCal_(audioProcessPtr, flag);
}

void AudioProcess::enableRecognize(int flag) {
    logInfo("____AudioProcess___ enableRecognize {}", flag);
    if (audioProcessPtr) audioProcess_enableRecognize_(audioProcessPtr, flag);
    // Sent whatever the flag is, so switching recognition off sets this play level too.
    setPlayVolume(-800);
}

void AudioProcess::enableES(int flag) {
    logInfo("____AudioProcess___ enableES {}", flag);
    if (audioProcessPtr) audioProcess_enableES_(audioProcessPtr, flag);
}

void AudioProcess::enableRecordVolumeCal(int flag) {
    logInfo("____AudioProcess___ enableRecordVolumeCal {}", flag);
    if (audioProcessPtr) audioProcess_enableRecordVolumeCal_(audioProcessPtr, flag);
}

void AudioProcess::enableWriteRecordFile(int flag) {
    logInfo("____AudioProcess___ enableWriteRecordFile {}", flag);
    if (audioProcessPtr) audioProcess_enableWriteRecordFile_(audioProcessPtr, flag);
}

void AudioProcess::resetWriteRecordFile() {
    logInfo("____AudioProcess___ resetWriteRecordFile");
    if (audioProcessPtr) audioProcess_resetWriteRecordFile_(audioProcessPtr);
}

void AudioProcess::setTuneType(int type) {
    logInfo("____AudioProcess___ setTuneType {}", type);
    if (!audioProcessPtr) return;
    // The entry takes an address. The local it points to ends with this call, so the engine has to
    // read the value before it returns.
    int32_t value = type;
    audioProcess_setTuneType_(audioProcessPtr, &value);
}

void AudioProcess::setRecognizeType(int type) {
    logInfo("____AudioProcess___ setRecognizeType {}", type);
    if (!audioProcessPtr) return;
    int32_t value = type;
    audioProcess_setRecognizeType_(audioProcessPtr, &value);
}

void AudioProcess::setPlayVolume(int level) {
    logInfo("____AudioProcess___ setPlayVolume = {}", level);
    if (audioProcessPtr) audioProcess_setAudioPlayVolume_(audioProcessPtr, level);
}

void AudioProcess::enableCal(int flag) { logInfo("____AudioProcess___ audioProcess_enableCal {}", flag); }

// ---- Delay test ----

void AudioProcess::createDeviceAudioDelayTest(const std::string& path) {
    // Only one test is held at a time: an earlier one is destroyed first, or its pointer would be
    // lost when the new one is stored.
    if (delayTestPtr) audioProcess_destroyAudioDelayTest_(delayTestPtr);
    delayTestPtr = audioProcess_createAudioDelayTest_(path.c_str());
}

void AudioProcess::startDeviceAudioDelayTest() {
    // Without a created test, for example while the sound is still being copied, nothing starts
    // and no listening is reported.
    if (!delayTestPtr) return;
    audioProcess_startAudioDelayTest_(delayTestPtr);
    NativeAudioLink::setListening(NativeAudioLink::Listener::DelayTest, true);
}

void AudioProcess::destroyDeviceAudioDelayTest() {
    // Makes a repeated call harmless: the first one clears the pointer and the next returns here.
    if (!delayTestPtr) return;
    audioProcess_destroyAudioDelayTest_(delayTestPtr);
    delayTestPtr = nullptr;
    NativeAudioLink::setListening(NativeAudioLink::Listener::DelayTest, false);
}

// ---- Where results go ----

namespace {
void registerCallback(int mode, const std::source_location& caller, const TuneCallBackDelegate* tuner,
                      const CallBackDelegate* stave, const ChordCallBackDelegateLocal* chord) {
    logError("____AudioProcess___ audioCallBackWith mode={}  {}", mode, stackText(caller));
    AndroidCallbackHelper& helper = AndroidCallbackHelper::instance();
    // These mode numbers are not the helper's own constants: 2 selects the tuner here, while the
    // helper's value 2 is ChordMode. Each overload passes just its own kind of handler, so a tuner
    // handler given with mode 16 installs an empty chord callback and switches to chord results.
    // Any other mode changes neither the callbacks nor the helper's mode.
    switch (mode) {
    case 1:
        helper.setStaveCallback(stave ? *stave : CallBackDelegate{});
        helper.setAudioMode(AndroidCallbackHelper::StaveMode);
        break;
    case 2:
        helper.setTunerCallback(tuner ? *tuner : TuneCallBackDelegate{});
        helper.setAudioMode(AndroidCallbackHelper::TunerMode);
        break;
    case 16:
        helper.setChordCallback(chord ? *chord : ChordCallBackDelegateLocal{});
        helper.setAudioMode(AndroidCallbackHelper::ChordMode);
        break;
    default: break;
    }
}
} // namespace

void AudioProcess::audioCallBackWith(const TuneCallBackDelegate& handler, int mode, std::source_location caller) {
    registerCallback(mode, caller, &handler, nullptr, nullptr);
}
void AudioProcess::audioCallBackWith(const CallBackDelegate& handler, int mode, std::source_location caller) {
    registerCallback(mode, caller, nullptr, &handler, nullptr);
}
void AudioProcess::audioCallBackWith(const ChordCallBackDelegateLocal& handler, int mode, std::source_location caller) {
    registerCallback(mode, caller, nullptr, nullptr, &handler);
}
void AudioProcess::audioCallBackWith(const ChordToneCallBackDelegate&, int mode, std::source_location caller) {
    registerCallback(mode, caller, nullptr, nullptr, nullptr);
}

void AudioProcess::setAndroidCallbackNone() {
    logInfo("____AudioProcess___ setAndroidCallbackNone");
    // Only the mode changes. The stave, tuner and chord callbacks stay stored, and messages that
    // ignore the mode, such as volumes and track ends, still come through.
    AndroidCallbackHelper::instance().setAudioMode(AndroidCallbackHelper::NoneMode);
}

void AudioProcess::setRecordVolumeCallback(RecordVolumeDelegate callback) {
    logInfo("____AudioProcess___ audioWrap_setRecrodVolumeCallBack ");
    AndroidCallbackHelper::instance().setVolumeCallback(std::move(callback));
}

void AudioProcess::setRecordStreamCallBack(RecordStreamCallBack callBack) {
    logInfo("____AudioProcess___ setRecordStreamCallBack ");
    {
        // The lock ends before the engine is called, because the engine's own thread takes the
        // same mutex in the trampoline.
        std::lock_guard lock(recordStreamMutex);
        recordStreamListener = std::move(callBack);
    }
    if (audioProcessPtr) audioProcess_setRecordStreamCallBack_(audioProcessPtr, &recordStreamTrampoline);
}

void AudioProcess::enableRecordStreamCal(int flag) {
    logInfo("____AudioProcess___ enableRecordStreamCal {}", flag);
    if (!audioProcessPtr) return;
    // Installed again each time, since a listener set before the engine was created has only been
    // stored so far.
    audioProcess_setRecordStreamCallBack_(audioProcessPtr, &recordStreamTrampoline);
    audioProcess_enableRecordStreamCal_(audioProcessPtr, flag);
}

// ---- Expected sound events ----

void AudioProcess::audioDispatch(const AudioEvent& audioEvent) {
    logInfo("____AudioProcess___ audioDispatch audioEvent beatIndex = {}", audioEvent.beatIndex);
    if (!audioProcessPtr) return;
    // These copies own the buffers that the record points into and live until the function ends,
    // so the pointers hold for the whole native call. The engine must not keep them afterwards.
    NativeCopy<int> sounds(audioEvent.soundArr);
    NativeCopy<uint8_t> tune(audioEvent._tuneArr);
    NativeCopy<float> refer(audioEvent.sfft_referFreArr), tie(audioEvent.sfft_tieFreArr),
        valid(audioEvent.sfft_validFreArr);
    // The braces zero every field, so one that is not filled in below reaches the engine as 0 and
    // not as leftover memory.
    native::AudioEvent record{};
    record.timeStamp = audioEvent.timeStamp;
    record.duration = audioEvent.duration;
    record.soundArr = sounds.data;
    record.soundLength = sounds.length;
    record.beatIndex = audioEvent.beatIndex;
    record._tuneArr = tune.data;
    // The string count is a single byte in the native record: six tuning entries give 6, and only
    // the low eight bits of a longer count remain.
    record._stringNum = static_cast<uint8_t>(tune.length & 0xFF);
    record._adKey = audioEvent._adKey;
    record.sfftFlag = audioEvent.sfftFlag;
    record.sfft_isFirst = audioEvent.sfft_isFirst;
    record.sfft_referFreArr = refer.data;
    record.sfft_referLength = refer.length;
    record.sfft_tieFreArr = tie.data;
    record.sfft_tieFreLength = tie.length;
    record.sfft_validFreArr = valid.data;
    record.sfft_validFreLength = valid.length;
    record.sfft_isBeforeSame = audioEvent.sfft_isBeforeSame;
    record.sfft_enableDetectEndPoint = audioEvent.sfft_enableDetectEndPoint;
    audioProcess_audioDispatch_(audioProcessPtr, &record);
}

uint64_t AudioProcess::getTimeStamp() { return getTimeStamp_(); }

int AudioProcess::getNewStatus(int status, int offsetTime) {
    // Status 0 stays 0 whatever the offset. Otherwise both limits belong to the middle band:
    // offsets -3 to 3 give 5, 4 gives 4 and -4 gives 1.
    if (status == 0) return 0;
    if (offsetTime > 3) return 4;
    if (offsetTime < -3) return 1;
    return 5;
}

float AudioProcess::getFreNew(int picth) {
    // Equal temperament around pitch 69 at 440 Hz, twelve steps to the octave: 81 gives 880 and 60
    // gives about 261.6. Dividing by 12.0f keeps the fraction; whole-number division would flatten
    // the steps between octaves.
    float exponent = static_cast<float>(picth - 69) / 12.0f;
    return static_cast<float>(440.0 * std::pow(2.0, static_cast<double>(exponent)));
}

Array<float> AudioProcess::convertPitchArrToFreArr(const Array<int>& pitchArr) {
    std::vector<float> out;
    for (int pitch : pitchArr) out.push_back(getFreNew(pitch));
    return Array<float>(std::move(out));
}

float AudioProcess::convertSoundToFre(const Array<uint8_t>& tuneArr, int strIndex, int fretIndex, int capo) {
    // The string index counts from 0 here, while the string and fret pairs count from 1, so
    // callers subtract one. An open string of pitch 64 at fret 3 with capo 2 makes 69, which is
    // 440 Hz.
    return getFreNew(tuneArr.at(static_cast<size_t>(strIndex)) + fretIndex + capo);
}

namespace {
// Strings are numbered from 1 in the pairs; a song written for more strings than its tuning names (a shorter or
// mismatched tuning in downloaded material) must not stop the judging of every beat.
bool inTuning(const Array<uint8_t>& tuneArr, int string) {
    // The lower bound is tested first, so a negative number never reaches the unsigned cast, where
    // it would become huge.
    return string >= 1 && static_cast<size_t>(string) <= tuneArr.size();
}
} // namespace

Array<float> AudioProcess::convertSoundArrToFreArr(const Array<uint8_t>& tuneArr, const Array<int>& soundArr,
                                                   int capo) {
    if (!tuneArr || !soundArr) return {};
    std::vector<float> frequencies;
    // The array holds string and fret in turn, and i + 1 leaves out an unpaired last number. With
    // capo 0, string 1 tuned to 64 and fret 5 give pitch 69, so 440 Hz is added.
    for (size_t i = 0; i + 1 < soundArr.size(); i += 2)
        if (inTuning(tuneArr, soundArr[i]))
            frequencies.push_back(getFreNew(capo + soundArr[i + 1] + tuneArr[static_cast<size_t>(soundArr[i] - 1)]));
    return Array<float>(withoutDoublings(std::move(frequencies)));
}

std::vector<float> AudioProcess::withoutDoublings(std::vector<float> frequencies) {
    std::sort(frequencies.begin(), frequencies.end());
    // A value goes when it doubles any lower one, kept or not (C2, C3 and C5 leave C2 alone: C5 is two octaves over
    // C3); the lowest of a family always stays, so three strings on one pitch still leave that pitch.
    std::vector<float> kept;
    for (auto it = frequencies.begin(); it != frequencies.end(); ++it) {
        const float a = *it;
        // Sorting first means that only lower or equal values stand before this one. From 440,
        // 220, 330 and 880 the result is 220 and 330: 440 doubles 220, and 880 doubles 440. A
        // ratio of 8 is not tested by itself, so 110 and 880 alone both stay.
        const bool doubled = std::any_of(frequencies.begin(), it, [a](float b) {
            const double ratio = static_cast<double>(a) / b;
            return std::fabs(a - b) < 1.0f || std::fabs(ratio - 2) < 0.01 || std::fabs(ratio - 4) < 0.01;
        });
        if (!doubled) kept.push_back(a);
    }
    return kept;
}

// Matches the same frequency or one octave either way, within 1 Hz: 110 is found when the array
// holds 110, 220 or 55.
bool AudioProcess::_freInArr(float fre, const Array<float>& freArr) {
    for (float e : freArr)
        if (std::fabs(fre - e) <= 1 || std::fabs(2 * fre - e) <= 1 || std::fabs(fre - 2 * e) <= 1) return true;
    return false;
}

Array<float> AudioProcess::validFreArr(const Array<uint8_t>& tuneArr, const Array<int>& soundArr, int stringNum,
                                       int capo, const Array<float>& refer, const Array<float>& tie) {
    if (!refer || !tie) return {};
    std::vector<float> out;
    // Fewer than three string and fret pairs give no frequencies at all.
    if (soundArr.size() < 6) return Array<float>(std::move(out));
    std::vector<std::pair<int, int>> fretted;
    // Collects at most six fretted strings. Open strings, at fret 0, are left out, and so are
    // strings that the tuning does not name.
    for (size_t i = 0; i + 1 < soundArr.size() && fretted.size() < 6; i += 2)
        if (soundArr[i + 1] > 0 && inTuning(tuneArr, soundArr[i])) fretted.emplace_back(soundArr[i], soundArr[i + 1]);
    // Four-string instruments allow three fretted strings and all others five; a chord that frets
    // more than that returns an empty list.
    size_t limit = stringNum == 4 ? 3 : 5;
    if (fretted.size() <= limit)
        for (auto [string, fret] : fretted) {
            // This is how the fretted string would sound if it were left open under the capo. It
            // is listed only when neither array holds it or its octave: an open string at 110 Hz
            // is left out when refer contains 220.
            float open = convertSoundToFre(tuneArr, string - 1, 0, capo);
            if (!_freInArr(open, refer) && !_freInArr(open, tie)) out.push_back(open);
        }
    std::sort(out.begin(), out.end());
    return Array<float>(std::move(out));
}

bool AudioProcess::isSameBeatSound(const Array<int>& soundArr1, const Array<int>& soundArr2) {
    // Two missing arrays do not count as the same beat. The comparison below goes by order, so the
    // same pairs listed in another order also differ.
    if (!soundArr1 || !soundArr2 || soundArr1.size() != soundArr2.size()) return false;
    return soundArr1.vector() == soundArr2.vector();
}

// ---- Chords ----

void AudioProcess::setChordInfor(const Array<int>& tuneArr, int capo, int key) {
    if (audioProcessPtr) {
        NativeCopy<int> tuning(tuneArr);
        audioProcess_setChordInfor_(audioProcessPtr, tuning.data, tuning.length, capo, key);
    }
    logInfo("____AudioProcess___ audioProcess_setChordInfor");
}

bool AudioProcess::isInUkuleleArr(const Array<int>& dataArr, int x, int y) {
    static constexpr int offset[4] = {0, -5, -9, -2}; // A4, E4, C4, G4 from string 0
    // Guards the table lookup below, as the check on b does for the pairs. Strings count from 0
    // here.
    if (x < 0 || x > 3) return false;
    for (size_t i = 0; i + 1 < dataArr.size(); i += 2) {
        int b = dataArr[i], c = dataArr[i + 1];
        if (b < 0 || b > 3) continue;
        // Compares exact pitches in semitones from A4: string 0 open is 0, and string 1 at fret 5
        // is -5 + 5, also 0, so they match. Octaves do not.
        if (offset[x] + y == offset[b] + c) return true;
    }
    return false;
}

Array<float> AudioProcess::setChordFreArr(const Array<int>& dataArr, bool validUKEmptyString) {
    // Holds the extra positions the engine should accept for a chord with one or two fretted
    // strings: frets 0 to 2 on each of those strings, without the fret the chord itself uses and
    // without pitches the chord already contains. For the pairs 0,0, 1,0, 2,0 and 3,2 only string
    // 3 is fretted, and the list becomes 3,0 and 3,1.
    std::vector<int> alternatives;
    if (validUKEmptyString) {
        std::vector<std::pair<int, int>> fretted;
        for (size_t i = 0; i + 1 < dataArr.size() && fretted.size() < 4; i += 2)
            if (dataArr[i + 1] > 0) fretted.emplace_back(dataArr[i], dataArr[i + 1]);
        if (fretted.size() == 1 || fretted.size() == 2)
            for (auto [string, fret] : fretted)
                for (int k = 0; k <= 2; ++k)
                    if (k != fret && !isInUkuleleArr(dataArr, string, k))
                        alternatives.insert(alternatives.end(), {string, k});
    }
    logInfo("____AudioProcess___ audioProcess_setChordFreArr");
    if (!audioProcessPtr) return {};
    NativeCopy<int> pairs(dataArr);
    // Without alternatives a default array is passed, which NativeCopy turns into a null pointer
    // and length 0.
    NativeCopy<int> accepted(alternatives.empty() ? Array<int>() : Array<int>(alternatives));
    float* result =
        audioProcess_setChordFreArr_(audioProcessPtr, pairs.data, pairs.length, accepted.data, accepted.length);
    // The engine's result is read as one frequency for each pair, so half the array's count; a
    // larger count would read past its end.
    return PtrConvert::convertFloatArr(result, dataArr.count() / 2);
}

Array<int> AudioProcess::fretArrToDataArr(const Array<int>& fretArr, int stringBegin, int stringNum) {
    std::vector<int> out;
    // A stringNum below 1 means the whole array; otherwise the smaller of the two counts keeps the
    // loop inside it.
    size_t count = stringNum < 1 ? fretArr.size() : std::min(fretArr.size(), static_cast<size_t>(stringNum));
    // An entry of -1 adds no pair but still uses up its string number: frets 0, -1 and 2 from
    // string 1 become 1,0 and 3,2.
    for (size_t i = 0; i < count; ++i)
        if (fretArr[i] != -1) out.insert(out.end(), {stringBegin + static_cast<int>(i), fretArr[i]});
    return Array<int>(std::move(out));
}

ToneData AudioProcess::convertToneData(const void* ptr) {
    ToneData data;
    if (!ptr) return data;
    auto record = PtrConvert::PtrToStructure<native::ToneData>(ptr);
    data.fre = record.fre;
    data.fre1 = record.fre1;
    data.freAmp = record.freAmp;
    data.correctFre = record.correctFre;
    data.power = record.power;
    data.chord_status = record.chord_status;
    data.chord_length = record.chord_length;
    data.chord_validStatus = record.chord_validStatus;
    // The native record carries a single length for both chord arrays, so the engine must fill
    // them to the same size.
    data.chord_statusArr = PtrConvert::convertIntArr(record.chord_statusArr, record.chord_length);
    data.chord_freArr = PtrConvert::convertFloatArr(record.chord_freArr, record.chord_length);
    return data;
}

Array<ToneData> AudioProcess::convertToneDataArr(const void* ptr, int length) {
    return PtrConvert::convertGenericArr<ToneData, native::ToneData>(
        ptr, length, [](const void* at) { return convertToneData(at); });
}

// ---- Accompaniment tracks ----

void AudioProcess::addAudioTrackFileName(const std::string& fileName, int duration,
                                         PlayEndCallbackDelegate callbackDelegate, std::source_location caller) {
    // At most 64 tracks are held. Adding one more clears them all and starts again at index 0, so
    // indices handed out earlier no longer name their old tracks.
    if (audioTrackCount > 63) clearAllTracks();
    logInfo("____AudioProcess___ addAudioTrackFileName {} duration={} {}", fileName, duration, stackText(caller));
    // The end callback is set on two routes: here for the host's message, which has one slot that
    // the newest track takes over, and below for the engine's C call, by track index. This one is
    // set even without an engine.
    AndroidCallbackHelper::instance().setPlayOverCallback(callbackDelegate);
    if (!audioProcessPtr) return;
    {
        std::lock_guard lock(endMutex);
        // The handler is in place before the engine learns of the track, so an early end still
        // finds it. A track without a callback erases what an earlier track left under its index.
        if (callbackDelegate) endHandlers()[audioTrackCount] = callbackDelegate;
        else endHandlers().erase(audioTrackCount);
    }
    audioProcess_addAudioTrackFileName_(audioProcessPtr, duration, fileName.c_str(),
                                        callbackDelegate ? &onTrackEnd : nullptr);
    // Makes the name land at the new track's index. create and free set the count back to 0
    // without emptying this list: with three old names and a count of 0, the resize drops them
    // before the new one is added.
    trackFiles().resize(static_cast<std::size_t>(audioTrackCount));
    trackFiles().push_back(fileName);
    ++audioTrackCount;
}

void AudioProcess::clearAllTracks() {
    logInfo("____AudioProcess___ clearAllTracks");
    if (audioProcessPtr) audioProcess_clearAllTracks_(audioProcessPtr);
    audioTrackCount = 0;
    trackFiles().clear();
    // Taken only for the handlers; the file names are not covered by this mutex and belong to the
    // thread that adds and plays tracks.
    std::lock_guard lock(endMutex);
    endHandlers().clear();
}

void AudioProcess::enableAPTrackPlay(int flag) {
    logInfo("____AudioProcess___  enableAPTrackPlay flag= {}", flag);
    if (audioProcessPtr) audioProcess_enableAPTrackPlay_(audioProcessPtr, flag);
}

void AudioProcess::playTrack(int index) {
    logInfo("____AudioProcess___ playTrack {}", index);
    if (!audioProcessPtr) return;
    // The index goes to the engine unchecked; the range test below protects only the name lookup
    // for the trace.
    audioProcess_playTrack_(audioProcessPtr, index);
    // A track sounds like any other sound: the trace names its file, as it does for a clip on an audio source.
    if (index >= 0 && static_cast<std::size_t>(index) < trackFiles().size())
        Trace::write("sound", trackFiles()[static_cast<std::size_t>(index)]);
}

void AudioProcess::stopTrack(int index, std::source_location caller) {
    logInfo("____AudioProcess___ stopTrack {} {}", index, stackText(caller));
    if (audioProcessPtr) audioProcess_stopTrack_(audioProcessPtr, index);
}

void AudioProcess::setTrackStartTime(int trackIndex, float startTime) {
    logInfo("____AudioProcess___ setTrackStartTime {} {}", trackIndex, startTime);
    if (audioProcessPtr) audioProcess_setTrackStartTime_(audioProcessPtr, trackIndex, startTime);
}

void AudioProcess::setTrackSpeed(int index, float speed) {
    logInfo("____AudioProcess___ setTrackSpeed {} {}", index, speed);
    if (audioProcessPtr) audioProcess_setTrackSpeed_(audioProcessPtr, index, speed);
}

void AudioProcess::silentTrack(int trackIndex) {
    logInfo("____AudioProcess___ silentTrack {}", trackIndex);
    if (audioProcessPtr) audioProcess_silentTrack_(audioProcessPtr, trackIndex);
}

void AudioProcess::resumeSilentTrack(int trackIndex) {
    logInfo("____AudioProcess___ resumeSilentTrack {}", trackIndex);
    if (audioProcessPtr) audioProcess_resumeSilentTrack_(audioProcessPtr, trackIndex);
}

void AudioProcess::playAllTracks() {
    logWarning("[Warning]___AudioProcess___ playAllTracks是废弃方法");
    // Track playback is switched on before the first track starts; stopAllTracks goes the other
    // way and switches it off after the last one has stopped.
    enableAPTrackPlay(1);
    for (int i = 0; i < audioTrackCount; ++i) playTrack(i);
}

void AudioProcess::stopAllTracks() {
    logWarning("[Warning]___AudioProcess___ stopAllTracks是废弃方法");
    for (int i = 0; i < audioTrackCount; ++i) stopTrack(i);
    enableAPTrackPlay(0);
}

void AudioProcess::setTrackSpeed(float speed) {
    logWarning("[Warning]___AudioProcess___ setTrackSpeed 是废弃方法");
    // Reaches only tracks that are already added; one added later does not get this speed.
    for (int i = 0; i < audioTrackCount; ++i) setTrackSpeed(i, speed);
}

} // namespace pellomar
