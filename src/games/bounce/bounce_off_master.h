// Bounce-off-master (type 48): monsters march along the strings of a guitar or ukulele towards the guards; the child
// plays or sings each orange group's note, or strums its chord, and the guards' bullets knock it away. Passed once the
// song's time is over and every group is gone; failed when a group reaches the guards.
#pragma once

#include "game_kit/base/little_game_base.h"
#include "games/bounce/bounce_core.h"

#include <memory>
#include <string>

namespace pellomar {

template <class T>
class Type;
class AudioSource;
class Image;
class Sprite;
class Text;

class BounceOffMasterMain final : public LittleGameBase {
public:
    static void describe(Type<BounceOffMasterMain>& type);

    void InitData(const JsonNode& data) override;
    void BranchPlay() override;
    void BranchPause() override;
    void BranchBack() override;

    void setData(const std::string& json);
    void setInLiveMode(int mode) { inLiveMode = mode; }
    void OnStartPlayGame() { BranchPlay(); }
    void OnPausePlayGame() { BranchPause(); }
    void OnReplayGame();
    void OnContinueGame();
    void OnChangeGutar();
    void OnChangeUklele();
    /// The sea rolls back and forth for ever.
    void PlaySeaWaveAnimation();
    void OnFreeAudioProcess();

    // ---- Set with the template.
    Ref<Node> lineContentObj, guardContentObj, masterContentObj, bulletContentObj, deadMasterContentObj, seaWaveObj;
    Ref<Node> staveLineObj, gameGuardObj, gameMastersObj, gameBulletsObj, gameMasterObj, gameBulletObj, deadMasterObj;
    Ref<Text> timeTxt;
    Ref<Image> microPhoneImg;
    std::shared_ptr<Sprite> microPhoneNormalSpr, microPhoneSpeakSpr;
    Ref<AudioSource> fireAudioSource, hurtAudioSource;
    Ref<Node> resultPanelObj;
    float lineHeight = bounce::kLineHeight;

    const BounceCore& core() const { return core_; }
    /// A result of the chord recognizer (what the audio engine's chord callback hands the game).
    void chordResult(int status, int validStatus) { core_.AudioCallBackWithValidLocal({}, {}, status, 0, validStatus); }
    int replayNum = 0;
    int inLiveMode = 0;

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onDestroyed() override;

private:
    void InItData();
    /// Lays the material's score out and hands it to the core.
    void InItQVTData();
    void bindNodes();
    void ended(bounce::BounceOffMasterGameOver outcome);
    void arrangeResultPanel(bool passed);

    BounceCore core_;
    JsonNode jsonNode;
    std::string qvtUrlPath;
    bool ukulele = false;
    bool hasData = false;
    bool bound_ = false;
};

} // namespace pellomar
