// The end of a press-the-bell play-through: either the preview of the video recorded during the play or the
// result, with every button of both (play again, go on, save, share, hand in) and the play-back of the recorded
// singing. One per game, made on its first end.
#pragma once

#include "game_kit/panels/my_game_over_base.h"

#include <string>

namespace pellomar {

class PlayPreviewVideo;
struct PlayPreviewVideoInfo;
class RhythmPressClockNew2;

class PressClockGameOver final : public PWN::MyGameOverBase {
public:
    static constexpr const char* _tag = "PressClockGameOver............";
    explicit PressClockGameOver(RhythmPressClockNew2* game);

    /// At every end: (camera recording on, camera recorder, screen recording, video path, game name, new panel,
    /// recorded MP3).
    void Init(const ValueList& objs) override;
    void InitPanel() override;
    void InitEvent() override;
    void ShowIntegralCount(int integralTotalCount, int integralCount, bool hasIntegral);
    void ShowNewPanel();
    void OnClickAgainBtn();
    void OnClickContinueBtn();
    void OnClickSaveBtn();
    void OnClickShareBtn();
    /// Saves the screen recording to the album; says so only when it worked.
    void SaveReplayKit();
    void OnToOverPanelBtn();
    void OnSubmitVideo();
    void OnVideoUploadCompleteCallback(const std::string& content) override;
    /// The recorded video is ready: the preview plays it.
    void PlayVideo(const std::string& notice);
    PlayPreviewVideo* preview() const { return _playPreviewVideo.get(); }
    /// The share page base of a hand-in; a setting.
    static inline std::string homeworkShareVideoBaseUrl = "http://127.0.0.1:8080/";

    bool isShowNewPanel = true;
    std::string gameName;
    std::string recordMp3Path;
    bool isRecord = false, isreplayKit = false;
    std::string replayPath;
    Ref<Node> pianoResultRankPanelObj;

private:
    void log(const std::string& text) const;
    void togglePlayBack();
    void onSubmitClick();
    void cameraCheck();
    void screenCheck();
    void InitCallBack(PlayPreviewVideoInfo& info);
    std::string videoFile() const;
    void pausePreview();

    Ref<RhythmPressClockNew2> gameManager;
    Ref<PlayPreviewVideo> _playPreviewVideo;
    Ref<Node> jobSubmitBtnObj, restartBtnObj, saveToLocalBtnObj;
    double lastSubmitClick_ = -1e9;
    Ref<Node> videoPlayBackPanel, resultObj, againBtnObj, saveBtnObj, shareBtnObj, continueBtnObj, videoTipTextObj;
    bool isSubmitJobType = false, isSubmit = false, isUploadOk = false;
};

} // namespace pellomar
