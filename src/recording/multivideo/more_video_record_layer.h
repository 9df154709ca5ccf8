// The scene "MoreVideoRecordScene": a stage filmed in one to four takes. Each take has a record window and one
// material of the stage: an alone take (the camera only, after a 3-2-1 count-down, for a fixed time, with music) or
// a mini-game the child plays while the camera films (the game starts, pauses and ends the take through the
// recording-scene relay). Takes are saved to the album one after the other; several are then joined into one video
// by the host's composer. The result is handed in as homework or shared, after its upload.
#pragma once

#include "recording/screen/screen_recording_kit.h"

#include "platform/base/callback.h"
#include "platform/data/json.h"
#include "platform/scene/behaviour.h"
#include "platform/video/video_player.h"
#include "recording/capture/record_video.h"
#include "recording/capture/video_publisher.h"
#include "recording/multivideo/multi_video_rules.h"

#include <memory>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class AudioClip;
class AudioSource;
class Image;
class MediaPlayer;
class RawImage;
class RecordVideoGameData;
class MoreVideoHomeWork;
class Slider;
class Sprite;
class Text;
class VideoDisplay;

class MoreVideoRecordLayer : public Behaviour {
public:
    enum class State { None = 0, CountDown = 1, PlayVideo = 2, Recording = 3, Showing = 4, Result = 5 };

    static void describe(Type<MoreVideoRecordLayer>& type);

    static inline Ref<MoreVideoRecordLayer> Instance;

    // ---- Offered to the sign-in watch and the scripts.
    void Play();
    void Pause();
    void stopVideoProcess();
    void pauseVideoProcess();
    void resumeVideoProcess();
    void SetGuideBg(int bgIndex);
    void ResetData() { saveOk = false; }
    void ClearVideo();
    void onCompoundCallBack(int status);

    // ---- The take (the relay's handlers).
    void StartRecored();
    void PauseRecord();
    void stopVideoCapture();
    void RecordEnd();
    void OnReplayCapture();
    void OnBackGameRefreshCallBack();
    void OnSaveBtnClick();
    void SetGameStatus(bool isPlay);
    /// The screen-recording kit's state notices.
    void DidRecordingStateChange(RecordingState state, const std::string& message);

    // ---- Scene data.
    std::string isComplete, lesson_id, guideVideoUrl;
    std::vector<std::string> teacherVideoUrlArr;
    int initVideoIndex = 1, recordVideoType = 0, showCameraPosition = 0;
    bool isJob = false;
    JsonNode gameMaterialJsonArray;
    // ---- The chosen window's material.
    std::string game_id, material_id, materialId, lessonId;
    int video_type = 0, adjustType = 0;
    bool isNeedAloneRecord = false, isNeedAloneVideo = false, isHaveAdjusting = false, isShowVideoWindow = false;
    float recordDuration = 10;
    // ---- Windows and takes.
    int recordWindowIndex = 1, curRecordType = 0;
    std::vector<std::string> recordVideoPathArr;
    std::string recordVideoPath, compoundVideoPath;
    bool isStopCapture = false, record_OK = false, saveOk = false, upLoadOk = false, submitOk = false;
    int isTimer = 0, allTime = 3;
    float currentTime = 0, curRecordTime = 10;
    State currentState = State::None;
    bool isPlay = false, isPlaying = false, isOpenCamera = true;
    bool isRecordingAPIAvailable = false;
    int showIntegralTime = 0, integral = 0;
    std::string videoTypekey, share_content, share_cover, curShareTitle, share_url, curSongName;

    // ---- From the template.
    Ref<RawImage> rawImage;
    Ref<Image> countDownImg, recordSwitchImg;
    std::vector<Ref<Sprite>> countDownSpriteArr;
    Ref<Node> recordSwitchBtnObj, mask2;
    Ref<Sprite> onSprite, offSprite, selectSprite, playVideoSprite, pauseVideoSprite, duihaoIconSprite,
        shareIconSprite;
    std::vector<std::string> guideBgPathArr;
    Ref<RecordVideoGameData> recordVideoGameData;
    Ref<MoreVideoHomeWork> moreVideoHomeWork;
    Ref<MediaPlayer> mediaPlayer;
    Ref<AudioSource> audioSource;

protected:
    void onCreated() override;
    void onEnabled() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onDisabled() override;
    void onDestroyed() override;
    void onFocus(bool focused) override;

private:
    // Set-up (the scene data, windows, layout).
    void SetData();
    void InitRecordWindow(int recordType);
    void SetClickWindow(int index);
    void InitPlanPoint(int count);
    void InitObject();
    void InitEvent();
    void PlayGuideVideo();
    Node* window(int n) const;
    void waitingLook(Node* w);
    void currentLook(Node* w);
    void recordedLook(Node* w, int n);
    // Choosing a window and recording it.
    void chooseWindow(int n);
    Routine LoadMusic(std::string path);
    void SetAdjusting(int type);
    void EnterRecordScene();
    void countDownStep(float dt);
    void aloneLengthStep(float dt);
    void createVideoProcess();
    void startVideoCapture();
    void pauseVideoCapture();
    void cameraUnder(Node* holder);
    void showCameraFrame(bool on);
    void deleteRecordVideoFile();
    /// The take is filmed by the screen-recording kit: neither the camera alone nor the camera with the game.
    bool screenRecording() const { return !isNeedAloneRecord && !isNeedAloneVideo; }
    void postScore();
    // The take's file and views.
    void onAndroidRecordFinish(const std::string& text);
    void SetVideo(const std::string& path);
    void SetBgStatus(bool isShow);
    void SetShow(bool complete);
    void OnMediaEventCall(MediaPlayer& player, VideoEvent event, VideoError error);
    void togglePlay(Node* button);
    void showPlayButtonAWhile(Node* button);
    void ResetNextRecordStatus();
    void SetCompoundStatus(const std::string& video);
    void GetVideoPathData();
    void onDeleteAllVideoPath();
    void playIcon(Node* button, bool playing);
    void bindDisplay(Node* display);
    void back();
    // Upload, submit, share and the works list.
    void onSubmitClick();
    void onShareClick();
    void OnShareBtnClick();
    void UploadRecord();
    void onUploaded(bool ok, VideoPublisher::Intent intent, const UploadTokenReply& reply);
    void onQiniuUploadProgress(float fraction);
    void OnSubmitJobCallBack();
    void OpenSharePanel();
    void ApiRequestProductionData();
    void showProductionList();
    void bindProductionItem(Node& item, int index);
    /// The file the upload sends: the joined video of several takes, the take itself otherwise.
    std::string resultVideo() const;

    Ref<Node> back_, guideBg, center, bg1, bg2, recordWindowParent, recordWindowObj, completeRecord, compound,
        recordPlan, productionView, hotView, left, topLeft, adjusting, gameContent, uploadingProgress;
    Ref<Slider> uploadSlider;
    Ref<Text> uploadText;
    std::vector<Ref<Node>> recordWinddowArr;
    TakeRecorder camera{kRecordVideoManagerLooks};
    VideoPublisher publisher;
    PagedList productions;
    std::shared_ptr<AudioClip> music_;
    int productionTotal = 0;
    bool isVideoRecordEnable = false, isVideoRecording = false, composing = false;
};

} // namespace pellomar
