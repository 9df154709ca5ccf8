#include "platform/register_types.h"

#include "platform/audio/audio_source.h"
#include "platform/script/scene_types.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/ui/register_ui.h"
#include "platform/video/media_player.h"

namespace pellomar::platform {

void registerTypes(Registry& registry) {
    // A type's base must be described before it: the video display is a UI graphic.
    registerSceneTypes(registry);
    registerTemplateTypes(registry);
    registerUiTypes(registry);
    registerAudioTypes(registry);
    registerVideoTypes(registry);
    declareUiElements(TemplateLibrary::global());
}

} // namespace pellomar::platform
