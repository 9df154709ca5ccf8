// The body-rhythm show (type 108): the child watches a demo of a body-rhythm routine, taps begin, and after a
// three-second count-down the front camera films the child for the material's time while the demo plays again. The
// take then plays back on the result screen, to be taken again, saved to the album, shared, completed or, as
// homework, uploaded and handed in. Nothing is listened to or scored: every result carries zeros and differs only in
// its mode (7 a take ended, 6 completed, 5 handed in).
//
// An upload that fails is never handed in: the child is told, the take is kept and the upload is offered again.
#pragma once

#include "game_kit/base/little_game_base.h"
#include "games/show/body_rhythm_rules.h"
#include "platform/base/color.h"
#include "platform/scene/routine.h"
#include "platform/video/video_player.h"
#include "recording/capture/video_process.h"
#include "recording/capture/video_publisher.h"

#include <memory>
#include <optional>
#include <string>

namespace pellomar {

template <class T>
class Type;
class CountDownPanel;
class Image;
class MediaPlayer;
class RawImage;
class Slider;
class Sprite;
class Texture;
class VideoDisplay;

namespace show {

class BodyRhythmPanel : public LittleGameBase {
public:
    static constexpr int kGameType = 108;
    static constexpr const char* kTemplate = "games/show/body_rhythm_panel.lua";
    static constexpr int kCountDownSeconds = 3;
    static constexpr float kSubmitWait = 2;
    /// A video that fails to open is tried again at once, up to three times.
    static constexpr int kOpenRetries = 2;

    BodyRhythmPanel();
    ~BodyRhythmPanel() override;
    static void describe(Type<BodyRhythmPanel>& type);

    void InitData(const JsonNode& data) override;
    void BranchPlay() override;
    void BranchPause() override;
    void BranchBack() override {}

    // The host bridge's notices.
    void onAndroidRecordFinish(const std::string& text);
    void OnQiniuUploadProgressCallBack(float progress);
    void OnMediaPlayerEvent(MediaPlayer& player, VideoEvent event, VideoError error);

    void RecordEnd();
    ShowPhase phase() const { return phase_; }
    const std::string& recordVideoPath() const { return _recordVideoPath; }

    static inline Ref<BodyRhythmPanel> instance;

    // Set in the template.
    Ref<VideoDisplay> displayUgui;
    Ref<RawImage> rawImage;
    std::shared_ptr<Sprite> playRecordSprite, pauseRecordSprite;
    Ref<Node> maskObj;
    Ref<Slider> slider;
    std::string UploadingProgressPrefab;

protected:
    void onFirstFrame() override;
    void onEnabled() override;
    void onDisabled() override;
    void onDestroyed() override;
    void onFrame() override;

private:
    // Set-up.
    void InitParams();
    void InitEvent();
    void createVideoProcess();
    void stopVideoProcess();
    void ShowRecordTipPanelByC();
    void ChangeBtnPrepare(bool ready);
    // The take.
    void beginRecording();
    void startCountDown();
    void onCountDownEnd();
    void startVideoCapture();
    void stopVideoCapture();
    void SetVideo(const std::string& path);
    void moveDisplay(Node* area);
    void setRecordImage(const std::shared_ptr<Sprite>& sprite);
    void backToTip();
    void ResetData();
    void ReplayRecord();
    void deleteRecordVideoFile();
    // The result.
    void SaveVideo();
    void Share();
    void UpLoadData();
    void onUploaded(bool ok, VideoPublisher::Intent intent, const UploadTokenReply& reply);
    void hideUploading();
    void ShareFunction();
    void Complete();
    void Submit();
    Routine finishAfterSubmit();
    void sendResult(int mode);
    void show(Node* n, bool on);

    // Parts of the template.
    Ref<MediaPlayer> mediaPlayer;
    Ref<Node> demoParentObj, rotateBtnObj, smileBtnObj, recordBtnObj, completeRecordBtnObj, resultObj, replayBtnObj,
        saveBtnObj, completeBtnObj, previewObj, Btn_Share, RecordTipObj, btn_Begin;
    Ref<Image> recordBtnImg, resultImg;
    Ref<CountDownPanel> _countDownPanel;
    std::optional<Color> beginColor_;

    // The material.
    std::string resultBgUrl, demoVideoUrl;
    float recordTime = 10;
    std::string lessonId, score_id;

    // The take.
    ShowPhase phase_ = ShowPhase::Tip;
    std::string _recordVideoPath;
    float currentReordTime = 0;
    bool isVideoRecording = false, isInitVideoProcess = false;
    bool isPause = false, IsReplay = false, IsComplete = false, playBeforeFirstFrame_ = false;
    int ReTrytime = 0;
    FilmingCamera camera;

    // The result and its upload.
    bool saveOk = false, upLoadOk = false, IsPrepareShare = false;
    UploadTokenReply upLoadInfo;
    std::string share_url;
    VideoPublisher publisher;
};

} // namespace show
} // namespace pellomar
