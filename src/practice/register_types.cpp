#include "practice/register_types.h"

#include "platform/scene/engine.h"
#include "platform/script/type.h"

namespace pellomar::practice {

void registerTypes(Registry& registry) {}

void addScenes(Engine& engine) {}

} // namespace pellomar::practice
