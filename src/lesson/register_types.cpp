#include "lesson/register_types.h"

#include "platform/scene/engine.h"
#include "platform/script/type.h"

namespace pellomar::lesson {

void registerTypes(Registry& registry) {}

void addScenes(Engine& engine) {}

} // namespace pellomar::lesson
