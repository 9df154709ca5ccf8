/*
 * Reports a settable position to the engine's location input, going from Initializing to Running
 * as the status is polled; until then a fix comes back empty.
 */
#include "standins/host/location.h"

#include "platform/scene/time.h"

#include <fmt/format.h>

namespace pellomar::standin {

void SimulatedLocation::start() {
    if (!enabled) return;
    status_ = location::Status::Initializing;
    warmingUp_ = true;
}

location::Status SimulatedLocation::status() {
    // The first poll after a start clears `warmingUp_` and still answers Initializing; the second
    // answers Running.
    if (status_ == location::Status::Initializing && !warmingUp_) status_ = location::Status::Running;
    warmingUp_ = false;
    return status_;
}

location::Fix SimulatedLocation::lastData() {
    if (status_ != location::Status::Running) return {};
    location::Fix now = fix;
    now.timestamp = static_cast<double>(Time::wallClockMs()) / 1000;
    if (trace) trace("call", "location.fix", fmt::format("{},{}", now.latitude, now.longitude));
    return now;
}

} // namespace pellomar::standin
