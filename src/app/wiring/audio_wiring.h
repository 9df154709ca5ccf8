// Connects the native audio and MIDI libraries to the app: their types, the stored delay, and their sound.
#pragma once

namespace pellomar::app {

void wireAudio();

} // namespace pellomar::app
