// What the play-along game records of a run, and what becomes of it: the microphone as a WAV take encoded to MP3 at
// the end, the picture by the camera (or the screen), the choice at the start, the preview of the take with save,
// upload, share and, in homework, hand-in, and the replay that throws the take away.
//
// The take's audio is one `AudioTakeRecorder` take per run, so the file a finished encoding deletes is always that
// run's own WAV; the upload goes through the one `VideoPublisher`.
#pragma once

#include "game_kit/recording/audio_take_recorder.h"
#include "platform/base/lifetime.h"
#include "recording/capture/video_process.h"
#include "recording/capture/video_publisher.h"

#include <memory>
#include <string>

namespace pellomar {

class PianoPlayAlongGame;
class PlayPreviewVideo;
class RawImage;
class Texture;
class Image;

class PlayAlongRecording : public Trackable {
public:
    explicit PlayAlongRecording(PianoPlayAlongGame& game);
    ~PlayAlongRecording() override;

    // ---- Set-up.
    /// Which recorder films: the screen kit when the framework says so, else the camera.
    void readMaterial();
    /// Once per game object: the camera when the run may be recorded, always the audio recorder.
    void setUp(bool haveRecord);
    /// Listens to the screen kit's states, when it films.
    void listen();
    /// The video result panel's buttons and the preview.
    void wireResultPanel();
    void branchPlay();
    bool alreadyRecordingScreen() const;
    /// Whether the run's filmed take is on disk: there is something to share.
    bool hasTake() const;

    // ---- The audio take.
    void createAudioRecorder();
    void startAudioRecorder();
    void pauseAudioRecorder();
    void stopAudioRecorder();
    /// Stops and encodes the take; the MP3 is what the result panel plays back.
    void encodeAudioWavToMp3();
    const std::string& mp3FilePath() const { return mp3Path_; }
    double getAudioRecordTime() const { return 0; }

    // ---- The picture.
    void createVideoProcess();
    void startVideoCapture();
    void pauseVideoCapture();
    void stopVideoCapture();
    void stopVideoProcess();
    void pauseVideoProcess();
    void resumeVideoProcess();
    void StartRecording();
    void PauseRecording();
    void deleteRecordVideoFile();

    // ---- The choice at the start.
    void OnThinkAgainCall();
    void OnRecordBeginCall();

    // ---- After the run.
    /// Stops the audio (encoding it) and the picture.
    void endOfRun();
    void showJobButtons(bool isJob);
    /// The toast "请稍等..." and the timer "result" that waits for the take's file.
    void waitForTake();
    void SetVideo(const std::string& videoPath);
    void PauseVdieo();
    void OnSaveBtnClick();
    void UploadRecord();
    void OnSubmitBtnClick();
    void OnShareBtnClick();
    void OpenSharePanel();
    void Replay();
    void onAndroidRecordFinish(const std::string& path);
    /// A finished recording from the host: the take is shown in the preview.
    void RecordVideoOnComplete(const std::string& content);
    void RecordByCameraComplete(const std::string& str);
    /// The screen kit's start-up, for the log.
    void DidInitialise(int state, const std::string& message);
    /// The camera picture moved to another native texture.
    void updateCallBack(long texPtr, int flag);

    // ---- The game's life.
    void onGameEnabled();
    void onGameDisabled();
    void leave();
    void release();

    bool isreplayKit = false, isRecordCmera = true;
    bool isInitVideoProcess = false;
    bool isVideoRecordEnable = false, isVideoRecording = false;
    bool saveOk = false, upLoadOk = false, record_OK = false;
    std::string _recordVideoPath, recordFileId, recordFileDirectory;
    std::string videoTypekey;
    std::string curShareTitle, curShareContent, share_cover, share_url, curSongName;
    /// The share page; a setting.
    static inline std::string sharePage = "http://127.0.0.1:8080/";

    bool audioRecording() const { return audio_.recording() || !audio_.current().id.empty(); }
    PlayPreviewVideo* preview() const { return preview_.get(); }
    bool uploading() const { return publisher_.busy(); }

private:
    void onResultTimer();
    void onUploaded(bool ok, VideoPublisher::Intent intent, const UploadTokenReply& reply);
    void onProgress(float fraction);
    void hideProgress();
    void showResultPanelLater();
    void blinkDot(bool on);

    PianoPlayAlongGame& game_;
    AudioTakeRecorder audio_;
    std::string mp3Path_;
    std::unique_ptr<OnFrameAvailableCallback> proxy_;
    std::shared_ptr<Texture> videoRecordTexture;
    Ref<RawImage> rawImage;
    Ref<Image> _videoRecordDot;
    Ref<PlayPreviewVideo> preview_;
    VideoPublisher publisher_;
    int resultFirings = 0;
    bool recordFinishJoined = false;
};

} // namespace pellomar
