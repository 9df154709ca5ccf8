/*
 * Registers two native binding types, AndroidCallbackHelper and AudioDelayTest, with the caller's
 * registry under their own class names.
 */
#include "engines/register_types.h"

#include "engines/audio/android_callback_helper.h"
#include "engines/audio/audio_delay_test.h"
#include "platform/script/type.h"

namespace pellomar::engines {

void registerTypes(Registry& registry) {
    registry.add<AndroidCallbackHelper>("AndroidCallbackHelper");
    registry.add<AudioDelayTest>("AudioDelayTest");
}

} // namespace pellomar::engines
