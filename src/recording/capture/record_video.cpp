/*
 * Carries a take from the camera to a file, then to the album or a shared link. TakeRecorder holds
 * the flags and the path of the current take; RecordVideo owns one as a scene component,
 * RecordVideoManager inherits from it, and looks selects the behaviour where they differ. The
 * usual order is createProcess, startCapture, pauses and resumes, then stopCapture, after which
 * the host's notice arrives in onRecordFinish if the recorder has joined. The VideoProcess calls
 * are static and name no recorder, so the flags kept here decide which calls go through.
 */
#include "recording/capture/record_video.h"

#include "bridge/host/native_bridge_helper.h"
#include "core/audio/audio_manager.h"
#include "core/lua/panel_manager.h"
#include "core/state/user_helper.h"
#include "core/timing/time_util.h"
#include "platform/base/log.h"
#include "platform/io/files.h"
#include "platform/render/graphic.h"
#include "platform/render/texture.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "platform/render/text.h"

#include <filesystem>

namespace pellomar {

// For uid 42 and 1700000000000 ms the path ends in "/VideoRecord/42/1700000000000.mp4". A failure
// to make the folder does not throw, and the path is returned all the same.
std::string newTakePath(long long unixMs) {
    const std::string folder = folders().writable + "/VideoRecord/" + UserHelper::Instance().UID() + "/";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return folder + std::to_string(unixMs) + ".mp4";
}

// ---- the recorder ----

TakeRecorder::TakeRecorder(RecorderLooks l) : looks(l) {}
TakeRecorder::~TakeRecorder() { leave(); }

void TakeRecorder::createProcess(RawImage* image) {
    if (isAlreadyCreateVideo) return;
    // Set before the handle is checked, so after a refused camera further calls do nothing, and
    // show no second toast, until release clears the flag.
    isAlreadyCreateVideo = true;
    isVideoRecording = false;
    const long handle = VideoProcess::create(1, 25);
    VideoProcess::start();
    proxy_ = std::make_unique<OnFrameAvailableCallback>();
    proxy_->setOnFrameAvaliableCallback(bind(this, &TakeRecorder::onFrame));
    if (handle == 0) {
        // No camera (or none granted): the screen goes on without a preview.
        PanelManager::Instance().ShowToast(1, "您没有摄像头权限");
        return;
    }
    videoRecordTexture = cameraTexture(handle, VideoProcess::kRecordWidth, VideoProcess::kRecordHeight);
    image_ = Ref<RawImage>(image);
    if (image) image->setTexture(videoRecordTexture);
}

void TakeRecorder::onFrame() {
    if (videoRecordTexture) videoRecordTexture->apply();
}

void TakeRecorder::startCapture() {
    // With kRecordVideoLooks nothing passes this test until Init has set isInitEnd; with
    // kRecordVideoManagerLooks it never blocks. The other capture and process calls use the same
    // test.
    if (looks.needsInit && !isInitEnd) return;
    const long long ms = TimeUtil::currentMillisecond();
    recordFileId = std::to_string(ms);
    _recordVideoPath = newTakePath(ms);
    recordFileDirectory = std::filesystem::path(_recordVideoPath).parent_path().string() + "/";
    // Stays false until onRecordFinish hears that the host completed the file.
    record_OK = false;
    VideoProcess::startCaptureWithPath(_recordVideoPath);
    isVideoRecording = true;
    isPaused = false;
}

void TakeRecorder::pauseCapture() {
    if ((looks.needsInit && !isInitEnd) || !isVideoRecording || isPaused) return;
    // After a pause the component has isVideoRecording false and isPaused true, while the manager
    // has both true. Code that asks whether a take is open must therefore test both flags, as
    // stopCapture does.
    if (looks.pauseClearsFlag) isVideoRecording = false;
    isPaused = true;
    VideoProcess::pauseCapture();
}

void TakeRecorder::resumeCapture() {
    if ((looks.needsInit && !isInitEnd) || !isPaused) return;
    isVideoRecording = true;
    isPaused = false;
    VideoProcess::resumeCapture();
}

void TakeRecorder::stopCapture() {
    if (looks.needsInit && !isInitEnd) return;
    // A paused take is ended as well: otherwise its file would never be completed.
    if (!isVideoRecording && !isPaused) return;
    isVideoRecording = false;
    isPaused = false;
    VideoProcess::endCapture();
}

void TakeRecorder::recordOver() {
    // Read before stopCapture, which clears both flags. The toast appears just when a take was
    // really open, since onRecordFinish is what takes it down again.
    const bool running = isVideoRecording || isPaused;
    stopCapture();
    if (running) PanelManager::Instance().ShowToast(2, "处理中。。。");
}

void TakeRecorder::stopProcess() {
    if (looks.needsInit && !isInitEnd) return;
    isVideoRecording = false;
    VideoProcess::stop();
}

void TakeRecorder::pauseProcess() {
    if (looks.needsInit && !isInitEnd) return;
    VideoProcess::stop();
}

void TakeRecorder::resumeProcess() {
    if (looks.needsInit && !isInitEnd) return;
    VideoProcess::resume();
}

void TakeRecorder::release() {
    // A second release does nothing, and neither does one without an earlier createProcess.
    // Clearing the flag allows a new process to be created later.
    if (!isAlreadyCreateVideo) return;
    isAlreadyCreateVideo = false;
    if (VideoProcess::exists()) VideoProcess::clear();
    if (image_) image_->setTexture(nullptr);
    videoRecordTexture.reset();
    proxy_.reset();
}

void TakeRecorder::deleteFile(const std::string& path) {
    std::error_code ec;
    // An empty path, a missing file or a folder is passed over, and a failed removal is not
    // reported.
    if (!path.empty() && std::filesystem::is_regular_file(path)) std::filesystem::remove(path, ec);
}

void TakeRecorder::join() {
    // Keeps one subscription however often join is called; a second one would handle each notice
    // twice.
    if (joined_) return;
    joined_ = true;
    NativeBridgeHelper::Instance().onAndroidRecordFinish.add(bind(this, &TakeRecorder::onRecordFinish));
}

void TakeRecorder::leave() {
    if (!joined_) return;
    joined_ = false;
    // The helper is asked for only if it still exists, because a recorder can be destroyed after
    // it and its destructor also comes through here.
    if (NativeBridgeHelper::exists()) NativeBridgeHelper::Instance().onAndroidRecordFinish.remove(bind(this, &TakeRecorder::onRecordFinish));
}

void TakeRecorder::onRecordFinish(const std::string& text) {
    if (looks.honoursCameraFlag && !isRecordCmera) return;
    // Without a lookup, or without such a game on the object, this is null and the steps that
    // concern the game are skipped.
    RecordedGame* played = game ? game() : nullptr;
    // A take the game has already given up ends here: its files are deleted, and neither record_OK
    // nor the game's end screen is touched.
    if (played && played->isQueuedForDeletion(_recordVideoPath)) {
        played->DelUnUsedVideoFile();
        return;
    }
    PanelManager::Instance().HideToast();
    // Only the text "0" means failure; whatever else arrives, an empty text included, counts as
    // success.
    if (text == "0") {
        PanelManager::Instance().ShowToast(1, "视频处理失败了。。。");
        record_OK = false;
        return;
    }
    // A take that ended while the game is still going on belongs to no finished run, so its file
    // is thrown away unless the recording flag is set.
    if (played && !played->isGameOver() && !isVideoRecording) deleteFile(_recordVideoPath);
    record_OK = true;
    if (played) played->showGameEndActive();
}

void TakeRecorder::save() { VideoPublisher::saveTakeOnce(*this, _recordVideoPath, saveOk); }

void TakeRecorder::share() {
    // Once an upload has succeeded, the stored link is opened again without another upload.
    if (upLoadOk) {
        openShare();
        return;
    }
    // A further press during an upload is ignored; the callback of the first one opens the share
    // panel.
    if (publisher_.busy()) return;
    PanelManager::Instance().ShowToast(2, "请稍等~");
    if (!std::filesystem::is_regular_file(_recordVideoPath)) {
        PanelManager::Instance().HideToast();
        return;
    }
    if (looks.uploadSound) AudioInfoData::PlayAudio(AudioInfoData::Uploading);
    publisher_.upload({_recordVideoPath, "students/play_score_upload_toke", {}}, VideoPublisher::Intent::Share,
                      bind(this, &TakeRecorder::onUploaded));
}

void TakeRecorder::onUploaded(bool ok, VideoPublisher::Intent, const UploadTokenReply& reply) {
    PanelManager::Instance().HideToast();
    if (!reply.ok()) {
        upLoadOk = false;
        return;
    }
    // If the caller set "A" and the server sends "B", the manager shares "A" and the component
    // "B"; if the caller set nothing, both share "B". share_content holds the server's text in
    // each case.
    if (!looks.keepsCallerText || curShareContent.empty()) curShareContent = reply.shareContent;
    share_content = reply.shareContent;
    share_cover = reply.coverUrl;
    share_url = shareLink(reply.shareUrl, {{"uid", UserHelper::Instance().UID()}}, "piano_qmvt_share");
    // The reply can be good although the upload failed. The texts and link are then filled in, but
    // upLoadOk stays false, so the next press uploads again.
    if (!ok) {
        PanelManager::Instance().ShowToast(1, "上传失败了，请再试一次");
        return;
    }
    upLoadOk = true;
    openShare();
}

void TakeRecorder::openShare() {
    ShareTable table;
    table.title = curShareTitle;
    table.content = curShareContent;
    table.cover = share_cover;
    table.link = share_url;
    openSharePanel(table);
}

// ---- RecordVideo ----

void RecordVideo::describe(Type<RecordVideo>& type) {
    type.field("rawImage", &RecordVideo::rawImage)
        .field("RecordVideoPanel", &RecordVideo::RecordVideoPanel)
        .field("userInfo", &RecordVideo::userInfo)
        .field("isRecordCmera", &RecordVideo::isRecordCmera)
        .method("Init", &RecordVideo::Init)
        .method("startRecord", &RecordVideo::startRecord)
        .method("pauseVideoCapture", &RecordVideo::pauseVideoCapture)
        .method("resumeCapture", &RecordVideo::resumeCapture)
        .method("stopVideoCapture", &RecordVideo::stopVideoCapture)
        .method("OnRecordOver", &RecordVideo::OnRecordOver)
        .method("OnsaveButtonClick", &RecordVideo::OnsaveButtonClick)
        .method("OnShareBtnClick", &RecordVideo::OnShareBtnClick)
        .method("VideoClear", &RecordVideo::VideoClear)
        .method("getPath", &RecordVideo::getPath);
}

RecordVideo& RecordVideo::Get(Node& go) {
    if (auto* found = go.get<RecordVideo>()) return *found;
    return go.add<RecordVideo>();
}

void RecordVideo::onCreated() {
    // The game is looked up at each notice rather than now, so one added to the node after this
    // component is still found.
    recorder.game = bind(this, [this]() -> RecordedGame* { return node().get<RecordedGame>(); });
}
// The subscription follows the enabled state: a notice that comes while the component is disabled
// is not heard.
void RecordVideo::onEnabled() { recorder.join(); }
void RecordVideo::onDisabled() { recorder.leave(); }

void RecordVideo::onDestroyed() {
    recorder.stopProcess();
    recorder.release();
    // Another component may have called Init since; its entry must survive the destruction of this
    // one.
    if (Instance.get() == this) Instance = Ref<RecordVideo>();
}

void RecordVideo::Init() {
    // Opens the gate for the capture calls. On a second Init createProcess returns early, but
    // Instance moves to whichever component called last.
    recorder.isInitEnd = true;
    recorder.isRecordCmera = isRecordCmera;
    recorder.createProcess(rawImage.get());
    Instance = Ref<RecordVideo>(this);
}

void RecordVideo::startRecord() {
    if (!recorder.isInitEnd) return;
    // Copied again because scripts can change the component's field after Init, while the recorder
    // reads its own copy.
    recorder.isRecordCmera = isRecordCmera;
    if (RecordVideoPanel) RecordVideoPanel->setActive(true);
    if (userInfo) userInfo->setText(UserHelper::Instance().getUserName() + "正在弹琴");
    recorder.startCapture();
}

std::string RecordVideo::getPath() const {
    const std::string& path = recorder._recordVideoPath;
    logInfo("录像.RecordVideo..... {} {}", path, std::filesystem::is_regular_file(path) ? "True" : "False");
    return path;
}

void RecordVideo::finishTake(TakeFinish::Done done) {
    // Taken before stopCapture clears the flags; read afterwards, it would be false and a running
    // take would be answered from disk before its file is complete.
    const bool taking = isTaking();
    recorder.stopCapture();
    // Without a camera process nothing was written, and no notice will come.
    if (taking && !VideoProcess::exists()) finish_.refuse(recorder._recordVideoPath, std::move(done));
    else if (taking) finish_.wait(recorder._recordVideoPath, std::move(done));
    else finish_.settle(recorder._recordVideoPath, std::move(done));
}

void RecordVideo::PointDown(glm::vec2 pointer) {
    if (auto* rt = RecordVideoPanel ? RecordVideoPanel->get<RectTransform>() : nullptr)
        offsetPos = rt->anchoredPosition() - pointer;
}

void RecordVideo::DragVideoPanel(glm::vec2 pointer) {
    if (auto* rt = RecordVideoPanel ? RecordVideoPanel->get<RectTransform>() : nullptr)
        rt->setAnchoredPosition(pointer + offsetPos);
}

// ---- RecordVideoManager ----

RecordVideoManager::RecordVideoManager() : TakeRecorder(kRecordVideoManagerLooks) {}

void RecordVideoManager::createVideoProcess(RawImage* image) {
    // Forces createProcess past its early return, so each call here creates the process anew, even
    // without a release in between.
    isAlreadyCreateVideo = false;
    createProcess(image);
    isVideoRecording = false;
    isVideoRecordEnable = true;
}

void RecordVideoManager::stopVideoProcess() {
    VideoProcess::stop();
    isVideoRecording = false;
    isVideoRecordEnable = false;
}

void RecordVideoManager::resumeVideoProcess() {
    if (isVideoRecording || isVideoRecordEnable) return;
    VideoProcess::resume();
    isVideoRecording = isVideoRecordEnable = true;
}

void RecordVideoManager::VideoClear() {
    // Both flags must be down, which stopVideoProcess sees to; while the camera is enabled the
    // call does nothing and the texture stays.
    if (isVideoRecording || isVideoRecordEnable) return;
    release();
}

void RecordVideoManager::setURLData(const std::string& title, const std::string& content) {
    curShareTitle = title;
    // Text that is not empty outlasts the upload, since the manager keeps the caller's words over
    // the server's.
    curShareContent = content;
}

} // namespace pellomar
