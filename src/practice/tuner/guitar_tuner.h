// The older guitar and ukulele tuner: the lesson timeline's tuner of earlier lessons and the developers' test layer.
// It is the tuner panel with a needle that swings sideways and the hertz off in digit pictures beside it, without
// guides, voices, title, string lines or switch; its size follows the lesson's show mode.
#pragma once

#include "practice/tuner/tuner_panel.h"

#include <glm/vec2.hpp>

#include <vector>

namespace pellomar {

class GuitarTuner final : public TunerPanel {
public:
    static constexpr const char* kTemplate = "practice/Prefabs/Tuner/Tuner.lua";
    static constexpr const char* kInstruments[] = {"GuitarModel", "UkuleleModel"};
    static constexpr float cursorPadding = 8;

    GuitarTuner();
    static void describe(Type<GuitarTuner>& type);
    /// A hidden tuner from its template; null when the template cannot be made.
    static GuitarTuner* Create(Node* parent = nullptr);
    static Ref<GuitarTuner> instance;
    /// The engine's readings; they go to the tuner that is there, listening or not.
    static void tuneCallBack(float fre, float amp);
    void onPitch(float fre, float amp) override;
    void dealWithFreData(const ToneData& data) { dealWithFre(data.fre, data.freAmp); }

    void setInstument(int index);
    void initDeflautModel();
    void clearCheckStatus();
    /// Automatic mode again and, while shown, the strings and the needle cleared.
    void resetUI();
    /// The hertz off as digit pictures, filled from the last picture backwards when the sign differs from `adjust`.
    void showCursorTextByImg(float off, bool adjust);
    void SetBlockClick(bool b) { holdUpClick(b); }
    bool isRecording() const { return isDoTunering; }

    void setRecognizeEnable(bool enable) override;
    void showCursorText(float off) override { showCursorTextByImg(off, false); }
    void doSetIndex(int index) override;
    void updateUIForDragPos(float fre) override;
    void Hidden() override;
    /// Pausing the lesson stops the replay only; listening goes on.
    void BITPause(const ZIR::BITEvent* bitEvent, bool userPaused) override { playback_.stop(); }
    void PlaybackData(const ZIR::BITEvent& bitEvent, int curTime, bool isPlay) override;
    using TunerPanel::PlaybackData;

    // Test hooks.
    void test();
    void testCallBack();
    void playSound() {}
    void initIOSAudioProcess() {}
    void nouserInit();

    int inLiveMode = 0;
    std::vector<Ref<Node>> ImageTextObjs;
    glm::vec2 size{0, 0};

protected:
    void onCreated() override;
    void onEnabled() override {}
    void onFirstFrame() override;
    TunerPanel* current() const override { return instance.get(); }
    void makeCurrent() override { instance = Ref<GuitarTuner>(this); }
    void updateInstrument(int instrument) override;
    void initInstumentModel() override;
    void playMatchVoice(int) override {}
    void calNeedPlayVoice(int, float, float) override {}
    void onCursorMoved(float x, float curOff) override;
    void onCursorReset() override;
    void updateStringByPracticeRule() override;
    void place(Node& parent, int showMode) override;
    void applyLessonInstrument(const TunerLessonData& data) override;
    float needleTrack() const override { return size.x; }

private:
    void paintDigits(Color c);
};

} // namespace pellomar
