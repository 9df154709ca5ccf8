// The video-lesson screen: the lesson video with the views the timeline lays over it, a bar with back, play/pause,
// the progress slider and the time, the branch overlay, and the result panel at the end. The lesson itself is run by
// `LessonPlayer`; this component gives it the screen it needs.
#pragma once

#include "lesson/player/lesson_player.h"
#include "lesson/player/lesson_player_screen.h"
#include "platform/scene/behaviour.h"
#include "platform/video/video_player.h"

#include <chrono>
#include <map>
#include <memory>

namespace pellomar {

template <class T>
class Type;
class Text;
class Slider;
class LessonResultPanel;

class ZEZErizuz : public Behaviour, public LessonPlayerScreen {
public:
    static constexpr const char* kScene = "ZEZErizuz";
    static constexpr const char* kTemplate = "lesson/zezerizuz.lua";
    /// A refused move stops this far before the practice, so that the practice fires again on play.
    static constexpr int kBeforePracticeMs = 10;

    static void describe(Type<ZEZErizuz>& type);

    // ---- Controls.
    void onPlayClick();
    void onBackClick();
    void onSliderChanged(float value);
    void onSliderReleased();

    // ---- LessonPlayerScreen.
    Node& playerNode() override { return node(); }
    Node& objectContentNode() override { return objectContent ? *objectContent : node(); }
    Node* videoContentNode() override { return videoContent.get(); }
    RectTransform* videoDisplayUI() override;
    MediaPlayer* mediaPlayer() override { return media.get(); }
    BITBranchTimelineLayer* branchTimelineLayer() override { return branchLayer.get(); }
    IStaveBranchPractice* stavePractice() override { return stave_; }
    float sliderValue() override;
    void setSliderValue(float value) override;
    void showPlayTime(int lessonMs) override;
    void showTotalTime(int lessonMs) override;
    void showTitle(const std::string& title) override;
    void resetVideoSubtitlesText() override;
    void beforePlay() override {}
    void setPlayControlStatus(bool playing, bool setControlAnimation) override;
    void showGameControl(bool pause, bool play) override {}
    void setVideoButtonActive(bool active) override {}
    void setExpandButtonActive(bool active) override {}
    void setHelpTeacher(bool showGetHelp, const std::string& avatarUrl) override {}
    void resetVideoDisplayUI(bool shown, ZIR::ResourceType type) override {}
    void animateShow(ZIR::IBITResourceObject& view, ZIR::ResourceType type) override;
    void animateHide(ZIR::IBITResourceObject& view, ZIR::ResourceType type) override;
    void Pause(bool setControlAnimation) override;
    void BranchPlay(bool setControlAnimation) override;
    void BranchPause(bool setControlAnimation) override;
    bool checkPracticePassStatus(bool goPlay, int itemIndex) override;
    bool CheckEventScrollItemNeedPaurse(const ZIR::BITEvent&, int, bool) override { return false; }
    void SetCurrentEventItemByResId(int, int) override {}
    void buildSliderDots() override;
    /// Sets up the one audio engine for the lesson's listening practices; released when the screen goes.
    void startAudioEngine() override;
    void onBranchBackCallBack(bool needPass, bool passed, bool timelineClick, int passStatus) override;
    void onBranchPlayStatesChange(bool playing) override {}
    void showButtonGuide(Callback<void()> onClosed) override;
    void showTransferLoading(const std::string& tip, float seconds) override;
    void showLessonFault(const std::string& message) override;

    LessonPlayer& player() { return *player_; }

    Ref<MediaPlayer> media;
    Ref<Node> videoContent;
    Ref<Node> objectContent;
    Ref<BITBranchTimelineLayer> branchLayer;
    Ref<Slider> seekSlider;
    Ref<Text> playTimeText, allTimeText, titleText, subtitleText;
    Ref<Node> playIcon, pauseIcon;
    Ref<LessonResultPanel> resultPanel;
    Ref<Node> faultPanel;
    Ref<Text> faultText;

    /// The practices that must be passed, by event index of the lesson, and whether they were.
    std::map<int, bool> _practiceEventPassedDict;

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onDestroyed() override;

private:
    void onVideoEvent(MediaPlayer&, VideoEvent event, VideoError error);
    void onLessonEnd();
    bool ownsAudio_ = false;
    /// The first practice that must be passed, is not, and lies before the lesson time; -1 when none.
    int firstUnpassedBefore(int lessonMs) const;
    int lessonTimeOfEvent(int index) const;

    std::unique_ptr<LessonPlayer> player_;
    IStaveBranchPractice* stave_ = nullptr;
    bool firstPlay_ = false;
    bool dragging_ = false;
    bool ended_ = false;
    bool firstPicture_ = false;
    double openedAt_ = 0;
    std::chrono::steady_clock::time_point openedWall_;
};

} // namespace pellomar
