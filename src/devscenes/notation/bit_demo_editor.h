// The lesson-editing mock-up: a lesson video beside a tablature stave, so that a video time, chosen with the slider,
// can be paired with a beat, chosen by a tap on the stave. Confirming the pair does nothing yet.
#pragma once

#include "platform/scene/behaviour.h"

#include <cstdint>
#include <string>

namespace pellomar {

template <class T>
class Type;
class MediaPlayer;
class Text;
class CCStaveLayer;
enum class VideoEvent;
enum class VideoError;
namespace ZIR {
class IBITResourceObject;
}

/// The video time a slider value chooses: the value's share of the length, in whole milliseconds.
std::int64_t sliderVideoTime(float durationMs, float value);

class BITDemoEditor : public Behaviour {
public:
    static void describe(Type<BITDemoEditor>& type);

    Ref<MediaPlayer> _mediaPlayer;
    Ref<Node> _staveContentNode;
    Ref<Text> _timeText;
    Ref<CCStaveLayer> _staveLayer;
    float _videoDuration = 0;
    float _beatOffsetTime = 0;
    float _videoOffsetTime = 0;

    void OnSliderValueChanged(float value);
    void OnOkButtonClick();
    void backScene();

protected:
    void onFirstFrame() override;

private:
    void onSetIndex(ZIR::IBITResourceObject& resObject, int index, int beatIndex);
    void OnVideoEvent(VideoEvent event, VideoError error);
};

} // namespace pellomar
