// One beat of the metronome's bar: up to three bars that show the beat's accent, lit in time with the clicks and
// fading back to rest within the beat. A tap on the item cycles its accent.
#pragma once

#include "platform/base/color.h"
#include "platform/scene/behaviour.h"
#include "practice/metronome/beat_lights.h"
#include "practice/metronome/beat_rules.h"

#include <array>

namespace pellomar {

template <class T>
class Type;

class TempoItem final : public Behaviour {
public:
    static constexpr int itemCount = 3;

    static void describe(Type<TempoItem>& type);

    /// Takes the item's node and finds its bars (the child "Image" of "SubItem1" to "SubItem3").
    void init(Node& obj);
    TempoMode getMode() const { return mode; }
    /// The next accent of the cycle none, weak, second strong, strong; shown and returned.
    TempoMode switchMode();
    void showMode(TempoMode shown);
    void showInit(float scale, TempoMode tempoMode);
    /// Lights the item for the beat `period` seconds long; in composite mode every item lights, the current one
    /// in its own colour.
    void showHighLight(bool highlight, float period, int blinkingMode);
    void hidden();

    Rgba32 deflautCor = kBeatRestColour;
    Rgba32 highlightCor = kBeatLitColour;
    Rgba32 highlightCor1 = kBeatCurrentColour;
    std::array<Ref<Node>, itemCount> objArr;
    Ref<Node> itemObj;
    float scaleX = 1;
    TempoMode mode = TempoMode::Strong;
    bool isHighLight = false;

private:
    Routine showHLHB(float period, Rgba32 hColor);
    void paint(Rgba32 colour);
};

} // namespace pellomar
