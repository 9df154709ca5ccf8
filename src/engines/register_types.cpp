#include "engines/register_types.h"

#include "engines/audio/android_callback_helper.h"
#include "platform/script/type.h"

namespace pellomar::engines {

void registerTypes(Registry& registry) { registry.add<AndroidCallbackHelper>("AndroidCallbackHelper"); }

} // namespace pellomar::engines
