// The drum practice: the shared drum practice (drum_practice.h) over the drum score panel (notation/drum), whose
// own control counts down three seconds and starts the video the engine's event delay after the score. It is the
// lesson resource of type 21, shown by the branch layer in a lesson or from its practice list, and the heart of the
// scene "DrumGameScene", where it loads the score the router stored and plays by the panel's control; a tap on the
// video there shows the controls for a while. It follows no lesson scroll or selection events.
#pragma once

#include "practice/drum/drum_practice.h"

#include <string>

namespace pellomar {

template <class T>
class Type;
class DrumGameManager;

class DrumGamePractice final : public DrumPractice {
public:
    static void describe(Type<DrumGamePractice>& type);
    static inline const std::string kTemplate = "Prefabs/ZqGame/DrumGamePractice";
    static constexpr const char* kScene = "DrumGameScene";
    static constexpr const char* kSceneTemplate = "practice/drum/drum_game_scene.lua";
    static const DrumPracticeLook kLook;

    DrumGamePractice() : DrumPractice(kLook) {}
    /// A hidden practice from its template, for a lesson.
    static DrumGamePractice* Create();

    // ---- Shows.
    void ShowAsPassPractice(Node& parent, const ZIR::BITResourcePtr& staveResource, int pMode) {
        isAlone = false;
        showPassPractice(parent, staveResource, {}, pMode);
    }
    void ShowAsBranchTimeline(Node& parent, const ZIR::BITResourcePtr& staveResource, const ZIR::BITEvent& bitEvent,
                              int pMode, int historyPassedTime) {
        isAlone = false;
        showBranch(parent, staveResource, bitEvent, {}, pMode, historyPassedTime);
    }

    // ---- Lesson and branch calls.
    void BranchPlay() override { Play(); }
    void BranchPause() override;
    void OnReplayButtonClick() { Reset(); }
    void Play();

    // ---- The panel's callbacks and the scene's controls.
    void PlayAfterCountdownCallback();
    void back();
    void onTouchVideo();

    // ---- Set in the template.
    Ref<DrumGameManager> _drumGamePanel;
    Ref<Node> _drumGameObject, backObj, playObj, topContentObj;
    Ref<Text> titleText;

    // ---- State.
    std::string _titleStr, _qvtName, _qvtPath, _bgAudioPath;
    bool isAlone = true;

protected:
    void onFirstFrame() override;

    Node* boardObject() override { return _drumGameObject.get(); }
    void wireBoard() override;
    void loadBoard(const DrumPracticeFiles& files, const std::string& qvtPath) override;
    void resetBoard() override;
    void pauseBoard() override;
    void playBoardNow() override { Play(); }
    bool boardRunning() const override;
    void setBoardProgress(float) override {}
    float boardProgress() const override { return 0; }
    void selectBoardBeat(int) override {}
    bool boardMusicOn() const override;
    void onBranchShown() override;
    void restartRun() override;
    void leaveAfterRun() override;

private:
    void loadStandAlone();
    /// The score moves or counts down.
    bool boardPlaying() const;
    Routine hiddenCtrlObj();

    bool wired_ = false;
};

} // namespace pellomar
