// What the lesson player's core needs of the screen that owns it: the video, the nodes the views hang under, the
// controls it moves, and the screen's own rules (pause, branch play, the practice pass check). The scene component
// of the player screen implements it and owns a `LessonPlayer`.
#pragma once

#include "lesson/model/resource_objects.h"

#include <string>

namespace pellomar {

class MediaPlayer;
class Node;
class RectTransform;
class BITBranchTimelineLayer;
class IStaveBranchPractice;

class LessonPlayerScreen {
public:
    virtual ~LessonPlayerScreen() = default;

    // ---- Nodes.
    /// The player's own node: views are created under it.
    virtual Node& playerNode() = 0;
    /// Parent of every shown resource view.
    virtual Node& objectContentNode() = 0;
    /// Parent of the lesson video; hidden while a branch covers the screen.
    virtual Node* videoContentNode() = 0;
    /// The video's display rectangle, moved aside by score panels.
    virtual RectTransform* videoDisplayUI() = 0;
    virtual MediaPlayer* mediaPlayer() = 0;
    virtual BITBranchTimelineLayer* branchTimelineLayer() = 0;
    /// The stave practice that score branches open in; null when no score practice is installed.
    virtual IStaveBranchPractice* stavePractice() = 0;

    // ---- Controls.
    /// 0..1 of the whole lesson.
    virtual float sliderValue() = 0;
    /// Set by the player, not by a drag.
    virtual void setSliderValue(float value) = 0;
    virtual void showPlayTime(int lessonMs) = 0;
    virtual void showTotalTime(int lessonMs) = 0;
    virtual void showTitle(const std::string& title) = 0;
    virtual void resetVideoSubtitlesText() = 0;
    /// Before the master timeline plays: help, restart and speed controls step aside.
    virtual void beforePlay() = 0;
    virtual void setPlayControlStatus(bool playing, bool setControlAnimation) = 0;
    /// Shows the floating game pause or play button (or neither).
    virtual void showGameControl(bool pause, bool play) = 0;
    virtual void setVideoButtonActive(bool active) = 0;
    virtual void setExpandButtonActive(bool active) = 0;
    /// Shows the help button with the teacher's avatar when there is a teacher to ask.
    virtual void setHelpTeacher(bool showGetHelp, const std::string& avatarUrl) = 0;
    /// A view has been made for the lesson's resources of this type: the screen hands it what it needs of the screen.
    virtual void viewCreated(ZIR::IBITResourceObject& view, ZIR::ResourceType type) {}
    /// The entry and exit animations of a view shown or hidden by the timeline; the exit ends with `Hidden`.
    virtual void animateShow(ZIR::IBITResourceObject& view, ZIR::ResourceType type) {}
    virtual void animateHide(ZIR::IBITResourceObject& view, ZIR::ResourceType type) { view.Hidden(); }
    /// The video display for a stave-like panel being shown or hidden.
    virtual void resetVideoDisplayUI(bool shown, ZIR::ResourceType type) = 0;

    // ---- The screen's rules.
    virtual void Pause(bool setControlAnimation) = 0;
    virtual void BranchPlay(bool setControlAnimation) = 0;
    virtual void BranchPause(bool setControlAnimation) = 0;
    /// The practice pass check: false when it refused (and rebuilt the lesson before the practice).
    virtual bool checkPracticePassStatus(bool goPlay, int itemIndex) = 0;
    /// Whether the teacher's event list asks for a pause before this event.
    virtual bool CheckEventScrollItemNeedPaurse(const ZIR::BITEvent& event, int index, bool fromUpdate) = 0;
    virtual void SetCurrentEventItemByResId(int resId, int status) = 0;
    /// The slider's dots, item markers and last-played view, once the events are known.
    virtual void buildSliderDots() = 0;
    /// Starts the recognition engine when the player owns it.
    virtual void startAudioEngine() = 0;
    virtual void onBranchBackCallBack(bool needPass, bool passed, bool timelineClick, int passStatus) = 0;
    virtual void onBranchPlayStatesChange(bool playing) = 0;
    /// The button guide over a stave branch, with what to do when it closes.
    virtual void showButtonGuide(Callback<void()> onClosed) = 0;
    /// The loading screen between items, with the time it stays at least.
    virtual void showTransferLoading(const std::string& tip, float seconds) = 0;
    /// A practice is about to open: the screen keeps a picture of the lesson for the fade, if it fades.
    virtual void keepPictureBeforeTransition() {}
    /// The fade from the lesson to a practice that just opened; `done` runs when it is over (at once by default).
    virtual void runTransition(Callback<void()> done) {
        if (done) done();
    }
    /// The lesson could not be played: the message is shown with a way back.
    virtual void showLessonFault(const std::string& message) = 0;
};

} // namespace pellomar
