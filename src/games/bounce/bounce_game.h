// The older bounce game: the bounce-off-master's staff, crabs, listening and judgement in a plain scene script that
// a host makes itself. It shows its own result panel and pause button, and reports to the callback it was given
// only when it runs as a mini-game, or when the child plays again (a failed play) or goes on (a passed one).
#pragma once

#include "game_kit/base/little_game_base.h"
#include "games/bounce/bounce_core.h"
#include "platform/scene/behaviour.h"

#include <memory>
#include <optional>
#include <string>

namespace pellomar {

template <class T>
class Type;
class AudioSource;
class Image;
class Sprite;
class Text;

class BounceGame final : public Behaviour {
public:
    static void describe(Type<BounceGame>& type);
    static constexpr const char* kTemplate = "games/bounce/bounce_game.lua";

    /// A hidden copy under `parent`; null when the template cannot be made.
    static BounceGame* Create(Node* parent);

    void registerGameResultCallback(LittleGameBase::MusicalBasisGameResultCallback callback) {
        resultCallback = std::move(callback);
    }
    void setData(const std::string& json);
    void BranchPlay();
    void BranchPause();
    void BranchBack();
    void setInLiveMode(int mode) { inLiveMode = mode; }
    void OnReplayGame();
    void OnContinueGame();
    void OnChangeGutar();
    void OnChangeUklele();
    void OnPauseClick();

    // ---- Set with the template.
    Ref<Node> lineContentObj, guardContentObj, masterContentObj, bulletContentObj, deadMasterContentObj;
    Ref<Node> staveLineObj, gameGuardObj, gameMastersObj, gameBulletsObj, gameMasterObj, gameBulletObj, deadMasterObj;
    Ref<Text> timeTxt;
    Ref<Image> microPhoneImg;
    std::shared_ptr<Sprite> microPhoneNormalSpr, microPhoneSpeakSpr;
    Ref<AudioSource> fireAudioSource, hurtAudioSource, resultAudioSource;
    Ref<Node> resultPanelObj, pauseBtnObj;
    bool isMiniGame = false;

    const BounceCore& core() const { return core_; }
    int replayNum = 0;
    int inLiveMode = 0;

protected:
    void onCreated() override;
    void onFrame() override;
    void onDestroyed() override;

private:
    void InItData();
    void ended(bounce::BounceOffMasterGameOver outcome);
    void reportPlay(bounce::BounceOffMasterGameOver outcome);

    LittleGameBase::MusicalBasisGameResultCallback resultCallback;
    BounceCore core_;
    std::string gameJsonData;
    bool ukulele = false;
    bool hasData = false;
    std::optional<BounceOffMasterGameData> lastResult;
};

} // namespace pellomar
