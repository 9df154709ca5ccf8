// The two scenes that play the djembe practice on its own, each opened by the router with the practice's score,
// music and video in the score-practice record:
//
// - `DrumDjembeScene` ("DrumDjembePracticeScene"): play and pause, restart, a mode panel with three displays (simple
//   hand pictures, advanced, standard notation) whose words come from the server once, a settings panel
//   (metronome, background music, speed) and back;
// - `DrumStaveScene` ("DrumStaveScene"): play and pause and back; the advanced display for a score of show type 7;
//   opened without a practice it can play the packaged demo.
//
// The play/pause pictures always show what a tap will not do: the pause picture while playing.
#pragma once

#include "notation/drum/djembe_rules.h"
#include "platform/data/json.h"
#include "platform/scene/behaviour.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class DrumDjembePractice;
class APIRequest;
class Slider;
class Text;
class Toggle;

/// A display by its number (the parameter `show_type` and the mode toggles): 1 simple, 2 advanced, any other
/// standard.
struct DjembeDisplay {
    ModeType mode = ModeType::None;
    bool advanced = false;
    static DjembeDisplay of(int showType);
    /// The number of a mode toggle's name: "ModeToggle1" 1, "ModeToggle2" 2, any other 3.
    static int numberOf(const std::string& toggleName);
};

/// The speed of the settings slider's value: 0 half speed, 10 the score's, 20 one and a half.
inline float djembeSpeedOf(float value) { return value * 0.05f + 0.5f; }

/// What both scenes share: the practice, the play/pause control and the score's files.
class DjembeSceneBase : public Behaviour {
public:
    Ref<Node> ctrlObj, backObj, playImgObj, pauseImgObj, topBarObj;
    Ref<Text> titleText;
    Ref<DrumDjembePractice> drumStavePractice;
    std::string qvtUrl, bgMusicUrl, videoUrl, scoreName, lessonId;
    int showType = 0;
    int videoOffsetTime = 0;
    bool advanceMode = false, bPlaying = false, test = true;

    void onBack();
    virtual void onCtrl() = 0;
    virtual void onGameOver() = 0;
    virtual void onGameAgain() = 0;

protected:
    /// Shows the playing state on the control: the play picture only while paused.
    void showPlaying(bool playing);
    void wireBackAndCtrl();
    void readRecord();
};

class DrumDjembeScene final : public DjembeSceneBase {
public:
    static void describe(Type<DrumDjembeScene>& type);
    static constexpr const char* kScene = "DrumDjembePracticeScene";
    static constexpr const char* kSceneTemplate = "practice/drum/drum_djembe_scene.lua";

    Ref<Node> switchingModeObj, restartObj, replayObj, settingObj, switchingObj, settingContentObj;
    Ref<Slider> _slider;
    Ref<Toggle> metronomeToggle, musicToggle;
    Ref<Node> metronomeToggleHandleObj, musicToggleHandleObj;
    std::vector<Ref<Toggle>> modeToggleArr{3};
    Ref<Slider> controlSpeedSlider;
    ModeType _modeType = ModeType::None;
    JsonNode modeDataJsonArr;

    void onCtrl() override;
    void onGameOver() override;
    void onGameAgain() override;
    void onSwitchingMode();
    void onRestart();
    void onReplay() { onRestart(); }
    void onSetting();
    void onToggleCallBack(Toggle& toggle, bool isOn);
    void SetSliderProgress(float value);
    void SetGameType();
    void InitParam();
    void init();

protected:
    void onCreated() override;
    void onFirstFrame() override;

private:
    void fetchModeLabels();
    void showModeLabels();
    std::shared_ptr<APIRequest> request_;
};

class DrumStaveScene final : public DjembeSceneBase {
public:
    static void describe(Type<DrumStaveScene>& type);
    static constexpr const char* kScene = "DrumStaveScene";
    static constexpr const char* kSceneTemplate = "practice/drum/drum_stave_scene.lua";
    static constexpr int kAdvancedShowType = 7;

    /// The drum standing at the scene's foot, where the strip lies once a video shows.
    Ref<Node> standObj;

    void onCtrl() override;
    void onGameOver() override;
    void onGameAgain() override;

protected:
    void onCreated() override;
    void onFirstFrame() override;
};

} // namespace pellomar
