// The older guitar and ukulele tuner: the lesson timeline's tuner of earlier lessons and the developers' test layer.
// It shares the tuners' reading filter, string match, success and replay, and differs in its look: a needle that
// swings sideways, the hertz off in digit pictures, no guides, voices, title, string lines or switch.
#pragma once

#include "lesson/model/resource_objects.h"
#include "platform/scene/behaviour.h"
#include "practice/tuner/tone_filter.h"
#include "practice/tuner/tuner_session.h"
#include "practice/tuner/tuning_core.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace pellomar {

class AudioClip;
class AudioSource;
class StringButton;
template <class T>
class Type;

class GuitarTuner final : public Behaviour, public ZIR::IBITResourceTunerObject {
public:
    static constexpr const char* kTemplate = "practice/Prefabs/Tuner/Tuner.lua";
    static constexpr const char* kInstruments[] = {"GuitarModel", "UkuleleModel"};
    static constexpr float cursorPadding = 8;

    static void describe(Type<GuitarTuner>& type);
    /// A hidden tuner from its template; null when the template cannot be made.
    static GuitarTuner* Create(Node* parent = nullptr);
    static Ref<GuitarTuner> instance;
    static void tuneCallBack(float fre, float amp);
    void dealWithFreData(const ToneData& data);

    // Instrument and rules.
    void setTunerRule(int instrument, const std::vector<TunerRule>& data, int num);
    void setInstument(int index);
    void initDeflautModel();
    void setTunerInfo(const TunerInfo& info);
    void updateStringName();

    // Strings.
    void checkString(int index, bool bCheck);
    void clearCheckStatus();
    void onStringClick(int index, bool check);
    void selectString(int index, bool bSelected);
    void clearButtonsStatus();
    void setPracticeRuleArr(std::vector<int> rule);
    void removePracticeRule();
    void setSuccessCallback(Callback<void()> callback) { successCallback = std::move(callback); }

    // Listening and readings.
    void startTune();
    void stopTune();
    void resetUI();
    void updateCursor(float fre, bool needAnim = true, bool needCallback = true);
    int getMatchPos(float fre) const { return pellomar::getMatchPos(ruleArr, fre); }
    float getOffset(int matchIndex, float fre) const { return pellomar::getOffset(ruleArr, matchIndex, fre); }
    float getCursorOffset(int matchIndex, float fre) const;
    void matchOne(int index, bool needAnim);
    bool checkTunerSuccess() const;
    void setTunerData(int index, float fre);
    void updateUIForDragPos(float fre);

    // Display.
    void moveCursor(float curOff, bool needAnim = true);
    void showCursorTextByImg(float off, bool adjust);
    void resetCursor(int minisecond);
    void resetCursor();
    void SetBlockClick(bool b);

    // Test hooks.
    void test();
    void testChange(float fre);
    void testCallBack();
    void playSound() {}
    void initIOSAudioProcess() {}
    void nouserInit();

    // Lesson resource operations.
    void registerTunerDataCallback(ZIR::onTunerDataCallBack callback) override { tunerDataCallback = std::move(callback); }
    void registerSetIndexCallback(ZIR::onSetIndexCallBack callback) override { setIndexCallback = std::move(callback); }
    void setRecognizeEnable(bool enable) override;
    void setRecognizeMode(int mode) override { recongnizeMode = mode; }
    void BITPlay(const ZIR::BITEvent&, int, bool, float = 1.0f) override {}
    void PlaybackData(const ZIR::BITEvent& bitEvent, int curTime, bool isPlay) override;
    void DoEvent(const ZIR::BITEvent& bitEvent, int curTime) override;
    void onClose() override;
    void registerRemoveCallback(Node* closeObj, ZIR::onResRemoveCallBack callback) override;
    void registerOpreateCallback(Node* operateObj, ItemOperate* overlay, ZIR::onResRemoveCallBack removeCallback,
                                 ZIR::onRecognizeClickCallback recognizeCallback) override;
    bool isShowing() override;
    Node& GetGameObject() override { return node(); }
    ZIR::BITResourcePtr GetBITResource() override { return _curBITResource; }
    void Show(Node& parent, const ZIR::BITResourcePtr& bitResource, ZIR::BITShowMode mode) override;
    void Hidden() override;
    void BITPause(const ZIR::BITEvent* bitEvent, bool userPaused) override { playback_.stop(); }

    Ref<Node> instrumentModelObj, cursorTextObj, matchFlgObj, cursorObj, coverObj;
    int inLiveMode = 0;
    std::vector<TunerRule> ruleArr;
    std::vector<Ref<Node>> stringNameObjs;
    std::vector<Ref<StringButton>> stringNameBtns;
    std::vector<int> matchStrings;
    std::vector<Ref<Node>> ImageTextObjs;
    std::vector<Ref<AudioClip>> audioClips;
    ZIR::onResRemoveCallBack removeCallback;
    ZIR::onTunerDataCallBack tunerDataCallback;
    ZIR::onSetIndexCallBack setIndexCallback;
    ZIR::onRecognizeClickCallback recognizeClickCallback;
    Callback<void()> successCallback;
    ZIR::BITResourcePtr _curBITResource;
    ZIR::TunerData tunerData;
    Ref<AudioSource> audioSource;
    glm::vec2 size{0, 0};
    int instrumentIndex = 0;
    int ruleLength = 6;
    int stringNum = 6;
    int currentIndex = 0;
    bool isShowMatch = false;
    bool isRecording = false;
    bool isShowCursor = false;
    int recongnizeMode = 2;
    std::vector<int> practiceRuleArr;
    bool isAutoMode = true;

    GuitarTuner();

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;

private:
    void updateInstrument(int instrument);
    void initInstumentModel();
    void resetShowMode(ZIR::BITShowMode mode, Node& parent);
    void stopFade();
    Routine fadeRoutine();
    void restDigits();
    ToneFilter filter_{FilterKind::Standard};
    TunerPlayback playback_;
    std::vector<RecordedReading> recorded_;
};

} // namespace pellomar
