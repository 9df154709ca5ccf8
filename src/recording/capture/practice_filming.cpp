/*
 * Keeps a practice's camera, its current take and its preview nodes in step. Switching on in
 * toggle only shows nodes; the camera process comes from createVideoProcess, which also sets
 * isVideoRecordEnable, and without that flag the end of the count-down starts nothing. From there
 * startVideoCapture opens or resumes a take, and stopVideoCapture ends it. The flags here are
 * separate from those inside camera_, so both are changed together.
 */
#include "recording/capture/practice_filming.h"

#include "platform/anim/tween.h"
#include "platform/base/log.h"
#include "platform/io/files.h"
#include "platform/render/graphic.h"
#include "platform/scene/node.h"
#include "platform/ui/rect_transform.h"
#include "recording/capture/take_finish.h"
#include "recording/capture/video_process.h"

namespace pellomar {

namespace {
/// The record dot blinks once every two seconds while a take is written.
constexpr float kBlinkSeconds = 1;
/// The device held on its left or right side, as the camera's orientation takes it.
constexpr int kLandscapeLeft = 3, kLandscapeRight = 4;
} // namespace

bool PracticeFilming::previewShown() const { return preview && preview->activeSelf(); }

bool PracticeFilming::toggle(bool hasVideo) {
    if (previewShown()) {
        // The order matters: stopVideoProcess clears isVideoRecording, and dropUnfinishedTake does
        // nothing once that flag is down, so the unfinished file would stay on disk.
        hidePreview();
        dropUnfinishedTake();
        stopVideoProcess();
        return false;
    }
    if (preview) preview->setActive(true);
    if (!hasVideo && behind) behind->setActive(true);
    return true;
}

void PracticeFilming::createVideoProcess(glm::vec2 size, glm::vec2 at) {
    logInfo("createVideoProcess");
    isVideoRecordEnable = true;
    isVideoRecording = false;
    // 0 is neither landscape side, so the first side reported after this is sent to the new
    // process even if it equals the one sent before.
    lastOrientation = 0;
    camera_.createProcess(previewImage.get());
    if (behindImage && camera_.videoRecordTexture) behindImage->setTexture(camera_.videoRecordTexture);
    if (preview)
        if (RectTransform* rt = RectTransform::of(*preview)) {
            rt->setSizeDelta(size);
            rt->setAnchoredPosition(at);
        }
}

void PracticeFilming::onCountdownEnd() {
    if (isVideoRecordEnable) startVideoCapture();
}

void PracticeFilming::startVideoCapture() {
    // A pause leaves isVideoRecording set, so the next count-down resumes the same file instead of
    // starting another. If the take was not paused, the recorder ignores the resume.
    if (isVideoRecording) {
        camera_.resumeCapture();
        logInfo("videoProcessResumeCapture: {}", _recordVideoPath);
    } else {
        camera_.startCapture();
        _recordVideoPath = camera_._recordVideoPath;
        isVideoRecording = true;
        logInfo("startVideoCapture: {}", _recordVideoPath);
    }
    if (Graphic* d = dot ? dot->get<Graphic>() : nullptr) {
        // The blink repeats without end, so the old one is killed before a resume starts another
        // on the same dot. Full alpha first, then one second down to 0 and one second back.
        tween::kill(*d);
        d->setColor({1, 1, 1, 1});
        tween::fade(*d, 0, kBlinkSeconds).loops(-1, LoopType::Yoyo);
    }
}

void PracticeFilming::dotRed() {
    if (Graphic* d = dot ? dot->get<Graphic>() : nullptr) {
        tween::kill(*d);
        d->setColor({1, 0.2f, 0.2f, 1});
    }
}

void PracticeFilming::pauseVideoCapture() {
    if (!isVideoRecording) return;
    logInfo("pauseVideoCapture");
    camera_.pauseCapture();
    dotRed();
}

void PracticeFilming::stopVideoCapture() {
    logInfo("stopVideoCapture: {}", _recordVideoPath);
    isVideoRecording = false;
    camera_.stopCapture();
    dotRed();
}

void PracticeFilming::dropUnfinishedTake() {
    // A take that was stopped normally has already cleared the flag, so its file is kept.
    if (!isVideoRecording) return;
    stopVideoCapture();
    deleteRecordVideoFile();
}

void PracticeFilming::deleteRecordVideoFile() {
    logInfo("deleteRecordVideoFile: {}", _recordVideoPath);
    TakeRecorder::deleteFile(_recordVideoPath);
}

void PracticeFilming::stopVideoProcess() {
    logInfo("stopVideoProcess");
    isVideoRecordEnable = false;
    isVideoRecording = false;
    if (previewImage) previewImage->setTexture(nullptr);
    if (behindImage) behindImage->setTexture(nullptr);
    texture_.reset();
    camera_.stopProcess();
    // Releasing also lets createProcess run again; without it, the next createVideoProcess would
    // return early and show no camera picture.
    camera_.release();
}

void PracticeFilming::pauseVideoProcess() {
    logInfo("pauseVideoProcess");
    camera_.pauseProcess();
}

void PracticeFilming::hidePreview() {
    if (preview) preview->setActive(false);
    if (behind) behind->setActive(false);
}

void PracticeFilming::updateCallBack(long texPtr, int) {
    logInfo("TextureId Update Create is {}", texPtr);
    texture_ = cameraTexture(texPtr, VideoProcess::kRecordWidth, VideoProcess::kRecordHeight);
    if (previewImage) previewImage->setTexture(texture_);
    if (behindImage) behindImage->setTexture(texture_);
}

bool PracticeFilming::hasTake() const { return takeOnDisk(_recordVideoPath); }

void PracticeFilming::followOrientation(int deviceOrientation) {
    // The side stays fixed during a take. If 3 was sent last and the device turns to 4 while
    // filming, lastOrientation remains 3, so the first call with 4 after the take still sends it.
    if (!isVideoRecordEnable || isVideoRecording) return;
    if (deviceOrientation != kLandscapeLeft && deviceOrientation != kLandscapeRight) return;
    if (deviceOrientation == lastOrientation) return;
    lastOrientation = deviceOrientation;
    VideoProcess::setVideoOrientation(static_cast<AVCaptureVideoOrientation>(deviceOrientation));
}

} // namespace pellomar
