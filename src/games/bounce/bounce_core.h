// The bounce core: the staff of string lines with a guard at each, the monster groups that march from the sea, the
// listening for the target beat (a sung or played note through the one pitch listener, a chord through the chord
// recognizer), the bullets, the hits and the judgement. The bounce-off-master game (48) and the older bounce game
// each own one and tell it how their run ends.
//
//   core.nodes = {...};               // from the owner's template
//   core.InItStaveLayer();            // once, on the first frame
//   core.load(score, ukulele);        // each hand-over
//   core.frame(dt);                   // every frame while playing
//   core.onEnd = bind(this, &Game::ended);
#pragma once

#include "engines/audio/pitch_listener.h"
#include "game_kit/score/zq_music_score_data.h"
#include "games/bounce/bounce_rules.h"
#include "platform/base/callback.h"
#include "platform/base/color.h"
#include "platform/base/lifetime.h"
#include "platform/scene/node.h"

#include <deque>
#include <memory>
#include <string>

namespace pellomar {

class AudioSource;
class Image;
class Sprite;
class Text;

/// The bounce games' status, shared by both games.
class BounceOffMasterContoller {
public:
    static BounceOffMasterContoller& Instance();
    bounce::BounceOffMasterGameStatus gameSatus = bounce::BounceOffMasterGameStatus::Prepare;
};

/// The result of one play.
struct BounceOffMasterGameData {
    float percentage = 0;
    float time_consumed = 0;
    int replayNum = 0;
    int status = 0;
};

class BounceCore : public Trackable {
public:
    /// What the core draws in and with.
    struct Nodes {
        Ref<Node> lineContent, guardContent, masterContent, bulletContent, deadContent;
        Ref<Node> lineTemplate, guardTemplate, mastersTemplate, bulletsTemplate, masterTemplate, bulletTemplate,
            deadTemplate;
        Ref<Text> timeText;
        Ref<Image> microphone;
        std::shared_ptr<Sprite> micNormal, micSpeak;
        Ref<AudioSource> fireSound, hurtSound;
    };
    Nodes nodes;
    float lineHeight = bounce::kLineHeight;
    float collisionDis = 0.2f;
    float baseOffsetFre = 6;
    int trackNum = 0;

    /// The run is over: passed or failed at the guard.
    Callback<void(bounce::BounceOffMasterGameOver outcome)> onEnd;

    /// Lays the lines and guards of the instrument once the template is in place.
    void InItStaveLayer();
    /// Takes away every line and guard.
    void ClearStaylerChildObj();
    /// Takes a laid-out score: false (logged by the owner) when it has no beat or no finite speed.
    bool load(const ZqMusicScoreData& score, bool ukulele);
    /// A new play of the same score: every group, bullet and effect back to its pool, the first beat the target.
    void InItGameData();
    void frame(float dt);
    /// A shot fired by hand (the A key of the developer's keyboard).
    void fireByHand();
    /// Stops listening (leaving the game, or its end).
    void OnFreeAudioProcess();

    BounceOffMasterGameData OnGetGameOverData(bounce::BounceOffMasterGameOver outcome, int replayNum) const;

    int beatCount() const { return static_cast<int>(beatDataList.size()); }
    int answered() const { return selectIndex; }
    int knocked() const { return destroyMasterIndex; }
    float gameTime() const { return gameTime_; }
    float totalTime() const { return totalTime_; }
    int lines() const { return lineNum; }

    // The recognizers' answers.
    void TuneCallBack(float fre, float amp);
    void AudioCallBackWithValidLocal(Array<int> statusArr, Array<float> freArr, int status, int length,
                                     int validStatus);
    void RecordVolumeCallback(float db);

private:
    // A frame of play, step by step.
    void OnMasterContentObjMove();
    void OnCreateMastersAtMasterContent();
    void OnSelectPlayBeatMaster();
    void OnCreateBulletsAtBulletContent();
    void OnBulletsObjMove(float dt);
    void OnBulletsCollisonMethod();
    // The monsters.
    void OnSpawnMasters(const ZqMusicBeatData& beat);
    void OnDrawMasterUI(Node& group, const ZqMusicBeatData& beat);
    void OnSpawnMaster(Node& holder, const NoteRender& note, std::size_t k);
    void OnSetMasterColor(Node& monster, Color colour);
    void OnSetSelectMasterUI();
    void colourGroup(int index, bool target);
    void RecycleMastersObj();
    void SetDeadMastersPostion(Node& bullets);
    void RecycleAllDeadMaster();
    // Listening.
    void SetTuneOrChordEnable(const ZqMusicBeatData& beat);
    void SetTuneAudioProcessOptions();
    void SetChordAudioProcessOptions();
    void CloseTuneAudioCal();
    void CloseChordAudioCal();
    void OnChordSetEnable(const ZqMusicBeatData& beat);
    // The bullets.
    void fire(float rearm);
    bool OnSpawnBullets();
    void OnSpawnBullet(Node& group, const NoteRender& note, std::size_t k);
    void OnSelectNextBeatMaster();
    void ReSetSpawnBulletsFlag(float delay);
    void RecycleBullets();
    // The end.
    void OnJudgeGamePlayStatus();
    void OnJudgePlayerWin();
    void OnJudgeMastersWin();
    void end(bounce::BounceOffMasterGameOver outcome);
    void recycleAll();
    Node* group(int index) const;

    std::vector<ZqMusicBeatData> beatDataList;
    std::vector<int> tuneArr;
    bool ukulele_ = false;
    int lineNum = 6;
    float lineSpace = 0;
    float lineContentWidth = 0, lineContentHeight = 0, guardWidth = 0, guardHeight = 0;
    float totalTime_ = 0, gameTime_ = 0;
    float firstOffsetTime = 0, firstOffsetWidth = 0, masterSpeed = 0, masterContentMoveDis = 0;
    glm::vec2 masterContentOriPos{0};
    int curBeatIndex = 0, preSelectIndex = -1, selectIndex = 0, destroyMasterIndex = 0, setTuneIndex = -1;
    bool bulletSpawnFlag = true;
    /// A hit is being taken away: no second one in the same step.
    bool collisionFlag = false;
    float rearmLeft = 0;
    float deadLeft = 0;
    bounce::BounceOffMasterAudioCalType curAudioCalType = bounce::BounceOffMasterAudioCalType::Tune;
    float curPitchFre = 0, pickPitchFre = 0, inputVolume = 0;
    bounce::ChordStreak chords;
    bounce::BounceOffMasterGameMicrophoneSprite curSprite = bounce::BounceOffMasterGameMicrophoneSprite::Normal;
    std::deque<Ref<Node>> bulletsQueue, mastersQueue;
    PitchSubscription pitch;
    bool staffLaid = false;
};

/// The result panel of both bounce games for a play passed or not: its titles, picture and flowers, and "go on"
/// unless a passed play is in a live class.
void arrangeBounceResultPanel(Node& panel, bool passed, int inLiveMode);

} // namespace pellomar
