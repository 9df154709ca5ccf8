// The djembe practice: the shared drum practice (drum_practice.h) over the djembe score (notation/drum/
// drum_djembe_layer.h), with a four-second count-down of its own before each run and five display styles. It is the
// lesson resource of types 22 (a score) and 23 (a score with its video): the branch layer shows it for a branch or
// from the practice list, the lesson's timeline shows it on the master line or in the editor and moves it with its
// scroll and selection events. The scenes "DrumDjembePracticeScene" and "DrumStaveScene" play it on its own, owning
// the audio engine.
//
// A second start of the count-down cancels the first; a restart stops any count-down before counting again.
#pragma once

#include "notation/drum/djembe_rules.h"
#include "practice/drum/drum_practice.h"

#include <glm/vec2.hpp>

#include <optional>
#include <string>

namespace pellomar {

template <class T>
class Type;
class DrumDjembeLayer;

class DrumDjembePractice final : public DrumPractice {
public:
    static void describe(Type<DrumDjembePractice>& type);
    static inline const std::string kTemplate = "Prefabs/Stave/DrumDjembePractice";
    static constexpr int COUNTDOWN_TIME = 4;
    static const DrumPracticeLook kLook;
    enum class NSShowStyle { BranchTimeLine = 0, MasterTimeLine = 1, MusicScore = 2, MusicScoreVideo = 3, Editor = 4 };

    DrumDjembePractice() : DrumPractice(kLook) {}
    /// A hidden practice from its template, for a lesson.
    static DrumDjembePractice* Create();

    // ---- Shows.
    void ShowAsBranchTimeline(Node& parent, const ZIR::BITResourcePtr& staveResource, const ZIR::BITEvent& bitEvent,
                              ZIR::OnBranchBackCallBack backCallback, int pMode, int historyPassedTime) {
        showBranch(parent, staveResource, bitEvent, std::move(backCallback), pMode, historyPassedTime);
    }
    void ShowAsPassPractice(Node& parent, const ZIR::BITResourcePtr& staveResource,
                            ZIR::OnBranchBackCallBack backCallback, int pMode) {
        showPassPractice(parent, staveResource, std::move(backCallback), pMode);
    }

    // ---- Playing.
    void BranchPlay() override;
    void BranchPause() override;
    void Play();
    void Pause();
    void Back();
    void CountdonwStart(int countTime);
    void CountdownStop();
    bool IsCountingDown() const { return isCountingDown; }
    bool IsBranchPlaying() const { return isBranchPlaying; }
    /// Stand-alone loading: the score, its accompaniment and video, in a display.
    void initData(const std::string& qvtPath, const std::string& backAudioPath, const std::string& videoPath,
                  bool advanceMode, ModeType mType);
    void initAudioWarp();
    void _turnMetronomeOn(bool on);
    void setQVTSpeed(float speed);
    void setMidiSpeed(float speed);
    void setAudioSpeed(float speed);
    void setBackAudioEnable(bool enable);
    void resetShowStyle(NSShowStyle style);
    NSShowStyle showStyle() const { return style_; }

    // ---- Set in the template.
    Ref<Node> drumLayerObject, countdownContentNode;
    Ref<DrumDjembeLayer> drumDjembeLayer;
    Ref<Text> countdownText;

    // ---- State.
    bool isCountingDown = false, hasBgAudio = false, isGameOver = false, isBranchPlaying = false;
    /// Scene hooks: a run ended; a new run is about to start; the strip's scroll position (0 to 1).
    Callback<void()> onGameOver, onGamePlayAgain;
    Callback<void(float)> onSetSliderCallBack;

protected:
    void onCreated() override;
    void onFirstFrame() override { wireBoard(); }
    void onFrame() override;

    Node* boardObject() override { return drumLayerObject.get(); }
    void wireBoard() override;
    void loadBoard(const DrumPracticeFiles& files, const std::string& qvtPath) override;
    void resetBoard() override;
    void pauseBoard() override { Pause(); }
    void playBoardNow() override;
    bool boardRunning() const override;
    void setBoardProgress(float x) override;
    float boardProgress() const override;
    void selectBoardBeat(int beatIndex) override;
    bool boardMusicOn() const override;
    void onBranchShown() override { resetShowStyle(NSShowStyle::BranchTimeLine); }
    void onLessonShown(bool editor) override {
        resetShowStyle(editor ? NSShowStyle::Editor : NSShowStyle::MasterTimeLine);
    }
    void onRunEnded() override;
    void restartRun() override;
    void leaveAfterRun() override { Back(); }

private:
    Routine DisplayGameStartCountDown(int seconds);
    void setHeight(Node* n, float height);
    /// Lifts the running score `lift` units above its place in the template.
    void placeScore(float lift);

    NSShowStyle style_ = NSShowStyle::MusicScore;
    bool wired_ = false;
    float lastSlider_ = -1;
    std::optional<glm::vec2> scoreHome_;
};

} // namespace pellomar
