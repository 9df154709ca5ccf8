// The device's location service on a desktop: a tablet on a desk in Beijing that the user lets the app locate. A
// start takes a moment (the service says it is starting once) before the fix can be read.
#pragma once

#include "platform/input/location.h"

#include <functional>
#include <string_view>

namespace pellomar::standin {

class SimulatedLocation final : public location::Backend {
public:
    bool isEnabledByUser() override { return enabled; }
    void start() override;
    void stop() override { status_ = location::Status::Stopped; }
    location::Status status() override;
    location::Fix lastData() override;

    /// Whether the user allows locating; a test may turn it off.
    bool enabled = true;
    /// Where the device is.
    location::Fix fix{
        .latitude = 39.9f, .longitude = 116.4f, .altitude = 44, .horizontalAccuracy = 10, .verticalAccuracy = 10};
    /// Receives every fix that is read, for the trace.
    std::function<void(std::string_view kind, std::string_view name, std::string_view text)> trace;

private:
    location::Status status_ = location::Status::Stopped;
    bool warmingUp_ = false;
};

} // namespace pellomar::standin
