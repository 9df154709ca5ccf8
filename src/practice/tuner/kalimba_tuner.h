// The kalimba tuner: the instrument with 17 or 10 tines, a needle that swings left when the tine is flat and right
// when it is sharp, and the frequency heard. A lesson may offer to skip the remaining tines once the ones it asks for
// are in tune; its voices and the spoken guide follow the tuner's own counts.
#pragma once

#include "platform/video/video_player.h"
#include "practice/tuner/tuner_panel.h"

namespace pellomar {

class Kalimba;

class KalimbaTuner final : public TunerPanel {
public:
    static constexpr const char* kTemplate = "practice/Prefabs/Tuner/KalimbaTuner.lua";
    static constexpr const char* kInstruments[] = {"GuitarLandModel", "UkuleleLandModel", "KalimbaModel"};

    KalimbaTuner();
    static void describe(Type<KalimbaTuner>& type);
    static KalimbaTuner* Create(Node* parent = nullptr);
    static Ref<KalimbaTuner> instance;
    static void tuneCallBack(float fre, float amp);

    void setPracticeRuleArr1(std::vector<int> rule) { practiceRuleArr1 = std::move(rule); }
    void setMediaPlayer(VideoPlayer* player) { mediaPlayer = Ref<VideoPlayer>(player); }
    void playGuide();
    int getVideoDur(int keyIndex, int tip) const;
    int getVideoOff(int keyIndex, int tip) const;
    std::string getVideoPath(int keyIndex) const;
    void showTuner(Node& parent, int resourceId, const TunerLessonData& data, int showMode) override;

    std::vector<int> practiceRuleArr1;
    bool isInBIT = false;
    Ref<VideoPlayer> mediaPlayer;
    Ref<Kalimba> kalimba;

protected:
    TunerPanel* current() const override { return instance.get(); }
    void makeCurrent() override { instance = Ref<KalimbaTuner>(this); }
    void updateInstrument(int instrument) override;
    void initInstumentModel() override;
    void playMatchVoice(int index) override;
    void calNeedPlayVoice(int curIndex, float fre, float curOffset) override;
    void afterMatched(int index) override;
    bool successAllowed() const override;
    void applyLessonInstrument(const TunerLessonData& data) override;

private:
    void onSkipAnswer(int answer);
    Routine nextGuideKey(float delay, bool voice);
    SkipOffer skip_;
};

} // namespace pellomar
