// What both fruit games do with a filmed run once it is over: the album save, the upload of the take (a token from
// the API, the host's upload with the progress panel), the homework hand-in and the share panel. The two games differ
// in a few steps, named in `FruitShareLooks`; each game owns one `FruitRecording` and tells it where its panels are.
//
//   recording.attach(*this, uploadingTemplate);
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

/// Leaves a fruit game the way its host came: the lesson player's or the homework scene's back.
void fruitBackClick();

/// Where the two games' steps around a recording differ. Both say "saved" only once the album has the take.
struct FruitShareLooks {
    /// The host's album save runs while nothing is saved yet (rhythm), or whenever the screen is not recorded (sing).
    bool hostSaveWhileUnsaved;
};
inline constexpr FruitShareLooks kRhythmFruitShare{true};
inline constexpr FruitShareLooks kSingFruitShare{false};

class FruitRecording : public Trackable {
public:
    static constexpr const char* kTokenPath = "students/play_score_upload_toke";
    static constexpr const char* kResultTimer = "ShowPianoResultPanel";
    static constexpr float kResultDelay = 2;

    explicit FruitRecording(FruitShareLooks looks) : looks_(looks) {}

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

    FruitShareLooks looks_;
    Ref<LittleGameBase> game_;
    ScreenRecordingKit::StateHandler kitHandler_;
    VideoPublisher publisher_;
};

} // namespace pellomar
