// What the three tuner panels share: listening through the audio engine, the reading path (filter, string or key
// match, in-tune decision and done strings, run by one `TunerSession`), the needle and its fade, the in-tune display,
// string buttons and automatic choice, practice rules, success, spoken hints and the replay of a lesson's recorded
// readings. TunerLand (guitar and ukulele), KalimbaTuner and the older GuitarTuner are this panel plus a table of their
// differences (`PanelLook`), their instrument models and their own guides.
#pragma once

#include "core/base/delegate_model.h"
#include "engines/audio/pitch_listener.h"
#include "lesson/branches/bit_branch_timeline_layer.h"
#include "lesson/model/resource_objects.h"
#include "platform/base/callback.h"
#include "platform/base/color.h"
#include "platform/scene/behaviour.h"
#include "practice/tuner/tuner_session.h"
#include "practice/tuner/tuning_core.h"

#include <set>
#include <string>
#include <vector>

namespace pellomar {

class AudioClip;
class AudioSource;
class Image;
class Sprite;
class Text;
class ToggleSwitch;
class TunerKey;
template <class T>
class Type;

/// A lesson's tuner resource data: guide type, instrument, tuning, guide clips and voices.
using TunerLessonData = ZIR::TunerData;

/// How a panel draws and listens; the rest of its behaviour is shared.
struct PanelLook {
    int cursorAxis = 0;              // 0 the needle travels across, 1 up and down
    float deadBand = 0;              // needle moves this small or smaller are not shown
    float fadeHold = 0;              // share of the fade during which the needle stays opaque
    bool tails = false;              // the scale's tails grow with the needle
    bool paintsNeedle = false;       // the needle and its label take the direction's colour (else its picture changes)
    bool resetAudioSession = false;  // listening starts with a fresh audio session
    bool switchesCalculation = true; // listening also switches the engine's general calculation on
    TuneType tuneType = TuneType::General; // the engine's tuning analysis
    bool drawsLatestReading = false; // the filter only decides whether a reading is drawn; the needle shows the newest
    bool guides = true;              // a lesson's guide type is followed
    int reportMode = 1;              // the mode the reading report to the lesson carries
    bool reportsLessonReadings = true; // readings the lesson itself replays or sends are reported back too
    bool successEndsListening = true;  // outside the tuner scene, success stops listening
    bool showModeFirst = false;        // the show mode applies even when the same resource is shown again
    const char* areaPath = "";         // the node under which the needle and labels lie ("" the panel itself)
    const char* logName = "";          // name in the listening log line
};

class TunerPanel : public Behaviour, public ZIR::IBITResourceTunerObject, public IBITBranchPractice {
protected:
    /// The reading path; declared first, as the fields below that name its state refer to it.
    TunerSession session_;

public:
    using SetIndexCallback = ZIR::onSetIndexCallBack;
    using TunerDataCallback = ZIR::onTunerDataCallBack;
    using RemoveCallback = ZIR::onResRemoveCallBack;
    using RecognizeClickCallback = ZIR::onRecognizeClickCallback;

    static constexpr int GUIDE_DEFLAUT = 0;
    static constexpr int GUIDE_VEDIO = 1;
    static constexpr int GUIDE_AUDIO = 2;
    static constexpr int GUIDE_NO_AUDIO = 3;
    static constexpr int GUIDE_IN_Class_AUDIO = 4;
    /// How long the needle takes to fade after a reading, and the in-tune display's three stages.
    static constexpr float kFadeSeconds = 1.601f;
    static constexpr float kMatchPopSeconds = 0.5f;
    static constexpr float kMatchHoldSeconds = 1.0f;
    static constexpr float kMatchFadeSeconds = 0.5f;

    static void describe(Type<TunerPanel>& type);
    ~TunerPanel() override;

    // Instrument and rules.
    virtual void setTunerRule(int instrument, const std::vector<TunerRule>& data, int num);
    virtual void setTunerInfo(const TunerInfo& info);
    /// Names the string buttons after the current rules; none is checked or done.
    void updateStringName();
    void setSpecialTunerMode(bool on) { isSpecialTunerMode = on; }
    void setInTunerScene(bool on) { isInTunerScene = on; }

    // Strings and automatic mode.
    virtual void checkString(int index, bool bCheck);
    void setAutoMode(bool bAuto, int index);
    void setAutoMode(bool bAuto) { setAutoMode(bAuto, currentIndex); }
    void onStringClick(int index, bool check);
    void selectString(int index, bool bSelected);
    void clearButtonsStatus();

    // Listening.
    void startTune();
    void stopTune();
    void setRecognizeEnable(bool enable) override;
    void setRecognizeMode(int mode) override { recongnizeMode = mode; }
    void holdUpClick(bool needHold);
    void onCoverClick();

    // Readings.
    void dealWithFre(float fre, float amp);
    /// One steady reading; `needCallback` false keeps it from the lesson's reading report.
    void updateCursor(float fre, bool needAnim = true, bool needCallback = true);
    /// A live class's reading: the string it was measured against (-1 automatic) and its frequency.
    void setTunerData(int index, float fre);
    void testChange(float fre);
    void onTestClick();
    int getMatchPos(float fre) const;
    int getMatchPos(float fre, const std::vector<int>& practice) const;
    float getOffset(int matchIndex, float fre) const;
    float getCursorOffset(int matchIndex, float fre) const;

    // Display.
    void moveCursor(float curOff, bool needAnim = true);
    virtual void showCursorText(float off);
    void resetCursor(int minisecond);
    void resetCursor();
    void matchAnim(int index);

    // Practice rules and success.
    void setPracticeRuleArr(const std::vector<int>& rule) override;
    /// A lesson branch's success and its own back; the tuner has no next of its own.
    void setBranchCallbacks(Callback<void()> onSuccess, Callback<void()> onNext,
                            ZIR::OnBranchBackCallBack onBack) override {
        successCallback = std::move(onSuccess);
    }
    void removePracticeRule();
    int getMaxStringIndex() const;
    void setSuccessCallback(DelegateModel::VoidCallback callback) { successCallback = std::move(callback); }
    void matchOne(int index, bool needAnim);
    virtual bool checkTunerSuccess() const;

    // Lesson resource operations.
    void registerTunerDataCallback(TunerDataCallback callback) override { tunerDataCallback = std::move(callback); }
    void registerSetIndexCallback(SetIndexCallback callback) override { setIndexCallback = std::move(callback); }
    void registerRemoveCallback(Node* closeObj, RemoveCallback callback) override;
    void registerOpreateCallback(Node* operateObj, ItemOperate* overlay, RemoveCallback removeCallback,
                                 RecognizeClickCallback recognizeCallback) override;
    void BITPlay(const ZIR::BITEvent&, int, bool, float = 1.0f) override {}
    void PlaybackData(const ZIR::BITEvent& bitEvent, int curTime, bool isPlay) override;
    void DoEvent(const ZIR::BITEvent& bitEvent, int curTime) override;
    void Show(Node& parent, const ZIR::BITResourcePtr& bitResource, ZIR::BITShowMode mode) override;
    void Hidden() override;
    void BITPause(const ZIR::BITEvent* bitEvent, bool userPaused) override { BITPause(); }
    void BITPause();
    void onClose() override;
    bool isShowing() override;
    Node& GetGameObject() override { return node(); }
    ZIR::BITResourcePtr GetBITResource() override { return curBITResource; }
    /// Shows the tuner for a lesson resource (`resourceId`, its data), in a show mode of the lesson player.
    virtual void showTuner(Node& parent, int resourceId, const TunerLessonData& data, int showMode);
    int getGuideType() const { return guideMode; }
    /// A lesson event: set the string (`index`, -1 for automatic) or switch listening (`isTurn`).
    virtual void doSetIndex(int index);
    void doRecognize(int isTurn) { setRecognizeEnable(isTurn == 1); }
    /// Recorded readings on the lesson clock: played along, or passed over on a seek.
    void PlaybackData(std::span<const RecordedReading> readings, int eventTime, int curTime, bool isPlay);
    virtual void updateUIForDragPos(float fre);

    const std::vector<TunerRule>& rules() const { return ruleArr; }
    const TunerSession& session() const { return session_; }
    int keyCount() const { return static_cast<int>(stringNameBtns.size()); }
    TunerKey* key(int index) const;

    // Fields in the order the panels describe them.
    Ref<Node> coverObj;
    Ref<Node> instrumentModelContainerObj;
    Ref<Node> instrumentModelObj;
    Ref<Node> cursorTextObj;
    Ref<Node> matchFlgObj;
    Ref<Node> cursorObj;
    Ref<Node> toggleObj;
    Ref<Node> leftTailObj;
    Ref<Node> rightTailObj;
    Ref<Node> titleObj;
    Ref<Node> freTextObj;
    Ref<Node> testBtn;
    Ref<Node> freInput;
    Ref<Text> cursorText;
    Ref<Text> titleText;
    Ref<ToggleSwitch> toggle;
    Ref<AudioSource> audioSource;
    Ref<AudioClip> okClip, voiceCorrectAc, voiceHightAc, voiceLowAc, voiceConfirmAc;
    std::vector<Ref<AudioClip>> audioClips;
    std::vector<Ref<Node>> stringLineObjs;
    std::vector<Ref<Node>> stringNameObjs;
    std::vector<Ref<TunerKey>> stringNameBtns;

    // The session's state, under the names the tuners use.
    std::vector<TunerRule>& ruleArr = session_.ruleArr;
    int& currentIndex = session_.currentIndex;
    bool& isAutoMode = session_.isAutoMode;
    bool& isShowMatch = session_.isShowMatch;
    std::vector<int>& practiceRuleArr = session_.practiceRuleArr;
    TipMemory& tips = session_.tips;

    int ruleLength = 0;
    int stringNum = 0;
    int instrumentIndex = 0;
    float cursorBgWidth = 788;
    bool isDoTunering = false;
    bool isShowCursor = false;
    bool isInTunerScene = false;
    bool isSpecialTunerMode = false;
    bool isOnLive = false;
    bool bTestFilter = false;
    bool bTestShake = false;
    bool hasPracticeRule = false;
    std::vector<int> matchStrings;
    std::set<int> tunrOkStringDic;
    WrongReadingHints curWrongTimes; // wrong readings since the last spoken hint
    int guideMode = 0;
    int currentGuideIndex = 0;
    int currentGuideIndexOkTime = 0;
    bool isVideoGuiding = false;
    bool testAllInOneFile = true;
    int recongnizeMode = 2;
    int shownMatch_ = -1; // the string whose in-tune display shows, -1 for none
    int curResourceId = -1;
    ZIR::BITResourcePtr curBITResource;
    TunerLessonData tunerData;

    DelegateModel::VoidCallback successCallback;
    SetIndexCallback setIndexCallback;
    TunerDataCallback tunerDataCallback;
    RemoveCallback removeCallback;
    RecognizeClickCallback recognizeClickCallback;

protected:
    explicit TunerPanel(const PanelLook& look, Instrument instrument);

    void onCreated() override;
    void onEnabled() override;
    void onFirstFrame() override;
    void onFrame() override;

    /// The panel that listens now, of this panel's kind.
    virtual TunerPanel* current() const = 0;
    virtual void makeCurrent() = 0;
    /// Loads the instrument's model and binds its buttons (and lines).
    virtual void updateInstrument(int instrument) = 0;
    virtual void initInstumentModel() = 0;
    /// After the needle or the in-tune decision: the tuner's own voices and guides.
    virtual void playMatchVoice(int index) = 0;
    virtual void calNeedPlayVoice(int curIndex, float fre, float curOffset) = 0;
    /// In-tune readings beyond the shared steps (the tick, the line colour, the skip offer).
    virtual void onMatchShown(int index) {}
    /// A string was checked or unchecked: lines and lights.
    virtual void onStringChecked(int index, bool bCheck) {}
    /// Placing the panel in the lesson for a show mode (a branch keeps room for the teacher's card); `applyShowMode`
    /// then switches listening as the mode asks.
    virtual void place(Node& parent, int showMode);
    virtual void applyShowMode(Node& parent, int showMode);
    /// The width of the needle's travel.
    virtual float needleTrack() const { return cursorBgWidth; }
    virtual bool successAllowed() const { return true; }
    /// Turns practice flags into enabled keys and the string to start on.
    virtual void updateStringByPracticeRule();
    virtual void onCursorMoved(float x, float curOff) {}
    /// The in-tune display starts: the needle's in-tune look.
    virtual void onMatchAnimated() {}
    /// The needle is back at rest.
    virtual void onCursorReset() {}
    /// A raw reading from the pitch listener; by default handled while listening is on.
    virtual void onPitch(float fre, float amp);
    /// Listening was switched on (a guide may speak now).
    virtual void afterListeningOn() {}
    /// A string was tapped into manual mode: its voice.
    virtual void onKeyChosenByHand(int index) {}
    /// A string is marked tuned, before the success check (the kalimba's skip offer).
    virtual void afterMatched(int index) {}
    /// The instrument a lesson resource asks for.
    virtual void applyLessonInstrument(const TunerLessonData& data) = 0;

    /// Replaces the instrument model in `container` by the template "Prefabs/Tuner/<name>"; null when it cannot be
    /// made, and the old model stays. `bottomCentre` stands it on the container's bottom edge.
    Node* loadModel(const std::string& name, Node& container, bool bottomCentre);
    /// Takes the buttons "StringName1".."StringNameN" below `holder` as the keys, named after the rules.
    void bindKeys(Node& holder);
    void stopFade();
    void startFade();
    /// A string was chosen, by hand or by the switch: the difference of the one before goes at once.
    void restNeedle();
    /// Another string is chosen while the tick of the one before still shows: the tick goes at once and readings
    /// count again, so the next string's needle is not held back.
    void endMatchForOtherString(int index);
    Routine fadeRoutine();
    Routine testShakeRoutine(float fre);
    Routine testEveryKeyRoutine();
    void setAlphaOnNeedle(float alpha);
    Node* area() const;
    void raiseSuccess();
    void playClip(AudioClip* clip);
    /// The tuner's own spoken words, each read from its file the first time it is played: a tuner opens without them.
    enum class Voice { Ok, Correct, TooHigh, TooLow, Confirm };
    AudioClip* voice(Voice which);
    /// The audio guide's spoken hint after every fourth wrong reading: too high or too low.
    void audioGuideHint(float curOffset);
    /// The lesson's own too-high or too-low voice after every fifth wrong reading (every one for `guideType` 1).
    void lessonVoiceHint(const TunerLessonData& data, int guideType, float curOffset);
    const InstrumentTraits& traits() const { return session_.traits(); }
    /// The practice flags that limit the string choice and decide success: the listening panel's.
    const std::vector<int>& practiceFlags() const;

    const PanelLook& look_;
    TunerPlayback playback_;
    std::vector<RecordedReading> recorded_;

private:
    void afterReading(float fre, bool needAnim);

    PitchSubscription listening_;
    Color restTextColour_{1, 1, 1, 1}; // the difference's colour at rest, as the template draws it
};

/// Reads the colours the tuners use ("37CD5CFF"): six or eight hexadecimal digits, alpha last.
Color tunerColour(const char* hex);

} // namespace pellomar
