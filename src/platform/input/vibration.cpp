/*
 * Counts each buzz asked for and writes it to the trace, driving no motor.
 */
#include "platform/input/vibration.h"

#include "platform/program/trace.h"

namespace pellomar::vibration {

namespace {
int buzzes = 0;
}

void vibrate() {
    ++buzzes;
    Trace::write("call", "vibrate");
}

int count() { return buzzes; }

} // namespace pellomar::vibration
