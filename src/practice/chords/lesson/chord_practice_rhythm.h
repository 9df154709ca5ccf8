// The strumming practice of a lesson branch: the child strums a sequence of chords to a metronome, one chord a bar,
// after a count-down and one count-in bar. A row of chord cards slides past a fixed "now" mark, a bar a card, above
// a row of beat lines whose heights show the accents. At the first beat of every bar the engine gets a timed chord
// event and answers right or wrong for it; at the end a result panel shows the accuracy, per chord against its pass
// condition, with "again" and, on success, a "next" that goes on by itself.
#pragma once

#include "game_kit/base/play_marks.h"
#include "lesson/branches/bit_branch_timeline_layer.h"
#include "lesson/model/resource_objects.h"
#include "notation/chords/chord_records.h"
#include "practice/chords/kit/landscape_turn.h"
#include "platform/scene/behaviour.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class Text;
class Slider;
class AudioSource;
class AudioClip;
class UIWarpContent;
class ChordPracticeRResultPanel;
class JsonNode;
class Sprite;
class Image;

/// The practice document: a resource's sample data holds it as JSON text.
struct StrumDocument {
    std::vector<ChordNodeInfor> chords;
    std::vector<int> tuner_arr;
    int capo = 0;
    std::string describe;
    bool showChord = false;
    int numerator = 4, denominator = 4, taptempo = 60, repeat = 1, tempoNameIndex = 3;
    std::vector<int> passConditions;
};

/// Reads a practice document; none when it has no chord. Zero or missing tempo and beats take 60 and 4, the sound set
/// is kept to the seventeen there are, a repeat below 1 counts as 1, and missing pass conditions are 0.
std::optional<StrumDocument> parseStrumDocument(const JsonNode& document);

/// Scoring of a finished run: per chord the share of its repetitions played right, passed when above its condition.
struct StrumScore {
    int totalRightChordNum = 0;
    /// Per chord: right answers, accuracy in percent, 1 passed or 0.
    std::vector<int> perChordRightNumArr, resultPerArr, resultArr;
    bool issuccess = true;
};
StrumScore scoreStrums(const std::vector<std::vector<int>>& results, int repeat, const std::vector<int>& passConditions);

class ChordPracticeRhythm final : public Behaviour, public ZIR::IBITResourceRecognizeObject, public IBITBranchPractice {
public:
    static constexpr const char* kTemplate = "Prefabs/Chords/ChordPracticeRhythm";
    static constexpr const char* kScene = "ChordRhythmScene";
    static constexpr const char* kSceneTemplate = "practice/chords/chord_rhythm_scene.lua";
    static constexpr float kClickLead = 0.07f;
    static void describe(Type<ChordPracticeRhythm>& type);
    static ChordPracticeRhythm* Create(Node* parent = nullptr);

    static inline Ref<ChordPracticeRhythm> instance;
    static void audioCallBack(int status, int index, int isExistEndPoint, int offsetTime, int packageLength,
                              int collisionIndex);
    /// The document the stand-alone screen plays.
    static inline std::string standAloneDocument;

    // Lesson resource interface.
    void BITPlay(const ZIR::BITEvent&, int, bool, float) override {}
    void onClose() override { Hide(); }
    void registerRemoveCallback(Node*, ZIR::onResRemoveCallBack) override {}
    void registerOpreateCallback(Node*, ItemOperate*, ZIR::onResRemoveCallBack, ZIR::onRecognizeClickCallback) override {}
    bool isShowing() override { return node().activeInHierarchy(); }
    Node& GetGameObject() override { return node(); }
    ZIR::BITResourcePtr GetBITResource() override { return resource; }
    void Show(Node& parent, const ZIR::BITResourcePtr& bitResource, ZIR::BITShowMode mode) override;
    void ShowEvent(Node& parent, const ZIR::BITResourcePtr& bitResource, ZIR::BITShowMode mode,
                   const ZIR::BITEvent&) override {
        Show(parent, bitResource, mode);
    }
    void Hidden() override { Hide(); }
    void BITPause(const ZIR::BITEvent*, bool) override { isPlaying = false; }
    void setRecognizeEnable(bool flag) override;
    void setRecognizeMode(int) override {}
    void setBranchCallbacks(Callback<void()> onSuccess, Callback<void()> onNext, ZIR::OnBranchBackCallBack) override;

    void Init(const std::string& document);
    void Hide();
    void BranchPause() { isPlaying = false; }
    void BranchPlay() { ContinuePlay(); }
    void Stop() { isPlaying = false; }
    void ContinuePlay();
    void Begin();
    void RePlay();
    void Next();
    void OnAudioProcessCheckCall(int status, int index);
    void onBackClick();

    const StrumScore& score() const { return result; }
    const StrumDocument& document() const { return doc; }
    int chordTotal() const { return totalChordNum; }
    bool playing() const { return isPlaying; }

    Callback<void()> onEndCallback, onNextCallback;
    /// Raised when a run ends with every chord passed.
    Callback<void()> onPassCallback;

protected:
    void onCreated() override;
    void onDestroyed() override;
    void onFirstFrame() override;
    void onFrame() override;

private:
    void findChildren();
    void InitWarp();
    void OnWarpInit(Node& cell, int index);
    void OnLineWarpInit(Node& line, int index);
    void CheckChord();
    void SetChordIndex(int beat);
    void SendBeatEvent(const ChordNodeInfor& infor, int index);
    void playTempo();
    void PlayMp3(int beat);
    void ShowResultPanel();
    void lightChords(int index);
    Routine countDown();

    StrumDocument doc;
    std::vector<ChordNodeInfor> allInforList;
    int chordNum = 0, totalChordNum = 0;
    std::vector<std::vector<int>> resultArrArr;
    StrumScore result;
    std::vector<int> metronomeRuleArr;
    std::array<Ref<AudioClip>, 3> tempoArr;
    float moveSpeed = 0, currTime = 0, tempoTime = 0, tempoCTime = 0, tempoSpeed = 1, paddingLeft = 0;
    float cellWSpace = 200;
    glm::vec2 chordSize{250, 300};
    int currentChordIndex = 0;
    int liveRight = 0;
    LandscapeTurn landscape;
    bool isPlaying = false, isFristInit = false, inBranchTimeLine = false, isRecognzeEnable = false, inited = false;
    bool ended = false;
    ZIR::BITResourcePtr resource;

    Ref<UIWarpContent> chordWarp, lineWarp;
    Ref<Node> anchor, countTimeMask;
    Ref<Text> countTitle, countText, capoText, rightText;
    Ref<Slider> progress;
    Ref<AudioSource> source;
    Ref<ChordPracticeRResultPanel> resultPanel;
};

class ChordPracticeRResultPanel final : public Behaviour {
public:
    static void describe(Type<ChordPracticeRResultPanel>& type);
    static constexpr int kNextSeconds = 10;

    void ShowFor(ChordPracticeRhythm& practice);
    void Hide();
    void onLeftClick();
    void onRightClick();

    std::shared_ptr<Sprite> successSp, failureSp;
    Ref<Image> resultImg;
    Ref<Node> downtip;
    float animTime = 2;

protected:
    void onCreated() override;

private:
    Routine initResultLater();
    void fillRow(Node& row, int index);

    Ref<ChordPracticeRhythm> practice;
    /// The play (the chord cards, the running score, the bar of the way done) waits under the result.
    PlayMarks playAway;
    Ref<Node> leftButton, rightButton;
    float leftButtonX = 0;
    Ref<UIWarpContent> detail;
};

} // namespace pellomar
