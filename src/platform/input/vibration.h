// The device's vibration motor: one short buzz, as a game gives when a thing starts moving. A machine without a motor
// only counts the buzzes and writes them to the trace ("call", "vibrate"), so that a test can see that one was asked.
#pragma once

namespace pellomar::vibration {

void vibrate();
/// Buzzes asked for since the program started.
int count();

} // namespace pellomar::vibration
