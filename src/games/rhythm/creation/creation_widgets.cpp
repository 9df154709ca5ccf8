/*
 * Plays the animal's hits and turns pointer movement into slider values, both with per-frame
 * routines. Once created, the animal holds one clip of frames and sound for each instrument; a hit
 * plays that clip and starts a count that ends by bringing the idle loop back. The slider's
 * pointer events start and stop a tracking routine, which takes the pointer into local space, lets
 * arcDrag work out the next angle and hands the resulting value to onValueChanged. Init has to run
 * before ReSet or a drag, because it measures the radius both use.
 */
#include "games/rhythm/creation/creation_widgets.h"

#include "core/audio/audio_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/input/input.h"
#include "platform/render/asset_codec.h"
#include "platform/render/canvas.h"
#include "platform/render/graphic.h"
#include "platform/scene/node.h"
#include "platform/scene/routine.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "ui/anim/frame_animations.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

namespace {
constexpr float kDegrees = 57.29578f;
constexpr int kIdleFrameRate = 5;
/// Seconds from a hit back to the idle loop.
constexpr float kHitSeconds = 0.5f;

// Adds the component when the node has none, so that the idle loop or a hit can start on a bare
// node.
SpriteAnimation& animationOf(Node& node) {
    if (SpriteAnimation* found = node.get<SpriteAnimation>()) return *found;
    return node.add<SpriteAnimation>();
}
} // namespace

// ---- The animal.

void AnimalAnimat::describe(Type<AnimalAnimat>& type) {
    type.field("idleFrames", &AnimalAnimat::idleFrames)
        .field("playFrames", &AnimalAnimat::playFrames)
        .field("tones", &AnimalAnimat::tones)
        .field("effect", &AnimalAnimat::effect)
        .method("PlayIdle", &AnimalAnimat::PlayIdle)
        .method("StopSequence", &AnimalAnimat::StopSequence);
}

void AnimalAnimat::onCreated() {
    animalAnimatIdle = {Ref<AudioClip>(), idleFrames};
    AnimalSpriteClip* clips[] = {&animalAnimatBell,     &animalAnimatGuiro,     &animalAnimatTriangle,
                                 &animalAnimatCastanet, &animalAnimatHandDrum,  &animalAnimatEggShaker,
                                 &animalAnimatTwinToneBlock, &animalAnimatCandy};
    // Slot i takes tone i, so the array above and the tones list must keep the same order. An
    // instrument past the end of tones gets an empty clip and plays its frames in silence.
    for (std::size_t i = 0; i < std::size(clips); ++i)
        *clips[i] = {i < tones.size() ? tones[i] : Ref<AudioClip>(), playFrames};
}

const AnimalAnimat::AnimalSpriteClip& AnimalAnimat::clipOf(InstrumentType type) const {
    switch (type) {
    case InstrumentType::Bell: return animalAnimatBell;
    case InstrumentType::Guiro: return animalAnimatGuiro;
    case InstrumentType::Triangle: return animalAnimatTriangle;
    case InstrumentType::Castanet: return animalAnimatCastanet;
    case InstrumentType::HandDrum: return animalAnimatHandDrum;
    case InstrumentType::EggShaker: return animalAnimatEggShaker;
    case InstrumentType::TwinToneBlock: return animalAnimatTwinToneBlock;
    case InstrumentType::Candy: return animalAnimatCandy;
    }
    // Reached only by a value outside the enumerators.
    return animalAnimatBell;
}

void AnimalAnimat::PlayIdle() {
    SpriteAnimation& animation = animationOf(node());
    animation.Init(animalAnimatIdle.animalSequence);
    animation.isLoop = true;
    animation.frameRate = kIdleFrameRate;
    animation.Play();
    if (effect) effect->setActive(false);
}

void AnimalAnimat::PlaySequence(InstrumentType type) {
    if (effect) effect->setActive(true);
    const AnimalSpriteClip& clip = clipOf(type);
    if (clip.audioClipTone)
        if (AudioSource* source = AudioManager::Instance()->node().get<AudioSource>())
            source->playOneShot(clip.audioClipTone.get());
    SpriteAnimation& animation = animationOf(node());
    animation.Init(clip.animalSequence);
    animation.isLoop = false;
    animation.Play();
    startRoutine(IETimer(kHitSeconds));
}

void AnimalAnimat::StopSequence() {
    if (SpriteAnimation* animation = node().get<SpriteAnimation>()) animation->Stop();
}

// Brings the idle loop back in two halves: it counts frames up to v / 2, then leaves the rest to a
// delayed PlayIdle. With v = 0.5 that is 0.25 s of each.
Routine AnimalAnimat::IETimer(float v) {
    // A PlayIdle still scheduled by an earlier hit would cut this one short.
    cancelInvoke("PlayIdle");
    temp = 0;
    // The count belongs to the animal: a later hit starts it again for every routine still counting.
    while (temp < v * 0.5f) {
        temp += Time::delta();
        co_await wait::frame();
    }
    invoke("PlayIdle", v * 0.5f);
}

// ---- The arc slider.

namespace creation {
float arcAngle(glm::vec2 local) {
    // Negating x measures the angle from the left, so it grows along the arc from left to right.
    // atan2 can return negative angles: (0, -1) comes out as -90 and becomes 270.
    float angle = std::atan2(local.y, -local.x) * kDegrees;
    if (angle < 0) angle += 360;
    return angle;
}

// The inverse of arcAngle: 30 degrees on a radius of 100 gives about (-86.6, 50).
glm::vec2 arcPoint(float angle, float radius) {
    const float a = angle / kDegrees;
    return {-radius * std::cos(a), radius * std::sin(a)};
}

std::optional<ArcStep> arcDrag(glm::vec2 local, float radius, float deadOffset, float firstAngle, float secondAngle,
                               float tempAngle) {
    const float d = std::sqrt(local.x * local.x + local.y * local.y);
    // With radius 100 and offset 10 the pointer must be more than 90 from the centre; there is no
    // outer limit.
    if (!(d > radius - deadOffset)) return std::nullopt;
    float a = arcAngle(local);
    // Below the axis the handle runs to the far end, whichever side the pointer is on.
    if (a > secondAngle) a = secondAngle;
    if (a < firstAngle) a = firstAngle;
    ArcStep step;
    // Averaging with the last angle gives the smoothing. On an arc from 30 to 150, starting at 30,
    // a pointer held at 90 yields 60 and value 0.25, then 75 and 0.375.
    step.angle = (a + tempAngle) * 0.5f;
    // An empty or reversed range gives 0 and is never divided by.
    step.value = secondAngle > firstAngle ? (step.angle - firstAngle) / (secondAngle - firstAngle) : 0;
    return step;
}
} // namespace creation

void ArcSlider::describe(Type<ArcSlider>& type) {
    type.field("baseCircle", &ArcSlider::baseCircle)
        .field("handleButton", &ArcSlider::handleButton)
        .field("ignoreInTouchRadiusHandleOffset", &ArcSlider::ignoreInTouchRadiusHandleOffset)
        .field("firstAngle", &ArcSlider::firstAngle)
        .field("secondAngle", &ArcSlider::secondAngle)
        .method("ReSet", &ArcSlider::ReSet);
}

ArcSlider& ArcSlider::Init() {
    if (handleButton) {
        const glm::vec3 at = handleButton->node().transform().localPosition();
        // The handle's own position defines the arc: at (3, 4) the radius is 5.
        circleRadius = std::sqrt(at.x * at.x + at.y * at.y);
        handleButtonLocation = at;
    }
    return *this;
}

void ArcSlider::placeHandle(float angle) {
    if (!handleButton) return;
    const glm::vec2 at = creation::arcPoint(angle, circleRadius);
    handleButton->node().transform().setLocalPosition({at.x, at.y, 0});
}

// Moves the handle alone, without writing value or calling onValueChanged. On an arc from 30 to
// 150, v = 0.5 puts it at 90, the top.
void ArcSlider::ReSet(float v) { placeHandle(firstAngle + (secondAngle - firstAngle) * v); }

Routine ArcSlider::TrackPointer() {
    Canvas* canvas = canvasOf(node());
    if (!canvas) co_return;
    // The loop has no end of its own; onPointerExit stops the routine.
    while (true) {
        if (isPointerDown) {
            const glm::vec3 world = canvas->screenToWorld(Input::mousePosition());
            const glm::vec3 local = node().transform().inverseTransformPoint(world);
            if (const auto step = creation::arcDrag({local.x, local.y}, circleRadius, ignoreInTouchRadiusHandleOffset,
                                                    firstAngle, secondAngle, tempAngle)) {
                tempAngle = step->angle;
                placeHandle(tempAngle);
                value = step->value;
                if (onValueChanged) onValueChanged(value);
            }
        }
        co_await wait::frame();
    }
}

void ArcSlider::onPointerEnter(PointerEvent&) {
    // A press usually follows a hover that is already tracking. A second routine would apply the
    // smoothing twice a frame.
    if (tracking_.running()) return;
    tracking_ = startRoutine(TrackPointer());
}

void ArcSlider::onPointerExit(PointerEvent&) {
    // Leaving does not clear isPointerDown, so a pointer that comes back still pressed goes on
    // dragging.
    if (tracking_.valid()) stopRoutine(tracking_);
    tracking_ = {};
}

void ArcSlider::onPointerDown(PointerEvent& e) {
    isPointerDown = true;
    // A finger has no hover: a press also starts the tracking.
    onPointerEnter(e);
}

void ArcSlider::onPointerUp(PointerEvent&) {
    isPointerDown = false;
    if (onReleased) onReleased();
}

void ArcSlider::onFrame() {
    if (Input::keyDown("r")) ReSet(0);
}

} // namespace pellomar
