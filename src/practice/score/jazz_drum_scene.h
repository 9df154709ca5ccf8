// Drum-kit practice: a child plays a drum score on an electronic kit plugged in by USB. The score scrolls line by
// line; each beat that reaches the judge line is matched against the pads struck around it, through the kit's key
// map, and turns green when every piece of it was hit in time. After a run the scene shows a percentage and, while
// the child has not chosen a tempo, adapts the tempo to it.
#pragma once

#include "practice/score/jazz_drum_key_map.h"
#include "practice/score/score_practice_scene.h"
#include "practice/score/score_practice_rules.h"

namespace pellomar {

class Slider;
class MidiUsbControl;

class JazzDrumScene final : public ScorePracticeScene {
public:
    enum class GameMode { Lianxi = 1, Listen = 2, Section = 3 };
    enum class EnterType { Practise = 1, Examination = 2 };
    enum class MusicAppMode { MusicBase = 0, Organization = 1 };
    static constexpr const char* kScene = "JazzDrumScene";
    static constexpr const char* kTemplate = "practice/jazz_drum_scene.lua";

    static void describe(Type<JazzDrumScene>& type);

    Ref<MidiUsbControl> usbControl;
    Ref<Slider> speedSlder;
    Ref<Text> speedText;
    Ref<Node> drumSettingsPanel;

    void Pause() override;
    void btnPlayClick();
    void btnLinstenClick();
    void btnReplayClick();
    void OnSpeedSliderChanged(float value);
    void onSectionReplayClick();
    void onSectionNextClick();
    void onResultDoneClick();
    void btnBackClick();
    void Init(const std::string& title, const std::string& qvtPath, const std::string& audioPath);
    void Play();
    void Reset();

    void MidiOutputDeviceAttached(const std::string& name);
    void MidiOutputDeviceDetached(const std::string& name);
    void OnUsbControlMidiNoteOn(const MidiNoteMessage& message);
    void OnUsbControlMidiNoteOff(const MidiNoteMessage& message);

    const std::string& usbOTGName() const { return device.name(); }
    const scorepractice::DrumJudge& judge() const { return judge_; }

protected:
    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;
    void onFirstFrame() override;

private:
    void initGameEvent();
    void initGameMode();
    void countInToPlay();
    void OnGamePlayingCallback();
    void OnGamePausedCallback();
    void OnGameSectionOverCallback(const GameScore& score);
    void OnGameOverCallback(const GameScore& score);
    void OnBeatCollisionCallback(const AudioEvent& event, const std::vector<int>& pitches);
    void OnSettingToggleChangedCallback(ToggleType type, bool value);
    void colourRight(int beat);

    GameMode _curGameMode = GameMode::Lianxi;
    EnterType _enterType = EnterType::Practise;
    MusicAppMode MusicMode = MusicAppMode::Organization;
    bool _userNotSetSpeed = true;
    bool settingSpeed = false;
    UsbDeviceNotice device;
    scorepractice::DrumJudge judge_;
    int noteOnId = 0, noteOffId = 0;

public:
    JazzDrumScene();
};

} // namespace pellomar
