#include "platform/register_types.h"

#include "platform/audio/audio_source.h"
#include "platform/video/media_player.h"

#include "platform/script/scene_types.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/ui/register_ui.h"

namespace pellomar::platform {

void registerTypes(Registry& registry) {
    // One line per part of the engine that describes types, e.g. `registerUiTypes(registry);`.
    registerSceneTypes(registry);
    registerTemplateTypes(registry);
    registerAudioTypes(registry);
    registerVideoTypes(registry);
    registerUiTypes(registry);
    declareUiElements(TemplateLibrary::global());
}

} // namespace pellomar::platform
