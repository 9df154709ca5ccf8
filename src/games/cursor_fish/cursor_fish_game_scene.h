// The scene "cursorFishGameScene": a score chosen by its id played with the cursor fish outside any lesson. The
// scene drives its one practice with a play toggle, grades the run itself, posts it to "score/play_result" and opens
// the result panel with the rank the reply gives. The sign-in watch pauses it through the same toggle.
//
// Opened without a score, it plays the packaged demo score and posts nothing: a run of no score has no rank to ask
// for, and the shared score record is left as it was.
#pragma once

#include "engines/score/game_score.h"
#include "platform/scene/behaviour.h"

#include <memory>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class CursorFishGamePractice;
class Text;
class Toggle;
class APIRequest;
struct GradedTake;

class CursorFishGameScene final : public Behaviour {
public:
    static void describe(Type<CursorFishGameScene>& type);
    static constexpr const char* kScene = "cursorFishGameScene";
    static constexpr const char* kTemplate = "grhythm_cursorfishgame/cursor_fish_game_scene.lua";
    static inline Ref<CursorFishGameScene> current;

    Ref<CursorFishGamePractice> practice;
    Ref<Text> titleText;
    Ref<Toggle> playToggle;
    Ref<Node> topPanel, songModeBtnObj;

    void OnPlayToggleClick();
    /// The sign-in watch: a run that plays is paused as by the toggle; one that waits stays waiting.
    void pauseForSignIn();
    void OnGameOver(const GameScore& score);
    void showResultPanle();
    void Back();
    void GoToSongMode();
    void GoToTuner();
    void Reset();
    void ReStart();
    void OnGameResultPlayAgainClick();
    void OnGameResultCloseClick();
    void OnGameResuleSaveWorkClick();
    void OnSubmitWorkClick();
    void OnGetHelpClick();

    float staveDuration = 0;
    bool needReStart = false;
    bool isPlaying = false;
    /// The scene plays a score the child chose (not the packaged demo), whose result is posted.
    bool hasScore = false;

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onDestroyed() override;

private:
    void setPlaying(bool playing);
    void postPlayResult(const GradedTake& take);

    std::string _musicPath, _qvtPath, _titleStr;
    std::vector<std::shared_ptr<APIRequest>> requests_;
};

} // namespace pellomar
