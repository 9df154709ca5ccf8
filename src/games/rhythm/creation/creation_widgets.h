// The two widgets of the rhythm-creation game: an animal that loops its idle frames and plays a percussion
// instrument when told, and an arc slider whose handle travels over the top of a circle.
#pragma once

#include "games/rhythm/creation/rhythm_creation_rules.h"
#include "platform/base/callback.h"
#include "platform/input/event_system.h"
#include "platform/scene/behaviour.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class AudioClip;
class Image;
class Sprite;

/// An animal of the game: idle frames in a loop, and a one-shot of frames with an instrument's sound.
class AnimalAnimat : public Behaviour {
public:
    using InstrumentType = creation::InstrumentType;
    struct AnimalSpriteClip {
        Ref<AudioClip> audioClipTone;
        std::vector<std::shared_ptr<Sprite>> animalSequence;
    };

    static void describe(Type<AnimalAnimat>& type);

    // Set with the template: the idle frames, the frames of playing, and the sound of each instrument in order.
    std::vector<std::shared_ptr<Sprite>> idleFrames, playFrames;
    std::vector<Ref<AudioClip>> tones;
    Ref<Node> effect;

    AnimalSpriteClip animalAnimatIdle, animalAnimatBell, animalAnimatGuiro, animalAnimatTriangle, animalAnimatCastanet,
        animalAnimatHandDrum, animalAnimatEggShaker, animalAnimatTwinToneBlock, animalAnimatCandy;
    float temp = 0;

    void PlayIdle();
    void PlaySequence(InstrumentType type);
    void StopSequence();

protected:
    void onCreated() override;

private:
    Routine IETimer(float v);
    const AnimalSpriteClip& clipOf(InstrumentType type) const;
};

/// A speed control: a handle on an arc above the slider's centre, from `firstAngle` (value 0) to `secondAngle`
/// (value 1), that follows a pressed pointer half the remaining way each frame.
class ArcSlider : public Behaviour, public PointerEnterHandler, public PointerExitHandler, public PointerDownHandler,
                  public PointerUpHandler {
public:
    static void describe(Type<ArcSlider>& type);

    Ref<Image> baseCircle;
    Ref<Image> handleButton;
    Callback<void(float)> onValueChanged;
    /// The pointer was lifted after pressing the slider.
    Callback<void()> onReleased;
    float circleRadius = 0;
    bool isPointerDown = false;
    float ignoreInTouchRadiusHandleOffset = 10;
    glm::vec3 handleButtonLocation{0};
    float firstAngle = 30;
    float secondAngle = 150;
    float value = 0;
    float tempAngle = 30;

    ArcSlider& Init();
    void ReSet(float v);
    Routine TrackPointer();

    void onPointerEnter(PointerEvent& e) override;
    void onPointerExit(PointerEvent& e) override;
    void onPointerDown(PointerEvent& e) override;
    void onPointerUp(PointerEvent& e) override;

protected:
    void onFrame() override;

private:
    void placeHandle(float angle);
    Routine tracking_;
};

namespace creation {
/// The angle of a point about the slider's centre, in degrees in [0, 360): 0 left, 90 up, 180 right.
float arcAngle(glm::vec2 local);
/// Where the handle stands at an angle on an arc of a radius.
glm::vec2 arcPoint(float angle, float radius);
/// One frame of dragging: the new smoothed angle, or none when the pointer is inside the dead zone.
struct ArcStep {
    float angle = 0, value = 0;
};
std::optional<ArcStep> arcDrag(glm::vec2 local, float radius, float deadOffset, float firstAngle, float secondAngle,
                               float tempAngle);
} // namespace creation

} // namespace pellomar
