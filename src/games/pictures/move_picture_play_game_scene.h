// The scene "MovePicturePlayGameScene": a score chosen elsewhere played as the picture strip, outside any lesson.
// The whole piece runs slowly over its music and is recorded; its end shows the strip's own result panel (stars,
// points, the take to hear back and the strip to look through). The scene owns the play/pause toggle, the title,
// the tuner shortcut and the back button, and sends nothing to the server.
#pragma once

#include "platform/scene/behaviour.h"

#include <string>

namespace pellomar {

class Text;
template <class T>
class Type;

namespace pictures {

class MovePicturePlayGameLayer;
class MovePicturePlayGamePractice;

class MovePicturePlayGameScene final : public Behaviour {
public:
    static void describe(Type<MovePicturePlayGameScene>& type);
    static constexpr const char* kScene = "MovePicturePlayGameScene";
    static constexpr const char* kTemplate = "games/pictures/move_picture_scene.lua";
    /// The score id kept when the shared score record has none.
    static constexpr const char* kNoScoreId = "sadasd";

    static inline Ref<MovePicturePlayGameScene> current;

    Ref<MovePicturePlayGamePractice> _mppPractice;
    Ref<MovePicturePlayGameLayer> _mppLayer;
    Ref<Node> topContentNode;
    Ref<Text> titleText;
    /// The play/pause button: its play picture while off, its pause picture while on.
    Ref<Node> playToggle, playIcon, pauseIcon;
    bool toggleOn = false;
    std::string _titleStr;

    bool needReStart = false, isPlaying = false;
    float staveDuration = 0;

    void OnPlayToggleClick();
    void OnGameOver();
    void GoToSongMode();
    void Back();
    void GoToTuner();
    void Reset();
    void ReStart();
    void OnGameResultCloseClick();
    void OnGameResultPlayAgainClick();
    void OnGameResultBackMusicClick();
    void postPlayResultCallback(bool isSuccess, const std::string& responseText);
    void showResultPanle();
    void OnGameResuleSaveWorkClick();
    void OnSubmitWorkClick();
    void OnGetHelpClick();
    /// Signed in elsewhere: the scene ends paused, its top bar shown.
    void pauseForSignIn();

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;

private:
    void setToggle(bool on);
};

} // namespace pictures
} // namespace pellomar
