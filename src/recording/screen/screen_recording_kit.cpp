/*
 * Films the display into an MP4 file: pictures from the display's frame sink and samples from a
 * microphone tap go into the current Take, whose writer encodes on its own worker. Stopping moves
 * the Take from writer_ to finishing_, and the worker's completion callback posts back to the
 * engine queue, where fileDone either makes the file the preview or deletes it. generation_ ties
 * these steps together: a file becomes the preview only if no start or discard has raised the
 * number since its take began.
 */
#include "recording/screen/screen_recording_kit.h"

#include "bridge/host/native_bridge_helper.h"
#include "core/timing/time_util.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/microphone.h"
#include "platform/base/log.h"
#include "platform/base/main_queue.h"
#include "platform/io/files.h"
#include "platform/render/screen.h"
#include "platform/render/texture.h"
#include "platform/scene/engine.h"
#include "platform/video/video_files.h"
#include "platform/window/display.h"
#include "recording/capture/video_publisher.h"

#include <filesystem>

namespace pellomar {

namespace {
constexpr int kMicrophonePermission = 4;
constexpr const char* kNotAvailable = "录屏不可用：这台设备不画画面";
constexpr const char* kNoMicrophone = "没有麦克风权限";
constexpr const char* kNoFile = "录屏文件写不出来";

// With no engine this answers false, so a writer can still be set up.
bool headless() { return Engine::exists() && engine().headless(); }

// The error_code overload keeps a missing or locked file from throwing; an empty path means there
// is nothing to remove.
void removeQuietly(const std::string& path) {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove(path, ec);
}
} // namespace

/// One recording: its file on the encoder's worker, and the sound heard while it ran.
struct ScreenRecordingKit::Take {
    Take(std::string path, int width, int height, bool microphone)
        : writer(std::move(path), width, height, kFps, headless()), microphone(microphone) {}
    QueuedVideoWriter writer;
    bool microphone;
    // Samples stay in memory for the whole take and go to the writer in one piece at the end;
    // without the microphone this stays empty.
    std::vector<float> sound;
    // The kit's number when this take began; fileDone finds the take by it.
    std::uint64_t generation = 0;
    bool complete = false;
};

ScreenRecordingKit& ScreenRecordingKit::Instance() {
    // Allocated once and never deleted, so a queued callback that calls Instance() late in
    // shutdown still reaches a live object.
    static ScreenRecordingKit* kit = new ScreenRecordingKit();
    return *kit;
}

ScreenRecordingKit::ScreenRecordingKit() = default;
ScreenRecordingKit::~ScreenRecordingKit() { detach(); }

bool ScreenRecordingKit::isRecordingAvailable() const {
    Display* display = Display::current();
    return display && display->prepareDrawing();
}

void ScreenRecordingKit::initialise(InitialiseHandler done) {
    initialised_ = true;
    // Measured now and reported later from the queue. Without an engine there is no queue, and
    // `done` is not called.
    const bool available = isRecordingAvailable();
    if (!Engine::exists()) return;
    engine().queue().post([done, available] {
        if (available) done(InitialiseState::Success, "");
        else done(InitialiseState::Failure, kNotAvailable);
    });
}

void ScreenRecordingKit::addStateHandler(StateHandler handler) {
    std::erase_if(handlers_, [](const StateHandler& h) { return !h.live(); });
    for (const StateHandler& h : handlers_)
        if (h == handler) return;
    handlers_.push_back(std::move(handler));
}

void ScreenRecordingKit::removeStateHandler(const StateHandler& handler) {
    std::erase_if(handlers_, [&](const StateHandler& h) { return h == handler || !h.live(); });
}

void ScreenRecordingKit::tell(RecordingState state, const std::string& message) {
    if (!Engine::exists()) return;
    // Handlers hear it on a later frame, as from a device's kit; one removed meanwhile hears nothing.
    engine().queue().post([state, message] {
        ScreenRecordingKit& kit = ScreenRecordingKit::Instance();
        std::erase_if(kit.handlers_, [](const StateHandler& h) { return !h.live(); });
        // A copy, because a handler may add or remove handlers while the loop runs. The lookup in
        // the loop skips one removed earlier in this round; one added now waits for the next
        // notice.
        const std::vector<StateHandler> now = kit.handlers_;
        for (const StateHandler& h : now)
            if (std::ranges::find(kit.handlers_, h) != kit.handlers_.end()) h(state, message);
    });
}

void ScreenRecordingKit::startRecording(bool microphone) {
    if (isRecording()) return;
    initialised_ = true;
    Display* display = Display::current();
    if (!display || !display->prepareDrawing()) {
        logWarning("screen recording: {}", kNotAvailable);
        tell(RecordingState::Failed, kNotAvailable);
        return;
    }
    if (microphone && !NativeBridgeHelper::requestPermission(kMicrophonePermission)) {
        tell(RecordingState::Failed, kNoMicrophone);
        return;
    }
    // Comes after the display and permission checks, so a start refused there leaves the previous
    // preview in place.
    discardRecording();
    const std::string folder = folders().writable + kFolder;
    makeFolders(folder);
    const std::string path = folder + std::to_string(TimeUtil::currentMillisecond()) + ".mp4";
    writer_ = std::make_unique<Take>(path, Screen::width(), Screen::height(), microphone);
    // discardRecording has already raised the number once. If take 4 is still being completed, the
    // discard makes it 5 and this take gets 6, so when file 4 is done it no longer matches and is
    // deleted.
    writer_->generation = ++generation_;
    if (!writer_->writer.isOpen()) {
        // The writer goes first, so that it has let go of the file before the file is removed.
        writer_.reset();
        removeQuietly(path);
        tell(RecordingState::Failed, kNoFile);
        return;
    }
    // Set before the sink and the tap are attached, since frame() and heard() drop what arrives
    // while isRecording() is false.
    recording_ = true;
    display->setFrameSink(bind(this, &ScreenRecordingKit::frame), kFps);
    if (microphone) pellomar::microphone().addTap(bind(this, &ScreenRecordingKit::heard));
    logInfo("screen recording into {}", path);
    tell(RecordingState::Started, "");
}

void ScreenRecordingKit::frame(const std::shared_ptr<Texture>& picture, double) {
    if (!isRecording() || !picture) return;
    const auto pixels = picture->pixels();
    // The picture's own size travels with its pixels, apart from the screen size the take was
    // opened with.
    writer_->writer.add(std::vector<std::uint8_t>(pixels.begin(), pixels.end()), picture->width(), picture->height());
}

void ScreenRecordingKit::heard(std::span<const float> frames) {
    if (isRecording()) writer_->sound.insert(writer_->sound.end(), frames.begin(), frames.end());
}

void ScreenRecordingKit::detach() {
    if (Display* display = Display::current()) display->setFrameSink({}, 0);
    // Removal goes by equality with a newly bound callback, so object and method must match those
    // given to addTap.
    if (Engine::exists()) pellomar::microphone().removeTap(bind(this, &ScreenRecordingKit::heard));
}

void ScreenRecordingKit::stopRecording() {
    if (!isRecording()) return;
    detach();
    recording_ = false;
    std::unique_ptr<Take> take = std::move(writer_);
    Take* t = take.get();
    // The take has to outlive this call because its writer is still working. `t` stays valid when
    // the vector grows, as only the unique_ptrs move.
    finishing_.push_back(std::move(take));
    tell(RecordingState::Stopped, "");
    if (Engine::exists()) engine().beginIo();
    const std::uint64_t generation = t->generation;
    // The callback carries the number instead of a pointer, so it never touches a Take from the
    // worker.
    t->writer.finish(std::move(t->sound), Microphone::kRate, [generation](bool ok) {
        // On the encoder's worker: the rest happens on the main thread.
        if (!Engine::exists()) return;
        engine().queue().post([generation, ok] { ScreenRecordingKit::Instance().fileDone(generation, ok); });
        engine().endIo();
    });
}

void ScreenRecordingKit::fileDone(std::uint64_t generation, bool ok) {
    auto it = std::ranges::find_if(finishing_, [&](const auto& t) { return t->generation == generation; });
    if (it == finishing_.end()) return;
    std::unique_ptr<Take> take = std::move(*it);
    finishing_.erase(it);
    // Copied before the reset, because the path belongs to the writer.
    const std::string path = take->writer.path();
    take.reset(); // joins the worker, which is done
    // A recording thrown away while its file was being completed leaves nothing behind.
    if (generation != generation_) {
        removeQuietly(path);
        return;
    }
    if (!ok) {
        removeQuietly(path);
        logError("screen recording: {} could not be completed", path);
        tell(RecordingState::Failed, kNoFile);
        return;
    }
    ++finished_;
    // No older preview is lost here: discardRecording cleared the path when this take was started.
    previewPath_ = path;
    tell(RecordingState::Available, "");
}

void ScreenRecordingKit::discardRecording() {
    // Whatever is still being completed belongs to the recording thrown away.
    ++generation_;
    if (writer_) {
        detach();
        recording_ = false;
        // Copied while the writer still exists; the file is removed once the writer is gone.
        // Stopped is told, but no Available follows.
        const std::string path = writer_->writer.path();
        writer_.reset();
        removeQuietly(path);
        tell(RecordingState::Stopped, "");
    }
    removeQuietly(previewPath_);
    previewPath_.clear();
}

bool ScreenRecordingKit::isPreviewAvailable() const { return !previewPath_.empty() && fileExists(previewPath_); }

void ScreenRecordingKit::savePreview(SaveHandler done) {
    // Without a preview `done` is called at once, from inside this call.
    if (!isPreviewAvailable()) {
        done("没有可以保存的录屏");
        return;
    }
    VideoPublisher::saveToAlbum(previewPath_, detached([done](bool saved) { done(saved ? "" : "保存失败"); }));
}

} // namespace pellomar
