// The tap field of the rhythm games: a press anywhere on it is a tap, shown by a ring that grows and fades where the
// finger landed and a few stars around it, and heard as a drum's strike. A game reads `isToch` (and clears it once
// it used the tap) or sets `onClickAction` to hear every press. The bird and fruit rhythm games share it.
#pragma once

#include "platform/base/callback.h"
#include "platform/input/event_system.h"
#include "platform/scene/behaviour.h"

#include <glm/vec2.hpp>

#include <array>
#include <string>

namespace pellomar {

class Image;
class RectTransform;
template <class T>
class Type;

class RhythmTouch : public Behaviour, public PointerDownHandler, public PointerUpHandler {
public:
    static void describe(Type<RhythmTouch>& type);

    /// Three places each for the first three stars, one chosen at random for every tap.
    static constexpr std::array<glm::vec2, 3> starPosArr1{{{-51, -10}, {-35, 17}, {32, -2}}};
    static constexpr std::array<glm::vec2, 3> starPosArr2{{{15, 35}, {-5, 22}, {-19, 40}}};
    static constexpr std::array<glm::vec2, 3> starPosArr3{{{30, -36}, {3, -47}, {-27, -37}}};

    /// True from a press until its release, or until the game clears it.
    bool isToch = false;
    Callback<void()> onClickAction;
    Ref<Image> starImg1, starImg2, starImg3, starImg4;
    std::string touchEffecPath;

    void onPointerDown(PointerEvent& e) override;
    void onPointerUp(PointerEvent& e) override;
    /// The ring at the finger and the stars around it.
    void ShowTouchEffect(const PointerEvent& e);

protected:
    void onCreated() override;

private:
    Ref<RectTransform> canvasRect, touchEffectRect;
    Ref<Image> touchEffectImg;
};

} // namespace pellomar
