// Filming a game while the child plays it: one camera process shown in a small draggable preview, one video file
// per run ("/VideoRecord/<uid>/<ms>.mp4" in the writable folder), then saving it to the album or uploading it and
// sharing a link. `RecordVideo` is the component a game adds; `RecordVideoManager` is the app-wide twin without the
// game. Both are one `TakeRecorder` and a table of their differences.
#pragma once

#include "platform/base/callback.h"
#include "platform/scene/behaviour.h"
#include "recording/capture/video_process.h"
#include "recording/capture/take_finish.h"
#include "recording/capture/video_publisher.h"
#include "utils/engine/singletons.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>

namespace pellomar {

template <class T>
class Type;
class RawImage;
class Text;
class Texture;

/// What the recorder asks of a game on its object that films itself and keeps a queue of takes to throw away (the
/// piano melody-memory game).
class RecordedGame {
public:
    virtual ~RecordedGame() = default;
    /// Whether `path` waits in the game's queue of files to delete.
    virtual bool isQueuedForDeletion(const std::string& path) const = 0;
    /// Deletes every queued file.
    virtual void DelUnUsedVideoFile() = 0;
    virtual bool isGameOver() const = 0;
    virtual void showGameEndActive() = 0;
};

/// The folder and file of a new take: "<writable>/VideoRecord/<uid>/<ms>.mp4" (the folder is made).
std::string newTakePath(long long unixMs);

/// How a recorder's face behaves, where the two differ.
struct RecorderLooks {
    /// Operations wait for `Init` (the component) or run at once (the manager).
    bool needsInit;
    /// Pausing clears the recording flag (the component) or leaves it set (the manager).
    bool pauseClearsFlag;
    /// The upload plays the "uploading" sound.
    bool uploadSound;
    /// The host's notices are heard only while filming with the camera.
    bool honoursCameraFlag;
    /// The server's share text replaces the caller's only when that is empty.
    bool keepsCallerText;
};
inline constexpr RecorderLooks kRecordVideoLooks{true, true, true, true, false};
inline constexpr RecorderLooks kRecordVideoManagerLooks{false, false, false, false, true};

class TakeRecorder : public Trackable {
public:
    explicit TakeRecorder(RecorderLooks looks);
    ~TakeRecorder() override;

    /// Creates the camera process (once until `release`) and shows its preview on `image`.
    void createProcess(RawImage* image);
    void startCapture();
    void pauseCapture();
    void resumeCapture();
    /// Ends a capture that runs; a paused one is ended too, so that its file is completed.
    void stopCapture();
    /// Ends the take and waits for the host's file under the toast "处理中。。。".
    void recordOver();
    void stopProcess();
    void pauseProcess();
    void resumeProcess();
    void release();

    void save();
    void share();
    void openShare();
    static void deleteFile(const std::string& path);

    /// The host's notices; joined by the face while it listens.
    void join();
    void leave();
    void onRecordFinish(const std::string& text);

    RecorderLooks looks;
    bool isRecordCmera = true;
    bool isInitEnd = false;
    bool isVideoRecording = false;
    bool isPaused = false;
    bool upLoadOk = false;
    bool saveOk = false;
    bool record_OK = false;
    bool isAlreadyCreateVideo = false;
    std::string _recordVideoPath;
    std::string recordFileId, recordFileDirectory;
    std::string curShareTitle, curShareContent, share_content, share_cover, share_url;
    std::shared_ptr<Texture> videoRecordTexture;
    /// The game on the face's object, if it is one that films itself; looked up when needed.
    Callback<RecordedGame*()> game;

private:
    void onFrame();
    void onUploaded(bool ok, VideoPublisher::Intent intent, const UploadTokenReply& reply);
    std::unique_ptr<OnFrameAvailableCallback> proxy_;
    VideoPublisher publisher_;
    Ref<RawImage> image_;
    bool joined_ = false;
};

class RecordVideo : public Behaviour {
public:
    static void describe(Type<RecordVideo>& type);
    /// The recorder on `go`, added when missing.
    static RecordVideo& Get(Node& go);
    static inline Ref<RecordVideo> Instance;

    void Init();
    void startRecord();
    void pauseVideoCapture() { recorder.pauseCapture(); }
    void resumeCapture() { recorder.resumeCapture(); }
    void stopVideoCapture() { recorder.stopCapture(); }
    std::string getPath() const;
    /// The file of the last take started, or empty; without the log line of `getPath`.
    const std::string& takePath() const { return recorder._recordVideoPath; }
    /// Whether a take is being filmed (paused included).
    bool isTaking() const { return recorder.isVideoRecording || recorder.isPaused; }
    /// Ends the take that runs and answers once its file is complete (or could not be), with its path. A take
    /// ended earlier is answered from what is on disk; so is one that no camera process films, which no notice
    /// will ever tell of. A second call drops the first unanswered.
    void finishTake(TakeFinish::Done done);
    void deleteRecordVideoFile(const std::string& path) { TakeRecorder::deleteFile(path); }
    void startVideoProcess() { VideoProcess::start(); }
    void pauseVideoProcess() { recorder.pauseProcess(); }
    void resumeVideoProcess() { recorder.resumeProcess(); }
    void stopVideoProcess() { recorder.stopProcess(); }
    void VideoClear() { recorder.release(); }
    void OnRecordOver() { recorder.recordOver(); }
    void OnsaveButtonClick() { recorder.save(); }
    void OnShareBtnClick() { recorder.share(); }
    /// Dragging the preview panel: the press keeps the offset, a drag moves the panel by it.
    void PointDown(glm::vec2 pointer);
    void DragVideoPanel(glm::vec2 pointer);

    TakeRecorder recorder{kRecordVideoLooks};
    Ref<RawImage> rawImage;
    Ref<Node> RecordVideoPanel;
    Ref<Text> userInfo;
    bool isRecordCmera = true;
    glm::vec2 offsetPos{0};

protected:
    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;
    void onDestroyed() override;

private:
    TakeFinish finish_;
};

class RecordVideoManager : public TakeRecorder, public Singleton<RecordVideoManager> {
public:
    RecordVideoManager();
    void register_() { join(); }
    void unRegister() { leave(); }
    void createVideoProcess(RawImage* image);
    void startVideoCapture() { startCapture(); }
    void pauseVideoCapture() { pauseCapture(); }
    void resumeCapture() { TakeRecorder::resumeCapture(); }
    void stopVideoCapture() { stopCapture(); }
    void stopVideoProcess();
    void resumeVideoProcess();
    void VideoClear();
    void setURLData(const std::string& title, const std::string& content);
    void OnsaveButtonClick() { save(); }
    void OnShareBtnClick() { share(); }
    void deleteRecordVideoFile(const std::string& path) { deleteFile(path); }

    bool isVideoRecordEnable = false;
};

} // namespace pellomar
