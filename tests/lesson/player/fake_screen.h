// A lesson screen without a screen: it records what the player asks of it, and a view that records what it is told.
#pragma once

#include "lesson/player/lesson_player.h"
#include "lesson/player/lesson_player_screen.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/node.h"

#include <string>
#include <vector>

namespace pellomar::testing {

/// Writes down every call as "Show 3", "Play 1200 false", ...
class RecordingView : public Behaviour, public ZIR::IBITResourceObject {
public:
    // In order of arrival. Tests compare the exact strings, so a change of wording here breaks
    // them.
    std::vector<std::string> calls;
    // Set by Show and not cleared by Hidden, so isShowing stays true after hiding; look for
    // "Hidden" in calls to learn whether the view was put away.
    ZIR::BITResourcePtr shown;

    // A null resource is written as "Show -1". Parent and mode leave no trace in the text.
    void Show(Node& parent, const ZIR::BITResourcePtr& r, ZIR::BITShowMode mode) override {
        shown = r;
        calls.push_back("Show " + std::to_string(r ? r->id : -1));
    }
    void Hidden() override { calls.push_back("Hidden"); }
    // The word comes from the pointer, not from the flag: with an event it is "Pause event",
    // without one "Pause user".
    void BITPause(const ZIR::BITEvent* e, bool user) override {
        calls.push_back(std::string("Pause ") + (e ? "event" : "user"));
    }
    // The speed is not written down, so a test cannot tell two speeds apart from calls.
    void BITPlay(const ZIR::BITEvent& e, int curTime, bool isPlay, float = 1.0f) override {
        calls.push_back("Play " + std::to_string(curTime) + (isPlay ? " true" : " false"));
    }
    // Unlike Play and Data, a move is recorded without its isPlay flag.
    void Move(const ZIR::BITEvent& e, int curTime, bool isPlay) override {
        calls.push_back("Move " + std::to_string(curTime));
    }
    void PlaybackData(const ZIR::BITEvent& e, int curTime, bool isPlay) override {
        calls.push_back("Data " + std::to_string(curTime) + (isPlay ? " true" : " false"));
    }
    // Writes the number of the event's type and leaves out the time, where the calls above write
    // the time.
    void DoEvent(const ZIR::BITEvent& e, int curTime) override { calls.push_back("Do " + std::to_string(e.type)); }
    void onClose() override {}
    void registerRemoveCallback(Node*, ZIR::onResRemoveCallBack) override {}
    void registerOpreateCallback(Node*, ItemOperate*, ZIR::onResRemoveCallBack,
                                 ZIR::onRecognizeClickCallback) override {}
    bool isShowing() override { return shown != nullptr; }
    Node& GetGameObject() override { return node(); }
    ZIR::BITResourcePtr GetBITResource() override { return shown; }
    // Gives an empty string before the first call, since back() on an empty vector is undefined.
    std::string last() const { return calls.empty() ? "" : calls.back(); }
};

class FakeScreen : public LessonPlayerScreen {
public:
    // Keeps a reference to the node, which must outlive the screen.
    explicit FakeScreen(Node& root) : root_(root) {}

    Node& playerNode() override { return root_; }
    Node& objectContentNode() override { return root_; }
    // This and the null getters below stand for a screen without video, overlay or stave, so code
    // driven by this fake has to cope with their absence.
    Node* videoContentNode() override { return nullptr; }
    RectTransform* videoDisplayUI() override { return nullptr; }
    MediaPlayer* mediaPlayer() override { return nullptr; }
    BITBranchTimelineLayer* branchTimelineLayer() override { return nullptr; }
    IStaveBranchPractice* stavePractice() override { return nullptr; }
    float sliderValue() override { return slider; }
    // The value is stored as given, with no clamping, and sliderValue reads it back.
    void setSliderValue(float value) override { slider = value; }
    void showPlayTime(int) override {}
    void showTotalTime(int) override {}
    void showTitle(const std::string& t) override { title = t; }
    void resetVideoSubtitlesText() override {}
    void beforePlay() override {}
    void setPlayControlStatus(bool, bool) override {}
    void showGameControl(bool, bool) override {}
    void setVideoButtonActive(bool) override {}
    void setExpandButtonActive(bool) override {}
    void setHelpTeacher(bool, const std::string&) override {}
    void resetVideoDisplayUI(bool, ZIR::ResourceType) override {}
    // Counts the calls and drops the argument.
    void Pause(bool) override { ++pauses; }
    void BranchPlay(bool) override { ++branchPlays; }
    void BranchPause(bool) override {}
    // Reports each practice as passed, so a player under test is not held back by this answer.
    bool checkPracticePassStatus(bool, int) override { return true; }
    bool CheckEventScrollItemNeedPaurse(const ZIR::BITEvent&, int, bool) override { return false; }
    void SetCurrentEventItemByResId(int, int) override {}
    void buildSliderDots() override {}
    void startAudioEngine() override {}
    void onBranchBackCallBack(bool, bool, bool, int) override {}
    void onBranchPlayStatesChange(bool) override {}
    // The callback is dropped without being called, so a step that waits for the guide to end does
    // not run with this screen.
    void showButtonGuide(Callback<void()>) override {}
    void showTransferLoading(const std::string&, float) override {}
    // Keeps the latest message only; an empty fault means none was shown, or an empty one.
    void showLessonFault(const std::string& m) override { fault = m; }

    float slider = 0;
    int pauses = 0;
    int branchPlays = 0;
    std::string title, fault;

private:
    Node& root_;
};

} // namespace pellomar::testing
