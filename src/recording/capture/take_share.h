// What a game does with a filmed run once it is over: the album save, the upload of the take (a token from the API,
// the host's upload with the progress panel), the homework hand-in and the share panel. The games differ in a few
// steps, named in `TakeShareLooks`; each game owns one `TakeShare` and tells it where its panels are.
//
//   recording.attach(*this);
//   recording._recordVideoPath = take.path;
//   recording.OnShareBtnClick();         // the share panel once uploaded, else the upload first
#pragma once

#include "platform/base/callback.h"
#include "platform/base/lifetime.h"
#include "platform/scene/behaviour.h"
#include "recording/capture/take_finish.h"
#include "recording/capture/video_publisher.h"
#include "recording/screen/screen_recording_kit.h"

#include <string>

namespace pellomar {

class LittleGameBase;
struct VideoInfo;

/// Leaves a game the way its host came: the lesson player's or the homework scene's back.
void backToHost();

/// The upload progress line, "正在合成...46%" for 0.456; nothing for a text that is not a number.
std::string uploadProgressText(const std::string& progress, float* fraction = nullptr);

/// Where the games' steps around a recording differ. All say "saved" only once the album has the take.
struct TakeShareLooks {
    /// The host's album save runs while nothing is saved yet (the rhythm games), or whenever the screen is not
    /// recorded (the singing fruit game).
    bool hostSaveWhileUnsaved;
    /// A failed upload still hands the result on (`OnSubmitResultCallBack`); otherwise the child may submit again.
    bool submitAfterFailedUpload = true;
};

class TakeShare : public Trackable {
public:
    static constexpr const char* kTokenPath = "students/play_score_upload_toke";
    static constexpr const char* kResultTimer = "ShowPianoResultPanel";
    static constexpr float kResultDelay = 2;

    explicit TakeShare(TakeShareLooks looks) : looks_(looks) {}

    /// The game whose ids, homework flag and upload panel are used.
    void attach(LittleGameBase& game);

    void OnSaveBtnClick();
    void OnShareBtnClick();
    void UploadRecord();
    void OpenSharePanel();
    /// The progress panel follows the host's upload.
    void OnQiniuUploadProgressCallBack(float fraction);
    /// Forgets the take: flags cleared, the screen recording discarded (`screen`) and the file deleted.
    void deleteRecordVideoFile(bool screen);
    void clearFlags() { saveOk = upLoadOk = record_OK = false; }
    /// Hears the screen-recording kit's states until `leaveKit`.
    void joinKit(ScreenRecordingKit::StateHandler handler);
    void leaveKit();
    bool isInitReplaykitCallBack = false;
    /// The record of a take a challenge keeps: the game's material, the take's file.
    VideoInfo videoInfo(const LittleGameBase& game) const;
    bool uploading() const { return publisher_.busy(); }
    /// The take is on disk: there is something to share.
    bool hasTake() const { return takeOnDisk(_recordVideoPath); }

    bool saveOk = false, upLoadOk = false, record_OK = false;
    std::string _recordVideoPath, score_id, lessonId;
    std::string curShareTitle, curShareContent, share_cover, share_url, curSongName, videoTypekey;

    /// Rhythm: shows the end panel after an upload (`OnSubmitResultCallBack`).
    Callback<void()> OnSubmitResultCallBack;
    /// Sing: the homework upload's result view, 2 s after it is done.
    Callback<void()> onJobUploaded;
    /// Rhythm: the file is not there to upload.
    Callback<void()> onMissingFile;
    /// Rhythm: the result area goes with the full progress.
    Callback<void()> onUploadShown;

private:
    void onUploaded(bool ok, VideoPublisher::Intent intent, const UploadTokenReply& reply);
    void showPanel(bool shown);
    void afterJobUpload();

    TakeShareLooks looks_;
    Ref<LittleGameBase> game_;
    ScreenRecordingKit::StateHandler kitHandler_;
    VideoPublisher publisher_;
};

} // namespace pellomar
