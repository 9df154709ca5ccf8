// The notation practice scene: the score of the current practice data on the notation practice layer, played in
// front of the microphone. Play, pause, reset, the metronome, the speed and a switch between playing and listening
// sit in a top bar that slides away while the score runs; an on-screen keyboard sounds notes to try. At the end of a
// played take the grade is posted (the free score's play result, or an in-class score) and the result panel opens.
#pragma once

#include "platform/scene/behaviour.h"
#include "practice/notation/musical_notation_rules.h"

#include <memory>
#include <string>
#include <vector>

namespace pellomar {

class APIRequest;
class KeyboardManager;
class MusicalNotationLayer;
class Slider;
class Text;
struct GameScore;
struct GradedTake;
template <class T>
class Type;

class MusicalNotationScene final : public Behaviour {
public:
    static constexpr const char* kScene = "MusicalNotationScene";
    static constexpr const char* kTemplate = "practice/notation/musical_notation_scene.lua";
    static void describe(Type<MusicalNotationScene>& type);

    Ref<MusicalNotationLayer> mnLayer;
    Ref<Node> topBatObj, button_pause, scoreObj, speedPanel;
    Ref<Text> scoreText, speedText;
    /// The switches of the staff's further voices: each shows while the score has that voice.
    Ref<Node> voicesObj;
    Ref<Slider> speedSlider;
    /// The on-screen keyboard: it sounds the notes the child tries.
    Ref<KeyboardManager> keyboard;

    void onBackButtonClick();
    void onPlayButtonClick();
    void onPauseButtonClick();
    void onResetButtonClick();
    void onMetroButtonClick();
    void onSpeedButtonClick();
    void onSpeedChanged(float value);
    void onGameModeButtonClick();
    /// The on-screen keyboard's keys: a pitch pressed or let go.
    void OnVirtualKeyDownEvent(int note, bool play);
    void OnKeyVirtualUpEvent(int note, bool play);

    MNGameMode gameMode() const { return _mnGameMode; }

protected:
    void onFirstFrame() override;
    void onDestroyed() override;

private:
    void hideTopBar(bool isHidden);
    /// A text of the top bar, by its path under the bar.
    Text* barText(const char* path) const;
    void showVoiceSwitches();
    void OnGameKeyNeedDown(int hand, const std::vector<int>& pitchArr);
    void showMetroLabel();
    void showSpeed();
    void OnGameScoreUpdate(const GameScore& score);
    void OnGameOver(const GameScore& score);
    void postInClass(const GradedTake& take);
    void postPlayResult(const GradedTake& take);
    void postPlayResultCallback(bool isSuccess, const std::string& responseText, bool inClass);
    void showResultPanle();
    void showResultLater();
    Routine panelAfter(float seconds);
    void OnGameResultPlayAgainClick();
    void OnGameResultCloseClick();
    std::shared_ptr<APIRequest> request(int timeoutSeconds = 0);

    MNGameMode _mnGameMode = MNGameMode::Play;
    std::string practiceId, lessonId;
    bool isClassPractice = false;
    std::vector<std::shared_ptr<APIRequest>> requests_;
};

} // namespace pellomar
