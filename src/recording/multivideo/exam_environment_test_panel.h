// The exam environment check of the script panel "ExamEnvironmentTestPanel": before an exam a parent answers
// whether the camera shows a picture, the microphone is measured for six seconds (its loudest share decides), and
// a sound plays for the speaker question; the result lists what failed with the way to the permission settings.
// A network step, first when the opener asks for it, averages the quality values that round trips to the server
// give (`NetworkQualityProbe`), or that a caller feeds in. The opener hears the end through
// `onEnvironmentTestOverCall` (finished or skipped) and `onEnvironmentTestBackCall` (left), and may read the stored
// setting "ExamEnvironment__Test", set to 1 once a passed check has been finished.
#pragma once

#include "core/scenes/screen_resolution.h"
#include "platform/base/callback.h"
#include "platform/scene/behaviour.h"
#include "platform/script/value.h"
#include "recording/multivideo/exam_check_rules.h"
#include "recording/multivideo/network_quality.h"

#include <memory>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class Image;
class Text;
class Sprite;
class AudioSource;
class Invocable;
class RectTransform;

class ExamEnvironmentTestPanel : public Behaviour {
public:
    static void describe(Type<ExamEnvironmentTestPanel>& type);

    static inline Callback<void()> onEnvironmentTestOverCall;
    static inline Callback<void()> onEnvironmentTestBackCall;
    static inline Ref<ExamEnvironmentTestPanel> instance;
    /// The latest record level as a share of the meter.
    static inline float volume = 0;
    /// This panel runs the audio engine.
    static inline bool isRecording = false;

    /// The record-level handler given to the audio engine (decibels).
    static void recordVolumeCallback(float data);

    void StartTest();
    void CheckNetwork();
    void OnCheckNetWorkCall(int quality);
    void Hide();
    void OnCheckOver();
    void OnCheckBack();
    void Free();
    /// A script opener's two actions (functions or nil), kept as the static actions.
    void SetCalls(const Value& over, const Value& back);
    /// Whether the check measures the network (the network step) before the camera.
    void CheckNetworkFirst(bool first) { checkNetworkFirst = first; }

    CheckStatus networkStatus = CheckStatus::None, cameraStatus = CheckStatus::None,
                micphoneStatus = CheckStatus::None, speakerStatus = CheckStatus::None;
    float maxVolume = 0;
    bool checkNetworkFirst = false;

    // ---- From the template.
    std::vector<Ref<Sprite>> btnStatusSpArr;
    Ref<Node> backBtn, beginBtnObj, networkPanel, cameraPanel, micphonePanel, reSultPanel;
    Ref<Text> titleTipText1, titleTipText2, networkTipText, micphoneTipText;
    Ref<Image> networkStatusImg, cameraStatusImg, micphoneStatusImg, speakerStatusImg, networkTipImg,
        micphoneSliderImg;
    Ref<Node> cameraSetButton, micphoneSetButton;
    Ref<RectTransform> permissionBgTrans;
    /// The panel's own sound, played for the speaker question.
    Ref<AudioSource> speakerSound;

protected:
    void onFirstFrame() override;
    void onDisabled() override;
    void onDestroyed() override;

private:
    void bindButtons();
    void StartWaitTime(float seconds, Callback<void()> action);
    void showStatus(Image* image, int sprite);
    void setTitle(const std::string& title, const std::string& colour, const std::string& subtitle);
    void networkOver();
    void cameraStep();
    void cameraAnswer(bool yes);
    void micphoneStep();
    void startRecordVolume();
    void stopRecordVolume();
    void micphoneOver();
    void speakerStep();
    void speakerAnswer(bool yes);
    void ShowResult();
    void fillRow(const char* row, CheckStatus status);

    NetworkQualityMeter network;
    NetworkQualityProbe networkProbe;
    /// An upright screen was turned for the panel, from this orientation.
    bool turned = false;
    ScreenOrientation turnedFrom{};
    std::shared_ptr<const Invocable> scriptOver, scriptBack;
};

} // namespace pellomar
