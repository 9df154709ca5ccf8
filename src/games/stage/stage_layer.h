// The stage: a stage video plays, a count-down runs, the camera films the child while the accompaniment (or a demo
// video) plays, the take is played back, and the child takes it again or finishes; from the result the take is
// saved, shared or handed in as homework. One layer serves both generations of the game through `StageLooks`.
#pragma once

#include "game_kit/base/play_marks.h"
#include "games/stage/stage_looks.h"
#include "games/stage/stage_rules.h"
#include "platform/base/callback.h"
#include "platform/scene/behaviour.h"
#include "platform/video/video_player.h"
#include "recording/capture/video_process.h"
#include "recording/capture/video_publisher.h"

#include <memory>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class AudioClip;
class AudioSource;
class CountDownPanel;
class Image;
class MediaPlayer;
class RawImage;
class Slider;
class Text;
class Texture;
class Toggle;
class VideoDisplay;

namespace stage {

class StageGame;

/// The layer's states, as the hosts and the scenarios see them.
enum class State { None = 0, CountDown = 1, PlayVideo = 2, Recording = 3, Showing = 4, Result = 5 };

class StageLayer : public Behaviour {
public:
    static constexpr const char* kAccompanyTimer = "ACCOMPANY_COUNTDOWN";
    static constexpr const char* kSetVideoTimer = "setVideo";

    explicit StageLayer(const StageLooks& looks = kStageNew) : looks(looks) {}
    static void describe(Type<StageLayer>& type);

    void Init();
    void SetData(const StageMaterial& material, const std::string& materialId, const std::string& lessonId, bool isJob,
                 StageGame* game);
    void Play();
    void Pause();
    void Back();
    void StartVideo();

    // The result (its buttons and the host's notices).
    void ShowResult();
    /// Puts the result away and brings back what waited under it.
    void hideResult();
    void Submit(int mode);
    void OnBackClick();
    void OnSaveBtnClick();
    void OnShareBtnClick();
    void OnSubmit();

    State currentState() const { return state; }
    const std::string& takePath() const { return _recordVideoPath; }

    const StageLooks& looks;
    static inline Ref<StageLayer> Instance;

protected:
    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;
    void onDestroyed() override;
    void onFrame() override;

private:
    // Set-up.
    void findParts();
    void bindButtons();
    void loadMusic(std::string path);
    void setRawImageToCenter(bool center);
    void createVideoProcess();
    void stopVideoProcess();
    // Takes.
    void onMediaEvent(MediaPlayer& player, VideoEvent event, VideoError error);
    void onDemoEvent(MediaPlayer& player, VideoEvent event, VideoError error);
    void OnVideoEnd();
    void OnPlayToggleClick();
    void OnReStartClick();
    void OnReStartClickNew();
    void ShowRecordTip();
    void beginDemoTake();
    void StartGame();
    void StartRecored();
    void StartRecordedNew();
    void startVideoCapture();
    void pauseVideoCapture();
    void stopVideoCapture();
    void OnRecordOver();
    void onAndroidRecordFinish(const std::string& result);
    void ShowMyVideo();
    void OnOk2Click();
    void OnGameOver();
    void OnXuanzhuanClick();
    void startAccompanyTimer();
    void deleteAccompanyTimer();
    void deleteTakeFile();
    void setRecordToggle(bool on);
    void blinkDot(bool on);
    void show(Node* n, bool on);
    // Result.
    void ShowResultVideo();
    void resultVideoFallback();
    void onResultVideoEvent(MediaPlayer& player, VideoEvent event, VideoError error);
    void UploadRecord(VideoPublisher::Intent intent);
    void onUploaded(bool ok, VideoPublisher::Intent intent, const UploadTokenReply& reply);
    void onUploadProgress(float fraction);
    void OpenSharePanel();
    void OnSubmitJob();
    bool inLesson() const;
    bool inHomework() const;

    // Parts of the template.
    Ref<Node> mask, maskCenter, center, left, userState, countParent, timeNode, reBtn, okBtn, xuanzhuan, recordComplete,
        rotateCamera, btnReplay, btnComplete, result, completeVideo, recordTip, recordBegin, demoVideo, progressNode,
        playNode, volumeNode, biankuang, biankuang2, dot;
    Ref<Image> bgImage, frameImage;
    Ref<Text> timeText, userStateText;
    Ref<Toggle> volumeTg;
    Ref<Slider> progress;
    Ref<MediaPlayer> mediaPlayer, resultPlayer;
    Ref<VideoDisplay> stageDisplay, demoDisplay, resultDisplay;
    Ref<AudioSource> audioSource;
    Ref<RawImage> cameraPreview;
    Ref<CountDownPanel> countDown;

    // The take.
    State state = State::None;
    bool isPlay = false;
    bool isVideoRecording = false;
    bool isPaused = false;
    bool isTimeOut = false;
    bool IsNewZqstage = false;
    bool recordToggleOn = false;
    bool takeFailed = false;
    float currentAudioTime = 0;
    float recordDuration = 0;
    float totalAudioTime = 0;
    std::shared_ptr<AudioClip> accompaniment;
    std::string _recordVideoPath;
    Callback<void()> playGameCallBack;
    FilmingCamera camera;

    // The result and its sharing.
    StageMaterial material;
    std::string score_id, lesson_id;
    bool is_Job = false;
    bool saveOk = false, upLoadOk = false;
    std::string videoQiniuKey, share_url, share_cover;
    VideoPublisher publisher;
    Ref<StageGame> game;
    /// What of the play waits under the stage's own result, until the child performs again.
    PlayMarks resultMarks;
};

class ZqStageGameLayerNew final : public StageLayer {
public:
    ZqStageGameLayerNew() : StageLayer(kStageNew) {}
    static void describe(Type<ZqStageGameLayerNew>&) {}
};

class ZqStageGameLayer final : public StageLayer {
public:
    ZqStageGameLayer() : StageLayer(kStageOld) {}
    static void describe(Type<ZqStageGameLayer>&) {}
};

} // namespace stage
} // namespace pellomar
