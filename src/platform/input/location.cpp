/*
 * Passes each call on to the one installed back end, and gives fixed answers while there is none.
 */
#include "platform/input/location.h"

namespace pellomar::location {

namespace {
Backend* installed = nullptr;
}

Backend* backend() { return installed; }
void setBackend(Backend* b) { installed = b; }

bool isEnabledByUser() { return installed && installed->isEnabledByUser(); }

void start() {
    if (installed) installed->start();
}

void stop() {
    if (installed) installed->stop();
}

Status status() { return installed ? installed->status() : Status::Stopped; }

// Without a back end every field is zero.
Fix lastData() { return installed ? installed->lastData() : Fix{}; }

} // namespace pellomar::location
