// The scene "StaveVertical": the portrait, whole-sheet view of a song's tablature, offered beside the scrolling
// band of stave practice. It lays the song out in lines of the screen's width, adds the song's two recordings, and
// offers play and pause, speed, restart, a way to the landscape practice and a picture of the sheet to share.
#pragma once

#include "platform/scene/behaviour.h"
#include "platform/scene/routine.h"

#include <string>

namespace pellomar {

template <class T>
class Type;
class StaveVerticalLayer;
class Slider;

class StaveVerticalScene final : public Behaviour {
public:
    static void describe(Type<StaveVerticalScene>& type);
    static constexpr const char* kScene = "StaveVertical";
    static constexpr const char* kTemplate = "notation/stave_vertical_scene.lua";
    static constexpr const char* kShareFile = "/share.png";

    Ref<StaveVerticalLayer> _staveLayer;
    Ref<Node> _topPanel, _verticalButtonObj, _playButton;
    Ref<Slider> _speedSlider;
    Ref<Node> _speedPanel, _shareTempPannel, _sharePanel, _shareImage, shareCodeImg, resetButtonObj;
    /// The play button's picture while stopped and while playing.
    std::string stoppedPicture = "play", playingPicture = "pause";
    bool hasBgAudio = false;
    std::string lastSceneName;

    void OnPlayButtonClick();
    void OnBackButtonClick();
    void OnVerticalButtonClick();
    void OnSpeedButtonClick();
    void OnSpeedValueChange(float value);
    void OnOriginalSpeedClick();
    void OnResetButtonClick();
    void OnShareButtonClick();
    void OnCloseSharePanelClick();
    void OnShareClick(int button);
    void OnStavePauseEvent();
    void OnStavePlayEndEvent();
    /// Pauses without touching the play flag.
    void _pause();
    /// The sign-in watch's pause: the next press of play plays again.
    void pauseForSignIn();
    /// The scene open now, for the sign-in watch.
    static inline Ref<StaveVerticalScene> current;

    bool isPlaying() const { return _isPlaying; }
    /// The share target of a share button (1 to 5), or -1.
    static int sharePlatform(int button);

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onDestroyed() override;

private:
    /// Loads the song once the screen stands upright, so that its lines are laid out for the upright width.
    Routine load();
    void _play();
    void parseQvt(const std::string& path, int track);
    void setPlayPicture(const std::string& picture);
    bool _isPlaying = false;
    // The way up the screen was before the sheet stood it upright, which it goes back to when the sheet closes.
    bool openedUpright_ = false;
};

} // namespace pellomar
