// The homework host inside the multi-video record scene: it runs the game of the chosen window in the Homework
// mode, owns the game area's play and back controls, posts the score, shows the result dialog, and when the game's
// recording has ended shows the capture-result panel with its points. The relay wires it to the record layer; the
// game area is shown while a game runs and hidden when the host leaves. A twin of the homework scene, told by its
// differences.
#pragma once

#include "recording/hosts/homework_host.h"

#include <optional>
#include <string>

namespace pellomar {

template <class T>
class Type;

/// What a classic result asks of the multi-video homework host, by its mode.
ResultStep captureResultStep(int mode, int gameType);
/// The score post of a game filmed as homework: as the homework scene's, without the integral time, the pass cut
/// and the game model.
ApiParams captureScorePostParams(const ScorePostValues& post, const std::string& lessonId, const std::string& scoreType,
                                 int gameType);
/// The result dialog of a game type: "LiteracyClassResultPanel", "PianoClassDialogPanel" or "DialogPanel".
const char* captureDialogFor(int gameType);

class MoreVideoHomeWork final : public HomeworkHost {
public:
    static void describe(Type<MoreVideoHomeWork>& type);

    void InitAudio();
    void SetData(const std::string& data, const std::string& game_data, const std::string& lesson_id,
                 const std::string& material_id, const std::string& game_type);
    void ShowResultIntegral();
    void onBackClick() override;
    void OnBack();
    void onCaptureResult();
    void classicResult(int status, int score, int level, int passCut, int allCut, int mode, std::string jsonData,
                       std::string liveResultData, int contentType, int integral);

    // ---- Set by the relay and the record layer.
    Callback<void()> onStartCapture, onPauseCapture, onStopCapture, onRecordEnd, OnReplayCapture, OnCompleteCapture,
        onBackGameRefresh;
    Callback<void(bool)> onSetGameStatus;
    Callback<void(int, int)> onGetIntegralAction;
    Callback<void()> OnPlayGame;
    int curIntegralCount = 0, addintegrallCount = 0;
    bool isHaveIntegral = false;
    bool isInitAudio = false, isCaptureComplete = false;
    std::string successAudio, timeOutAudio, runOutAudio;

protected:
    void onFirstFrame() override {}
    void onFrame() override;
    void onFocus(bool) override {}
    void onEnabled() override;
    void onDestroyed() override;
    /// A game that starts shows the pause picture on the play control.
    void onPlayStarted() override;

private:
    void showCaptureGame(int t, const std::string& data);
    void resultDialog(int status);
    void resume();
    Ref<Node> captureResultPanel;
    /// A hand-over that came while this host was still being switched on, with the scene part it stands in.
    struct HandOver {
        std::string data, gameData, lessonId, materialId, gameType;
    };
    std::optional<HandOver> waitingHandOver;
};

} // namespace pellomar
