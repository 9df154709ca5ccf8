// The instrument on a model: its score through the MIDI player and its single notes through the MIDI tool box, the
// touch library's fingers turned into events about the model's own parts (found by rays from the instrument's
// camera), yellow outlines on the parts to touch, and the box a movable part (a bow, a slide) stays in.
//
// `AbMusical` declares what every instrument offers; `Musical` does it all, and each instrument of
// `instruments.h` only listens to the four events. The score render, the MIDI player and the tool box are the
// process's one each: the instrument enabled last owns them, and disabling any frees them for all.
#pragma once

#include "engines/score/render_tree.h"
#include "platform/base/color.h"
#include "platform/base/event.h"
#include "platform/input/gestures.h"
#include "platform/render/camera.h"
#include "platform/scene/behaviour.h"
#include "platform/script/codec.h"

#include <glm/vec3.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;

namespace KBTMusical {

/// The box a movable part may be dragged in: its size and centre, in the world (`relativity` 0) or in the part's
/// parent's space (1); the corners are worked out when the instrument is enabled.
struct TranslateClamp {
    bool isClamp = false;
    int relativity = 0;
    glm::vec3 Bounds{0};
    glm::vec3 BoundsOffset{0};
    glm::vec3 _minForearmPos{0};
    glm::vec3 _maxForearmPos{0};
};

/// A finger on a part (or on none).
using TouchFingerEvent = Event<Node*, TouchFinger&>;
/// The parts the fingers touch this frame, each once, in order of first hit, and the fingers.
using TouchFingerGesture = Event<const std::vector<Node*>&, const std::vector<TouchFinger*>&>;

class AbMusical : public Behaviour {
public:
    virtual void InitMIDIData(const std::string& qvtPath, const std::string& soundPath, int headNum, int bank,
                              int presetId) = 0;
    virtual void OnFingerDown(TouchFinger& finger) = 0;
    virtual void OnFingerUp(TouchFinger& finger) = 0;
    virtual void OnFingerTap(TouchFinger& finger) = 0;
    virtual void OnGesture(const std::vector<TouchFinger*>& fingers) = 0;
    virtual void PlayMIDI() = 0;
    virtual void StopMIDI() = 0;
    virtual void TurnOnAllTrack() = 0;
    virtual void SetTrackVolume(int trackIndex, int volume) = 0;
    virtual void TurnOnMetronome() = 0;
    virtual void TurnOffAllTrack() = 0;
    virtual void TurnOffMetronome() = 0;
    virtual void PlayMIDIAtTime(float sec) = 0;
    virtual void SetMidiSpeed(float speed) = 0;
    virtual void TurnOnTrack(int trackIndex) = 0;
    virtual void TurnOffTrack(int trackIndex) = 0;
    virtual void RemoveTrackByMIDIToolBox(int index) = 0;
    /// One tool-box track per entry (bank → preset), in the map's order.
    virtual void AddTrackByMIDIToolBox(const std::vector<std::pair<int, int>>& bankPresets) = 0;
    virtual void StopNodeByMidiToolbox(const std::vector<int>& pitchArr, const std::vector<int>& dynamicArr,
                                       int trackIndex) = 0;
    virtual void PlayNodeByMidiToolbox(const std::vector<int>& pitchArr, const std::vector<int>& dynamicArr,
                                       int trackIndex, float duration) = 0;
    virtual void FreeMIDI() = 0;
    virtual float GetCurMIDITimeByQVT() = 0;
};

class Musical : public AbMusical {
public:
    static void describe(Type<Musical>& type);

    void InitMIDIData(const std::string& qvtPath, const std::string& soundPath, int headNum, int bank,
                      int presetId) override;
    void OnFingerDown(TouchFinger& finger) override;
    void OnFingerUp(TouchFinger& finger) override;
    void OnFingerTap(TouchFinger& finger) override;
    void OnGesture(const std::vector<TouchFinger*>& fingers) override;
    void PlayMIDI() override;
    void StopMIDI() override;
    void TurnOnAllTrack() override;
    void SetTrackVolume(int trackIndex, int volume) override;
    void TurnOnMetronome() override;
    void TurnOffAllTrack() override;
    void TurnOffMetronome() override;
    void PlayMIDIAtTime(float sec) override;
    void SetMidiSpeed(float speed) override;
    void TurnOnTrack(int trackIndex) override;
    void TurnOffTrack(int trackIndex) override;
    void RemoveTrackByMIDIToolBox(int index) override;
    void AddTrackByMIDIToolBox(const std::vector<std::pair<int, int>>& bankPresets) override;
    void StopNodeByMidiToolbox(const std::vector<int>& pitchArr, const std::vector<int>& dynamicArr,
                               int trackIndex) override;
    void PlayNodeByMidiToolbox(const std::vector<int>& pitchArr, const std::vector<int>& dynamicArr, int trackIndex,
                               float duration) override;
    void FreeMIDI() override;
    float GetCurMIDITimeByQVT() override;

    /// Outlines a part (no colour: fully transparent black) or takes its outline off; a positive `time` takes it off
    /// after that many seconds.
    void SetHightLighting(Node* part, bool isOn, std::optional<Color> color = std::nullopt, float time = -1);
    /// Takes every outline of the model off its camera's effect (only when the model has a highlight area).
    void ClearHighlight();

    /// The ray from the instrument's camera through a finger, through the view that shows the camera.
    std::optional<Ray> rayThrough(const TouchFinger& finger) const;
    /// The part a finger touches on `layers` within `maxDistance`, or null.
    Node* partUnder(const TouchFinger& finger, unsigned layers, float maxDistance = kRayLength) const;
    /// How far a world point at `anchor`'s depth moves with a finger's movement this frame.
    glm::vec3 worldMove(glm::vec3 anchor, const TouchFinger& finger) const;

    static constexpr float kRayLength = 100;

    void* musicScoreRenderPtr = nullptr;
    MusicScoreRender musicScoreRender;
    std::string curSoundPath, curQvtPath;
    Ref<Camera> curCamera;
    unsigned layerMask = 8;
    std::vector<Ref<Node>> Keys;
    TranslateClamp clampInfo;
    Ref<Node> highLightArea;

    TouchFingerEvent OnOplexFingerDown;
    TouchFingerEvent OnOplexFingetTap;
    TouchFingerEvent OnOplexFingerUp;
    TouchFingerGesture OnOplexFingerDrag;

protected:
    void onEnabled() override;
    void onFirstFrame() override;
    void onDisabled() override;
    void onDestroyed() override;
    /// The instrument's own set-up, after the base's enabling steps.
    virtual void SetUp() {}

private:
    void subscribe(bool on);
};

} // namespace KBTMusical

template <>
struct Codec<KBTMusical::TranslateClamp> {
    static Value to(const KBTMusical::TranslateClamp& c);
    static KBTMusical::TranslateClamp from(const Value& v);
};

} // namespace pellomar
