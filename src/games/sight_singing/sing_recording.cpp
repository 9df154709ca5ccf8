// Recording an attempt, and the sung measures sent one at a time to the syllable recogniser.
#include "bridge/host/native_bridge_helper.h"
#include "core/lua/panel_manager.h"
#include "core/tools/util_tools.h"
#include "engines/audio/audio_process.h"
#include "games/sight_singing/mn_mode_sing_layer.h"
#include "platform/base/log.h"
#include "platform/base/main_queue.h"
#include "platform/data/json.h"
#include "platform/io/files.h"
#include "platform/scene/engine.h"
#include "platform/scene/routine.h"
#include "utils/engine/platform_util.h"

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

namespace pellomar {

namespace {

// The record stream arrives on the engine's thread: samples are kept here, under their own lock, and taken out on
// the main thread at each measure's end.
std::mutex streamMutex;
// Guarded by streamMutex: recordStreamCallback() appends, processRecordStream() takes everything,
// clearAudioBytes() empties it.
std::vector<std::int16_t> streamSamples;
// Atomic because the engine's thread reads it before taking the lock, while the main thread opens
// and closes it.
std::atomic<bool> streamOpen{false};

} // namespace

// ---- The take.

void MNModeSingLayer::startAudioRecorder() {
    if (!recorder.created()) recorder.create();
    // Read before start(), which may itself change the recorder's state. A take that already has
    // an id is resumed and keeps its paths; a new one has them copied below and drops the previous
    // mp3 path.
    const bool resuming = recorder.recording() || !recorder.current().id.empty();
    recorder.start();
    if (!resuming) {
        const AudioTake& take = recorder.current();
        recordFileId = take.id;
        recordFileDirectory = take.directory;
        wavFilePath = take.wavPath;
        mp3FilePath.clear();
    }
}

void MNModeSingLayer::pauseAudioRecorder() { recorder.pause(); }

void MNModeSingLayer::stopAudioRecorder() { recorder.stop(); }

void MNModeSingLayer::encodeAudioWavToMp3() {
    // The id from encode() stays in currentTakeId until showResultPanel() hands it to the panel
    // and clears it.
    mp3FilePath = recorder.current().mp3Path;
    currentTakeId = recorder.encode();
}

void MNModeSingLayer::deleteAudioRecordFile(const std::string& filePath) {
    logInfo("___audioRecorder___ deleteAudioRecordFile: {}", filePath);
    std::error_code ec;
    // Only regular files are removed, so a directory path does nothing. The error code form keeps
    // a failed removal from throwing.
    if (!filePath.empty() && std::filesystem::is_regular_file(filePath, ec)) std::filesystem::remove(filePath, ec);
}

// ---- The record stream.

void MNModeSingLayer::recordStreamCallback(const void* dataArrPtr, int length) {
    if (!streamOpen.load() || !dataArrPtr || length <= 0) return;
    // The length counts 16-bit samples, not bytes: a length of 160 reads 320 bytes.
    const auto* samples = static_cast<const std::int16_t*>(dataArrPtr);
    std::lock_guard lock(streamMutex);
    streamSamples.insert(streamSamples.end(), samples, samples + length);
}

void MNModeSingLayer::startAudioStreamRec() {
    if (!enableASR || !(useCRecord || PlatformUtil::isAndroid())) return;
    canRecordStream = true;
    // The gate opens only for singing, so during a demo the callback drops what it gets. It is set
    // before the callback is registered, so the first samples are not lost.
    streamOpen = curPlayMode == PlayMode::Sing && recognizeMode != RecognizeMode::Rhythm;
    AudioProcess::setRecordStreamCallBack(RecordStreamCallBack(&MNModeSingLayer::recordStreamCallback));
    AudioProcess::enableRecordStreamCal(1);
}

void MNModeSingLayer::stopAudioStreamRec() {
    // Closed ahead of the early return, so collecting ends whichever way the method leaves.
    streamOpen = false;
    if (!enableASR || !(useCRecord || PlatformUtil::isAndroid())) return;
    AudioProcess::enableRecordStreamCal(0);
}

void MNModeSingLayer::startRecordStream() { canRecordStream = true; }

// A measure is normally sent when the next one begins. The last has no next, so onGameOver() sends
// it through here.
void MNModeSingLayer::stopRecordStream() {
    canRecordStream = false;
    processRecordStream();
}

void MNModeSingLayer::processRecordStream() {
    // Copied now, since the main thread may move to the next measure while the worker still builds
    // this one.
    const int m = curMeasureIndex;
    std::vector<std::int16_t> taken;
    {
        std::lock_guard lock(streamMutex);
        // The swap empties the shared buffer and holds the lock only briefly, so the engine's
        // thread hardly waits. A measure without samples adds nothing to the queue.
        taken.swap(streamSamples);
    }
    if (taken.empty()) return;
    logInfo("recordStreamShorts === processRecordStream index={} === length =========== {}", m, taken.size());
    const char* dumpName = PlatformUtil::isAndroid() ? "/test-16bit16k-" : "/testbytes-16bit16k-";
    const std::string dump = folders().writable + dumpName + std::to_string(m) + ".pcm";
    std::shared_ptr<SingAsrQueue> queue = asr;
    const bool writeDump = enableWritePcmFile;
    auto build = [queue, taken = std::move(taken), m, dump, writeDump]() {
        std::vector<std::uint8_t> chunk = SingAsrQueue::toBytes(taken);
        if (writeDump && Engine::exists())
            Engine::current().queue().post([dump, chunk] {
                if (MNModeSingLayer* game = mnLayer.get()) game->writeFile(dump, chunk);
            });
        // Moved last, because the dump job above has already taken its own copy of the chunk.
        if (queue) queue->add(std::move(chunk), m);
    };
    // Built on a worker of its own, which holds the queue it feeds: a game that goes meanwhile leaves it nothing
    // dangling. (The app's worker pool holds a headless frame until the job's result has run, and this job has
    // none to hand back.)
    std::thread(std::move(build)).detach();
}

void MNModeSingLayer::clearAudioBytes() {
    if (asr) asr->clear();
    std::lock_guard lock(streamMutex);
    streamSamples.clear();
}

// The string only carries raw bytes, zeros included, to the base64 step; the bridge is handed
// text.
void MNModeSingLayer::startASR(int index, const std::vector<std::uint8_t>& bytes, bool) {
    const std::string text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    NativeBridgeHelper::StartAsr(index, UtilTools::base64String(text));
}

void MNModeSingLayer::writeFile(const std::string& fileName, const std::vector<std::uint8_t>& datas) {
    // Asked again here because the dump is posted, and the switch may have changed since. A second
    // dump of the same measure replaces the first.
    if (!enableWritePcmFile) return;
    logInfo("Write to =========== {}", fileName);
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(datas.data()), static_cast<std::streamsize>(datas.size()));
    out.close();
    logInfo("Write to  ok=========== {}", fileName);
}

void MNModeSingLayer::baiduAsrCallback(const std::string& json) {
    logInfo("baiduAsrCallback {}", json);
    if (MNModeSingLayer* game = mnLayer.get()) game->dealSpeechCallback(json);
}

void MNModeSingLayer::dealSpeechCallback(const std::string& json) {
    const JsonNode answer = JsonNode::parse(json);
    // The measure number may come as a number or as text, 3 or "3". Without one the answer cannot
    // be matched to a measure, so it is dropped.
    if (!answer["index"].isNumber() && !answer["index"].isText()) {
        pellomar::logError("MNModeSingLayer: a syllable answer without a measure: {}", json);
        return;
    }
    if (asr && !asr->answer(answer["index"].asInt()))
        logInfo("MNModeSingLayer: a syllable answer for a measure not out: {}", answer["index"].asInt());
}

// Waits a second at a time, at most kAsrWaitSeconds, while the last measure sent differs from the
// last answered. Once they match, the remaining laps pass without waiting. The result panel opens
// either way, so a lost answer delays it but cannot block it. Without a queue both are -1 and
// there is no wait.
Routine MNModeSingLayer::DealyDealASR() {
    PanelManager::Instance().ShowToast(2, "正在处理结果", &node(), 0);
    for (int count = kAsrWaitSeconds; count >= 1; --count) {
        const int sent = asr ? asr->curSendASRIndex() : -1, received = asr ? asr->curGetASRIndex() : -1;
        if (sent != received) {
            logInfo("DealyDealASR ===== {}:{}", sent, received);
            co_await wait::seconds(1);
        } else {
            logInfo("DealyDealASR OK ===== {}:{}", sent, received);
        }
    }
    PanelManager::Instance().HideToast();
    showResultPanel();
}

} // namespace pellomar
