// The panel that shows a child the video just recorded: play and pause, a slider to drag through it, a control bar
// that hides itself after five seconds, and up to four action buttons (replay, save, share, and one that reads
// "完成", "继续" or "提交") whose actions the game fills in before `Init`.
#pragma once

#include "platform/base/callback.h"
#include "platform/scene/behaviour.h"
#include "platform/video/video_player.h"

#include <string>

namespace pellomar {

template <class T>
class Type;
class MediaPlayer;
class VideoDisplay;
class Slider;

struct PlayPreviewVideoInfo {
    Callback<void()> replayAction, saveAction, completeAction, submitAction, continueAction, shareAction;
    bool isShowCompleteBtn = false;
    bool isShowShareBtn = false;
    bool isShowContinueBtn = false;
};

/// Which label and action the submit button takes.
enum class SubmitLabel { Complete, Continue, Submit };
SubmitLabel submitLabelFor(bool fileExists, const PlayPreviewVideoInfo& info);
const char* submitLabelText(SubmitLabel label);

class PlayPreviewVideo : public Behaviour {
public:
    static constexpr const char* kTemplate = "recording/play_preview_video.lua";
    static constexpr const char* kHideTimer = "button";
    static constexpr float kHideAfter = 5;

    static void describe(Type<PlayPreviewVideo>& type);
    /// A panel from its template under `parent`.
    static PlayPreviewVideo* Create(Node& parent);

    void Init(const std::string& videoPath, bool IsAutoPlay);
    void PlayVideo();
    void PauseVideo();
    bool IsPlaying() const;
    void ClearVideo();

    Ref<MediaPlayer> _mediaPlayer;
    Ref<VideoDisplay> displayUgui;
    Ref<Slider> slider;
    Ref<Node> bgObj, controlObj, playBtn, pauseBtn, replayObj, saveObj, shareObj, submitObj;
    PlayPreviewVideoInfo playPreviewVideoInfo;
    float currentMs = 0, totalMs = 0;

protected:
    void onCreated() override;
    void onFrame() override;
    void onDestroyed() override;

private:
    void bindAction(Node* button, Callback<void()> action);
    void onVideoEvent(MediaPlayer& player, VideoEvent event, VideoError error);
    void startHideTimer();
    void removeHideTimer();
    void showPlaying(bool playing);
    bool wasPlayingBeforeDrag_ = false;
    bool dragging_ = false;
};

} // namespace pellomar
