// The full-screen chord practice a lesson branch holds the child in until the whole row of chords was played the
// number of times the branch asks; with a capo hint, the progress, and a result panel whose "next" goes on by itself
// after a count-down. The same practice runs as a screen of its own ("ChordPracticeScene"), where it starts the
// audio engine itself, takes its chords from `practiceData` and posts a passed practice to the server.
#pragma once

#include "lesson/branches/bit_branch_timeline_layer.h"
#include "lesson/model/resource_objects.h"
#include "platform/scene/behaviour.h"
#include "practice/chords/kit/landscape_turn.h"
#include "practice/chords/lesson/chord_scroll_full.h"

#include <vector>

namespace pellomar {

template <class T>
class Type;
class Text;
class DivProgressBar;
class NextCountdown;

class ChordPractice final : public Behaviour, public ZIR::IBITResourceRecognizeObject, public IBITBranchPractice {
public:
    static constexpr const char* kTemplate = "Prefabs/Chords/ChordPractice";
    static constexpr const char* kScene = "ChordPracticeScene";
    static constexpr const char* kSceneTemplate = "practice/chords/chord_practice_scene.lua";
    static constexpr int kNextSeconds = 5;
    static constexpr int kStandAloneTimes = 10;
    static constexpr const char* kSampleMaterials = "practice/chords/samples/chord_group.json";
    /// Laps pass the practice once there are at least as many as the rule asks.
    static bool lapsPassed(int played, int needed) { return played >= needed; }
    static void describe(Type<ChordPractice>& type);
    static ChordPractice* Create(Node* parent = nullptr);

    /// The chords of the stand-alone practice.
    static inline ZIR::ChordGroupData practiceData;
    /// Takes material `index` of a lesson API reply's "data"/"materials"; false when there is no chord group there.
    static bool SetPracticeData(const std::string& jsonData, int index);

    // Lesson resource interface; the practice takes no timeline events.
    void BITPlay(const ZIR::BITEvent&, int, bool, float) override;
    void onClose() override;
    void registerRemoveCallback(Node*, ZIR::onResRemoveCallBack) override;
    void registerOpreateCallback(Node*, ItemOperate*, ZIR::onResRemoveCallBack, ZIR::onRecognizeClickCallback) override;
    bool isShowing() override { return node().activeInHierarchy(); }
    Node& GetGameObject() override { return node(); }
    ZIR::BITResourcePtr GetBITResource() override { return _curBITResource; }
    void Show(Node& parent, const ZIR::BITResourcePtr& bitResource, ZIR::BITShowMode mode) override;
    void ShowEvent(Node& parent, const ZIR::BITResourcePtr& bitResource, ZIR::BITShowMode mode,
                   const ZIR::BITEvent&) override {
        Show(parent, bitResource, mode);
    }
    void Hidden() override;
    void BITPause(const ZIR::BITEvent*, bool) override {}
    void setRecognizeEnable(bool flag) override;
    void setRecognizeMode(int) override {}

    // Branch wiring.
    void setPracticeRuleArr(const std::vector<int>& ruleArr) override;
    void setBranchCallbacks(Callback<void()> onSuccess, Callback<void()> onNext, ZIR::OnBranchBackCallBack) override;

    void registerChordDataCallback(ZIR::onChordDataCallBack callback) { chordDataCallback = callback; }
    void setInLiveMode(int mode) { inLiveMode = mode; }
    void setProgress(int current, int total);
    void setChordData(const ZIR::PracticeChordData& data);
    ChordScrollFull* getChordScroll() const { return chordScroll.get(); }
    void addChords(int type, const std::vector<ChordInfor>& chordArr);

    void onBackClick();
    void onTunerClick();
    /// The grown-ups' settings of the practice on its own: laps, and whether the child is held in it until passed.
    void onSettingClick();
    void applySetting(int resKey, int lockMode, int times, int voff);
    void OnPlayAgainClick();
    void OnPlayNextClick();
    void OnPlayButtonClick();

    int instrument_type = 1;
    std::vector<int> turnArr;
    int capo = 0, key = 0;
    int needPracticeTimes = 10;
    int playedTimes = 0;
    Callback<void()> successCallback, playNextCallback;

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onDestroyed() override;

private:
    void readChords(const ZIR::ChordGroupData& d);
    void showCapoHint(bool hideWhenNone);
    void onPlayEnd();
    void onGetScore();
    void onChordData(int status, std::vector<int> statusArr, std::vector<float> freArr, int validStatus, int index);
    void showResult(bool shown);
    void postPass();

    Ref<ChordScrollFull> chordScroll;
    Ref<DivProgressBar> progressBar;
    Ref<Text> currentValueText, totalValueText, capoText, nextLabel;
    Ref<Node> actionBar, resultPanel, againButton, nextButton, handImage, settingDialog;
    /// Whether the practice was hearing the strings when its settings opened over it.
    bool heardBeforeSettings = false;
    bool locked = false;
    LandscapeTurn landscape;
    Ref<NextCountdown> countdown;
    std::vector<ChordInfor> chordInderArr;
    bool inBranchTimeLine = false;
    ZIR::onChordDataCallBack chordDataCallback;
    int inLiveMode = 0;
    ZIR::BITResourcePtr _curBITResource;
};

} // namespace pellomar
