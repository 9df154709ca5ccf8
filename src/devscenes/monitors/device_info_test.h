// The device overlay the developer panel switches on and off: a small band, draggable, that shows the frame rate,
// the app's processor use, the processor count and the app's and the device's memory about once a second. A double
// tap on it removes it.
#pragma once

#include "platform/scene/behaviour.h"
#include "platform/scene/routine.h"

#include <cstdint>
#include <memory>

namespace pellomar {

template <class T>
class Type;
class Text;

/// The frame rate shown: the mean of the per-frame rates over each period, not frames over time.
struct FrameRateMeter {
    float updateInterval = 1;
    float accumulated = 0;
    float frames = 0;
    float timeRemaining = 1;
    float fps = 15;
    /// One frame of `dt` seconds; true when a period closed and `fps` changed.
    bool tick(float dt);
};

/// The processor count to show: the sample's, or the machine's own when the sample could not tell (a sample taken
/// off the main thread says -10).
std::int64_t processorCount(std::int64_t sampled);

class DeviceInfoTest : public Behaviour {
public:
    static void describe(Type<DeviceInfoTest>& type);
    ~DeviceInfoTest() override;

    FrameRateMeter meter;
    Ref<Node> contentObj;
    Ref<Text> text;

protected:
    void onCreated() override;
    void onEnabled() override;
    void onFirstFrame() override;
    void onFrame() override;

private:
    /// Where a band of that width stands on a screen that wide, from the top left corner.
    static glm::vec2 bandPlace(float width, float screenWidth);
    void place();
    Routine sample();
    void remove();
    double lastSample_ = 0;
    int placedFor_ = 0;
};

} // namespace pellomar
