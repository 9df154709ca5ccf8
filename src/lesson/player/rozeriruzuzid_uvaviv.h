// The screen of a lesson assembled from materials: the lesson screen's bars, guides, practices and end cards, over
// a timeline on which videos, pictures and practices follow one another. Play goes on to the next material when the
// current one waits; forward and back step within a video or to the neighbouring material; the slider's dots, one a
// material, jump to it; a picture with a voice has a button that plays the voice.
#pragma once

#include "lesson/player/media_block_player.h"
#include "lesson/player/zezerizuz.h"

namespace pellomar {

class ROZEriruZuzidUvaviv : public ZEZErizuz, public MediaBlockShell {
public:
    static constexpr const char* kScene = "ROZEriruZuzidUvaviv";
    static constexpr const char* kTemplate = "lesson/rozeriruzuzid_uvaviv.lua";
    /// The step of forward and back, ms.
    static constexpr int tenSecond = 10000;
    /// Seconds a material's exit animation takes.
    static constexpr float kHideTime = 0.6f;

    static void describe(Type<ROZEriruZuzidUvaviv>& type);

    const char* sceneName() const override { return kScene; }
    MediaBlockPlayer& mediaBlock() { return static_cast<MediaBlockPlayer&>(*player_); }

    // ---- Controls.
    void OnPlayButtonClick() override;
    /// The merged time stays where the lesson put it: the video's own time is not the lesson's.
    void keepPausedPosition() override {}
    void OnFFButtonClick(Node&, PointerEvent&) { OnFFREWButtonClick(true); }
    void OnREWButtonClick(Node&, PointerEvent&) { OnFFREWButtonClick(false); }
    void OnFFREWButtonClick(bool isFF);
    void OnAudioBtnClick(Node&, PointerEvent&);
    void OnReStartButtonClick(Node&, PointerEvent&) override;
    void playAgainCallback() override;
    /// The clock shows the time of the lesson's videos, as its length does.
    int clockTime(int lessonMs) const override {
        return static_cast<const MediaBlockPlayer&>(*player_).timeline().videoTimeAt(lessonMs);
    }

    // ---- Slider, dots and the event list.
    PracticeBook makePracticeBook() const override;
    /// The dots, and the list of materials folded to its tab so that it covers no practice.
    void buildSliderDots() override;
    void OnSliderValueChange(float value) override;
    void OnSliderPointerUp(Node&, PointerEvent&) override;
    void onSliderEventItemClick(Node& dot) override;
    void onEventItemClick(int resKey, int eventIndex, float xPercent) override;
    void MoveToSliderPercent(float percent, int index);
    /// The current event becomes the last one that is not after `time` (merged ms).
    void UpdateCurEventIndex(int time) { mediaBlock()._curEventIndex = mediaBlock().eventIndexAt(time); }
    bool checkPracticePassStatus(bool, int) override { return true; }
    bool CheckEventScrollItemNeedPaurse(const ZIR::BITEvent& event, int index, bool fromUpdate) override;

    // ---- Branches, the video, the end.
    void onBranchBackCallBack(bool needPass, bool passed, bool timelineClick, int passStatus) override;
    void OnVideoEvent(MediaPlayer& player, VideoEvent eventType, VideoError errorCode) override;
    void LessonPlayEnd() override;
    void loadResource(const std::string& id, bool combined) override;
    /// The help button shows the teacher's picture when there is a teacher to ask.
    void setHelpTeacher(bool showGetHelp, const std::string& avatarUrl) override;
    void onRemoveView(ZIR::IBITResourceObject& view) { mediaBlock().onRemove(view); }

    // ---- MediaBlockShell.
    float sliderDotWidth() override { return dotLayerWidth(); }
    void showControls(bool visible) override { changeControlNodeStatus(visible); }
    void showDotLabels(bool show, bool animate) override { _showAllBranchDot(show, animate); }
    void markEvent(int index, int status) override { SetCurrentEventItem(index, status, false); }
    void showAudioButton(bool visible) override;
    void materialShown(int eventIndex) override;
    void videoUnplayable(const std::string& message) override;
    void registerAllCallback(ZIR::IBITResourceObject& view, const ZIR::BITResourcePtr& resource) override;

    /// The next play fires the current event again (after a jump from the event list).
    bool isPlayCurIndex = false;
    /// The screen is closing: a practice that hands control back then only clears its state.
    bool closing_ = false;
    Ref<Node> ffBtnObj, rewBtnObj, audioBtnObj, nextStepObj;

protected:
    void onCreated() override;
    void onFrame() override;
    void onDestroyed() override;
    std::unique_ptr<LessonPlayer> makePlayer() override;

private:
    /// Records a passed practice: its dot, the list, the stored progress, and completion once all are passed.
    void recordPass(int key, int passStatus);
    /// Makes event `index` current; the view of the one before goes when its material is of another kind.
    void stepTo(int index, bool hidePrevious);
    /// Goes back to the material before the current one, 10 seconds before its end.
    void stepBack();
    /// Opens the current material's video at `_curPlayTime` (or seeks in it when it is open).
    void seekCurrentVideo();
    /// A video played to its end and the lesson waits for the child to go on.
    bool waitsAfterVideo();
    void showNextStep();
};

} // namespace pellomar
