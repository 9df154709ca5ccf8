// The instrument-classification train (type 20): a train waits at the bottom of the screen and a row of instrument
// cards above it. The child drags into the train every card that belongs to the group, one group a level; cards
// that do not belong go home. A full train drives off and comes back empty; after the last group it leaves for good
// and the run reports its presses, drags, wrong drops, their share and the time taken.
//
// Scene contract, under the game's root: "Top/VoiceTips" (the voice-tip button, its speaker picture "icon"),
// "Top/LevelGroupsPar" (the level strip) with "TitleBg/Title", "Groups" (the status background) and
// "Groups/LevelGroups" (the status slots), "InstrumentGroups" (the cards), "Train" with its picture "Bg" and its
// row "CompartmentGroup" (`ZqGameCompartment`), and "LightGroups" (the lamps lit while a card is held).
#pragma once

#include "game_kit/base/little_game_base.h"
#include "games/trains/classify_rules.h"

#include <glm/vec2.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pellomar {
class AudioClip;
class AudioSource;
class Image;
class RectTransform;
class Sprite;
class Text;
template <class T>
class Type;
} // namespace pellomar

namespace pellomar::trains {

class ZqGameCompartment;
class ZqGameInstrument;

class InstrumentClassify : public LittleGameBase {
public:
    static void describe(Type<InstrumentClassify>& type);

    /// A hidden game made from its template, for hosts that build it themselves.
    static InstrumentClassify* Create();

    void InitData(const JsonNode& data) override { SetData(data); }
    void BranchPlay() override;
    void BranchPause() override;
    void BranchBack() override;

    /// Full set-up from the data; also a replay.
    void SetData(const JsonNode& data);
    /// In stage-show mode: the game has started.
    void PlayGame();

    // ---- What the cards and the compartment call.
    /// After each boarded card: false once the last group is done and the train leaves.
    bool CheckAllowNextGroup();
    void TrainCompartmentFull();
    void onPointDown(Node& card);
    /// A challenge's first wrong card.
    void SubmitData(Node& card);
    void SetTriggerStatus(bool on);

    void setInLiveMode(int value) { inLiveMode = value; }
    void ShowPassResultView() { OnGameEnd(); }
    void AddAnotherTrainComeIn();
    void GetErrorCount() {}
    void OnVoiceTipClick();

    // ---- Template-set.
    std::shared_ptr<Sprite> _bg_v0, _bg_v1, _train_v0, _train_v1, _itemPre_bgV0, _itemPre_bgV1;
    Ref<ZqGameCompartment> _trainCompartment;

    // ---- The run, readable by the game's own tests.
    int currentCorrectCount = 0;
    int groupIndex() const { return _groupIndex; }
    const ClassifyGroups& groups() const { return _allClassifyDataDic; }
    float totalTime() const { return _totalTime; }
    std::string getResultData() const;
    bool isGameError = false;
    static inline int totalIndex = 0;

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onDisabled() override;

private:
    void ParseData(const JsonNode& data);
    void InitGameData();
    void SetUIVersion();
    void CreateTopGroups(int count);
    void ChangeGroupImgStatus(int index);
    void ResetLeveTopSizeAndPos();
    void CreateInstrumentInGroup(int index);
    void RandomSortInstrumentList(const std::vector<ZqGameInstrumentData>& list);
    void CreateInstrumentItem();
    /// Shrinks the row of cards, evenly, until it fits across the field with a margin on either side.
    void fitCardRow(float rowWidth);
    void PlayTrainLeaveAni();
    void OnGameEnd();
    void reportEnd(const ClassifyEnd& end);
    void askAgainOrOn();
    void LoadMusic(const std::string& url, int key);
    void PlayMp3();
    void playTip(int key);
    void stopTips();
    float endX() const;
    GameVerdict verdictOfRun() const;
    Routine swapCards(float delay);
    Routine reportFailure(float delay);

    Ref<Node> _voiceTips, _voiceAni, _titleTxtNode, _levelTitleObj, _topGroupsBg, _topGroups, _trainGo,
        _trainCompartmentGroup, _groups, _lightGroups;
    Ref<Text> _titleTxt;
    Ref<AudioSource> audio;
    glm::vec2 _trainOriPos{0};
    float _compartmentWidth = 0;
    float _moveOffset = 20;
    std::string _audioTipsPath;
    int downLoadIndex = -1;
    int audioCount = -1;
    std::string _titleName;
    ClassifyGroups _allClassifyDataDic;
    std::vector<ZqGameInstrumentData> _currentSortDataList;
    std::map<int, std::shared_ptr<AudioClip>> customAudioClipList;
    int _groupIndex = 0;
    int _groupCorrectCount = 0;
    float _groupOffset = 100;
    std::string newBgPath;
    bool isFirstPlay = false, gamePass = false, isPlayMp3 = false, isDownLoad = false;
    std::string materialId;
    float _totalTime = 0;
    /// Seconds of play since the child last touched a card or the task was last said.
    float idleSeconds_ = 0;
    int gameCount = 0;
    int mode = 0;
    std::string _gameIDStr;
    bool _playTipsVoiceOver = false;
    float percentage = 0;
    int inLiveMode = 0;
    JsonNode curData;
    /// The material's reading for this hand-over: the spoken tips by group.
    std::map<int, std::string> pageAudio_;
    bool changeGameMode_ = false;
    bool ended_ = false;
};

} // namespace pellomar::trains
