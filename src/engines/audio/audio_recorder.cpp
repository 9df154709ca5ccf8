/*
 * Records takes through the native library and turns them into MP3 files, using one handle
 * borrowed from AudioProcess. Creation has to come first, because the recorder calls only log
 * while the handle is null. A take then runs from start to stop to encode. The caller's side fills
 * the queue of encodings and the engine's thread empties it, with encodingMutex guarding both
 * ends.
 */
#include "engines/audio/audio_recorder.h"

#include "core/state/user_helper.h"
#include "engines/audio/audio_process.h"
#include "engines/native/native_library.h"
#include "platform/base/log.h"
#include "platform/io/files.h"

#include <chrono>
#include <filesystem>

namespace pellomar {
namespace {

constexpr const char* kLib = AudioRecorder::PluginName;
NativeEntry<void (*)(void*, const char*)> startRecord_{kLib, "audioRecord_startRecord"};
NativeEntry<void (*)(void*)> pauseRecord_{kLib, "audioRecord_pauseRecord"};
NativeEntry<void (*)(void*)> resumeRecord_{kLib, "audioRecord_resumeRecord"};
NativeEntry<void (*)(void*)> stopRecord_{kLib, "audioRecord_stopRecord"};
NativeEntry<void (*)(void*, const char*, const char*)> encodeToMp3_{kLib, "audioRecord_encodeToMp3"};
NativeEntry<void (*)(void*, void (*)())> setSuccessHandler_{kLib, "audioRecord_setSuccessHandler"};

// The result points into the argument's own storage, so it is valid only while that string lives
// and stays unchanged.
const char* orNull(const std::string& text) { return text.empty() ? nullptr : text.c_str(); }

} // namespace

// A second call keeps the handle already held. If AudioProcess returns null, nothing is held and a
// later call may try again.
void AudioRecorder::create() {
    if (arPtr) {
        logWarning("___AudioRecorder___ create Error!! 上一次创建还没有释放！");
        return;
    }
    logWarning("___AudioRecorder___ create");
    arPtr = AudioProcess::AudioPtr();
}

void AudioRecorder::startRecord(const std::string& filePath) {
    logWarning("___AudioRecorder___ startRecord : {}", filePath);
    if (arPtr) startRecord_(arPtr, orNull(filePath));
}

void AudioRecorder::pauseRecord() {
    logWarning("___AudioRecorder___ pauseRecord");
    if (arPtr) pauseRecord_(arPtr);
}

void AudioRecorder::resumeRecord() {
    logWarning("___AudioRecorder___ resumeRecord");
    if (arPtr) resumeRecord_(arPtr);
}

void AudioRecorder::stopRecord() {
    logWarning("___AudioRecorder___ stopRecord");
    if (arPtr) stopRecord_(arPtr);
}

void AudioRecorder::encodeToMp3(const std::string& wavPath, const std::string& mp3Path) {
    logWarning("___AudioRecorder___ encodeToMp3 : {}", mp3Path);
    if (arPtr) encodeToMp3_(arPtr, orNull(wavPath), orNull(mp3Path));
}

// The handler is dropped when no handle is held, so this has to follow create().
void AudioRecorder::setSuccessCallback(AudioRecorderSuccessCallback handler) {
    logWarning("___AudioRecorder___ setSuccessCallback : {}", reinterpret_cast<const void*>(handler));
    if (arPtr) setSuccessHandler_(arPtr, handler);
}

void AudioRecorder::free() {
    if (!arPtr) {
        logWarning("___AudioRecorder___ free  ERROR!!! 没创建？？多次释放？？");
        return;
    }
    logWarning("___AudioRecorder___ free");
    // Only forgets the pointer: the handle belongs to the engine, and nothing is destroyed here.
    arPtr = nullptr;
}

void AudioRecordManager::createAudioRecorder() {
    AudioRecorder::create();
    AudioRecorder::setSuccessCallback(&AudioRecordManager::Mp3EncodeSuccess);
}

void AudioRecordManager::startAudioRecorder() {
    // Pausing leaves this flag set, so starting again resumes the same take and keeps its file
    // name. Only a stop makes the next start open a new take.
    if (isAudioRecording) {
        AudioRecorder::resumeRecord();
        return;
    }
    auto now = std::chrono::system_clock::now().time_since_epoch();
    // Milliseconds since the clock's epoch name the take: a start 2.5 seconds after it would give
    // the id 2500 and the file 2500.wav.
    recordFileId = std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
    recordFileDirectory = folders().writable + "/AudioRecord/" + UserHelper::Instance().UID() + "/";
    // The overload with an error code does not throw, and a folder that already exists is no
    // error.
    std::error_code error;
    std::filesystem::create_directories(recordFileDirectory, error);
    wavFilePath = recordFileDirectory + recordFileId + ".wav";
    logError("{}..................................开始录音", wavFilePath);
    // The engine queues the start with every later call in the order made, so a pause or stop right after it cannot
    // overtake it; the call itself returns at once.
    AudioRecorder::startRecord(wavFilePath);
    isAudioRecording = true;
}

void AudioRecordManager::pauseAudioRecorder() { AudioRecorder::pauseRecord(); }

// The take's id and paths stay as they are, since encodeAudioWavToMp3 builds on them afterwards.
void AudioRecordManager::stopAudioRecorder() {
    AudioRecorder::stopRecord();
    isAudioRecording = false;
    logError("音频录制结束**************");
}

void AudioRecordManager::encodeAudioWavToMp3() {
    // Uses the id of the latest take, so ask for the encoding before a new take replaces it.
    mp3FilePath = recordFileDirectory + recordFileId + ".mp3";
    {
        // The pair is queued before the engine is asked, so the success call finds it however soon
        // it comes. The lock is released first, because that call takes the same mutex.
        std::lock_guard lock(encodingMutex);
        encodings.push_back({wavFilePath, mp3FilePath});
    }
    AudioRecorder::encodeToMp3(wavFilePath, mp3FilePath);
}

void AudioRecordManager::Mp3EncodeSuccess() {
    // Runs on the engine's thread after an encoding whose MP3 is complete. Encodings finish in the order asked; one
    // that failed left no MP3 and called nothing, and keeps its WAV.
    std::lock_guard lock(encodingMutex);
    // One success call may have to step over earlier failures. With A failed and B done, A is
    // removed and keeps its WAV, then B is removed and its WAV is deleted.
    while (!encodings.empty()) {
        Encoding done = encodings.front();
        encodings.pop_front();
        std::error_code error;
        // A check that itself fails also returns false, so that take counts as failed and its WAV
        // is kept.
        if (!std::filesystem::exists(done.mp3, error)) {
            logError("___audioRecorder___ encoding failed, the recording stays: {}", done.wav);
            continue;
        }
        logError("音频录制成功 ___audioRecorder___ Mp3EncodeSuccess {}", done.mp3);
        audioSuccess = true;
        deleteAudioRecordFile(done.wav);
        // Stops at the first finished MP3, because the entries behind it wait for their own
        // success calls.
        return;
    }
}

// A missing file is passed over, and a failed removal is neither thrown nor reported.
void AudioRecordManager::deleteAudioRecordFile(const std::string& filePath) {
    logError("___audioRecorder___ deleteAudioRecordFile: {}", filePath);
    std::error_code error;
    if (std::filesystem::exists(filePath, error)) std::filesystem::remove(filePath, error);
}

void AudioRecordManager::freeAudioRecorder() { AudioRecorder::free(); }

} // namespace pellomar
