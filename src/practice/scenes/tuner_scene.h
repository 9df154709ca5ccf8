// The tuner screens. "PLMTunerScene" and "ORGTunerScene" hold the guitar and ukulele tuner with the special tunings
// in a list; "KalimbaTunerScene" the kalimba tuner with 17 or 10 keys. Opened with "alone" a screen owns the audio
// engine, sets it up at its first frame and frees it once, on Back or when it closes; opened from a lesson it only
// switches its tuner's listening.
#pragma once

#include "platform/scene/behaviour.h"
#include "practice/tuner/pitch_util.h"

#include <string>
#include <vector>

namespace pellomar {

class Dropdown;
class InputField;
class KalimbaTuner;
class Text;
class TunerLand;
class TunerPanel;
struct PointerEvent;
template <class T>
class Type;

/// What both tuner screens do around their tuner: the engine when alone, back, help, pause and closing.
class TunerSceneBase : public Behaviour {
public:
    static void describe(Type<TunerSceneBase>& type);

    void onBackClick();
    void onTipsClick();
    void initAudioProcess();
    void stopAudio();
    void freeAudio();
    void freeAudioProcess();

    Ref<Node> backObj;
    Ref<Node> helperObj;
    Ref<Dropdown> dropdown;
    bool alone = false;
    bool isStoped = false;
    bool isAudioReleased = false;
    bool isPaused = false;
    bool turnedToLandscape = false;

protected:
    virtual TunerPanel* panel() const = 0;
    /// The analytics page the screen counts as while it is enabled.
    virtual const char* pageName() const { return nullptr; }
    void onEnabled() override;
    void onDisabled() override;
    /// The instrument choice was changed with nobody signed in: the list snaps back.
    bool refuseWithoutLogin();
    void onCreated() override;
    void onPause(bool paused) override;
    void onDestroyed() override;
    void bindCommon();
};

class TunerScene final : public TunerSceneBase {
public:
    static constexpr const char* kPlmScene = "PLMTunerScene";
    static constexpr const char* kOrgScene = "ORGTunerScene";
    static constexpr const char* kTemplate = "practice/tuner_scene.lua";

    static void describe(Type<TunerScene>& type);

    void setInstrument(int instrumentType);
    void updateSpecialTunerDorpdownList(int instrumentType);
    static std::vector<TunerInfo> getSpecialTunerInfo(const std::string& json);
    void initSpecialTuner();
    void onValueChanged(int value);
    void onSW();
    void onTest();
    void onStart();

    Ref<TunerLand> tuner;
    Ref<Text> titleText;
    Ref<Node> testAreaObj;
    Ref<InputField> freIF;
    int instrument = 0;
    bool isSpecialTunerMode = false;
    std::vector<TunerInfo> guitarSpecialTunerList;
    std::vector<TunerInfo> ukuleleSpecialTunerList;
    std::string guitarTunerJson;
    std::string ukuleleTunerJson;
    int test0 = 0;

protected:
    TunerPanel* panel() const override;
    const char* pageName() const override { return "调音器页"; }
    void onCreated() override;
    void onFirstFrame() override;
};

class KalimbaTunerScene final : public TunerSceneBase {
public:
    static constexpr const char* kScene = "KalimbaTunerScene";
    static constexpr const char* kTemplate = "practice/kalimba_tuner_scene.lua";

    static void describe(Type<KalimbaTunerScene>& type);

    void onValueChanged(int value);

    Ref<KalimbaTuner> tuner;

protected:
    TunerPanel* panel() const override;
    const char* pageName() const override { return "卡林巴调音器页"; }
    void onCreated() override;
    void onFirstFrame() override;
};

} // namespace pellomar
