// The sound calibration page: the engine plays a test sound and listens for it, the host reports how long the sound
// took, and the app keeps that delay for this and every later start. Before it starts the page asks for a loud enough
// media volume and no headset, and follows both while it is open.
#pragma once

#include "platform/scene/behaviour.h"

#include <string>

namespace pellomar {

template <class T>
class Type;
class CanvasGroup;
class RectTransform;
class Text;

class AudioDelayTest : public Behaviour {
public:
    static void describe(Type<AudioDelayTest>& type);

    static constexpr const char* delay_text_normal = "为了提高您的使用体验，使用该功能前需要进行声音校准";
    static constexpr const char* delay_text_headset = "请先取下耳机以便校准声音,您可以在校准完成后重新连接耳机。";
    static constexpr const char* delay_text_volume = "音量太小，请先把媒体音量调大一些";
    static constexpr const char* delay_text_ing = "正在校准,请稍等片刻...";
    static constexpr const char* delay_text_finish = "声音已校准";
    /// Shown when the test sound cannot be prepared; only going back is left.
    static constexpr const char* delay_text_failed = "校准声音准备失败，请返回后再试一次";
    /// Shown when the microphone did not hear the test sound; the start button comes back for another try.
    static constexpr const char* delay_text_unheard = "没有听到测试声音，请调大音量后再试一次";

    /// The test sound, below the shipped files and, once copied, below the writable data folder.
    static constexpr const char* kTestSound = "/audio3.mp3";
    static constexpr const char* kPanelName = "TestAudioDelayPanel";

    enum Mode { Ready = 0, VolumeTooLow = 1, Calibrating = 2 };

    Ref<Text> contentText;
    Ref<Node> correctObj;
    Ref<Node> buttonObj;
    Ref<Node> iconObj;
    Ref<Node> leftImgObj, leftImg1Obj, rightImgObj, rightImg1Obj;
    Ref<RectTransform> _corRectTransform;
    Ref<CanvasGroup> _corCanvasGroup;
    int _maxVolume = 0;
    int mode = Ready;
    unsigned icount = 0;

    void OnClick();
    void OnBackButtonClick();
    void back();
    void startCheckAudioRecord();
    void checkAudioRecord();

    void startLoadingAnimation();
    void endLoadingAnimation();
    void setLoading(bool bV);
    Routine IEmLoading();
    Routine copyFile(std::string src, std::string des);

    // The host's reports.
    void onVolumeChange(int volume);
    void onHeadsetStatus(int status);
    void onDelayResult(float percent, float delay);

protected:
    void onFirstFrame() override;
    void onDestroyed() override;

private:
    void showText(const char* text);
    static void show(const Ref<Node>& node, bool visible);
    /// Whether the volume is below 70 % of the maximum.
    bool tooQuiet(int volume) const { return static_cast<float>(_maxVolume) * 0.7f > static_cast<float>(volume); }
    bool listening_ = false;
    bool copyFailed_ = false;
};

} // namespace pellomar
