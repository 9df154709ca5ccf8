// The numbered-score scene: the chosen song's numbered score to sing along to, with a play and pause button, a
// restart button, a way back and a shortcut to the tuner; the top bar slides away while the song plays.
#pragma once

#include "platform/scene/behaviour.h"

#include <string>

namespace pellomar {

template <class T>
class Type;
class NumberedScorePractice;
class NumberedScoreLayer;

class NSSceneUIManager final : public Behaviour {
public:
    static void describe(Type<NSSceneUIManager>& type);
    static constexpr const char* kScene = "NumberedScoreScene";
    static constexpr const char* kTemplate = "notation/numbered_score_scene.lua";

    Ref<NumberedScorePractice> nSPrectice;
    Ref<Node> topContentNodeTrans;
    Ref<NumberedScoreLayer> nsLayer;
    Ref<Node> titleLb;
    /// The play button's picture while playing and while stopped.
    std::string pauseSp = "pause", playSp = "play";
    Ref<Node> playBtnImg;
    bool isPlaying = false;

    void OnPlayAndStopClick();
    void OnResetBtnClick();
    void OnBackBtnClick();
    void OnTunerClick();

protected:
    void onCreated() override;
    void onFirstFrame() override;

private:
    void ShowTopContentNodeTrans();
    void HideTopContentNodeTrans();
    void setPlayPicture(const std::string& picture);
};

} // namespace pellomar
