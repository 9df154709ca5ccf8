#include "app/wiring/audio_wiring.h"

#include "core/state/application_data.h"
#include "engines/audio/audio_process.h"
#include "engines/audio/native_audio_link.h"

namespace pellomar::app {

void wireAudio() {
    // One measured delay serves as the playback delay and as the delay of expected sound events.
    ApplicationData::services().setAudioDelay = [](float seconds) {
        AudioProcess::setAudioDelay(seconds);
        AudioProcess::setAudioEventDelay(seconds);
    };
    NativeAudioLink::connect();
}

} // namespace pellomar::app
