// Filming the child during a guided practice: the camera button switches a small preview on and off (and, without a
// lesson video, a full picture of the camera behind the score), a take is written from the end of the count-down,
// pauses and resumes go on in the same file, and the record dot blinks while it is written. The practices own the
// nodes; this keeps the camera, the take and the flags, so that every practice films the same way.
#pragma once

#include "platform/base/lifetime.h"
#include "recording/capture/record_video.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>

namespace pellomar {

class Node;
class RawImage;
class Texture;

class PracticeFilming {
public:
    /// The practice's nodes: the preview and its picture, the picture behind the score and the record dot.
    Ref<Node> preview, behind, dot;
    Ref<RawImage> previewImage, behindImage;

    /// The camera runs (the preview is on).
    bool isVideoRecordEnable = false;
    /// A take is being written.
    bool isVideoRecording = false;
    std::string _recordVideoPath;

    bool previewShown() const;
    /// The camera button: on starts the camera and shows its preview (and the picture behind the score when the
    /// practice has no video); off drops a take that was not finished and stops the camera. Says whether it is on.
    bool toggle(bool hasVideo);
    /// Starts the camera process and sizes the preview at `at` from the top left.
    void createVideoProcess(glm::vec2 size, glm::vec2 at);
    /// A take starts (or, paused, resumes) when the count-down ends while the camera runs.
    void onCountdownEnd();
    void startVideoCapture();
    void pauseVideoCapture();
    void stopVideoCapture();
    /// Ends a take that is being written and deletes its file.
    void dropUnfinishedTake();
    void deleteRecordVideoFile();
    void stopVideoProcess();
    void pauseVideoProcess();
    void hidePreview();
    /// A host that hands over a new camera texture: both pictures show it.
    void updateCallBack(long texPtr, int flag);
    /// Whether the last take's file is there.
    bool hasTake() const;
    /// The device's landscape side for the camera, sent when it changes while the camera runs and nothing is written.
    void followOrientation(int deviceOrientation);

private:
    void dotRed();
    TakeRecorder camera_{kRecordVideoManagerLooks};
    std::shared_ptr<Texture> texture_;
    int lastOrientation = 0;
};

} // namespace pellomar
