// What both score practice scenes share over the multi-track practice engine: the top and bottom bars with the play
// button, pause and count-in, line-by-line sections, eye care, the grade of a take and a line, the recorded take,
// and the settings, result and report panels. "MultiScoreScene" (piano and staff) and "JazzDrumScene" (a drum kit)
// are its two scenes.
#pragma once

#include "game_kit/recording/audio_take_recorder.h"
#include "notation/multitrack/multi_score_practice.h"
#include "platform/scene/behaviour.h"
#include "practice/score/msp_panels.h"

#include <functional>
#include <string>

namespace pellomar {

template <class T>
class Type;
class Text;
class ZqCountDownUtil;

class ScorePracticeScene : public Behaviour {
public:
    static void describe(Type<ScorePracticeScene>& type);

    Ref<MultiScorePractice> msPractice;
    Ref<Node> topControllerLayer, bottomControllerLayer, speedPanelObj;
    Ref<Text> playButtonText;
    Ref<MSPResultPanel> resultPanel;
    Ref<MSPSettingPanel> settingPanel;
    Ref<MSPReportPanel> reportPanel;
    Ref<ZqCountDownUtil> countDown;

    /// Stops play and any count-in.
    virtual void Pause();
    void btnSpeedClick();
    void btnSettingClick();
    void btnScoreDetailsClick();
    void btnResultIconTipsClick();
    void onQiniuUploadComplete(const std::string& result);

    bool isPlaying() const { return _isPlaying; }
    bool isSectionOver() const { return _isSectionOver; }
    int curTempo() const { return _curTempo; }

    /// The engine's judged beats as the report reads them.
    scorepractice::ResultTable results() const;

protected:
    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;
    void onDestroyed() override;

    /// A parameter of the scene, or its default.
    static std::string param(const std::string& key, const std::string& fallback);
    static int intParam(const std::string& key, int fallback);
    /// Counts in by the current tempo and the first measure's time signature, then runs `done`.
    void countIn(std::function<void()> done);
    void cancelCountIn();
    void tintBackground(bool eyeCare);
    /// The top bar's play button and the controls hidden while playing.
    virtual void redrawPlayButton();
    void hideSpeedPanel();
    /// The grade of a line, shown with its two actions.
    void showSectionResult(const GameScore& score, bool gameOver, std::function<void()> replay,
                           std::function<void()> goOn);

    AudioTakeRecorder recorder;
    bool enableAudioRecord = false;
    bool _isPlaying = false, _isSectionOver = false, IsListenMode = false;
    std::string _score_id, taskId, classId, _qvtPath;
    int _curTempo = 60;
};

class MultiScoreScene final : public ScorePracticeScene {
public:
    enum class GameMode { Shipu = 1, Tisheng = 2, Pingce = 3, Lianxi = 4 };
    enum class MusicAppMode { MusicBase = 0, Organization = 1 };
    static constexpr const char* kScene = "MultiScoreScene";
    static constexpr const char* kTemplate = "practice/multi_score_scene.lua";

    static void describe(Type<MultiScoreScene>& type);

    Ref<Node> handPanelObj, keyboardObj;

    void Pause() override;
    void btnPlayClick();
    void btnLinstenClick();
    void btnReplayClick();
    void OnSpeedSliderChanged(float value);
    void btnHandClick();
    void OnHandToggle1Changed(bool on);
    void OnHandToggle2Changed(bool on);
    void OnHandToggle3Changed(bool on);
    void onKeyboardSkipClick();
    void onSectionReplayClick();
    void onSectionNextClick();
    void onDetailsReportClick();
    void closeDetailsReport();
    void btnBackClick();
    void Init(const std::string& title, const std::string& qvtPath, const std::string& audioPath);
    void Play();

    GameMode gameMode() const { return _curGameMode; }
    bool waiting() const { return _isWating; }

protected:
    void onFirstFrame() override;
    void redrawPlayButton() override;

private:
    void hookEngine();
    void setUpMode();
    void onPlaying();
    void OnGamePausedCallback();
    void OnGameWaitedCallback();
    void OnGameGoOnCallback();
    void OnGameSectionOverCallback(const GameScore& score);
    void OnGameOverCallback(const GameScore& score);
    void OnSettingToggleChangedCallback(ToggleType type, bool value);
    void submitTake(const GameScore& score, const std::string& takeId);
    void showTips();
    void hideKeyboard();
    void openReport(bool open);
    void resetRun();

    GameMode _curGameMode = GameMode::Shipu;
    MusicAppMode MusicMode = MusicAppMode::Organization;
    std::string _enterType;
    bool _isWating = false;
    bool ZqErrorCorrectionFlag = true;
    bool showReportFlag = false;
};

} // namespace pellomar
