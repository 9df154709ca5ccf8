// Two pieces of the chord practices' result panels: the ring that fills to the share of chords played right, with
// its label and a marker that turns along, and the count-down on a "next" button that goes on by itself.
#pragma once

#include "platform/base/event.h"
#include "platform/scene/behaviour.h"

#include <string>

namespace pellomar {

template <class T>
class Type;
class Image;
class Text;

class AccuracyRing final : public Behaviour {
public:
    static void describe(Type<AccuracyRing>& type);

    /// Fills the ring from 0 to `percent` (0..1) in `seconds` with a quartic ease-out; the label shows the fill in
    /// whole per cent all the way and the marker turns by the same share of a circle.
    void SetPercentImg(float percent, float seconds);
    /// The label's text for a fill: "66%" for 0.667.
    static std::string percentText(float fill);

    Ref<Image> ring;
    Ref<Text> percentLabel;
    Ref<Node> pointer;
};

class NextCountdown final : public Behaviour {
public:
    static void describe(Type<NextCountdown>& type);

    /// Shows `prefix` + n + `suffix` on the label for n = seconds, seconds - 1 ... 1, one second each, then raises
    /// `onDone`. A new start replaces a running one.
    void start(int seconds, std::string prefix, std::string suffix = ")");
    void stop();
    bool running() const { return isRunning; }

    Event<> onDone;
    Ref<Text> label;

private:
    Routine count(int seconds);
    std::string prefix, suffix;
    bool isRunning = false;
};

} // namespace pellomar
