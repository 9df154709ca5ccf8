/*
 * Records the microphone to a WAV, asks the engine for an MP3 and uploads each take under its own
 * id. An instance holds just the take being recorded; `encode` moves it into a table shared by all
 * instances, so the take outlives the recorder that made it. The engine's notice carries no id, so
 * `encodeDone` works out from the queue of encodings which take it means and posts the verdict to
 * the main thread. There the two conditions for an upload, a finished MP3 and an upload function,
 * may arrive in either order, and both routes end in `tryUpload`.
 */
#include "game_kit/recording/audio_take_recorder.h"

#include "bridge/host/native_bridge_helper.h"
#include "core/state/user_helper.h"
#include "core/timing/time_util.h"
#include "engines/audio/audio_recorder.h"
#include "platform/base/log.h"
#include "platform/base/main_queue.h"
#include "platform/io/files.h"
#include "platform/scene/engine.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>

namespace pellomar {
namespace {

namespace fs = std::filesystem;

struct Encoding {
    std::string id, wav, mp3;
};

// Encodings asked for and not finished, oldest first: the engine finishes them in the order asked, and reports only
// those that left an MP3. Shared with the engine's thread.
std::mutex encodingMutex;
// Guarded by `encodingMutex`: the main thread pushes and clears, the engine's thread pops.
std::deque<Encoding> encodings;

struct Pending {
    AudioTake take;
    AudioTakeRecorder::Upload upload;
};

// Takes handed over, by id; main thread only.
std::map<std::string, Pending>& pending() {
    static std::map<std::string, Pending> table;
    return table;
}

// The `error_code` overload does not throw; an empty path or a failed lookup counts as absent.
bool exists(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::exists(path, error);
}

void removeFile(const std::string& path) {
    std::error_code error;
    if (exists(path)) fs::remove(path, error);
}

} // namespace

// Stops first, while the engine's recorder still exists, so that a running take's WAV is closed
// before `release` frees it.
AudioTakeRecorder::~AudioTakeRecorder() {
    if (recording_) stop();
    release();
}

void AudioTakeRecorder::create() {
    if (created_) return;
    AudioRecorder::create();
    AudioRecorder::setSuccessCallback(&AudioTakeRecorder::encodeDone);
    created_ = true;
}

void AudioTakeRecorder::release() {
    if (!created_) return;
    created_ = false;
    AudioRecorder::free();
}

void AudioTakeRecorder::start() {
    if (!created_) return;
    // `pause` leaves `recording_` set, so a start after a pause lands here and continues the same
    // take.
    if (recording_) {
        AudioRecorder::resumeRecord();
        return;
    }
    if (!current_.id.empty()) {
        // A stopped take that was neither encoded nor discarded goes on in its own file.
        AudioRecorder::startRecord(current_.wavPath);
        recording_ = true;
        return;
    }
    current_ = AudioTake{};
    // Two takes started within one millisecond still get files of their own.
    static std::int64_t lastId = 0;
    // The id is the clock, or one more than the last id if the clock has not moved past it: two
    // starts at 1000 get 1000 and 1001. It also keeps ids rising when the clock is set back.
    lastId = std::max<std::int64_t>(TimeUtil::currentMillisecond(), lastId + 1);
    current_.id = std::to_string(lastId);
    current_.directory = folders().writable + "/AudioRecord/" + UserHelper::Instance().UID() + "/";
    std::error_code error;
    fs::create_directories(current_.directory, error);
    current_.wavPath = current_.directory + current_.id + ".wav";
    current_.mp3Path = current_.directory + current_.id + ".mp3";
    logInfo("{}..................................开始录音", current_.wavPath);
    AudioRecorder::startRecord(current_.wavPath);
    recording_ = true;
}

void AudioTakeRecorder::pause() {
    if (recording_) AudioRecorder::pauseRecord();
}

void AudioTakeRecorder::stop() {
    if (!recording_) return;
    AudioRecorder::stopRecord();
    recording_ = false;
    logInfo("音频录制结束**************");
}

std::string AudioTakeRecorder::encode() {
    stop();
    if (current_.id.empty()) return {};
    AudioTake take = current_;
    current_ = AudioTake{};
    // The engine writes the WAV's end when it stops, in order with the encoding that follows.
    pending()[take.id] = Pending{take, {}};
    {
        std::lock_guard lock(encodingMutex);
        // Queued before the engine is asked, since its notice may come on the other thread at once
        // and looks for the take here.
        encodings.push_back({take.id, take.wavPath, take.mp3Path});
    }
    AudioRecorder::encodeToMp3(take.wavPath, take.mp3Path);
    return take.id;
}

// Reaches only a take not yet encoded; after `encode` the current take is empty and this returns
// without touching the files.
void AudioTakeRecorder::discard() {
    stop();
    if (current_.id.empty()) return;
    logInfo("___audioRecorder___ deleteAudioRecordFile: {}", current_.wavPath);
    removeFile(current_.wavPath);
    current_ = AudioTake{};
}

void AudioTakeRecorder::encodeDone() {
    // On the engine's thread. Encodings that left no MP3 called nothing; they are the ones ahead of this one.
    std::vector<std::pair<std::string, bool>> done;
    {
        std::lock_guard lock(encodingMutex);
        // Pops up to and including the first encoding whose MP3 exists. With A, B, C queued and
        // only B's MP3 on disk, A is marked failed, B done, and C stays for a later notice.
        while (!encodings.empty()) {
            Encoding e = encodings.front();
            encodings.pop_front();
            if (!exists(e.mp3)) {
                done.emplace_back(e.id, false);
                continue;
            }
            removeFile(e.wav);
            done.emplace_back(e.id, true);
            break;
        }
    }
    // Posted after the lock is released, in queue order. The lambda owns a copy of the id, as
    // `done` is gone by the time it runs.
    for (auto& [id, ok] : done)
        engine().queue().post([id = id, ok = ok] { encodedOnMain(id, ok); });
}

void AudioTakeRecorder::encodedOnMain(const std::string& takeId, bool ok) {
    auto it = pending().find(takeId);
    if (it == pending().end()) return;
    if (!ok) {
        logError("___audioRecorder___ encoding failed, the recording stays: {}", it->second.take.wavPath);
        // Copied before the erase, which destroys the entry the listeners are to be told about.
        AudioTake take = it->second.take;
        pending().erase(it);
        onEncodeFailed(take);
        return;
    }
    it->second.take.encoded = true;
    logInfo("音频录制成功 ___audioRecorder___ Mp3EncodeSuccess {}", it->second.take.mp3Path);
    // Listeners get a copy, and `tryUpload` looks the id up afresh, because a listener may call
    // `uploadVideo` at once and so remove the entry `it` points to.
    AudioTake take = it->second.take;
    onEncoded(take);
    tryUpload(takeId);
}

void AudioTakeRecorder::uploadVideo(const std::string& takeId, const std::string& key, const std::string& token) {
    if (key.empty() || token.empty()) return;
    auto it = pending().find(takeId);
    if (it == pending().end()) return;
    // Kept in the take, not in the lambda, so an upload that waits for its MP3 reads them from the
    // take it is handed. Calling again before the upload replaces both.
    it->second.take.key = key;
    it->second.take.token = token;
    upload(takeId, [](const AudioTake& take) { NativeBridgeHelper::UploadVideo(take.mp3Path, take.key, take.token); });
}

void AudioTakeRecorder::upload(const std::string& takeId, Upload upload) {
    auto it = pending().find(takeId);
    if (it == pending().end() || !upload) return;
    // The last function given wins; an earlier one that has not run yet is dropped.
    it->second.upload = std::move(upload);
    tryUpload(takeId);
}

void AudioTakeRecorder::tryUpload(const std::string& takeId) {
    auto it = pending().find(takeId);
    if (it == pending().end()) return;
    Pending& p = it->second;
    // An MP3 missing from disk leaves the entry in the table, so a later `upload` call can try
    // again.
    if (!p.take.encoded || !p.upload || !exists(p.take.mp3Path)) return;
    // Taken out of the table before the function runs: a take is handed over once, and the
    // function may change the table freely.
    Pending done = std::move(p);
    pending().erase(it);
    done.upload(done.take);
}

std::size_t AudioTakeRecorder::pendingTakes() { return pending().size(); }

// A verdict already posted to the main thread finds no entry afterwards and does nothing.
void AudioTakeRecorder::forgetTakes() {
    pending().clear();
    std::lock_guard lock(encodingMutex);
    encodings.clear();
}

} // namespace pellomar
