// The guitar and ukulele tuner: the instrument's head with a button by each peg and a highlight line per string, a
// needle that rises when the string is too high and sinks when it is too low, the deviation in hertz, and the guides
// that lead a child through the strings (a lesson's video clips, the tuner scene's spoken guide, the in-class guides).
#pragma once

#include "platform/video/video_player.h"
#include "practice/tuner/tuner_panel.h"

namespace pellomar {

class TunerLand final : public TunerPanel, public IBITTunerGuide {
public:
    static constexpr const char* kTemplate = "practice/Prefabs/Tuner/ORGTunerH.lua";
    static constexpr const char* kInstruments[] = {"GuitarLandModel", "UkuleleLandModel", "ORGUkuleleLandModel"};
    static constexpr float kSceneCursorWidth = 425;

    TunerLand();
    static void describe(Type<TunerLand>& type);
    /// A hidden tuner from its template, under `parent`; null when the template cannot be made.
    static TunerLand* Create(Node* parent = nullptr);
    static Ref<TunerLand> instance;
    static void tuneCallBack(float fre, float amp);

    void setInstument(int index);
    void initDeflautModel();

    // Guides.
    void setMediaPlayer(VideoPlayer* player) override;
    void playVideoGuide() override;
    void pauseVideo();
    void playGuide();
    void playInClassAudioGuide(bool bAudio) override;
    void playTipsVoice() override;
    void playStringTipVoice(int index);
    void playStringTipMp3(int index);
    std::string getVideoPath(int stringIndex) const;
    int getVideoOff(int stringIndex, TuneTipsState tts) const;
    int getVideoDur(int stringIndex, TuneTipsState tts) const;
    void updateVideoGuide(int index, TuneTipsState tts);
    void updateAudioGuide(int index);
    void updateInClassGuideIndex(int index, bool bAudio);

    std::vector<Ref<AudioClip>> guitarAcList;
    std::vector<Ref<AudioClip>> ukuleleAcList;
    Ref<Node> passButton;
    Ref<Node> curStringObj;
    Ref<VideoPlayer> mediaPlayer;
    Ref<Image> cursorImg, cursorChickImg;
    Ref<Sprite> errorChickSprite, rightChickSprite, heightCursorSprite, lowCursorSprite, rightCursorSprite;
    Ref<Sprite> restCursorSprite;
    Callback<void()> readyToPlay;

protected:
    void onCreated() override;
    TunerPanel* current() const override { return instance.get(); }
    void makeCurrent() override { instance = Ref<TunerLand>(this); }
    void updateInstrument(int instrument) override;
    void initInstumentModel() override;
    void playMatchVoice(int index) override;
    void calNeedPlayVoice(int curIndex, float fre, float curOffset) override;
    void onMatchShown(int index) override;
    void onCursorMoved(float x, float curOff) override;
    void onMatchAnimated() override;
    void onCursorReset() override;
    void onStringChecked(int index, bool bCheck) override;
    void onKeyChosenByHand(int index) override { playStringTipVoice(index); }
    void afterListeningOn() override;
    void applyLessonInstrument(const TunerLessonData& data) override;

private:
    Routine playVideo(int off, int dur, TuneTipsState tts, bool needRecognize);
    Routine switchStringWithVideo(int index, int delay, int nexOff, int nexDur, bool needPlay);
    Routine delayPostSuccess(int delay);
    Routine delayPlayGuideVocie();
    Routine switchStringWithAudio(int index, float delay, bool needPlayVoice);
    Routine startTuneAfterVoice(float dur);
    int wrapGuideIndex(int index) const;
    void OnVideoEvent(VideoPlayer& mp, VideoEvent et, VideoError errorCode);
    void openGuideVideo(const std::string& path, Callback<void()> whenReady);
};

} // namespace pellomar
