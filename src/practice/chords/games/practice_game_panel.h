// The chord games of the song path: one panel for the four kinds (play the chords in order, against the clock, to a
// backing track at 60 or at 80 beats a minute with the names only). It shows the song's chords on the strip, asks
// the audio engine to listen for the chord that is due, judges the answers, keeps the counts in the song's shared
// data and ends each game with "ShowPracticeResult" on the event bus.
#pragma once

#include "engines/audio/audio_types.h"
#include "platform/base/callback.h"
#include "platform/base/color.h"
#include "platform/scene/behaviour.h"
#include "practice/chords/kit/strum_answers.h"
#include "practice/chords/song/score_practice_data.h"

#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class Text;
class RectTransform;
class ChordNode;
class ChordScrollViewMgr;
class ScorePracticeHandCtr;

class PracticeGamePanel final : public Behaviour {
public:
    static constexpr const char* kShowResult = "ShowPracticeResult";
    static constexpr const char* kBack = "PracticeBackBtnClick";
    static constexpr const char* kSlowTrack = "/mp3/60-96kbp";
    static constexpr const char* kFastTrack = "/mp3/80-96kbp";

    static void describe(Type<PracticeGamePanel>& type);
    static inline Ref<PracticeGamePanel> instance;

    // Audio entry points; they forward to the panel.
    static void audioCallBackWithValidLocal(Array<int> statusArr, Array<float> freArr, int status, int length,
                                            int validStatus);
    static void audioCallBack(int status, int index, int isExistEndPoint, int offsetTime, int packageLength,
                              int collisionIndex);
    static void audioCallBackWithValid1(const void* toneDataArrPtr, int length);

    void Init(const BeatDic& rhythmDic);
    void setRecgnize(bool bReg);
    void freeAudioProcess();
    std::vector<float> setChordFret(const std::vector<int>& fretArr);
    void SendBeatEvent(ChordNode& beatRender, int index, float beatTime);
    void OnAudioProcessCheckCall(const std::vector<int>& statusArr, const std::vector<float>& freArr, int status,
                                 int length, int validStatus);
    void OnAudioProcessCheckCall(int status, int index);
    void StopBgMusic();

    void InitPanel();
    void initAudioProcess();
    void initAudioWarp(const std::vector<int>& turnArr, int capo, int key);
    void initCallback();
    void addAudioTrackName(const std::string& audioPath);
    void BeginGame();
    void BeginCutTime(float totalTime);
    void InitRankTime(int totalRankNum);
    void ClearRank();
    void UpdateRank(int currentRankNum, int totalRankNum);
    void CheckResult();
    void SetGameCutTime(int currsTime);
    void SetRealNumlText();
    void Show3DBtnClick();

    Callback<void()> OnPrecticeCutTimeOver;

    // Set in the template.
    Ref<RectTransform> bgTrans;
    Ref<Text> capoLb;
    Ref<ChordScrollViewMgr> chordScrollViewMgr;
    Ref<Node> backbtn;
    Ref<ScorePracticeHandCtr> handCtr;
    Ref<Node> rankTemplate;
    Color rankColor = Color::rgb(0xC3C3C3), rankOverColor = Color::rgb(0xCD00D0);

    float totalAudioTime = 160;
    bool countingIn() const;

protected:
    void onCreated() override;
    void onFrame() override;
    void onDestroyed() override;

private:
    Routine CutTimePanel(float totaltime);
    Routine CutTimePanelRank();
    Routine GameCutTime(float totaltime);
    void layoutWithoutHand();
    void countInTexts();
    ScorePracticeData::ChordGameType type() const;
    void countRight();

    Ref<Text> cutTimeTitleLb, cutTimeRuleLb, cutTimeLb, rankText, realNumlText, gameCutTimeText;
    Ref<Node> rankParentObj, cutTimePanel, show3DBtnObj;
    Ref<RectTransform> rankParentTrans;
    BeatDic beatDic;
    float currentRankTime = -1;
    int lastRanktimes = 0;
    float currTime = 0;
    bool initAudioProcessOver = false;
    bool isRecognize = false;
    std::vector<float> curChordFreArr;
    StrumAnswers strums;
};

} // namespace pellomar
